// The malt and sugar entry dialogs and the main window's commands that open them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/msgdlg.h>

#include "DialogFixture.h"
#include "MaltoDialog.h"
#include "ZucDialog.h"

namespace
{
using dlg::DialogTest;
using dlg::GetText;
using dlg::SetText;
using dlg::Utf8;

// What differs between the two dialogs, as the tests see it.
struct Kind
{
    // label names the kind in failure messages, command is the main window's menu command that
    // opens the dialog, and resource is the name under which the script records that dialog.
    const char* label;
    int command;
    const char* resource;
    const char* choice;
    const char* kilograms;
    const char* efficiency; // null for sugars
    // Pointers to the main window's members, so one loop body can read either list: frame->*count
    // is the number of rows filled, and row i of the IDs and kilograms is (frame->*ids)[i] and
    // (frame->*kg)[i].
    int32_t AppFrame::*count;
    int32_t (AppFrame::*ids)[AppFrame::kMaxRows];
    double (AppFrame::*kg)[AppFrame::kMaxRows];
    const char* entry; // a record of the file
    int32_t id;        // its ID
    // The information button's two message box texts: the warning shown when nothing is chosen,
    // and the title of a chosen record's box.
    const char* chooseFirst;
    const char* infoTitle;
};

// Choosing "Crystal" must store ID 2, and choosing "Miele" for sugars must store 1003.
const Kind kMalt = {"malt", AppFrame::ID_MALTO, "malto", "malto_scegli", "quanto_malto",
                    "malto_eff", &AppFrame::n_malti, &AppFrame::malto_id, &AppFrame::malto_kg,
                    "Crystal", 2,
                    "Scegliere almeno uno dei malti per avere maggiori informazioni.",
                    "Informazioni sui malti"};
const Kind kSugar = {"sugar", AppFrame::ID_ZUC, "zucchero", "zuc_scegli", "quanto_zuc", nullptr,
                     &AppFrame::n_zuccheri, &AppFrame::zucchero_id, &AppFrame::zucchero_kg,
                     "Miele", 1003,
                     "Scegliere almeno uno degli Zuccheri o Aggiunte per avere maggiori "
                     "informazioni.",
                     "Informazioni su zuccheri ed aggiunte"};
// The looping tests below run the same checks over both dialogs, malt first.
const Kind* const kKinds[] = {&kMalt, &kSugar};

TEST_F(DialogTest, FermentableDialogsListTheirFile)
{
    // Each Run queues one step for the next dialog shown, so the first step acts inside the malt
    // dialog that the first Command opens, and the second inside the sugar dialog.
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        const std::vector<wxString> malts = {"Crystal", "Malto mille", "Malto nullo", "Pils",
                                             "Pils"};
        // A name present twice in the file ("Pils") is listed twice, and nothing is preselected.
        EXPECT_EQ(dlg::Entries(d, "malto_scegli"), malts);
        EXPECT_EQ(dlg::Selected(d, "malto_scegli"), "");
    });
    script.Run([](wxDialog& d) {
        const std::vector<wxString> sugars = {"Destrosio", "Lattosio", "Miele", "Spezie"};
        EXPECT_EQ(dlg::Entries(d, "zuc_scegli"), sugars);
    });
    Command(AppFrame::ID_MALTO);
    Command(AppFrame::ID_ZUC);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].name, "malto");
    EXPECT_EQ(script.Shown()[1].name, "zucchero");
}

// kg is the text typed into the kilograms field, choose tells whether an entry is picked first,
// and accepted tells whether OK must close the dialog and append a row.
struct KgCase
{
    const char* kg;
    bool choose;
    bool accepted;
};

// Leading spaces, a negative value and exponent form pass, but zero, empty text, trailing letters
// or a trailing space are refused. A valid "2.5" with nothing chosen is refused too.
const KgCase kKgCases[] = {
    {"2.5", true, true},  {"  3", true, true},   {"-2", true, true},   {"1e-1", true, true},
    {"0", true, false},   {"0.0", true, false},  {"", true, false},    {"2kg", true, false},
    {"abc", true, false}, {"2 ", true, false},   {"2.5", false, false},
};

