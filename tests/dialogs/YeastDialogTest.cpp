// The yeast dialog and the main window's yeast command.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/msgdlg.h>

#include "DialogFixture.h"

namespace
{
using dlg::DialogTest;
using dlg::Entries;
using dlg::GetText;
using dlg::Selected;
using dlg::SetText;

// The units offered for a dry yeast and for a liquid one, compared entry by entry in this order.
const std::vector<wxString> kDry = {"Conf.", "gr."};
const std::vector<wxString> kLiquid = {"50 ml", "125 ml"};

// Each OK refused for a missing yeast or a missing unit adds the invalid-input message and leaves
// the dialog open. The third OK stores yeast 1, unit index 1 and quantity 2.
TEST_F(DialogTest, YeastDialogWithoutAYeastAsksForYeastUnitAndQuantity)
{
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        // The expected yeast list in order. No yeast is selected and no units are offered until a
        // yeast is chosen.
        const std::vector<wxString> names = {"Lievito strano", "Safale US-05", "Wyeast 1056"};
        EXPECT_EQ(Entries(d, "liev_scegli"), names);
        EXPECT_EQ(Selected(d, "liev_scegli"), "");
        EXPECT_TRUE(Entries(d, "liev_um").empty());
        SetText(d, "quanto_liev", "2");
        gui::Click(d, wxID_OK); // no yeast
        ASSERT_TRUE(gui::Choose(d, "liev_scegli", "Safale US-05"));
        EXPECT_EQ(Entries(d, "liev_um"), kDry);
        EXPECT_EQ(Selected(d, "liev_um"), "");
        gui::Click(d, wxID_OK); // no unit
        // Index 1 of the dry list is "gr.", which is stored as lievito_unita 1.
        dlg::ChooseIndex(d, "liev_um", 1);
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_LIEVITO);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].name, "lievito");
    EXPECT_EQ(shown[0].result, wxID_OK);
    dlg::ExpectMessage(shown[1], dlg::kInvalidInput, "Attenzione", wxOK, wxICON_INFORMATION);
    dlg::ExpectMessage(shown[2], dlg::kInvalidInput, "Attenzione", wxOK, wxICON_INFORMATION);
    EXPECT_EQ(frame->lievito_id, 1);
    EXPECT_EQ(frame->lievito_unita, 1);
    EXPECT_FLOAT_EQ(frame->lievito_quantita, 2.0f);
}

// One stored yeast, unit and quantity, with what the dialog must show on opening: the selected
// yeast, the offered units, the selected unit and the quantity text.
struct OpeningCase
{
    int32_t id, unit;
    float quantity;
    const char* selected;
    std::vector<wxString> units;
    const char* unitSelected;
    const char* quantityText;
};

TEST_F(DialogTest, YeastDialogOpensOnTheRecipesYeast)
{
    // Quantities are shown with six decimals. Yeast id 1 opens with the dry units, ids 2 and 3
    // with the liquid ones.
    const OpeningCase cases[] = {
        {1, 1, 11.5f, "Safale US-05", kDry, "gr.", "11.500000"},
        {1, 0, 2.0f, "Safale US-05", kDry, "Conf.", "2.000000"},
        {2, 1, 1.0f, "Wyeast 1056", kLiquid, "125 ml", "1.000000"},
        // Liquido 2 counts as liquid when the dialog opens.
        {3, 0, 3.0f, "Lievito strano", kLiquid, "50 ml", "3.000000"},
        // A unit index outside the list selects no unit.
        {1, 7, 1.0f, "Safale US-05", kDry, "", "1.000000"},
        // A yeast the file no longer holds: nothing selected, no units offered.
        {99, 1, 4.0f, "", {}, "", "4.000000"},
    };
    for (const OpeningCase& c : cases) {
        frame->lievito_id = c.id;
        frame->lievito_unita = c.unit;
        frame->lievito_quantita = c.quantity;
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            EXPECT_EQ(Selected(d, "liev_scegli"), c.selected) << c.id;
            EXPECT_EQ(Entries(d, "liev_um"), c.units) << c.id;
            EXPECT_EQ(Selected(d, "liev_um"), c.unitSelected) << c.id;
            EXPECT_EQ(GetText(d, "quanto_liev"), c.quantityText) << c.id;
        });
        Command(AppFrame::ID_LIEVITO);
        ASSERT_EQ(script.Shown().size(), 1u);
    }
}

