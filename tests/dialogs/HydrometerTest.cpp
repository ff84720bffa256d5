// The hydrometer correction and the main window's command that opens it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include "BrewFormulas.h"
#include "DialogFixture.h"
#include "NumberText.h"

namespace
{
using dlg::DialogTest;
using dlg::GetText;
using dlg::SetText;
using dlg::Utf8;

const wchar_t kRefused[] =
    L"Il campo relativo alla misura da correggere \u00e8 vuoto, o contiene un valore sbagliato!!!";

struct ReadingCase
{
    const char* reading;
    bool accepted;
    double value; // the reading as a number, when accepted
};

// The readings a hydrometer gives, in thousandths, both ends included.
const ReadingCase kReadings[] = {
    {"500", true, 500.0},        {"3000", true, 3000.0},    {"1050", true, 1050.0},
    {"  1012.5", true, 1012.5},  {"499.9", false, 0},       {"3000.1", false, 0},
    {"", false, 0},              {"1050abc", false, 0},     {"0", false, 0},
    {"-1050", false, 0},         {"1,050", false, 0},       {"1050 ", false, 0},
};

// Each reading follows an accepted 1040 at 25 degrees, whose results a refused
// reading leaves in place and an accepted one replaces.
TEST_F(DialogTest, HydrometerCorrectsReadingsWithinItsRangeAndRefusesTheRest)
{
    const std::string before = dlg::RecipeSnapshot(*frame);
    const wxString factor25 = FixedText(brew::hydrometer_correction(25.0f));
    const wxString corrected1040 = FixedText(1040.0 + brew::hydrometer_correction(25.0f));
    for (const ReadingCase& c : kReadings) {
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            SetText(d, "correzione_misura", "1040");
            dlg::SetSpin(d, "correzione_temp", 25);
            gui::Click(d, wxID_OK);
            ASSERT_EQ(GetText(d, "correzione_fattore"), factor25);
            ASSERT_EQ(GetText(d, "correzione_corretta"), corrected1040);

            dlg::SetSpin(d, "correzione_temp", 20);
            SetText(d, "correzione_misura", c.reading);
            gui::Click(d, wxID_OK);
            EXPECT_TRUE(d.IsModal()) << "OK corrects and stays open";
            const float factor20 = brew::hydrometer_correction(20.0f);
            if (c.accepted) {
                EXPECT_EQ(GetText(d, "correzione_misura"), c.reading);
                EXPECT_EQ(GetText(d, "correzione_fattore"), FixedText(factor20)) << c.reading;
                EXPECT_EQ(GetText(d, "correzione_corretta"), FixedText(c.value + factor20))
                    << c.reading;
            } else {
                EXPECT_EQ(GetText(d, "correzione_misura"), "") << c.reading;
                EXPECT_EQ(GetText(d, "correzione_fattore"), factor25) << c.reading;
                EXPECT_EQ(GetText(d, "correzione_corretta"), corrected1040) << c.reading;
            }
            gui::Click(d, wxID_CANCEL);
        });
        Command(AppFrame::ID_CORR);
        const std::vector<gui::ShownDialog>& shown = script.Shown();
        ASSERT_EQ(shown.size(), c.accepted ? 1u : 2u) << c.reading;
        EXPECT_EQ(shown[0].name, "correzione");
        EXPECT_EQ(shown[0].result, wxID_CANCEL);
        EXPECT_FALSE(shown[0].leftOpen) << c.reading;
        if (!c.accepted)
            dlg::ExpectMessage(shown[1], kRefused, "Attenzione", wxOK, wxICON_INFORMATION);
    }
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << "the recipe is only read";
}