TEST_F(DialogTest, FermentableOkChecksTheKilogramsAndTheChoiceAndAppends)
{
    for (const Kind* kind : kKinds) {
        for (const KgCase& c : kKgCases) {
            const std::string where = std::string(kind->label) + " \"" + c.kg + "\"" +
                                      (c.choose ? "" : " nothing chosen");
            // init resets the recipe so every case starts with no rows, and the snapshot taken
            // right after lets a refused case prove that nothing changed.
            frame->init();
            const std::string before = dlg::RecipeSnapshot(*frame);
            gui::DialogScript script;
            script.Run([&](wxDialog& d) {
                if (c.choose) {
                    ASSERT_TRUE(gui::Choose(d, kind->choice, kind->entry));
                }
                SetText(d, kind->kilograms, c.kg);
                if (kind->efficiency)
                    dlg::SetSpin(d, kind->efficiency, 75);
                gui::Click(d, wxID_OK);
                if (!c.accepted) {
                    // A refused OK must leave the typed text exactly as typed.
                    EXPECT_EQ(GetText(d, kind->kilograms), c.kg) << where;
                }
            });
            // Command returns only after the modal dialog ends, so the checks below see its
            // effect.
            Command(kind->command);
            const std::vector<gui::ShownDialog>& shown = script.Shown();
            // An accepted case closes the one dialog and fills row 0 with the entry's ID and the
            // text parsed by stod: "  3" gives 3.0 and "1e-1" gives 0.1.
            if (c.accepted) {
                ASSERT_EQ(shown.size(), 1u) << where;
                EXPECT_EQ(shown[0].result, wxID_OK) << where;
                ASSERT_EQ(frame->*kind->count, 1) << where;
                EXPECT_EQ((frame->*kind->ids)[0], kind->id) << where;
                EXPECT_DOUBLE_EQ((frame->*kind->kg)[0], std::stod(c.kg)) << where;
                if (kind->efficiency) {
                    EXPECT_DOUBLE_EQ(frame->malto_efficienza[0], 75.0) << where;
                }
            } else {
                // A refused case records the entry dialog, still open when the step ended, and
                // then the invalid-input box. The recipe snapshot must be unchanged.
                ASSERT_EQ(shown.size(), 2u) << where;
                EXPECT_TRUE(shown[0].leftOpen) << where;
                dlg::ExpectMessage(shown[1], dlg::kInvalidInput, "Attenzione", wxOK,
                                   wxICON_INFORMATION);
                EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << where;
            }
        }
    }
}

TEST_F(DialogTest, MaltOkRewritesAnExistingRowWithItsEfficiency)
{
    // Three filled rows, so the test can check that only the row given to the dialog changes.
    frame->n_malti = 3;
    for (int row = 0; row < 3; ++row) {
        frame->malto_id[row] = 1;
        frame->malto_kg[row] = row + 1.0;
        frame->malto_efficienza[row] = 70.0;
    }
    // The second argument is the row to rewrite, kept in riga. With it, OK overwrites that row
    // instead of appending, so n_malti stays 3 and row 1 keeps 2.0 kg at 70.
    MaltoDialog dialog(frame, 2);
    EXPECT_EQ(dialog.riga, 2);
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        ASSERT_TRUE(gui::Choose(d, "malto_scegli", "Crystal"));
        SetText(d, "quanto_malto", "0.25");
        dlg::SetSpin(d, "malto_eff", 82);
        gui::Click(d, wxID_OK);
    });
    // ShowModal is called directly, because Command would open the dialog without a chosen row.
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(frame->n_malti, 3);
    EXPECT_EQ(frame->malto_id[2], 2);
    EXPECT_DOUBLE_EQ(frame->malto_kg[2], 0.25);
    EXPECT_DOUBLE_EQ(frame->malto_efficienza[2], 82.0);
    EXPECT_DOUBLE_EQ(frame->malto_kg[1], 2.0);
    EXPECT_DOUBLE_EQ(frame->malto_efficienza[1], 70.0);
}

TEST_F(DialogTest, SugarOkRewritesAnExistingRow)
{
    // Row 0 starts as ID 1001. Choosing "Lattosio" must rewrite it to 1002 in place, leaving the
    // count at 2.
    frame->n_zuccheri = 2;
    frame->zucchero_id[0] = 1001;
    frame->zucchero_kg[0] = 0.5;
    ZucDialog dialog(frame, 0);
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        ASSERT_TRUE(gui::Choose(d, "zuc_scegli", "Lattosio"));
        SetText(d, "quanto_zuc", "0.3");
        gui::Click(d, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(frame->n_zuccheri, 2);
    EXPECT_EQ(frame->zucchero_id[0], 1002);
    EXPECT_DOUBLE_EQ(frame->zucchero_kg[0], 0.3);
}

TEST_F(DialogTest, TheSecondEntryOfOneNameGivesTheFirstRecord)
{
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        // Both "Pils" entries map to the record with ID 1, so picking either by index stores 1.
        dlg::ChooseIndex(d, "malto_scegli", 4); // the second "Pils"
        SetText(d, "quanto_malto", "1");
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_MALTO);
    ASSERT_EQ(frame->n_malti, 1);
    EXPECT_EQ(frame->malto_id[0], 1);
}

