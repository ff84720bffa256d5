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

// What Correggi does with the two fields, each case after a corrected 1040 at
// 25 degrees. A reading that is not one of the hydrometer's
// gets the reading's own box and is emptied, whatever the temperature holds.
// With a sound reading, a temperature that is not a whole number of the
// spin's range (-10 to 50) gets the invalid-input box, which does not blame
// the reading: the reading stays, the temperature stays as typed. Either way
// nothing is computed and the last results stay. The keys are typed into the
// real spin, which keeps a lone sign and drops letters and points.
struct FieldCase
{
    const char* reading;
    const char* temperature; // the keys typed into the emptied spin
    const wchar_t* box;      // the box shown, or null when corrected
};

const FieldCase kFieldCases[] = {
    {"1050", "", dlg::kInvalidInput},
    {"1050", "-", dlg::kInvalidInput},
    {"1050", "abc", dlg::kInvalidInput},
    // The field drops the point: 185, above the range.
    {"1050", "18.5", dlg::kInvalidInput},
    {"1050", "-11", dlg::kInvalidInput},
    {"1050", "51", dlg::kInvalidInput},
    {"1050", "60", dlg::kInvalidInput},
    {"1050", "99999999999", dlg::kInvalidInput},
    {"1050", "-10", nullptr},
    {"1050", "50", nullptr},
    {"1050", "18", nullptr},
    {"", "18", kRefused},
    {"abc", "18", kRefused},
    {"499.9", "18", kRefused},
    {"", "", kRefused},
    {"1050abc", "abc", kRefused},
    {"3000.1", "60", kRefused},
};

TEST_F(DialogTest, HydrometerNamesTheFieldThatItCannotUse)
{
    const std::string before = dlg::RecipeSnapshot(*frame);
    const wxString factor25 = FixedText(brew::hydrometer_correction(25.0f));
    const wxString corrected1040 = FixedText(1040.0 + brew::hydrometer_correction(25.0f));
    for (const FieldCase& c : kFieldCases) {
        const std::string where =
            std::string("reading \"") + c.reading + "\", temperature \"" + c.temperature + '"';
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            EXPECT_FALSE(dlg::TakesFocusOnClick(*d.FindWindow(wxID_OK)));
            wxSpinCtrl& temp = *gui::Find<wxSpinCtrl>(d, "correzione_temp");
            ASSERT_EQ(temp.GetMin(), -10);
            ASSERT_EQ(temp.GetMax(), 50);
            SetText(d, "correzione_misura", "1040");
            dlg::SetSpin(d, "correzione_temp", 25);
            gui::Click(d, wxID_OK);
            ASSERT_EQ(GetText(d, "correzione_fattore"), factor25);

            SetText(d, "correzione_misura", c.reading);
            gui::TypeInSpin(temp, c.temperature);
            const wxString typed = temp.GetTextValue();
            gui::Click(d, wxID_OK);
            EXPECT_TRUE(d.IsModal()) << where << ": OK corrects and stays open";
            EXPECT_EQ(Utf8(temp.GetTextValue()), Utf8(typed)) << where;
            if (c.box == nullptr) {
                const float factor = brew::hydrometer_correction(std::stof(c.temperature));
                EXPECT_EQ(GetText(d, "correzione_misura"), c.reading) << where;
                EXPECT_EQ(GetText(d, "correzione_fattore"), FixedText(factor)) << where;
                EXPECT_EQ(GetText(d, "correzione_corretta"),
                          FixedText(std::stod(c.reading) + factor))
                    << where;
            } else {
                const bool reading_refused = c.box == kRefused;
                EXPECT_EQ(GetText(d, "correzione_misura"), reading_refused ? "" : c.reading)
                    << where;
                EXPECT_EQ(GetText(d, "correzione_fattore"), factor25) << where;
                EXPECT_EQ(GetText(d, "correzione_corretta"), corrected1040) << where;
            }
            gui::Click(d, wxID_CANCEL);
        });
        Command(AppFrame::ID_CORR);
        const std::vector<gui::ShownDialog>& shown = script.Shown();
        ASSERT_EQ(shown.size(), c.box == nullptr ? 1u : 2u) << where;
        EXPECT_EQ(shown[0].name, "correzione") << where;
        EXPECT_FALSE(shown[0].leftOpen) << where;
        if (c.box != nullptr) {
            SCOPED_TRACE(where);
            dlg::ExpectMessage(shown[1], c.box, "Attenzione", wxOK, wxICON_INFORMATION);
        }
    }
    EXPECT_EQ(dlg::RecipeSnapshot(*frame), before) << "the recipe is only read";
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