TEST_F(DialogTest, YeastUnitsFollowTheChosenYeast)
{
    frame->lievito_id = 1;
    frame->lievito_unita = 1;
    frame->lievito_quantita = 11.5f;
    // A snapshot of the whole recipe, showing nothing is stored because the dialog is never
    // accepted.
    const std::string before = dlg::RecipeSnapshot(*frame);
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        // Each change of yeast rebuilds the unit list and clears the unit selection, even from one
        // dry yeast to another.
        ASSERT_TRUE(gui::Choose(d, "liev_scegli", "Wyeast 1056"));
        EXPECT_EQ(Entries(d, "liev_um"), kLiquid);
        EXPECT_EQ(Selected(d, "liev_um"), "");
        // Liquido 2 in the list: only 1 means liquid there.
        ASSERT_TRUE(gui::Choose(d, "liev_scegli", "Lievito strano"));
        EXPECT_EQ(Entries(d, "liev_um"), kDry);
        ASSERT_TRUE(gui::Choose(d, "liev_scegli", "Safale US-05"));
        EXPECT_EQ(Entries(d, "liev_um"), kDry);
        EXPECT_EQ(Selected(d, "liev_um"), "");
        gui::Click(d, wxID_OK); // the unit must be chosen again
        // OK without a unit is refused, and the dialog stays modal.
        EXPECT_TRUE(d.IsModal());
        // A yeast that the file does not hold leaves the units alone.
        dlg::ChooseIndex(d, "liev_um", 0);
        // Fantasma exists only in the control, not in the file. Choosing it adds the ERRORE box,
        // shown[2], and leaves the units and the "Conf." selection as they were.
        gui::Find<wxChoice>(d, "liev_scegli")->Append("Fantasma");
        ASSERT_TRUE(gui::Choose(d, "liev_scegli", "Fantasma"));
        EXPECT_EQ(Entries(d, "liev_um"), kDry);
        EXPECT_EQ(Selected(d, "liev_um"), "Conf.");
    });
    Command(AppFrame::ID_LIEVITO);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].leftOpen);
    dlg::ExpectMessage(shown[1], dlg::kInvalidInput, "Attenzione", wxOK, wxICON_INFORMATION);
    dlg::ExpectMessage(shown[2], "ERRORE", "ERRORE", wxOK, wxICON_ERROR);
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
}

struct QuantityCase
{
    const char* text;
    bool accepted;
    float stored;
};

TEST_F(DialogTest, YeastQuantityIsCheckedAndStoredInSinglePrecision)
{
    // Any nonzero number is accepted, negatives included. Leading spaces are allowed but trailing
    // text is not, and "0.0" is refused like "0".
    const QuantityCase cases[] = {
        {"2", true, 2.0f},       {"-1", true, -1.0f}, {"0.1", true, 0.1f},  {" 1.5", true, 1.5f},
        {"0", false, 0},         {"0.0", false, 0},   {"", false, 0},       {"2 conf", false, 0},
        {"abc", false, 0},
    };
    for (const QuantityCase& c : cases) {
        // Each case resets the recipe and picks Wyeast 1056 with unit index 0, which is "50 ml"
        // and is stored as id 2, unit 0.
        frame->init();
        const std::string before = dlg::RecipeSnapshot(*frame);
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            ASSERT_TRUE(gui::Choose(d, "liev_scegli", "Wyeast 1056"));
            dlg::ChooseIndex(d, "liev_um", 0);
            SetText(d, "quanto_liev", c.text);
            gui::Click(d, wxID_OK);
            // A refused quantity keeps both the typed text and the chosen unit.
            if (!c.accepted) {
                EXPECT_EQ(GetText(d, "quanto_liev"), c.text);
                EXPECT_EQ(Selected(d, "liev_um"), "50 ml");
            }
        });
        Command(AppFrame::ID_LIEVITO);
        if (c.accepted) {
            ASSERT_EQ(script.Shown().size(), 1u) << c.text;
            EXPECT_EQ(frame->lievito_id, 2);
            EXPECT_EQ(frame->lievito_unita, 0);
            EXPECT_EQ(frame->lievito_quantita, c.stored) << c.text;
        } else {
            // A refusal adds one message box and leaves the recipe snapshot unchanged.
            ASSERT_EQ(script.Shown().size(), 2u) << c.text;
            EXPECT_TRUE(script.Shown()[0].leftOpen);
            EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << c.text;
        }
    }
    // 0.1 in single precision comes back as 0.100000.
    frame->lievito_id = 2;
    frame->lievito_quantita = 0.1f;
    gui::DialogScript script;
    script.Run([](wxDialog& d) { EXPECT_EQ(GetText(d, "quanto_liev"), "0.100000"); });
    Command(AppFrame::ID_LIEVITO);
}

