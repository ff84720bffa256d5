// The hop entry dialog and the main window's hop command.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include "DialogFixture.h"
#include "LuppoloDialog.h"

namespace
{
using dlg::DialogTest;
using dlg::GetText;
using dlg::SetText;
using dlg::Utf8;

const wchar_t kDescription[] =
    L"Il luppolo \u00e8 una pianta rampicante che cresce nelle zone temperate. Viene utilizzata "
    L"per la birrificazione la sua infiorescenza che giunge a maturazione attorno alla fine di "
    L"agosto. Conferisce alla birra, oltre che aromi, anche l'amaro ed \u00e8 un conservante "
    L"naturale.";

// Opening through the hop command shows exactly one dialog, named "luppolo". Its list starts with
// nothing selected, and the alpha-acid and range fields start empty.
TEST_F(DialogTest, HopDialogOpensWithTheHopNamesAndTheDescription)
{
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        const std::vector<wxString> names = dlg::Entries(d, "scegli_luppolo");
        // The list is expected in this order and holds "Cascade" twice. The entry with "%" and
        // "%s" is expected verbatim, so names must not pass through a format string.
        const std::vector<wxString> expected = {"Cascade", "Cascade", "Fuggle", "Hallertau",
                                                "Magnum 100% %s", "Saaz"};
        EXPECT_EQ(names, expected);
        EXPECT_EQ(dlg::Selected(d, "scegli_luppolo"), "");
        // Checking the length in wxString characters as well as the UTF-8 bytes catches text that
        // encodes the same bytes but splits characters differently.
        EXPECT_EQ(GetText(d, "info_luppolo").length(), 265u);
        EXPECT_EQ(Utf8(GetText(d, "info_luppolo")), Utf8(kDescription));
        EXPECT_EQ(GetText(d, "alfa_acido"), "");
        EXPECT_EQ(GetText(d, "min_lup"), "");
        EXPECT_EQ(GetText(d, "max_lup"), "");
    });
    // The script's callback acts once the dialog opens during Command, so the script is set up
    // before the command is sent.
    Command(AppFrame::ID_LUPPOLO);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].name, "luppolo");
}

struct HopCase
{
    const char* grams;
    const char* alpha;
    const char* hop; // "" chooses none
    // True when OK must close the dialog and append one row. False when the dialog must stay open
    // behind the invalid-input box.
    bool accepted;
};

// Grams and alpha acid as typed, the hop's range compared in single precision.
const HopCase kHopCases[] = {
    {"30", "5.25", "Cascade", true},
    {"  30", "5.25", "Cascade", true},
    {"-10", "5.25", "Cascade", true},
    {"0", "5.25", "Cascade", false},
    {"0.0", "5.25", "Cascade", false},
    {"", "5.25", "Cascade", false},
    {"12g", "5.25", "Cascade", false},
    {"30", "0", "Cascade", false},
    {"30", "", "Cascade", false},
    {"30", "5,25", "Cascade", false},
    {"30", "5.25", "", false},
    // The bounds themselves pass; anything outside does not.
    {"30", "4.5", "Cascade", true},
    {"30", "6", "Cascade", true},
    {"30", "4.4999", "Cascade", false},
    {"30", "6.0001", "Cascade", false},
    // 3.2 in single precision lies just above 3.2, and 6.1 just below 6.1.
    {"30", "3.2", "Saaz", false},
    {"30", "3.2000001", "Saaz", true},
    {"30", "6.1", "Fuggle", false},
    {"30", "6.0999999", "Fuggle", true},
    // Equal bounds of 5.3: no typed decimal equals them.
    {"30", "5.3", "Hallertau", false},
    {"30", "5.300000", "Hallertau", false},
};

