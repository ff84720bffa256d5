// The final-gravity, temperature and name-and-litres dialogs and the main
// window's commands that open them.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include "DialogFixture.h"
#include "RecordText.h"

namespace
{
using dlg::DialogTest;
using dlg::GetText;
using dlg::SetText;
using dlg::Utf8;

// The message shown when a final gravity is refused. It is compared whole against the second shown
// dialog, so its wording, line break and è must match what the frame shows.
const wchar_t kBadFg[] = L"Il valore della FG (Final Gravity)\n\u00e8 inaccettabile!!!";

TEST_F(DialogTest, FgDialogShowsTheStoredGravity)
{
    // The field is expected to show the stored gravity with six decimals, so an unset gravity of 0
    // appears as "0.000000", not as an empty field.
    for (float fg : {0.0f, 1012.0f}) {
        frame->fg = fg;
        gui::DialogScript script;
        script.Run([fg](wxDialog& d) {
            EXPECT_EQ(GetText(d, "final_gravity_fg"), fg == 0.0f ? "0.000000" : "1012.000000");
        });
        Command(AppFrame::ID_FG);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].name, "final_gravity");
    }
}

// One typed final gravity, whether OK accepts it, and the value frame->fg must then hold.
struct FgCase
{
    const char* text;
    bool accepted;
    float stored;
};

TEST_F(DialogTest, FgOkTakesOnlyAGravityFrom800To3000)
{
    // Both 800 and 3000 are accepted. Leading spaces are accepted, but trailing text and a comma
    // decimal are refused. "0.000000" is what an unset gravity shows, so pressing OK on an
    // untouched dialog is refused.
    const FgCase cases[] = {
        {"800", true, 800.0f},    {"3000", true, 3000.0f}, {"1012.5", true, 1012.5f},
        {"  1010", true, 1010.0f}, {"799.9", false, 0},     {"3000.5", false, 0},
        {"0", false, 0},          {"-1000", false, 0},     {"", false, 0},
        {"1012 x", false, 0},     {"1012,5", false, 0},    {"0.000000", false, 0},
    };
    for (const FgCase& c : cases) {
        // Resetting the recipe makes each case start with fg at 0, which the refused branch checks
        // is still there.
        frame->init();
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            SetText(d, "final_gravity_fg", c.text);
            gui::Click(d, wxID_OK);
            // A refused value keeps the dialog open with the typed text unchanged.
            if (!c.accepted) {
                EXPECT_EQ(GetText(d, "final_gravity_fg"), c.text);
            }
        });
        Command(AppFrame::ID_FG);
        const std::vector<gui::ShownDialog>& shown = script.Shown();
        if (c.accepted) {
            ASSERT_EQ(shown.size(), 1u) << c.text;
            EXPECT_EQ(shown[0].result, wxID_OK);
            EXPECT_EQ(frame->fg, c.stored) << c.text;
        } else {
            // A refusal gives two shown entries: the dialog, left open, and one message box.
            ASSERT_EQ(shown.size(), 2u) << c.text;
            EXPECT_TRUE(shown[0].leftOpen) << c.text;
            dlg::ExpectMessage(shown[1], kBadFg, "Attenzione", wxOK, wxICON_INFORMATION);
            EXPECT_EQ(frame->fg, 0.0f) << c.text;
        }
    }
}

TEST_F(DialogTest, TemperatureIsShownCutToWholeDegreesAndStoredAsTyped)
{
    struct Case
    {
        float stored;
        int shown;
    };
    // The spin control shows the stored temperature cut toward zero, so 18.7 gives 18, -2.5 gives
    // -2 and -0.5 gives 0. OK with no edit stores that whole number, so 18.7 becomes 18.0.
    for (const Case& c : {Case{18.7f, 18}, Case{-2.5f, -2}, Case{20.0f, 20}, Case{-0.5f, 0}}) {
        frame->temp_fermentazione = c.stored;
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            auto* spin = gui::Find<wxSpinCtrl>(d, "temperatura_temp");
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->GetValue(), c.shown) << c.stored;
            EXPECT_EQ(spin->GetTextValue(), wxString::Format("%d", c.shown)) << c.stored;
            gui::Click(d, wxID_OK);
        });
        Command(AppFrame::ID_TEMP_FERM);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].result, wxID_OK);
        EXPECT_EQ(frame->temp_fermentazione, static_cast<float>(c.shown)) << c.stored;
    }
    // A negative value set in the spin control is stored exactly.
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        dlg::SetSpin(d, "temperatura_temp", -7);
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_TEMP_FERM);
    EXPECT_EQ(frame->temp_fermentazione, -7.0f);
}

TEST_F(DialogTest, NameDialogShowsAndStoresNameAndLitres)
{
    struct Case
    {
        const wchar_t* typed;
        int litri;
        std::string stored; // Windows-1252 bytes
        const wchar_t* title;
    };
    // The second case holds printf specifiers, checking that the name reaches the title as plain
    // text. The fourth checks that è is stored as the single byte 0xE8 and comes back in the
    // title.
    const Case cases[] = {
        {L"Weizen estiva", 20, "Weizen estiva", L"Tavrolix - Weizen estiva"},
        {L"100% malto %s %d", 1000, "100% malto %s %d", L"Tavrolix - 100% malto %s %d"},
        {L"", 1, "", L"Tavrolix - "},
        {L"Birra di Natale \u00e8", 23, "Birra di Natale \xE8", L"Tavrolix - Birra di Natale \u00e8"},
    };
    for (const Case& c : cases) {
        gui::DialogScript script;
        // These are read before each run, so every case also checks that the dialog opens on the
        // name and litres the previous case stored.
        const wxString shownName = FromCp1252(frame->nome, std::strlen(frame->nome));
        const int shownLitres = frame->litri;
        script.Run([&](wxDialog& d) {
            EXPECT_EQ(GetText(d, "nome_litri_nome"), shownName);
            EXPECT_EQ(dlg::GetSpin(d, "nome_litri_litri"), shownLitres);
            SetText(d, "nome_litri_nome", c.typed);
            dlg::SetSpin(d, "nome_litri_litri", c.litri);
            gui::Click(d, wxID_OK);
        });
        Command(AppFrame::ID_MODIFICA_NOME_LITRI);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].name, "nome_litri");
        EXPECT_EQ(std::string(frame->nome), c.stored);
        EXPECT_EQ(frame->litri, c.litri);
        EXPECT_EQ(Utf8(frame->GetTitle()), Utf8(c.title));
    }
}

TEST_F(DialogTest, ANameLongerThanTheBufferIsCutTo511Characters)
{
    // 500 plain letters and 100 è make 600 characters. The name keeps 511 of them, which is 500
    // 'a' plus 11 bytes 0xE8, with a zero at index 511. The title takes the same first 511
    // characters.
    const wxString typed = wxString('a', 500) + wxString(L'\u00e8', 100);
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        SetText(d, "nome_litri_nome", typed);
        gui::Click(d, wxID_OK);
    });
    Command(AppFrame::ID_MODIFICA_NOME_LITRI);
    const std::string expected = std::string(500, 'a') + std::string(11, '\xE8');
    EXPECT_EQ(std::string(frame->nome), expected);
    EXPECT_EQ(frame->nome[511], '\0');
    EXPECT_EQ(frame->GetTitle(), "Tavrolix - " + typed.Left(511));
}
} // namespace