TEST_F(DialogTest, YeastInformationSaysDryOrLiquid)
{
    struct Case
    {
        const char* yeast;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"Safale US-05",
         L"Nome: Safale US-05\n\nTipo di lievito: Secco\n\nTemperatura (min-max): 15.000000 "
         L"\u00b0C - 24.000000 \u00b0C\n\nAttenuazione apparente % (min-max): 73.000000 % - "
         L"77.000000 %"},
        {"Wyeast 1056",
         L"Nome: Wyeast 1056\n\nTipo di lievito: Liquido\n\nTemperatura (min-max): 16.000000 "
         L"\u00b0C - 22.000000 \u00b0C\n\nAttenuazione apparente % (min-max): 70.000000 % - "
         L"75.000000 %"},
        {"Lievito strano",
         L"Nome: Lievito strano\n\nTipo di lievito: Liquido\n\nTemperatura (min-max): 10.000000 "
         L"\u00b0C - 30.000000 \u00b0C\n\nAttenuazione apparente % (min-max): 60.000000 % - "
         L"80.000000 %"},
    };
    // The first More click, with no yeast selected, gives a warning. After that, each click gives
    // one information box for the chosen yeast, in the order of the cases.
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        gui::Click(d, wxID_MORE);
        for (const Case& c : cases) {
            ASSERT_TRUE(gui::Choose(d, "liev_scegli", c.yeast));
            gui::Click(d, wxID_MORE);
        }
    });
    Command(AppFrame::ID_LIEVITO);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    // shown[0] is the yeast dialog, followed by the warning and the three information boxes.
    ASSERT_EQ(shown.size(), 5u);
    dlg::ExpectMessage(shown[1], "Scegliere almeno uno dei lieviti per avere maggiori informazioni.",
                       "Attenzione", wxOK, wxICON_EXCLAMATION);
    for (int i = 0; i < 3; ++i)
        dlg::ExpectMessage(shown[2 + i], cases[i].text, "Informazioni sui lieviti", wxOK,
                           wxICON_INFORMATION);
    // The dialog is never accepted, so the recipe keeps no yeast.
    EXPECT_EQ(frame->lievito_id, 0);
}

TEST_F(DialogTest, YeastResetKeepsTheUnitsWithNoneSelected)
{
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        ASSERT_TRUE(gui::Choose(d, "liev_scegli", "Wyeast 1056"));
        dlg::ChooseIndex(d, "liev_um", 1);
        SetText(d, "quanto_liev", "3");
        // Reset clears the yeast and unit selections and sets the quantity to "0.0". It keeps the
        // liquid unit list of the yeast chosen last.
        gui::Click(d, wxID_RESET);
        EXPECT_EQ(Selected(d, "liev_scegli"), "");
        EXPECT_EQ(Entries(d, "liev_um"), kLiquid);
        EXPECT_EQ(Selected(d, "liev_um"), "");
        EXPECT_EQ(GetText(d, "quanto_liev"), "0.0");
    });
    Command(AppFrame::ID_LIEVITO);
    // The dialog is never accepted after the reset, so no yeast is stored.
    EXPECT_EQ(frame->lievito_id, 0);
}
} // namespace
