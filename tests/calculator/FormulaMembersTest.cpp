// The brewing formulas as members of the main window: the look-ups of real
// rows, rows passed over, the three message boxes, the result codes of the
// final-gravity estimate and the values they hand on. The arithmetic itself is
// tested with the formula library.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <wx/msgdlg.h>

#include "RecipeWindow.h"

namespace
{
using calc::kCarapils;
using calc::kDestrosio;
using calc::kMissing;
using calc::kMonaco;
using calc::kPils;
using calc::kYeast;

// Each output starts at this value so a test can tell an output the member left untouched from one
// it set, even one set to 0.
constexpr float kSentinel = -123.0f;

class FormulaMembersTest : public calc::RecipeWindowTest
{
protected:
    // The one box shown, checked for its title, icon and text.
    void ExpectOneInformationBox(const gui::DialogScript& boxes, const char* title,
                                 const wxString& text)
    {
        // ASSERT rather than EXPECT, so Shown()[0] on the next line is read only when there is
        // exactly one box.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const gui::ShownDialog& box = boxes.Shown()[0];
        EXPECT_EQ(box.kind, gui::ShownDialog::Message);
        EXPECT_EQ(calc::Utf8(box.title), title);
        EXPECT_EQ(box.message, text);
        EXPECT_TRUE(box.style & wxICON_INFORMATION);
        EXPECT_TRUE(box.style & wxOK);
    }
};

// The texts are compared in full, so their line breaks and the blank that opens the last line of
// kIbuBox must match the program's exactly.
const wxString kOgBox(L"Per calcolare l'OG c'\u00e8 bisogno almeno di un ingrediente fermentabile!!!");
const wxString kIbuBox(L"Per poter calcolare le IBU (unit\u00e0 di amaro) \u00e8 necessario aver\n"
                       L"calcolato in precedenza la OG, che sia stato impostato il numero di litri\n"
                       L" ed inoltre che vi sia del luppolo nella ricetta!!!!");
const wxString kAlcoholBox(L"Per calcolare la gradazione alcolica si deve calcolare\n"
                           L"prima la OG ed inoltre si deve introdurre la FG!!!!");

// --- OG_US ------------------------------------------------------------------------------

TEST_F(FormulaMembersTest, GravityAndColourFromTheRecordsFound)
{
    // One malt row of 5 kg at 75 % of Pils (1037, 3 degrees Lovibond) in 23 litres
    // is 50.34486 points and MCU 5.437826, SRM 4.767111.
    struct Case
    {
        const char* name;
        int32_t malt_ids[2];
        int malts;
        int32_t sugar_id; // 0: no sugar row
        float points;
        float colour_srm;
    };
    const Case cases[] = {
        {"one malt", {kPils}, 1, 0, 50.34486f, 4.767111f},
        {"and a sugar of 0.5 kg adds 8.345455 points and no colour", {kPils}, 1, kDestrosio,
         58.690315f, 4.767111f},
        {"a row missing from its file is passed over", {kPils, kMissing}, 2, 0, 50.34486f,
         4.767111f},
        {"a Potenziale of 999 adds colour only", {kPils, kCarapils}, 2, 0, 50.34486f, 6.767392f},
        {"a sugar missing from its file is passed over", {kPils}, 1, kMissing, 50.34486f,
         4.767111f},
        {"a malt ID is not looked up in the sugar file", {kDestrosio}, 1, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // init() runs at the top of each case so every case starts from an empty recipe and no
        // rows pile up from the one before.
        frame->init();
        AddMalt(c.malt_ids[0], 5.0, 75.0);
        // Rows after the first weigh 1 kg, so in the missing-row case the 50.34486 points can only
        // come from the Pils row.
        for (int i = 1; i < c.malts; ++i)
            AddMalt(c.malt_ids[i], 1.0, 75.0);
        if (c.sugar_id != 0)
            AddSugar(c.sugar_id, 0.5);
        gui::DialogScript boxes;
        float colour = kSentinel;
        // The points are compared at float precision, while the colour gets an absolute margin of
        // 1e-5.
        EXPECT_FLOAT_EQ(frame->OG_US(colour), c.points);
        EXPECT_NEAR(colour, c.colour_srm, 1e-5);
        EXPECT_TRUE(boxes.Shown().empty());
    }

    // Rows past a count are not read, whatever they hold.
    frame->init();
    AddMalt(kPils, 5.0, 75.0);
    AddMalt(kMonaco, 3.0, 75.0);
    // With the count at 1, the Monaco row is never read. The sugar row names no record, so it adds
    // nothing either, and the points stay those of the Pils row alone.
    frame->n_malti = 1;
    AddSugar(kMissing, 1.0);
    float colour = 0.0f;
    EXPECT_FLOAT_EQ(frame->OG_US(colour), 50.34486f);
}

TEST_F(FormulaMembersTest, NoFermentableSaysSoAndGivesZero)
{
    gui::DialogScript boxes;
    float colour = kSentinel;
    // Even the refused call writes 0 into the colour.
    EXPECT_EQ(frame->OG_US(colour), 0.0f);
    EXPECT_EQ(colour, 0.0f);
    ExpectOneInformationBox(boxes, "Calcolo OG", kOgBox);
}

TEST_F(FormulaMembersTest, NoneOfTheRowsFoundGivesZeroWithoutABox)
{
    // Unlike the test above, there are rows here, so no box is shown. A zero result alone does not
    // bring up the OG box.
    AddMalt(kMissing, 5.0, 75.0);
    AddSugar(kMissing, 1.0);
    gui::DialogScript boxes;
    float colour = kSentinel;
    EXPECT_EQ(frame->OG_US(colour), 0.0f);
    EXPECT_EQ(colour, 0.0f);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FormulaMembersTest, ZeroLitresGiveZeroPointsAndNoColour)
{
    AddMalt(kPils, 5.0, 75.0);
    frame->litri = 0;
    gui::DialogScript boxes;
    float colour = kSentinel;
    const float points = frame->OG_US(colour);
    EXPECT_EQ(points, 0.0f);
    EXPECT_EQ(colour, 0.0f);
    // With 0 litres the result must be a plain 0, not the infinity or NaN that a division by the
    // litres would give.
    EXPECT_TRUE(std::isfinite(points));
    EXPECT_TRUE(boxes.Shown().empty());
}

// --- get_IBU ------------------------------------------------------------------------------

TEST_F(FormulaMembersTest, BitternessRefusedWithoutLitresOgOrHops)
{
    struct Case
    {
        const char* name;
        double litres;
        float og;
        bool hop;
    };
    const Case cases[] = {
        {"no litres", 0.0, 1050.0f, true},
        {"no OG", 23.0, 0.0f, true},
        {"no hops", 23.0, 1050.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->init();
        if (c.hop)
            AddHop(30.0, 5.0, 60);
        gui::DialogScript boxes;
        // All four types are refused, and each refused call shows its own box, hence four boxes.
        // Only the first box is checked field by field.
        for (int type = 1; type <= 4; ++type)
            EXPECT_EQ(frame->get_IBU(type, c.litres, c.og), 0.0f);
        ASSERT_EQ(boxes.Shown().size(), 4u) << "one box for each refused call";
        EXPECT_EQ(calc::Utf8(boxes.Shown()[0].title), "Calcolo IBU");
        EXPECT_EQ(boxes.Shown()[0].message, kIbuBox);
        EXPECT_TRUE(boxes.Shown()[0].style & wxICON_INFORMATION);
    }
}

TEST_F(FormulaMembersTest, BitternessUsesTheRowsOwnValuesAndTheType)
{
    // 30 g at 5 % boiled 60 minutes in 23 litres at 1050; the hop's ID names no
    // record: the bitterness looks nothing up.
    AddHop(30.0, 5.0, 60);
    // The ID names no record, yet the values below still come out, so get_IBU works from the row's
    // own grams, percent and minutes.
    frame->luppolo_id[0] = kMissing;
    // A row past the count is not read.
    AddHop(500.0, 20.0, 90);
    // The 500 g row lies past the count, so it cannot change any of the values below.
    frame->n_luppoli = 1;
    gui::DialogScript boxes;
    EXPECT_NEAR(frame->get_IBU(1, 23.0, 1050.0f), 20.09968, 2e-5);
    EXPECT_NEAR(frame->get_IBU(2, 23.0, 1050.0f), 13.07123, 2e-5);
    EXPECT_NEAR(frame->get_IBU(3, 23.0, 1050.0f), 15.04331, 2e-5);
    EXPECT_NEAR(frame->get_IBU(4, 23.0, 1050.0f), 16.07140, 2e-5);
    // Type 9 gives the same value as type 3.
    EXPECT_NEAR(frame->get_IBU(9, 23.0, 1050.0f), 15.04331, 2e-5) << "other types are Tinseth's";
    EXPECT_TRUE(boxes.Shown().empty());
}

// --- CalcFG -------------------------------------------------------------------------------

TEST_F(FormulaMembersTest, FinalGravityEstimateResultCodes)
{
    struct Case
    {
        const char* name;
        float points;
        int32_t yeast;
        int result;
        float a, b; // when the result is 0
    };
    // With ATT 70 and 80, 50 points give 1000 + 50 * 0.3 = 1015 and 1000 + 50 * 0.2 = 1010. At
    // 1000 points these become 1300 and 1200. Points outside 0 < points <= 1000 give 1 before the
    // yeast is looked at, which is why a missing yeast with 0 points is still 1.
    const Case cases[] = {
        {"estimated from ATT 70 and 80", 50.0f, kYeast, 0, 1015.0f, 1010.0f},
        {"1000 points accepted", 1000.0f, kYeast, 0, 1300.0f, 1200.0f},
        {"no points", 0.0f, kYeast, 1, 0, 0},
        {"no OG computed", -1000.0f, kYeast, 1, 0, 0},
        {"past 1000", 1000.5f, kYeast, 1, 0, 0},
        {"the points come first", 0.0f, 0, 1, 0, 0},
        {"yeast not in its file", 50.0f, kMissing, 2, 0, 0},
        {"no yeast", 50.0f, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No init() runs here. Only the yeast ID changes between cases, and CalcFG is given its
        // points directly.
        frame->lievito_id = c.yeast;
        float a = kSentinel, b = kSentinel;
        gui::DialogScript boxes;
        EXPECT_EQ(frame->CalcFG(c.points, a, b), c.result);
        // The outputs are written only on result 0. Every other code leaves them at kSentinel.
        EXPECT_EQ(a, c.result == 0 ? c.a : kSentinel);
        EXPECT_EQ(b, c.result == 0 ? c.b : kSentinel);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// --- get_ALC ------------------------------------------------------------------------------

TEST_F(FormulaMembersTest, AlcoholRefusedWithoutFgOrOgLeavesTheOutputs)
{
    // Each pair is {FG, OG}, in the order get_ALC takes them. A zero in either refuses the call.
    const float gravities[][2] = {{0.0f, 1050.0f}, {1010.0f, 0.0f}};
    for (const auto& pair : gravities) {
        SCOPED_TRACE(pair[0]);
        float abw = kSentinel, cal = kSentinel, og_p = kSentinel, fg_p = kSentinel,
              fg_c = kSentinel;
        gui::DialogScript boxes;
        EXPECT_EQ(frame->get_ALC(abw, cal, og_p, fg_p, fg_c, pair[0], pair[1]), 0.0f);
        for (float output : {abw, cal, og_p, fg_p, fg_c})
            EXPECT_EQ(output, kSentinel);
        ExpectOneInformationBox(boxes, "Calcolo Alcool", kAlcoholBox);
    }
}

TEST_F(FormulaMembersTest, AlcoholUsesTheStoredFermentationTemperature)
{
    struct Case
    {
        float temp_c;
        float fg_corrected, og_plato, fg_plato, abw, abv, calories;
    };
    // Only the FG is corrected for temperature. The OG in Plato stays 12.43317 in both cases,
    // while the FG moves from 1010 to 1009.969 at 20 degrees and to 1010 + 0.113495 at 20.7.
    const Case cases[] = {
        {20.0f, 1009.969f, 12.43317f, 2.577194f, 4.174991f, 5.479676f, 467065.0f},
        // Not truncated: the correction at 20.7 degrees is 0.113495.
        {20.7f, 1010.113525f, 12.43317f, 2.614169f, 4.159329f, 5.459119f, 467197.19f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temp_c);
        frame->temp_fermentazione = c.temp_c;
        float abw = 0, cal = 0, og_p = 0, fg_p = 0, fg_c = 0;
        gui::DialogScript boxes;
        EXPECT_NEAR(frame->get_ALC(abw, cal, og_p, fg_p, fg_c, 1010.0f, 1050.0f), c.abv, 2e-6);
        EXPECT_NEAR(fg_c, c.fg_corrected, 1e-3);
        EXPECT_NEAR(og_p, c.og_plato, 1e-5);
        EXPECT_NEAR(fg_p, c.fg_plato, 1e-5);
        EXPECT_NEAR(abw, c.abw, 2e-6);
        EXPECT_NEAR(cal, c.calories, 0.1);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// --- The formulas that read nothing of the recipe -----------------------------------------

TEST_F(FormulaMembersTest, CarbonationAndCorrectionMembers)
{
    // corr(20.7) still gives the 0.113495 used by get_ALC above, which shows the stored
    // temperature is not read here.
    frame->temp_fermentazione = 5.0f; // read by none of these
    EXPECT_NEAR(frame->corr(20.7f), 0.113495, 1e-6);
    EXPECT_NEAR(frame->Plato(1050.0f), 12.43317, 1e-5);
    EXPECT_NEAR(frame->Carbonazione(20, 2.5f, 100.0f), 6.529166, 1e-6);
    EXPECT_NEAR(frame->Krausening(20, 2.5f, 1050.0f), 0.0623069, 1e-7);
    // co2_residua is called without the frame. At 0 and 2 degrees it gives exactly 1.7 and 1.6.
    EXPECT_EQ(co2_residua(0), 1.7);
    EXPECT_EQ(co2_residua(2), 1.6);
    EXPECT_NEAR(co2_residua(20), 0.8677084, 1e-7);
    // Below 0 degrees the residual CO2 is that of 0 degrees.
    EXPECT_EQ(co2_residua(-1), 1.7);
    EXPECT_EQ(co2_residua(-40), 1.7);
    // Because the residual CO2 below 0 degrees is held at the 0-degree value, Carbonazione at -3
    // degrees equals Carbonazione at 0 degrees.
    EXPECT_EQ(frame->Carbonazione(-3, 2.5f, 100.0f), frame->Carbonazione(0, 2.5f, 100.0f));
}

} // namespace
