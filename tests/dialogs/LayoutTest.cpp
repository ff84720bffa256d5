// The dialog layouts: every control under its resource name and kind, the
// buttons with their standard identifiers and labels, the titles, the spin
// ranges, nothing cut off; Cancel and the close box changing nothing; and a
// command whose layout is missing showing nothing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include "DialogFixture.h"

namespace
{
using dlg::DialogTest;

// The kind a control must have; HasKind maps each one to the wx class that the loaded window must
// be an instance of.
enum Kind { Choice, Text, Spin, Tree, Slider, PushButton, List, Label };

struct Control
{
    const char* name;
    Kind kind;
    // Only spin controls and sliders have these compared; other kinds keep 0 and 0, and any range
    // given to them is not checked.
    int min = 0, max = 0; // spin controls: their range
};

// A button by its standard identifier, with the standard label of that
// identifier, or by its resource name or identifier with a label of its own.
struct Button
{
    // Not explicit, so a bare identifier such as wxID_OK in a brace list becomes a Button with the
    // standard label.
    Button(int id) : id(id) {}
    Button(int id, const wchar_t* label) : id(id), label(label) {}
    // The resource name is turned into an identifier with GetXRCID, the same call the loaded
    // dialog's controls were named through, so FindWindow can reach the button by it.
    Button(const char* name, const wchar_t* label)
        : id(wxXmlResource::GetXRCID(name)), label(label)
    {
    }
    int id;
    // Null means the label is taken from ButtonLabel for the identifier.
    const wchar_t* label = nullptr;
};

// One dialog resource with the title it must carry and the controls and buttons it must contain.
struct LayoutCase
{
    const char* resource;
    const wchar_t* title;
    std::vector<Control> controls;
    std::vector<Button> buttons;
};

// The controls that the four carbonation dialogs share.
std::vector<Control> CarbonationControls(std::vector<Control> own)
{
    std::vector<Control> controls = {{"scegli_carbonazione", Choice},
                                      {"info_carbonazione", Text},
                                      {"co2_min", Text},
                                      {"co2_max", Text},
                                      {"co2_vol", Text}};
    // The dialog's own controls follow the five shared ones; order has no effect, since each
    // control is looked up by name.
    controls.insert(controls.end(), own.begin(), own.end());
    return controls;
}

// The grist designer's twelve row buttons and sliders, and its two spins.
std::vector<Control> DesignerControls()
{
    // Twenty-four names in pairs: each "i" name is a row button and each "p" name is that row's
    // slider.
    static const char* const names[] = {"i0", "p0", "i1", "p1", "i2",  "p2",  "i3",  "p3",
                                        "i4", "p4", "i5", "p5", "i6",  "p6",  "i7",  "p7",
                                        "i8", "p8", "i9", "p9", "i10", "p10", "i11", "p11"};
    std::vector<Control> controls;
    // Even indexes give buttons and odd ones sliders, e.g. names[4] "i2" is a PushButton and
    // names[5] "p2" a Slider, all given the range 0 to 100, which only the sliders have checked.
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        controls.push_back({names[i], i % 2 == 0 ? PushButton : Slider, 0, 100});
    // The two spins that close the designer's list, each with its own range.
    controls.push_back({"lt_des", Spin, 1, 1000});
    controls.push_back({"og_des", Spin, 1001, 1200});
    return controls;
}

// Each entry is a resource name, its title, its controls and its buttons; a button with no label
// of its own must show the one ButtonLabel gives its identifier.
const std::vector<LayoutCase> kLayouts = {
    {"luppolo",
     L"Aggiungi luppolo",
     {{"scegli_luppolo", Choice},
      {"min_lup", Text},
      {"max_lup", Text},
      {"alfa_acido", Text},
      {"quanto_luppolo", Text},
      {"luppolo_min_inf", Spin, 0, 300},
      {"info_luppolo", Text}},
     {wxID_OK, wxID_CANCEL, wxID_MORE, wxID_RESET}},
    {"malto",
     L"Aggiungi malto",
     {{"malto_scegli", Choice}, {"quanto_malto", Text}, {"malto_eff", Spin, 1, 100}},
     {wxID_OK, wxID_CANCEL, wxID_MORE, wxID_RESET}},
    {"zucchero",
     L"Aggiungi zuccheri ed aggiunte",
     {{"zuc_scegli", Choice}, {"quanto_zuc", Text}},
     {wxID_OK, wxID_CANCEL, wxID_MORE, wxID_RESET}},
    {"lievito",
     L"Lievito della ricetta",
     {{"liev_scegli", Choice}, {"liev_um", Choice}, {"quanto_liev", Text}},
     {wxID_OK, wxID_CANCEL, wxID_MORE, wxID_RESET}},
    {"final_gravity", L"Final Gravity (FG)", {{"final_gravity_fg", Text}}, {wxID_OK, wxID_CANCEL}},
    {"temperatura",
     L"Temperatura di fermentazione",
     {{"temperatura_temp", Spin, -10, 50}},
     {wxID_OK, wxID_CANCEL}},
    {"nome_litri",
     L"Nome e litri della ricetta",
     {{"nome_litri_litri", Spin, 1, 1000}, {"nome_litri_nome", Text}},
     {wxID_OK, wxID_CANCEL}},
    {"stile", L"Scegli lo stile", {{"nomi_stili", Tree}}, {wxID_OK, wxID_CANCEL, wxID_MORE}},
    {"tipo_carb",
     L"Metodo di carbonazione",
     {},
     {{wxID_NO, L"Zucchero (priming)"}, {wxID_YES, L"Krausening"}}},
    {"carbonazione",
     L"Carbonazione con zucchero (priming)",
     CarbonationControls({{"perc_ferm_carbonazione", Spin, 1, 100}}),
     {wxID_OK, wxID_CANCEL, wxID_RESET}},
    {"krausening",
     L"Carbonazione con krausening",
     CarbonationControls({{"og_per_carbonazione", Text}}),
     {wxID_OK, wxID_CANCEL, wxID_RESET}},
    {"util_carb",
     L"Calcolo dello zucchero per la carbonazione",
     CarbonationControls({{"util_perc_ferm", Spin, 1, 100},
                          {"util_temp", Spin, 0, 40},
                          {"util_litri", Spin, 0, 1000},
                          {"util_carb_ris", Text}}),
     {{wxID_OK, L"Calcola"}, {wxID_CANCEL, L"Chiudi"}, {wxID_CLEAR, L"Pulisci"}}},
    {"util_krausening",
     L"Calcolo del krausening",
     CarbonationControls({{"og_per_carb", Text},
                          {"util_temp", Spin, 0, 40},
                          {"util_litri", Spin, 0, 1000},
                          {"util_carb_ris", Text}}),
     {{wxID_OK, L"Calcola"}, {wxID_CANCEL, L"Chiudi"}, {wxID_CLEAR, L"Pulisci"}}},
    {"prova",
     L"Ripartizione dei malti",
     DesignerControls(),
     {{wxID_OK, L"Disegna"}, {wxID_CANCEL, L"Chiudi"}}},
    {"prova1",
     L"Malto della riga",
     {{"tipo_malto", Choice}, {"perc_malto", Spin, 0, 100}, {"eff_malto", Spin, 1, 100}},
     {wxID_OK, wxID_CANCEL}},
    {"gest_luppolo",
     L"Gestore luppolo",
     {{"gest_lupp_scegli", List}},
     {{"gest_lupp_refresh", L"Aggiorna"},
      {"gest_lupp_modifica", L"Modifica..."},
      {"gest_lupp_elimina", L"Elimina"},
      {wxID_CANCEL, L"Chiudi"}}},
    {"gest_malto",
     L"Gestore malto",
     {{"gest_malto_scegli", List}},
     {{"gest_malto_refresh", L"Aggiorna"},
      {"gest_malto_modifica", L"Modifica..."},
      {"gest_malto_elimina", L"Elimina"},
      {wxID_CANCEL, L"Chiudi"}}},
    {"gest_zuc",
     L"Gestore zuccheri ed aggiunte",
     {{"gest_zuc_scegli", List}},
     {{"gest_zuc_refresh", L"Aggiorna"},
      {"gest_zuc_modifica", L"Modifica..."},
      {"gest_zuc_elimina", L"Elimina"},
      {wxID_CANCEL, L"Chiudi"}}},
    {"correzione",
     L"Correggi misura densimetro",
     {{"correzione_misura", Text},
      {"correzione_temp", Spin, -10, 50},
      {"correzione_fattore", Text},
      {"correzione_corretta", Text}},
     {{wxID_OK, L"Correggi"}, {wxID_CANCEL, L"Chiudi"}}},
    {"confronta_dlg",
     L"Confronto con lo stile",
     {{"stile", Label},
      {"nome", Label},
      {"og_stile", Label},
      {"og_calc", Label},
      {"fg_stile", Label},
      {"fg_calc", Label},
      {"col_stile", Label},
      {"col_calc", Label},
      {"ibu_stile", Label},
      {"ibu_calc", Label},
      {"alc_stile", Label},
      {"alc_calc", Label}},
     {{wxID_OK, L"Chiudi"}}},
};

// The label each standard button must show when its case gives none.
wxString ButtonLabel(int id)
{
    switch (id) {
    case wxID_OK:
        return "OK";
    case wxID_CANCEL:
        return "Annulla";
    case wxID_MORE:
        return "Informazioni";
    // Every other identifier gets the Reset label; among the cases here only wxID_RESET reaches
    // this without a label of its own.
    default:
        return "Azzera";
    }
}

bool HasKind(wxWindow* window, Kind kind)
{
    switch (kind) {
    case Choice:
        return dynamic_cast<wxChoice*>(window) != nullptr;
    case Text:
        return dynamic_cast<wxTextCtrl*>(window) != nullptr;
    case Spin:
        return dynamic_cast<wxSpinCtrl*>(window) != nullptr;
    case Tree:
        return dynamic_cast<wxTreeCtrl*>(window) != nullptr;
    case Slider:
        return dynamic_cast<wxSlider*>(window) != nullptr;
    case PushButton:
        return dynamic_cast<wxButton*>(window) != nullptr;
    case List:
        return dynamic_cast<wxListBox*>(window) != nullptr;
    case Label:
        return dynamic_cast<wxStaticText*>(window) != nullptr;
    }
    // Reached only by a value outside the enum, which then matches no kind.
    return false;
}

// Every static text and button of a dialog gets at least the size it needs.
void ExpectNothingCutOff(wxWindow& window, const std::string& where)
{
    // GetChildren lists only direct children, hence the recursive call below.
    for (wxWindow* child : window.GetChildren()) {
        // Only labels and buttons are checked, as these are the controls whose text gets cut when
        // they are smaller than their best size.
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child)) {
            const wxSize best = child->GetBestSize();
            const wxSize size = child->GetSize();
            EXPECT_GE(size.x, best.x) << where << ": " << dlg::Utf8(child->GetLabel());
            EXPECT_GE(size.y, best.y) << where << ": " << dlg::Utf8(child->GetLabel());
        }
        // Recurses so that controls inside panels or other containers are checked too.
        ExpectNothingCutOff(*child, where);
    }
}

