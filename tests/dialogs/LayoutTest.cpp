// The dialog layouts: every control under its resource name and kind, the
// buttons with their standard identifiers and labels, the titles, the spin
// ranges, nothing cut off; and Cancel and the close box changing nothing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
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

enum Kind { Choice, Text, Spin, Tree, Slider, Button };

struct Control
{
    const char* name;
    Kind kind;
    int min = 0, max = 0; // spin controls: their range
};

struct LayoutCase
{
    const char* resource;
    const wchar_t* title;
    std::vector<Control> controls;
    std::vector<int> buttons;
    // Labels of buttons that differ from the usual ones (ButtonLabel).
    std::vector<std::pair<int, const wchar_t*>> labels = {};
};

// The controls that the four carbonation dialogs share.
std::vector<Control> CarbonationControls(std::vector<Control> own)
{
    std::vector<Control> controls = {{"scegli_carbonazione", Choice},
                                      {"info_carbonazione", Text},
                                      {"co2_min", Text},
                                      {"co2_max", Text},
                                      {"co2_vol", Text}};
    controls.insert(controls.end(), own.begin(), own.end());
    return controls;
}

// The grist designer's twelve row buttons and sliders, and its two spins.
std::vector<Control> DesignerControls()
{
    static const char* const names[] = {"i0", "p0", "i1", "p1", "i2",  "p2",  "i3",  "p3",
                                        "i4", "p4", "i5", "p5", "i6",  "p6",  "i7",  "p7",
                                        "i8", "p8", "i9", "p9", "i10", "p10", "i11", "p11"};
    std::vector<Control> controls;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        controls.push_back({names[i], i % 2 == 0 ? Button : Slider, 0, 100});
    controls.push_back({"lt_des", Spin, 1, 1000});
    controls.push_back({"og_des", Spin, 1001, 1200});
    return controls;
}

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
     {wxID_NO, wxID_YES},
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
     {wxID_OK, wxID_CANCEL, wxID_CLEAR},
     {{wxID_OK, L"Calcola"}, {wxID_CANCEL, L"Chiudi"}, {wxID_CLEAR, L"Pulisci"}}},
    {"util_krausening",
     L"Calcolo del krausening",
     CarbonationControls({{"og_per_carb", Text},
                          {"util_temp", Spin, 0, 40},
                          {"util_litri", Spin, 0, 1000},
                          {"util_carb_ris", Text}}),
     {wxID_OK, wxID_CANCEL, wxID_CLEAR},
     {{wxID_OK, L"Calcola"}, {wxID_CANCEL, L"Chiudi"}, {wxID_CLEAR, L"Pulisci"}}},
    {"prova",
     L"Ripartizione dei malti",
     DesignerControls(),
     {wxID_OK, wxID_CANCEL},
     {{wxID_OK, L"Disegna"}, {wxID_CANCEL, L"Chiudi"}}},
    {"prova1",
     L"Malto della riga",
     {{"tipo_malto", Choice}, {"perc_malto", Spin, 0, 100}, {"eff_malto", Spin, 1, 100}},
     {wxID_OK, wxID_CANCEL}},
};

wxString ButtonLabel(int id)
{
    switch (id) {
    case wxID_OK:
        return "OK";
    case wxID_CANCEL:
        return "Annulla";
    case wxID_MORE:
        return "Informazioni";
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
    case Button:
        return dynamic_cast<wxButton*>(window) != nullptr;
    }
    return false;
}

// Every static text and button of a dialog gets at least the size it needs.
void ExpectNothingCutOff(wxWindow& window, const std::string& where)
{
    for (wxWindow* child : window.GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child)) {
            const wxSize best = child->GetBestSize();
            const wxSize size = child->GetSize();
            EXPECT_GE(size.x, best.x) << where << ": " << dlg::Utf8(child->GetLabel());
            EXPECT_GE(size.y, best.y) << where << ": " << dlg::Utf8(child->GetLabel());
        }
        ExpectNothingCutOff(*child, where);
    }
}

TEST_F(DialogTest, EveryLayoutHoldsItsControlsAndButtons)
{
    for (const LayoutCase& layout : kLayouts) {
        wxDialog dialog;
        ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, frame, layout.resource))
            << layout.resource;
        EXPECT_EQ(dlg::Utf8(dialog.GetTitle()), dlg::Utf8(layout.title)) << layout.resource;
        for (const Control& control : layout.controls) {
            wxWindow* window = dialog.FindWindow(wxXmlResource::GetXRCID(control.name));
            ASSERT_NE(window, nullptr) << layout.resource << ": " << control.name;
            EXPECT_TRUE(HasKind(window, control.kind)) << layout.resource << ": " << control.name;
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(window)) {
                EXPECT_EQ(spin->GetMin(), control.min) << control.name;
                EXPECT_EQ(spin->GetMax(), control.max) << control.name;
            }
            if (auto* slider = dynamic_cast<wxSlider*>(window)) {
                EXPECT_EQ(slider->GetMin(), control.min) << control.name;
                EXPECT_EQ(slider->GetMax(), control.max) << control.name;
            }
        }
        for (int id : layout.buttons) {
            auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
            ASSERT_NE(button, nullptr) << layout.resource << ": button " << id;
            wxString label = ButtonLabel(id);
            for (const auto& own : layout.labels)
                if (own.first == id)
                    label = own.second;
            EXPECT_EQ(dlg::Utf8(button->GetLabel()), dlg::Utf8(label)) << layout.resource;
        }
        dialog.Show();
        gui::Flush();
        ExpectNothingCutOff(dialog, layout.resource);
        dialog.Hide();
    }
}

TEST_F(DialogTest, TheUnitListHasNoEntriesOfItsOwn)
{
    wxDialog dialog;
    ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, frame, "lievito"));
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
             auto* tree = gui::Find<wxTreeCtrl>(d, "nomi_stili");
             wxTreeItemIdValue c1, c2, c3;
             const wxTreeItemId lagers = tree->GetFirstChild(tree->GetRootItem(), c1);
             const wxTreeItemId family = tree->GetFirstChild(lagers, c2);
             tree->SelectItem(tree->GetFirstChild(family, c3));
         }},
    };
    for (const Case& c : cases) {
        for (bool closeBox : {false, true}) {
            const std::string before = dlg::RecipeSnapshot(*frame);
            gui::DialogScript script;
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
            EXPECT_FALSE(script.Shown()[0].leftOpen) << c.resource << (closeBox ? " close" : "");
            EXPECT_EQ(script.Shown()[0].result, wxID_CANCEL) << c.resource;
            EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << c.resource;
        }
    }
}
} // namespace