TEST_F(DialogTest, HopOkChecksEveryFieldAndAppendsTheRow)
{
    for (const HopCase& c : kHopCases) {
        const std::string where = std::string(c.grams) + " / " + c.alpha + " / " + c.hop;
        // init resets the recipe, so each case starts with no hops. An accepted case is then
        // checked for exactly one row.
        frame->init();
        const std::string before = dlg::RecipeSnapshot(*frame);
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            // An empty hop name skips the choice, leaving no hop selected.
            if (*c.hop) {
                ASSERT_TRUE(gui::Choose(d, "scegli_luppolo", c.hop));
            }
            SetText(d, "quanto_luppolo", c.grams);
            SetText(d, "alfa_acido", c.alpha);
            // A fixed 45 minutes lets the stored minutes of an accepted row be checked.
            dlg::SetSpin(d, "luppolo_min_inf", 45);
            gui::Click(d, wxID_OK);
            if (!c.accepted) {
                // The fields keep what was typed.
                EXPECT_EQ(GetText(d, "quanto_luppolo"), c.grams) << where;
                EXPECT_EQ(GetText(d, "alfa_acido"), c.alpha) << where;
            }
        });
        Command(AppFrame::ID_LUPPOLO);

        const std::vector<gui::ShownDialog>& shown = script.Shown();
        if (c.accepted) {
            // Accepted: no message box appears; the hop dialog alone is shown and closes with OK.
            ASSERT_EQ(shown.size(), 1u) << where;
            EXPECT_EQ(shown[0].result, wxID_OK) << where;
            EXPECT_FALSE(shown[0].leftOpen) << where;
            ASSERT_EQ(frame->n_luppoli, 1) << where;
            // std::stod reads the same text the dialog accepted, such as "  30" or "-10". The
            // stored grams must equal that parse, negative values included.
            EXPECT_DOUBLE_EQ(frame->luppolo_grammi[0], std::stod(c.grams)) << where;
            EXPECT_DOUBLE_EQ(frame->luppolo_alfa[0], std::stod(c.alpha)) << where;
            EXPECT_EQ(frame->luppolo_minuti[0], 45) << where;
        } else {
            // Refused: the hop dialog is still open when the callback ends, the second entry is
            // the invalid-input box, and the recipe matches the snapshot taken before.
            ASSERT_EQ(shown.size(), 2u) << where;
            EXPECT_TRUE(shown[0].leftOpen) << where;
            dlg::ExpectMessage(shown[1], dlg::kInvalidInput, "Attenzione", wxOK,
                               wxICON_INFORMATION);
            EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << where;
        }
    }
}

// The hop's minutes and the malt's efficiency: a spin that does not hold a
// whole number of its range is refused like any other field, the recipe
// unchanged and the field keeping what was typed; the bounds themselves are
// stored.
TEST_F(DialogTest, EntryOkRefusesASpinOutsideItsWholeNumbers)
{
    // One description serves both the hop and the malt dialog. count points at that list's row
    // counter, and stored reads row 0's copy of the spin value.
    struct SpinCase
    {
        const char* label;
        int command;
        const char* choice;
        const char* entry;
        const char* quantity;
        const char* spin;
        int32_t AppFrame::*count;
        double (*stored)(const AppFrame&); // the spin's value in row 0
    };
    const SpinCase cases[] = {
        {"hop minutes", AppFrame::ID_LUPPOLO, "scegli_luppolo", "Cascade", "quanto_luppolo",
         "luppolo_min_inf", &AppFrame::n_luppoli,
         [](const AppFrame& f) { return static_cast<double>(f.luppolo_minuti[0]); }},
        {"malt efficiency", AppFrame::ID_MALTO, "malto_scegli", "Crystal", "quanto_malto",
         "malto_eff", &AppFrame::n_malti,
         [](const AppFrame& f) { return f.malto_efficienza[0]; }},
    };
    for (const SpinCase& c : cases) {
        // Each dialog is run twice, ending once on the spin's lower bound and once on its upper
        // bound.
        for (const bool upper : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (upper ? ", upper bound" : ", lower bound"));
            frame->init();
            const std::string before = dlg::RecipeSnapshot(*frame);
            // Counts the texts that were refused. One message box is expected per refused text, so
            // the total shown is 1 + refused.
            size_t refused = 0;
            int bound = -1;
            gui::DialogScript script;
            script.Run([&](wxDialog& d) {
                EXPECT_FALSE(dlg::TakesFocusOnClick(*d.FindWindow(wxID_OK)));
                ASSERT_TRUE(gui::Choose(d, c.choice, c.entry));
                SetText(d, c.quantity, "30");
                wxSpinCtrl& spin = *gui::Find<wxSpinCtrl>(d, c.spin);
                // For each text the spin must refuse, OK must keep the dialog modal. It must also
                // leave the spin as typed and the recipe untouched.
                for (const wxString& text : dlg::RefusedSpinTexts(spin)) {
                    gui::TypeInSpin(spin, text);
                    // The comparison uses what the spin shows after typing, not the raw keys,
                    // since the spin may alter what is typed.
                    const wxString typed = spin.GetTextValue();
                    gui::Click(d, wxID_OK);
                    ++refused;
                    ASSERT_TRUE(d.IsModal()) << '"' << text << '"';
                    EXPECT_EQ(Utf8(spin.GetTextValue()), Utf8(typed)) << '"' << text << '"';
                    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << '"' << text << '"';
                }
                // The bound is read from the spin itself, so the test follows whatever range the
                // dialog sets.
                bound = upper ? spin.GetMax() : spin.GetMin();
                gui::TypeInSpin(spin, wxString::Format("%d", bound));
                gui::Click(d, wxID_OK);
            });
            Command(c.command);
            const std::vector<gui::ShownDialog>& shown = script.Shown();
            ASSERT_EQ(shown.size(), 1 + refused);
            EXPECT_EQ(shown[0].result, wxID_OK);
            for (size_t i = 1; i < shown.size(); ++i)
                dlg::ExpectMessage(shown[i], dlg::kInvalidInput, "Attenzione", wxOK,
                                   wxICON_INFORMATION);
            ASSERT_EQ(frame->*c.count, 1);
            // The last OK stores the bound typed. For example, a range starting at 1 stores 1 in
            // row 0 on the lower-bound pass.
            EXPECT_EQ(c.stored(*frame), bound);
        }
    }
}