// A temperature that is not a whole number of the spin's range is refused with
// the dialog's box: nothing is computed, the results of the last reading stay,
// and both fields keep what was typed. The bounds themselves are corrected.
TEST_F(DialogTest, HydrometerRefusesATemperatureOutsideTheSpinsWholeNumbers)
{
    const std::string before = dlg::RecipeSnapshot(*frame);
    const wxString factor25 = FixedText(brew::hydrometer_correction(25.0f));
    const wxString corrected1040 = FixedText(1040.0 + brew::hydrometer_correction(25.0f));
    size_t refused = 0;
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        EXPECT_FALSE(dlg::TakesFocusOnClick(*d.FindWindow(wxID_OK)));
        wxSpinCtrl& temp = *gui::Find<wxSpinCtrl>(d, "correzione_temp");
        std::vector<wxString> texts = dlg::RefusedSpinTexts(temp);
        // The field drops the point: 227, above the range, not 22 or 50.
        texts.push_back("22.7");
        SetText(d, "correzione_misura", "1040");
        dlg::SetSpin(d, "correzione_temp", 25);
        gui::Click(d, wxID_OK);
        ASSERT_EQ(GetText(d, "correzione_fattore"), factor25);
        for (const wxString& text : texts) {
            gui::TypeInSpin(temp, text);
            const wxString typed = temp.GetTextValue();
            gui::Click(d, wxID_OK);
            ++refused;
            EXPECT_EQ(Utf8(temp.GetTextValue()), Utf8(typed)) << '"' << text << '"';
            EXPECT_EQ(GetText(d, "correzione_misura"), "1040") << '"' << text << '"';
            EXPECT_EQ(GetText(d, "correzione_fattore"), factor25) << '"' << text << '"';
            EXPECT_EQ(GetText(d, "correzione_corretta"), corrected1040) << '"' << text << '"';
        }
        for (const int bound : {temp.GetMin(), temp.GetMax()}) {
            gui::TypeInSpin(temp, wxString::Format("%d", bound));
            gui::Click(d, wxID_OK);
            const float factor = brew::hydrometer_correction(static_cast<float>(bound));
            EXPECT_EQ(GetText(d, "correzione_fattore"), FixedText(factor)) << bound;
            EXPECT_EQ(GetText(d, "correzione_corretta"), FixedText(1040.0 + factor)) << bound;
        }
        gui::Click(d, wxID_CANCEL);
    });
    Command(AppFrame::ID_CORR);
    const std::vector<gui::ShownDialog>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 1 + refused);
    EXPECT_FALSE(shown[0].leftOpen);
    for (size_t i = 1; i < shown.size(); ++i)
        dlg::ExpectMessage(shown[i], kRefused, "Attenzione", wxOK, wxICON_INFORMATION);
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before);
}

TEST_F(DialogTest, HydrometerFactorAtTwentyDegreesIsSlightlyBelowZero)
{
    gui::DialogScript script;
    script.Run([](wxDialog& d) {
        SetText(d, "correzione_misura", "1050");
        gui::Click(d, wxID_OK);
        double factor = 0.0, corrected = 0.0;
        ASSERT_TRUE(ParseNumberText(GetText(d, "correzione_fattore"), factor));
        ASSERT_TRUE(ParseNumberText(GetText(d, "correzione_corretta"), corrected));
        EXPECT_NEAR(factor, -0.031, 0.0005);
        EXPECT_NEAR(corrected, 1049.969, 0.0005);
        EXPECT_EQ(Utf8(GetText(d, "correzione_fattore")),
                  Utf8(FixedText(brew::hydrometer_correction(20.0f))));
        d.Close();
    });
    Command(AppFrame::ID_CORR);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].result, wxID_CANCEL);
}

TEST_F(DialogTest, HydrometerStartsAtTheWholeFermentationTemperature)
{
    struct Case
    {
        float temp_c;
        int shown;
    };
    // A new recipe's 20 degrees; others cut toward zero.
    const Case cases[] = {{20.0f, 20}, {18.7f, 18}, {-2.5f, -2}, {0.9f, 0}};
    for (const Case& c : cases) {
        frame->temp_fermentazione = c.temp_c;
        gui::DialogScript script;
        int shown = -999;
        script.Run([&](wxDialog& d) { shown = dlg::GetSpin(d, "correzione_temp"); });
        Command(AppFrame::ID_CORR);
        EXPECT_EQ(shown, c.shown) << c.temp_c;
        EXPECT_EQ(frame->temp_fermentazione, c.temp_c) << "the recipe is only read";
    }
}
} // namespace