// In every expected text, OGp is PPG times about 0.834545: 37 gives 30.878182 and -1000 gives
// -834.545452.
TEST_F(DialogTest, FermentableInformationShowsColourPotentialAndTexts)
{
    // kind picks which dialog's loop asks for this entry, and text is the whole body of its
    // information box.
    struct Case
    {
        const Kind* kind;
        const char* entry;
        const char* text;
    };
    const Case cases[] = {
        {&kMalt, "Pils",
         "Nome: Pils\n\nColore: 1.600000 lov.\n\nOGp: 30.878182\n\nPPG: 37.000000\n\n"
         "Caratteristiche: Malto base chiaro\n\nStili: Lager, Pils"},
        {&kMalt, "Malto nullo",
         "Nome: Malto nullo\n\nColore: 0.000000 lov.\n\nOGp: -834.545452\n\nPPG: -1000.000000\n\n"
         "Caratteristiche: Nessun estratto\n\nStili: Nessuno"},
        {&kMalt, "Malto mille",
         "Nome: Malto mille\n\nColore: 2.000000 lov.\n\nOGp: 0.000000\n\nPPG: 0.000000\n\n"
         "Caratteristiche: Estratto nullo\n\nStili: Tutti"},
        {&kSugar, "Miele",
         "Nome: Miele\n\nColore: 1.000000 lov.\n\nOGp: 30.878182\n\nPPG: 37.000000\n\n"
         "Caratteristiche: Profumato\n\nStili: Braggot"},
        // A sugar's potential below 1000 is shown as 1000.
        {&kSugar, "Lattosio",
         "Nome: Lattosio\n\nColore: 0.000000 lov.\n\nOGp: 0.000000\n\nPPG: 0.000000\n\n"
         "Caratteristiche: Non fermentabile\n\nStili: Milk Stout"},
        {&kSugar, "Spezie",
         "Nome: Spezie\n\nColore: 0.000000 lov.\n\nOGp: 0.000000\n\nPPG: 0.000000\n\n"
         "Caratteristiche: Aroma\n\nStili: Birre speziate"},
    };
    for (const Kind* kind : kKinds) {
        gui::DialogScript script;
        std::vector<const Case*> asked;
        script.Run([&](wxDialog& d) {
            // A kilograms value is typed first, so the end of the step can check that the
            // information button leaves the field alone.
            SetText(d, kind->kilograms, "4");
            // With nothing chosen yet, this click must show the "choose first" warning.
            gui::Click(d, wxID_MORE);
            for (const Case& c : cases) {
                if (c.kind != kind)
                    continue;
                ASSERT_TRUE(gui::Choose(d, kind->choice, c.entry));
                gui::Click(d, wxID_MORE);
                asked.push_back(&c);
            }
            EXPECT_EQ(GetText(d, kind->kilograms), "4");
        });
        Command(kind->command);
        const std::vector<gui::ShownDialog>& shown = script.Shown();
        // The recorded dialogs, in order: the entry dialog, the warning, then one information box
        // per entry asked.
        ASSERT_EQ(shown.size(), 2 + asked.size()) << kind->label;
        dlg::ExpectMessage(shown[1], kind->chooseFirst, "Attenzione", wxOK, wxICON_EXCLAMATION);
        for (size_t i = 0; i < asked.size(); ++i)
            dlg::ExpectMessage(shown[2 + i], asked[i]->text, kind->infoTitle, wxOK,
                               wxICON_INFORMATION);
        // The information button never appends a row.
        EXPECT_EQ(frame->*kind->count, 0);
    }
}

// Reset must clear the choice, set the kilograms text to "0.0" and the malt efficiency spin to
// 100. Nothing is appended.
TEST_F(DialogTest, FermentableResetClearsTheChoiceAndTheFields)
{
    for (const Kind* kind : kKinds) {
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            ASSERT_TRUE(gui::Choose(d, kind->choice, kind->entry));
            SetText(d, kind->kilograms, "3.5");
            if (kind->efficiency)
                dlg::SetSpin(d, kind->efficiency, 60);
            gui::Click(d, wxID_RESET);
            EXPECT_EQ(dlg::Selected(d, kind->choice), "");
            EXPECT_EQ(GetText(d, kind->kilograms), "0.0");
            if (kind->efficiency) {
                EXPECT_EQ(dlg::GetSpin(d, kind->efficiency), 100);
            }
        });
        Command(kind->command);
        EXPECT_EQ(frame->*kind->count, 0);
    }
}
} // namespace
