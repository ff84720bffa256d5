// The tutorial's recipe, built through the real dialogs.
#include "TutorialRecipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "DialogLayouts.h"

namespace tutorial
{

const char kRecipeName[] = "Prima Bitter";
const std::vector<wxString> kStylePath = {"Ales", "English Pale Ale",
                                          "Special/Best/Premium Bitter"};
const std::vector<Malt> kMalts = {
    {"Simpsons - Maris Otter", "4", 75},
    {"Caramel/Crystal Malt - 60L", "0.3", 75},
};
const std::vector<Hop> kHops = {
    {"Challenger", "7.5", "25", 60},
    {"Kent Goldings", "5.5", "20", 15},
};
const char kYeast[] = "Safale S-04";
const char kYeastUnit[] = "Conf.";
const char kYeastQuantity[] = "1";
const char kCarbonationStyle[] = "Ale britanniche";

namespace
{
// The record files and text tables of a data folder. The files that the
// record manager keeps beside a record file while it is open carry the
// record file's name and more: they belong to the folder they were made in.
bool CopyDataFolder(const wxString& from, const wxString& to)
{
    if (!wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxDir dir(from);
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    for (const wxString& file : names) {
        const bool beside = std::any_of(names.begin(), names.end(), [&](const wxString& other) {
            return other.length() < file.length() && file.StartsWith(other);
        });
        if (!beside && !wxCopyFile(from + "/" + file, to + "/" + file))
            return false;
    }
    return true;
}

void SetText(wxDialog& dialog, const char* name, const wxString& text)
{
    auto* control = gui::Find<wxTextCtrl>(dialog, name);
    ASSERT_NE(control, nullptr) << name;
    control->SetValue(text);
}

void SetSpin(wxDialog& dialog, const char* name, int value)
{
    auto* spin = gui::Find<wxSpinCtrl>(dialog, name);
    ASSERT_NE(spin, nullptr) << name;
    spin->SetValue(value);
}

void Choose(wxDialog& dialog, const char* choice, const wxString& entry)
{
    ASSERT_TRUE(gui::Choose(dialog, choice, entry)) << choice << ": " << entry.utf8_str();
}

void SelectStyle(wxDialog& dialog)
{
    auto* tree = gui::Find<wxTreeCtrl>(dialog, "nomi_stili");
    ASSERT_NE(tree, nullptr);
    wxTreeItemId item = tree->GetRootItem();
    for (const wxString& label : kStylePath) {
        wxTreeItemIdValue cookie;
        wxTreeItemId child = tree->GetFirstChild(item, cookie);
        while (child.IsOk() && tree->GetItemText(child) != label)
            child = tree->GetNextChild(item, cookie);
        ASSERT_TRUE(child.IsOk()) << label.utf8_str();
        item = child;
    }
    tree->EnsureVisible(item);
    tree->SelectItem(item);
}

// Runs the command with the script; every scripted dialog must have come and
// gone through its own OK.
void Command(AppFrame& frame, int id, gui::DialogScript& script)
{
    calc::SendCommand(frame, id);
    EXPECT_TRUE(script.Done()) << "command " << id;
    for (const gui::ShownDialog& shown : script.Shown()) {
        EXPECT_FALSE(shown.leftOpen) << shown.name.utf8_str() << " " << shown.message.utf8_str();
        if (shown.kind == gui::ShownDialog::Message && shown.title != "Attenzione")
            ADD_FAILURE() << "message box: " << shown.message.utf8_str();
    }
}

// Lets the caller look at a filled dialog, then presses its OK.
void Finish(wxDialog& dialog, const LookAtDialog& look)
{
    gui::Flush();
    if (look)
        look(dialog, dialog.GetName());
    gui::Click(dialog, wxID_OK);
}
} // namespace

ShippedProgram::ShippedProgram()
{
    const wxString dist = gui::DistDir();
    for (const char* layout : kLayoutFiles)
        wxCopyFile(dist + "/" + layout, m_dir.File(layout));
    if (!CopyDataFolder(dist + "/data", m_dir.File("data")))
        return;
    m_cwd.reset(new gui::ScopedCwd(m_dir.Path()));
    // The layouts of the program folder, loaded once per test program as the
    // program loads them once at start.
    calc::LoadLayoutsOnce(dist);
    m_frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
    m_files.reset(new calc::OpenReferenceFiles(*m_frame));
    m_ready = m_files->AllOpen();
}

ShippedProgram::~ShippedProgram()
{
    m_files.reset();
    if (m_frame)
        m_frame->Destroy();
    gui::Flush();
}

void BuildRecipe(AppFrame& frame, const LookAtDialog& look)
{
    {
        // Nuova Ricetta: the question, then the name and the litres, then the style.
        gui::DialogScript script;
        script.Answer(wxID_YES)
            .Run([&](wxDialog& d) {
                SetText(d, "nome_litri_nome", kRecipeName);
                SetSpin(d, "nome_litri_litri", kLitres);
                Finish(d, look);
            })
            .Run([&](wxDialog& d) {
                SelectStyle(d);
                Finish(d, look);
            });
        Command(frame, AppFrame::ID_NUOVA, script);
    }
    for (const Malt& malt : kMalts) {
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            Choose(d, "malto_scegli", malt.name);
            SetText(d, "quanto_malto", malt.kg);
            SetSpin(d, "malto_eff", malt.efficiency_pct);
            Finish(d, look);
        });
        Command(frame, AppFrame::ID_MALTO, script);
    }
    for (const Hop& hop : kHops) {
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            Choose(d, "scegli_luppolo", hop.name);
            SetText(d, "alfa_acido", hop.alpha_pct);
            SetText(d, "quanto_luppolo", hop.grams);
            SetSpin(d, "luppolo_min_inf", hop.minutes);
            Finish(d, look);
        });
        Command(frame, AppFrame::ID_LUPPOLO, script);
    }
    {
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            Choose(d, "liev_scegli", kYeast);
            Choose(d, "liev_um", kYeastUnit);
            SetText(d, "quanto_liev", kYeastQuantity);
            Finish(d, look);
        });
        Command(frame, AppFrame::ID_LIEVITO, script);
    }
    {
        // Carbonazione: the method, priming sugar, then its settings.
        gui::DialogScript script;
        script.Run([](wxDialog& d) { gui::Click(d, wxID_NO); })
            .Run([&](wxDialog& d) {
                Choose(d, "scegli_carbonazione", kCarbonationStyle);
                SetSpin(d, "perc_ferm_carbonazione", kSugarFermentablePct);
                Finish(d, look);
            });
        Command(frame, AppFrame::ID_CARBONAZIONE, script);
    }
}

} // namespace tutorial