TEST_F(DialogTest, HopOkWritesTheIdOfTheFirstHopOfThatName)
{
    const int ids[] = {1, 1, 3}; // the second "Cascade" entry finds the first record
    // Indexes 0 and 1 are the two "Cascade" entries; index 2 is "Fuggle".
    const int entries[] = {0, 1, 2};
    // No init between rounds, so the rows accumulate: round i writes row i, and the count becomes
    // i + 1.
    for (int i = 0; i < 3; ++i) {
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            // The entry is chosen by index because the two "Cascade" names would be
            // indistinguishable by string.
            dlg::ChooseIndex(d, "scegli_luppolo", entries[i]);
            // The alpha acid is left as proposed by the choice, never typed.
            SetText(d, "quanto_luppolo", "20");
            gui::Click(d, wxID_OK);
        });
        Command(AppFrame::ID_LUPPOLO);
        EXPECT_EQ(frame->n_luppoli, i + 1);
        EXPECT_EQ(frame->luppolo_id[i], ids[i]) << "entry " << entries[i];
    }
    // The middle of the first Cascade's range was proposed, not the second's.
    EXPECT_DOUBLE_EQ(frame->luppolo_alfa[1], 5.25);
}

// Choosing a hop writes its range with six decimals and replaces any typed alpha acid with the
// midpoint of that range.
TEST_F(DialogTest, HopChoiceShowsTheRangeAndReplacesATypedAlphaAcid)
{
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        SetText(d, "alfa_acido", "9.5");
        ASSERT_TRUE(gui::Choose(d, "scegli_luppolo", "Cascade"));
        EXPECT_EQ(GetText(d, "min_lup"), "4.500000");
        EXPECT_EQ(GetText(d, "max_lup"), "6.000000");
        // (4.5 + 6.0) / 2 = 5.25.
        EXPECT_EQ(GetText(d, "alfa_acido"), "5.250000");
        SetText(d, "alfa_acido", "5.9");
        ASSERT_TRUE(gui::Choose(d, "scegli_luppolo", "Fuggle"));
        EXPECT_EQ(GetText(d, "min_lup"), "4.000000");
        EXPECT_EQ(GetText(d, "max_lup"), "6.100000");
        // (4.0 + 6.1) / 2 = 5.05, overwriting the 5.9 typed just before.
        EXPECT_EQ(GetText(d, "alfa_acido"), "5.050000");
        // A hop the file does not hold leaves every field as it was.
        gui::Find<wxChoice>(d, "scegli_luppolo")->Append("Fantasma");
        ASSERT_TRUE(gui::Choose(d, "scegli_luppolo", "Fantasma"));
        EXPECT_EQ(GetText(d, "alfa_acido"), "5.050000");
        EXPECT_EQ(GetText(d, "min_lup"), "4.000000");
    });
    Command(AppFrame::ID_LUPPOLO);
    // OK is never clicked, so no row is added.
    EXPECT_EQ(frame->n_luppoli, 0);
}