// Loads every resource in kLayouts and checks its title, each named control's kind and range, each
// button's label, and that nothing is drawn smaller than its best size.
TEST_F(DialogTest, EveryLayoutHoldsItsControlsAndButtons)
{
    for (const LayoutCase& layout : kLayouts) {
        wxDialog dialog;
        // An ASSERT here ends the whole test at the first resource that cannot be loaded, since
        // the checks after it would have no dialog.
        ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, frame, layout.resource))
            << layout.resource;
        EXPECT_EQ(dlg::Utf8(dialog.GetTitle()), dlg::Utf8(layout.title)) << layout.resource;
        for (const Control& control : layout.controls) {
            // FindWindow with an identifier searches all descendants of the dialog, not just its
            // direct children.
            wxWindow* window = dialog.FindWindow(wxXmlResource::GetXRCID(control.name));
            ASSERT_NE(window, nullptr) << layout.resource << ": " << control.name;
            EXPECT_TRUE(HasKind(window, control.kind)) << layout.resource << ": " << control.name;
            // The range is compared whenever the window really is a spin control, even if the case
            // listed another kind; that mismatch is reported by the HasKind check above.
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(window)) {
                EXPECT_EQ(spin->GetMin(), control.min) << control.name;
                EXPECT_EQ(spin->GetMax(), control.max) << control.name;
            }
            if (auto* slider = dynamic_cast<wxSlider*>(window)) {
                EXPECT_EQ(slider->GetMin(), control.min) << control.name;
                EXPECT_EQ(slider->GetMax(), control.max) << control.name;
            }
        }
        for (const Button& expected : layout.buttons) {
            // The cast gives null both when no window has the identifier and when it is not a
            // button, and the ASSERT covers both.
            auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(expected.id));
            ASSERT_NE(button, nullptr) << layout.resource << ": button " << expected.id;
            EXPECT_EQ(dlg::Utf8(button->GetLabel()),
                      dlg::Utf8(expected.label ? wxString(expected.label) : ButtonLabel(expected.id)))
                << layout.resource;
        }
        // Showing the dialog and flushing pending events lets the layout give each control its
        // final size before sizes are compared.
        dialog.Show();
        gui::Flush();
        ExpectNothingCutOff(dialog, layout.resource);
        // Hidden again so the next layout is measured without this one on screen.
        dialog.Hide();
    }
}

