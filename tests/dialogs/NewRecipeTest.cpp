// The new-recipe command and the entry of the measured original gravity.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include "DialogFixture.h"

namespace
{
using dlg::DialogTest;
using dlg::Utf8;

// The confirmation every new-recipe command asks first; the tests compare its text, title, buttons
// and icon exactly.
const char kQuestion[] =
    "Proseguendo tutti i dati non salvati saranno eliminati!!!\nSi vuole continuare?";

// A recipe far from a reset one, with the comparison command enabled.
void EditRecipe(AppFrame& frame)
{
    // Each field here differs from what a new recipe gets (the reset test expects empty counts,
    // yeast 0, OG 0 and temperature 20), so a reset that skipped any of them would show.
    std::strcpy(frame.nome, "Vecchia");
    frame.SetTitle("Tavrolix - Vecchia");
    frame.litri = 40;
    frame.n_luppoli = 2;
    frame.luppolo_id[1] = 4;
    frame.n_malti = 1;
    frame.malto_kg[0] = 5.0;
    frame.lievito_id = 2;
    frame.stile_categoria = 1;
    frame.stile_id = 7;
    frame.og_misurata = 1050.0f;
    frame.temp_fermentazione = 12.0f;
    // Comparison is enabled so that the tests can see the reset turn it off.
    frame.menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);
}

TEST_F(DialogTest, NewRecipeAnsweredNoKeepsEverything)
{
    EditRecipe(*frame);
    // The snapshot is taken after editing, so an equal snapshot after the No answer proves the
    // confirmation alone changed nothing.
    const std::string before = dlg::RecipeSnapshot(*frame);
    gui::DialogScript script;
    script.Answer(wxID_NO);
    Command(AppFrame::ID_NUOVA);
    // Only the confirmation was scripted; a size of one shows no name or style dialog followed the
    // No.
    ASSERT_EQ(script.Shown().size(), 1u);
    dlg::ExpectMessage(script.Shown()[0], kQuestion, "Attenzione", wxYES_NO, wxICON_EXCLAMATION);
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
    EXPECT_TRUE(frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA));
}

TEST_F(DialogTest, NewRecipeResetsAndAsksForNameLitresAndStyle)
{
    EditRecipe(*frame);
    gui::DialogScript script;
    script.Answer(wxID_YES);
    // Scripted steps are used in the order the dialogs open: the Yes answers the confirmation,
    // this callback the name-and-litres dialog, the next one the style chooser.
    script.Run([this](wxDialog& d) {
        // The recipe is reset and the title set before the name dialog opens.
        EXPECT_EQ(Utf8(frame->GetTitle()), "Tavrolix - Nuova Ricetta");
        EXPECT_FALSE(frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA));
        EXPECT_EQ(frame->n_luppoli, 0);
        EXPECT_EQ(dlg::GetText(d, "nome_litri_nome"), "Nuova Ricetta");
        // 23 litres is the reset default; the cancelled-dialog test expects the same value to
        // remain.
        EXPECT_EQ(dlg::GetSpin(d, "nome_litri_litri"), 23);
        dlg::SetText(d, "nome_litri_nome", "Weizen");
        dlg::SetSpin(d, "nome_litri_litri", 20);
        gui::Click(d, wxID_OK);
    });
    script.Run([this](wxDialog& d) {
        // The typed name is already in the title when the chooser opens, so the name is applied
        // before the style is asked.
        EXPECT_EQ(Utf8(frame->GetTitle()), "Tavrolix - Weizen");
        auto* tree = gui::Find<wxTreeCtrl>(d, "nomi_stili");
        ASSERT_NE(tree, nullptr);
        // No style: the toolkit's tree marks its root as current when nothing
        // else is selected, which the chooser takes as no choice.
        const wxTreeItemId selected = tree->GetSelection();
        EXPECT_TRUE(!selected.IsOk() || selected == tree->GetRootItem());
        wxTreeItemIdValue c1, c2, c3;
        // First child at each level: first category, its first family, that family's first style;
        // the checks below expect category 0 and ID 2 for it.
        const wxTreeItemId lagers = tree->GetFirstChild(tree->GetRootItem(), c1);
        const wxTreeItemId bock = tree->GetFirstChild(lagers, c2);
        tree->SelectItem(tree->GetFirstChild(bock, c3)); // Doppelbock
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_NUOVA);

    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].name, "nome_litri");
    EXPECT_EQ(shown[2].name, "stile");
    EXPECT_EQ(std::string(frame->nome), "Weizen");
    EXPECT_EQ(frame->litri, 20);
    EXPECT_EQ(frame->stile_categoria, 0);
    EXPECT_EQ(frame->stile_id, 2);
    EXPECT_EQ(Utf8(frame->GetTitle()), "Tavrolix - Weizen");
    EXPECT_FALSE(frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA));
    EXPECT_EQ(frame->n_luppoli, 0);
    EXPECT_EQ(frame->n_malti, 0);
    EXPECT_EQ(frame->lievito_id, 0);
    EXPECT_EQ(frame->og_misurata, 0.0f);
    // The fermentation temperature resets to 20, not to zero.
    EXPECT_EQ(frame->temp_fermentazione, 20.0f);
}

