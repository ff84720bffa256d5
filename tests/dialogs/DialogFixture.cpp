// Shared setup of the recipe dialogs' tests.
#include "DialogFixture.h"

#include <dlfcn.h>

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "RecordFiles.h"

#ifndef TAVROLIX_XRC_DIR
#error "TAVROLIX_XRC_DIR must name the folder of the layout files"
#endif

namespace dlg
{
namespace
{
using fixture::Hop;
using fixture::Malt;
using fixture::Style;
using fixture::Yeast;

// The '\0' is appended as a character, so it counts in the string's size: "Tettnang" gives nine
// bytes, the terminator included.
std::string Nul(const char* text)
{
    return std::string(text) + '\0';
}
} // namespace

const wchar_t kInvalidInput[] = L"Uno dei campi non \u00e8 completo o \u00e8 sbagliato";

// Builds the records of the eight files SetUp writes, each record the bytes of one fixture value;
// tests change the result through files before SetUp runs. Names repeat across ids and carry
// percent signs, so look-ups and formatting meet such data.
RecordFiles StandardRecords()
{
    RecordFiles files;
    files.luppoli = {
        Hop{1, "Cascade", "Aroma", "USA", 4.5f, 6.0f, Nul("Centennial, Amarillo")}.Bytes(),
        Hop{2, "Saaz", "Aroma", "Repubblica Ceca", 3.2f, 4.5f, Nul("Tettnang")}.Bytes(),
        Hop{3, "Fuggle", "Aroma e amaro", "Inghilterra", 4.0f, 6.1f, Nul("Willamette")}.Bytes(),
        Hop{4, "Hallertau", "Aroma", "Germania", 5.3f, 5.3f, Nul("Liberty")}.Bytes(),
        // A second hop of one name: every look-up by name finds the first.
        Hop{5, "Cascade", "Amaro", "Nuova Zelanda", 7.0f, 8.0f, Nul("Nessuno")}.Bytes(),
        Hop{6, "Magnum 100% %s", "Amaro", "Germania %d", 12.0f, 14.0f, Nul("Nugget %s")}.Bytes(),
    };
    // Id 5 repeats the name "Pils" of id 1, so a look-up by name cannot tell the two apart.
    files.malti = {
        Malt{1, "Pils", 1.6f, 1037.0f, "Malto base chiaro", Nul("Lager, Pils")}.Bytes(),
        Malt{2, "Crystal", 60.0f, 1034.0f, "Caramello", Nul("Ale rosse")}.Bytes(),
        Malt{3, "Malto nullo", 0.0f, 0.0f, "Nessun estratto", Nul("Nessuno")}.Bytes(),
        Malt{4, "Malto mille", 2.0f, 1000.0f, "Estratto nullo", Nul("Tutti")}.Bytes(),
        Malt{5, "Pils", 9.0f, 1030.0f, "Secondo Pils", Nul("Mai")}.Bytes(),
    };
    // Sugars use the malt layout, with ids from 1001 on.
    files.zuccheri = {
        Malt{1001, "Destrosio", 0.0f, 1046.0f, "Zucchero semplice", Nul("Tutti")}.Bytes(),
        Malt{1002, "Lattosio", 0.0f, 0.0f, "Non fermentabile", Nul("Milk Stout")}.Bytes(),
        Malt{1003, "Miele", 1.0f, 1037.0f, "Profumato", Nul("Braggot")}.Bytes(),
        Malt{1004, "Spezie", 0.0f, 1000.0f, "Aroma", Nul("Birre speziate")}.Bytes(),
    };
    files.lieviti = {
        Yeast{1, "Safale US-05", 0, 15.0f, 24.0f, 73.0f, 77.0f}.Bytes(),
        Yeast{2, "Wyeast 1056", 1, 16.0f, 22.0f, 70.0f, 75.0f}.Bytes(),
        Yeast{3, "Lievito strano", 2, 10.0f, 30.0f, 60.0f, 80.0f}.Bytes(),
    };
    // Style fields run: id, two names, gravity range, final gravity range, alcohol range, IBU
    // range, colour range, body. A colour top of 1000, as on Doppelbock, shows on the comparison
    // sheet as ">12.000000°lov", the lower bound alone.
    files.lagers = {
        Style{1, "Pilsner", "Bohemian Pilsner", 1044, 1056, 1013, 1017, 4.2f, 5.4f, 35, 45, 3,
              5, "Medio"}.Bytes(),
        Style{2, "Bock", "Doppelbock", 1072, 1112, 1016, 1024, 6.5f, 8.0f, 17, 27, 12, 1000,
              "Pieno"}.Bytes(),
        Style{3, "Pilsner", "German Pilsner", 1044, 1050, 1008, 1013, 4.4f, 5.2f, 25, 45, 2, 5,
              "Leggero"}.Bytes(),
    };
    // The 999.9 top stays a float and prints as "999.900024". Ids here are 1, 2 and 7, so a
    // look-up of id 9 with this category finds nothing although the hybrids hold an id 9.
    files.ales = {
        Style{1, "Pale Ale", "American Pale Ale", 1045, 1060, 1010, 1015, 4.5f, 6.2f, 30, 45, 5,
              999.9f, "Medio-leggero"}.Bytes(),
        Style{2, "Stout", "Dry Stout", 1036, 1050, 1007, 1011, 4.0f, 5.0f, 30, 45, 25, 1000,
              "Leggero"}.Bytes(),
        Style{7, "Vari", "Comune", 1040, 1050, 1008, 1012, 4.0f, 5.0f, 20, 30, 4, 10, "Medio"}
            .Bytes(),
    };
    // Ids are out of order (1, 9, 4), so a look-up that assumes sorted ids would miss some of
    // them.
    files.ibridi = {
        Style{1, "Kolsch", "Kolsch", 1044, 1050, 1007, 1011, 4.4f, 5.2f, 18, 30, 3.5f, 5,
              "Leggero"}.Bytes(),
        Style{9, "Vari", "Comune", 1050, 1060, 1010, 1014, 5.0f, 6.0f, 30, 40, 6, 12, "Pieno"}
            .Bytes(),
        Style{4, "Scure", "Schwarzbier ibrida", 1046, 1052, 1010, 1016, 4.4f, 5.4f, 22, 32, 17,
              1200, "Medio"}.Bytes(),
    };
    files.usdefsti = {
        Style{1, "Mie", "Mia Birra", 1040, 1060, 1008, 1014, 4, 6, 20, 40, 4, 1000, "Pieno"}
            .Bytes(),
        Style{2, "Mie", "Mia Chiara", 1038, 1046, 1006, 1010, 3.5f, 4.5f, 15, 25, 2, 4,
              "Leggero"}.Bytes(),
    };
    return files;
}

// The records are filled here, before any derived constructor runs, so a derived test can add or
// replace records (ComparisonTest appends user styles 3 and 4) before SetUp writes them to disk.
DialogTest::DialogTest() : files(StandardRecords()), folder(calc::ProgramFolder::Empty) {}

void DialogTest::SetUp()
{
    // A fatal failure here ends SetUp, and the test body is then skipped.
    ASSERT_TRUE(Isam.APIReady()) << "libisam.so must be loaded";
    ASSERT_TRUE(calc::LoadLayoutsOnce(TAVROLIX_XRC_DIR)) << TAVROLIX_XRC_DIR;
    frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
    frame->init();
    // Reference files are read-only to the program (mode 2); style files it
    // opens as Dedez writes them (mode 1).
    WriteAndOpen("Luppoli.dat", files.luppoli, false, 2, frame->db_luppoli);
    WriteAndOpen("Malti.dat", files.malti, false, 2, frame->db_malti);
    WriteAndOpen("Zuccheri.dat", files.zuccheri, false, 2, frame->db_zuccheri);
    WriteAndOpen("Lieviti.dat", files.lieviti, false, 2, frame->db_lieviti);
    // The style flag picks the style writer instead of the reference writer; these files also open
    // in mode 1 rather than 2.
    WriteAndOpen("Lagers.dat", files.lagers, true, 1, frame->db_lagers);
    WriteAndOpen("Ales.dat", files.ales, true, 1, frame->db_ales);
    WriteAndOpen("Ibridi.dat", files.ibridi, true, 1, frame->db_ibridi);
    WriteAndOpen("UsDefSti.dat", files.usdefsti, true, 1, frame->db_usdefsti);
}

void DialogTest::TearDown()
{
    // Every handle opened through WriteAndOpen or OpenForWriting is closed, and the list is
    // cleared so that a second TearDown closes nothing twice.
    for (int handle : m_handles)
        CloseRecordFile(Isam, handle);
    m_handles.clear();
    // The check covers a SetUp that stopped at one of its first two assertions, before the frame
    // was made.
    if (frame != nullptr)
        frame->Destroy();
    gui::Flush();
}

void DialogTest::Command(int id)
{
    gui::SendCommand(*frame, id);
}

int DialogTest::OpenForWriting(const char* name)
{
    // The handle is kept for TearDown only when it is positive; a failed open is returned to the
    // caller as it is and never closed.
    const int handle = OpenRecordFile(Isam, folder.Data(name), 1);
    if (handle > 0)
        m_handles.push_back(handle);
    return handle;
}

void DialogTest::WriteAndOpen(const char* name, const std::vector<std::string>& records,
                              bool style, int mode, int32_t& handle)
{
    const std::string path = folder.Data(name);
    // ASSERT may only be used in a function returning void, so the handle comes back through the
    // reference; on a failed write the function returns early and the handle is left untouched.
    ASSERT_EQ(style ? fixture::WriteStyleFile(path, records)
                    : fixture::WriteReferenceFile(path, records),
              0)
        << name;
    handle = OpenRecordFile(Isam, path, mode);
    ASSERT_GT(handle, 0) << name;
    m_handles.push_back(handle);
}

void SetText(wxWindow& dialog, const char* name, const wxString& text)
{
    // A spin control of that name takes priority and gets the value as text; only when there is
    // none must a text control exist.
    if (auto* spin = gui::Find<wxSpinCtrl>(dialog, name)) {
        spin->SetValue(text);
        return;
    }
    auto* control = gui::Find<wxTextCtrl>(dialog, name);
    ASSERT_NE(control, nullptr) << name;
    control->SetValue(text);
}

wxString GetText(wxWindow& dialog, const char* name)
{
    auto* control = gui::Find<wxTextCtrl>(dialog, name);
    // EXPECT rather than ASSERT, since a value must still be returned: an empty string when the
    // control is absent.
    EXPECT_NE(control, nullptr) << name;
    return control ? control->GetValue() : wxString();
}

void SetSpin(wxWindow& dialog, const char* name, int value)
{
    auto* spin = gui::Find<wxSpinCtrl>(dialog, name);
    ASSERT_NE(spin, nullptr) << name;
    spin->SetValue(value);
}

int GetSpin(wxWindow& dialog, const char* name)
{
    auto* spin = gui::Find<wxSpinCtrl>(dialog, name);
    EXPECT_NE(spin, nullptr) << name;
    // -9999 stands for a missing control, which has also been recorded as a failure.
    return spin ? spin->GetValue() : -9999;
}

wxString Selected(wxWindow& dialog, const char* name)
{
    auto* choice = gui::Find<wxChoice>(dialog, name);
    EXPECT_NE(choice, nullptr) << name;
    return choice ? choice->GetStringSelection() : wxString();
}

std::vector<wxString> Entries(wxWindow& dialog, const char* name)
{
    std::vector<wxString> entries;
    auto* choice = gui::Find<wxChoice>(dialog, name);
    EXPECT_NE(choice, nullptr) << name;
    if (choice != nullptr)
        for (const wxString& entry : choice->GetStrings())
            entries.push_back(entry);
    return entries;
}

void ChooseIndex(wxWindow& dialog, const char* name, int index)
{
    auto* choice = gui::Find<wxChoice>(dialog, name);
    ASSERT_NE(choice, nullptr) << name;
    // SetSelection raises no event, so a wxEVT_CHOICE carrying the index and its string is built
    // and processed to run the dialog's handler as a user's pick would.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(choice->GetString(index));
    choice->GetEventHandler()->ProcessEvent(event);
}

std::vector<wxString> RefusedSpinTexts(const wxSpinCtrl& spin)
{
    // Five texts: empty, a lone minus, letters, and one step past each bound; for a range of 0 to
    // 100 the last two are "-1" and "101".
    return {"", "-", "abc", wxString::Format("%d", spin.GetMin() - 1),
            wxString::Format("%d", spin.GetMax() + 1)};
}

bool TakesFocusOnClick(const wxWindow& button)
{
    // GTK moves the focus to a button pressed with the mouse when the button
    // can have the focus.
    using CanFocus = int (*)(void*);
    // The GTK function is looked up once among the libraries already loaded and kept in a static
    // for all later calls.
    static const auto canFocus =
        reinterpret_cast<CanFocus>(dlsym(RTLD_DEFAULT, "gtk_widget_get_can_focus"));
    return canFocus(button.GetHandle()) != 0;
}

void ExpectMessage(const gui::ShownDialog& shown, const wxString& text, const wxString& title,
                   long buttons, long icon)
{
    EXPECT_EQ(shown.kind, gui::ShownDialog::Message);
    EXPECT_EQ(Utf8(shown.message), Utf8(text));
    EXPECT_EQ(Utf8(shown.title), Utf8(title));
    // Only the button bits and the icon bits are compared, so other style flags on the message do
    // not affect the result.
    EXPECT_EQ(shown.style & (wxOK | wxCANCEL | wxYES_NO), buttons);
    EXPECT_EQ(shown.style & wxICON_MASK, icon);
}

// Concatenates the raw bytes of each listed recipe member, in a fixed order, followed by "|" and
// the title, so two snapshots are equal only when every listed member matches bit for bit. An
// array member contributes its whole size, so bytes after the name's terminator count too, and a
// NaN matches only an identical NaN.
std::string RecipeSnapshot(const AppFrame& frame)
{
    std::string bytes;
    auto add = [&bytes](const auto& member) {
        bytes.append(reinterpret_cast<const char*>(&member), sizeof member);
    };
    add(frame.nome);
    add(frame.litri);
    add(frame.n_luppoli);
    add(frame.luppolo_id);
    add(frame.luppolo_alfa);
    add(frame.luppolo_grammi);
    add(frame.luppolo_minuti);
    add(frame.n_malti);
    add(frame.malto_id);
    add(frame.malto_kg);
    add(frame.malto_efficienza);
    add(frame.n_zuccheri);
    add(frame.zucchero_id);
    add(frame.zucchero_kg);
    add(frame.lievito_id);
    add(frame.lievito_unita);
    add(frame.lievito_quantita);
    add(frame.stile_categoria);
    add(frame.stile_id);
    add(frame.stile_carbonazione);
    add(frame.tipo_carbonazione);
    add(frame.ibu);
    add(frame.og);
    add(frame.colore);
    add(frame.fg);
    add(frame.temp_fermentazione);
    add(frame.abv);
    add(frame.og_misurata);
    add(frame.fg_corretta);
    add(frame.fg_stima_a);
    add(frame.fg_stima_b);
    add(frame.co2_volumi);
    add(frame.zucchero_fermentabile);
    add(frame.og_krausen);
    return bytes + "|" + Utf8(frame.GetTitle());
}

} // namespace dlg