TEST_F(DialogTest, TheUnitListHasNoEntriesOfItsOwn)
{
    wxDialog dialog;
    ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, frame, "lievito"));
    // The unit choice must come out of the resource empty; any entries it shows are filled in by
    // the program, not by the layout.
    EXPECT_TRUE(dlg::Entries(dialog, "liev_um").empty());
}

// Cancel and the close box end every dialog with wxID_CANCEL and leave the
// recipe and the title as they were, whatever was typed or chosen.
TEST_F(DialogTest, CancelAndTheCloseBoxChangeNothing)
{
    struct Case
    {
        int command;
        const char* resource;
        // Runs inside the shown dialog before it is cancelled or closed, to change controls so
        // that a dialog applying them would show up in the snapshot.
        std::function<void(wxDialog&)> edit;
    };
    const std::vector<Case> cases = {
        {AppFrame::ID_LUPPOLO, "luppolo",
         [](wxDialog& d) {
             gui::Choose(d, "scegli_luppolo", "Cascade");
             dlg::SetText(d, "quanto_luppolo", "30");
         }},
        {AppFrame::ID_MALTO, "malto",
         [](wxDialog& d) {
             gui::Choose(d, "malto_scegli", "Pils");
             dlg::SetText(d, "quanto_malto", "4");
         }},
        {AppFrame::ID_ZUC, "zucchero",
         [](wxDialog& d) {
             gui::Choose(d, "zuc_scegli", "Miele");
             dlg::SetText(d, "quanto_zuc", "1");
         }},
        {AppFrame::ID_LIEVITO, "lievito",
         [](wxDialog& d) {
             gui::Choose(d, "liev_scegli", "Wyeast 1056");
             dlg::ChooseIndex(d, "liev_um", 1);
             dlg::SetText(d, "quanto_liev", "2");
         }},
        {AppFrame::ID_FG, "final_gravity",
         [](wxDialog& d) { dlg::SetText(d, "final_gravity_fg", "1010"); }},
        {AppFrame::ID_TEMP_FERM, "temperatura",
         [](wxDialog& d) { dlg::SetSpin(d, "temperatura_temp", 12); }},
        {AppFrame::ID_MODIFICA_NOME_LITRI, "nome_litri",
         [](wxDialog& d) {
             dlg::SetText(d, "nome_litri_nome", "Altro nome");
             dlg::SetSpin(d, "nome_litri_litri", 40);
         }},
        {AppFrame::ID_MODIFICA_STILI, "stile",
         [](wxDialog& d) {
             // Walks root, its first child, that child's first child, and selects the first item
             // below that, three levels down; each level needs its own cookie.
             auto* tree = gui::Find<wxTreeCtrl>(d, "nomi_stili");
             wxTreeItemIdValue c1, c2, c3;
             const wxTreeItemId lagers = tree->GetFirstChild(tree->GetRootItem(), c1);
             const wxTreeItemId family = tree->GetFirstChild(lagers, c2);
             tree->SelectItem(tree->GetFirstChild(family, c3));
         }},
        {AppFrame::ID_CORR, "correzione",
         [](wxDialog& d) {
             dlg::SetText(d, "correzione_misura", "1050");
             dlg::SetSpin(d, "correzione_temp", 12);
             // The OK button of this dialog is clicked before the cancel or close, and the
             // expectations below still require the dialog to end with wxID_CANCEL and leave the
             // recipe unchanged.
             gui::Click(d, wxID_OK);
         }},
    };
    for (const Case& c : cases) {
        // Each case runs twice, once ended by the Cancel button and once by closing the window.
        for (bool closeBox : {false, true}) {
            // Taken anew for each run, so the snapshot compares only what this one dialog could
            // have changed.
            const std::string before = dlg::RecipeSnapshot(*frame);
            gui::DialogScript script;
            // The handler is registered before the command, which then shows the dialog and has
            // the handler run in it.
            script.Run([&](wxDialog& d) {
                c.edit(d);
                if (closeBox)
                    d.Close();
                else
                    gui::Click(d, wxID_CANCEL);
            });
            Command(c.command);
            ASSERT_EQ(script.Shown().size(), 1u) << c.resource;
            EXPECT_EQ(script.Shown()[0].name, c.resource);
            // The dialog must have ended, not been left open by a click or close it ignored.
            EXPECT_FALSE(script.Shown()[0].leftOpen) << c.resource << (closeBox ? " close" : "");
            EXPECT_EQ(script.Shown()[0].result, wxID_CANCEL) << c.resource;
            EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << c.resource;
        }
    }
}
// A program started without its layout files: every command that opens a
// recipe dialog shows nothing, no dialog and no box of its own, and leaves the
// recipe as it was. The carbonation commands do not go on to a method when the
// choice of the method could not be shown, and the comparison reads no style.
TEST_F(DialogTest, WithoutItsLayoutACommandShowsNothingAndChangesNothing)
{
    // A recipe with a style, for the comparison, and the priming method, which
    // the carbonation command would turn into krausening had it taken the
    // choice as closed.
    frame->stile_categoria = 3;
    frame->stile_id = 1;
    frame->tipo_carbonazione = 0;
    const int commands[] = {
        AppFrame::ID_MODIFICA_NOME_LITRI, AppFrame::ID_MODIFICA_STILI, AppFrame::ID_LUPPOLO,
        AppFrame::ID_MALTO,               AppFrame::ID_ZUC,            AppFrame::ID_LIEVITO,
        AppFrame::ID_FG,                  AppFrame::ID_TEMP_FERM,      AppFrame::ID_GEST_LUPPOLO,
        AppFrame::ID_GEST_MALTO,          AppFrame::ID_GEST_ZUC,       AppFrame::ID_CORR,
        AppFrame::ID_CARBONAZIONE,        AppFrame::ID_UTIL_CARB,      AppFrame::ID_UTIL_OG,
        AppFrame::ID_CONFRONTA,
    };
    // Resources without any file, restored however the test ends.
    struct NoLayouts
    {
        // Set installs an empty resource object and returns the one holding the loaded files, kept
        // here to be put back.
        wxXmlResource* loaded = wxXmlResource::Set(new wxXmlResource);
        // Set hands back the empty object when the original is restored, and that object is
        // deleted; this runs on any exit from the test, including a failed ASSERT.
        ~NoLayouts() { delete wxXmlResource::Set(loaded); }
    } none;
    // The toolkit's own report of each missing resource is not what is tested.
    wxLogNull quiet;
    // Pending events are processed first so that the window count below is settled before any
    // command runs.
    gui::Flush();
    // Any top-level window a command creates and leaves behind, such as a message box of its own,
    // shows up as a larger count.
    const size_t windows = wxTopLevelWindows.size();
    for (int command : commands) {
        // Taken before each command, so a change by one command is reported against that command
        // alone.
        const std::string before = dlg::RecipeSnapshot(*frame);
        gui::DialogScript script;
        Command(command);
        // Processes events the command posted, so any window opened through them is counted below.
        gui::Flush();
        // The streamed message indexes the first shown dialog, but gtest builds it only when the
        // expectation fails, that is when the list is not empty.
        EXPECT_TRUE(script.Shown().empty()) << "command " << command << ": "
                                            << dlg::Utf8(script.Shown()[0].name);
        EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << "command " << command;
        EXPECT_EQ(wxTopLevelWindows.size(), windows) << "command " << command << " left a window";
    }
}
} // namespace