TEST_F(DialogTest, NewRecipeShowsTheStyleChooserAfterACancelledNameDialog)
{
    EditRecipe(*frame);
    gui::DialogScript script;
    // Yes to the confirmation, then Cancel to the name dialog and Cancel to the chooser.
    script.Answer(wxID_YES).Answer(wxID_CANCEL).Answer(wxID_CANCEL);
    Command(AppFrame::ID_NUOVA);

    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].name, "nome_litri");
    EXPECT_EQ(shown[2].name, "stile");
    // Cancelling keeps the reset defaults rather than the edited recipe, and the chooser is shown
    // even though the name dialog was cancelled.
    EXPECT_EQ(std::string(frame->nome), "Nuova Ricetta");
    EXPECT_EQ(frame->litri, 23);
    EXPECT_EQ(frame->stile_categoria, 0);
    EXPECT_EQ(frame->stile_id, 0);
    EXPECT_EQ(Utf8(frame->GetTitle()), "Tavrolix - Nuova Ricetta");
    EXPECT_FALSE(frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA));
}

// Types a text into the measured-OG dialog and presses its OK button.
std::function<void(wxDialog&)> TypeOg(const wxString& text, wxString* shownText = nullptr)
{
    // The text is captured by value; shownText, when given, records the value the dialog was
    // prefilled with before it is overwritten.
    return [text, shownText](wxDialog& d) {
        auto& entry = dynamic_cast<wxTextEntryDialog&>(d);
        if (shownText)
            *shownText = entry.GetValue();
        entry.SetValue(text);
        gui::Click(d, wxID_OK);
    };
}

const char kOgMessage[] = "Inserisci la OG misurata e premi Ok oppure Cancel per uscire";

TEST_F(DialogTest, MeasuredOgAcceptsOnlyAGravityFrom800To2000)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };
    // Both bounds are inclusive; leading spaces are accepted, but a trailing space or letter, an
    // empty text and a negative value are refused, so the whole text must be a number.
    const Case cases[] = {
        {"800", true},     {"2000", true},    {"1048", true},   {"  1050.5", true},
        {"799.9", false},  {"2000.1", false}, {"0", false},     {"", false},
        {"abc", false},    {"1048x", false},  {"1048 ", false}, {"-1050", false},
    };
    for (const Case& c : cases) {
        // Reset per case, so every dialog starts from the same prefill, "0.000000".
        frame->og_misurata = 0.0f;
        gui::DialogScript script;
        wxString first, again;
        script.Run(TypeOg(c.text, &first));
        // A refused value brings up a message and then the entry dialog again; cancelling that one
        // ends the command.
        if (!c.accepted) {
            script.Answer(wxID_OK); // the message
            // The same dialog comes back with the text as typed; then cancelled.
            script.Run([&again](wxDialog& d) {
                again = dynamic_cast<wxTextEntryDialog&>(d).GetValue();
                gui::Click(d, wxID_CANCEL);
            });
        }
        Command(AppFrame::ID_OG);

        const std::vector<gui::ShownDialog>& shown = script.Shown();
        // The prefill is the stored value with six decimals.
        EXPECT_EQ(Utf8(first), "0.000000");
        EXPECT_EQ(shown[0].kind, gui::ShownDialog::TextEntry);
        EXPECT_EQ(shown[0].title, "OG Misurata");
        EXPECT_EQ(Utf8(shown[0].message), kOgMessage);
        if (c.accepted) {
            ASSERT_EQ(shown.size(), 1u) << c.text;
            // The stored float is the typed text as a number, e.g. "  1050.5" gives 1050.5f.
            EXPECT_EQ(frame->og_misurata, static_cast<float>(std::stod(c.text))) << c.text;
        } else {
            ASSERT_EQ(shown.size(), 3u) << c.text;
            dlg::ExpectMessage(shown[1],
                               wxString(L"Attenzione la OG misurata \u00e8 sbagliata"),
                               "Attenzione", wxOK, wxICON_INFORMATION);
            EXPECT_EQ(shown[2].kind, gui::ShownDialog::TextEntry);
            EXPECT_EQ(again, c.text) << c.text;
            EXPECT_EQ(frame->og_misurata, 0.0f) << c.text;
        }
        gui::Flush();
    }
}

TEST_F(DialogTest, MeasuredOgShowsTheStoredValueAndKeepsItOnCancel)
{
    frame->og_misurata = 1048.0f;
    {
        wxString shownText;
        gui::DialogScript script;
        script.Run([&shownText](wxDialog& d) {
            auto& entry = dynamic_cast<wxTextEntryDialog&>(d);
            shownText = entry.GetValue();
            gui::Click(d, wxID_OK); // unchanged
        });
        Command(AppFrame::ID_OG);
        // A stored 1048 is offered as "1048.000000", and OK with it unchanged keeps 1048.
        EXPECT_EQ(Utf8(shownText), "1048.000000");
        EXPECT_EQ(frame->og_misurata, 1048.0f);
    }

    // A refused value, then a cancel: the old value stays.
    gui::DialogScript refused;
    // 5000 is above 2000: refused, the message is acknowledged, the repeated entry is cancelled,
    // and the earlier 1048 survives.
    refused.Run(TypeOg("5000")).Answer(wxID_OK).Answer(wxID_CANCEL);
    Command(AppFrame::ID_OG);
    EXPECT_EQ(refused.Shown().size(), 3u);
    EXPECT_EQ(frame->og_misurata, 1048.0f);
    gui::Flush();
}
} // namespace