TEST_F(DialogTest, HopOkRewritesAnExistingRowWithoutChangingTheCount)
{
    // Three rows are prepared by hand, with grams 10, 20 and 30, so rows 0 and 2 can be checked
    // for staying untouched.
    frame->n_luppoli = 3;
    for (int row = 0; row < 3; ++row) {
        frame->luppolo_id[row] = 1;
        frame->luppolo_grammi[row] = 10.0 * (row + 1);
        frame->luppolo_alfa[row] = 5.0;
        frame->luppolo_minuti[row] = 60;
    }
    // The dialog is built directly for row 1 rather than through the command, and riga records
    // that row.
    LuppoloDialog dialog(frame, 1);
    EXPECT_EQ(dialog.riga, 1);
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        ASSERT_TRUE(gui::Choose(d, "scegli_luppolo", "Saaz"));
        SetText(d, "quanto_luppolo", "15.5");
        dlg::SetSpin(d, "luppolo_min_inf", 5);
        gui::Click(d, wxID_OK);
    });
    // ShowModal runs the script; OK rewrites row 1 in place, so the count stays 3.
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(frame->n_luppoli, 3);
    // The Saaz record's id is 2. Its alpha acid is the proposed midpoint, because none was typed.
    EXPECT_EQ(frame->luppolo_id[1], 2);
    EXPECT_DOUBLE_EQ(frame->luppolo_grammi[1], 15.5);
    EXPECT_DOUBLE_EQ(frame->luppolo_alfa[1], 3.85);
    EXPECT_EQ(frame->luppolo_minuti[1], 5);
    EXPECT_DOUBLE_EQ(frame->luppolo_grammi[0], 10.0);
    EXPECT_DOUBLE_EQ(frame->luppolo_grammi[2], 30.0);
}

TEST_F(DialogTest, HopInformationShowsTheRecordAsPlainText)
{
    struct Case
    {
        const char* hop;
        const char* text;
    };
    const Case cases[] = {
        {"Cascade",
         "Nome: Cascade\n\nLuogo di origine: USA\n\nAlfa Acidi % (min-max): 4.500000% - "
         "6.000000%\n\nUtilizzo: Aroma\n\nSostituibile con: Centennial, Amarillo"},
        {"Magnum 100% %s",
         "Nome: Magnum 100% %s\n\nLuogo di origine: Germania %d\n\nAlfa Acidi % (min-max): "
         "12.000000% - 14.000000%\n\nUtilizzo: Amaro\n\nSostituibile con: Nugget %s"},
        // A hop the file does not hold: empty texts and a 0 to 0 range.
        {"Fantasma",
         "Nome: \n\nLuogo di origine: \n\nAlfa Acidi % (min-max): 0.000000% - 0.000000%\n\n"
         "Utilizzo: \n\nSostituibile con: "},
    };
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        gui::Find<wxChoice>(d, "scegli_luppolo")->Append("Fantasma");
        SetText(d, "quanto_luppolo", "7");
        // Asking for information with no hop chosen gives the exclamation warning instead of a
        // record.
        gui::Click(d, wxID_MORE); // nothing chosen yet
        for (const Case& c : cases) {
            // Only the selection is changed here before the information button reads it.
            gui::Find<wxChoice>(d, "scegli_luppolo")->SetStringSelection(c.hop);
            gui::Click(d, wxID_MORE);
        }
        // Showing information leaves the typed grams as they were.
        EXPECT_EQ(GetText(d, "quanto_luppolo"), "7");
    });
    Command(AppFrame::ID_LUPPOLO);

    const std::vector<gui::ShownDialog>& shown = script.Shown();
    // Five dialogs: the hop dialog, the warning, and one information box for each of the three
    // cases.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(shown[0].leftOpen);
    dlg::ExpectMessage(shown[1],
                       "Scegliere almeno uno dei luppoli per avere maggiori informazioni.",
                       "Attenzione", wxOK, wxICON_EXCLAMATION);
    for (int i = 0; i < 3; ++i)
        dlg::ExpectMessage(shown[2 + i], cases[i].text, "Informazioni sui luppoli", wxOK,
                           wxICON_INFORMATION);
    EXPECT_EQ(frame->n_luppoli, 0);
}

// Reset clears the choice and the typed fields, and puts back the opening description.
TEST_F(DialogTest, HopResetClearsTheChoiceAndTheFields)
{
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        ASSERT_TRUE(gui::Choose(d, "scegli_luppolo", "Saaz"));
        SetText(d, "quanto_luppolo", "25");
        dlg::SetSpin(d, "luppolo_min_inf", 90);
        gui::Click(d, wxID_RESET);
        EXPECT_EQ(dlg::Selected(d, "scegli_luppolo"), "");
        // After the reset the grams read "0.0" and the minutes spin reads 1.
        EXPECT_EQ(GetText(d, "quanto_luppolo"), "0.0");
        EXPECT_EQ(dlg::GetSpin(d, "luppolo_min_inf"), 1);
        EXPECT_EQ(GetText(d, "alfa_acido"), "");
        EXPECT_EQ(GetText(d, "min_lup"), "");
        EXPECT_EQ(GetText(d, "max_lup"), "");
        EXPECT_EQ(Utf8(GetText(d, "info_luppolo")), Utf8(kDescription));
        // After a reset OK is refused: no hop and the grams 0.0.
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_LUPPOLO);
    // The hop dialog plus the invalid-input box from the refused OK.
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(dlg::Utf8(script.Shown()[1].message), Utf8(dlg::kInvalidInput));
    EXPECT_EQ(frame->n_luppoli, 0);
}

// A full list is refused before any dialog opens.
TEST_F(DialogTest, AFullListRefusesTheAppendBeforeTheDialogOpens)
{
    struct Case
    {
        int command;
        int32_t AppFrame::*count;
        const wchar_t* text;
    };
    const Case cases[] = {
        {AppFrame::ID_LUPPOLO, &AppFrame::n_luppoli,
         L"La lista dei luppoli \u00e8 piena: una ricetta pu\u00f2 contenere al massimo 512 "
         L"luppoli."},
        {AppFrame::ID_MALTO, &AppFrame::n_malti,
         L"La lista dei malti \u00e8 piena: una ricetta pu\u00f2 contenere al massimo 512 malti."},
        {AppFrame::ID_ZUC, &AppFrame::n_zuccheri,
         L"La lista degli zuccheri ed aggiunte \u00e8 piena: una ricetta pu\u00f2 contenere al "
         L"massimo 512 zuccheri o aggiunte."},
    };
    for (const Case& c : cases) {
        // The counter is set directly to the limit of 512. The command must show only the
        // full-list box and leave the recipe as it was.
        frame->*c.count = 512;
        {
            const std::string before = dlg::RecipeSnapshot(*frame);
            gui::DialogScript script;
            // No callback is registered, so the only dialog expected is the message box itself.
            Command(c.command);
            ASSERT_EQ(script.Shown().size(), 1u);
            dlg::ExpectMessage(script.Shown()[0], c.text, "Attenzione", wxOK, wxICON_INFORMATION);
            EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
        }

        // One row fewer: the dialog opens and the 512th row is appended.
        frame->*c.count = 511;
        gui::DialogScript last;
        // Cancel closes the entry dialog without adding a row.
        last.Run([](wxDialog& d) { gui::Click(d, wxID_CANCEL); });
        Command(c.command);
        ASSERT_EQ(last.Shown().size(), 1u);
        // kind Other marks the entry dialog itself, as opposed to a message box.
        EXPECT_EQ(last.Shown()[0].kind, gui::ShownDialog::Other);
        // The counter goes back to 0, because the frame is not re-initialised between cases.
        frame->*c.count = 0;
    }
}

TEST_F(DialogTest, AnEntryDialogBuiltPastTheArraysNeverWritesThere)
{
    frame->n_luppoli = 512;
    // The dialog is given row 512, which lies past the 512 rows numbered 0 to 511.
    LuppoloDialog dialog(frame, 512);
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        ASSERT_TRUE(gui::Choose(d, "scegli_luppolo", "Cascade"));
        SetText(d, "quanto_luppolo", "20");
        gui::Click(d, wxID_OK);
    });
    // Even with a hop and grams filled in and OK clicked, the dialog ends with Cancel. The count
    // stays 512, and an "Attenzione" box is shown.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(frame->n_luppoli, 512);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[1].title, "Attenzione");
}
} // namespace
