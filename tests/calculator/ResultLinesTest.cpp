// The lines of the listings without the results window, label by label, and
// the quantities behind them, which the reports take as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CNumbers.h"
#include "RecipeWindow.h"
#include "ResultLines.h"

namespace
{
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Flattens the lines into UTF-8 label/value pairs, so a whole block is checked with one EXPECT_EQ
// and a failure prints every line of it.
Pairs Of(const ResultLines& lines)
{
    Pairs pairs;
    for (const ResultLine& line : lines)
        pairs.emplace_back(calc::Utf8(line.label), calc::Utf8(line.value));
    return pairs;
}

// Adds nothing to calc::RecipeWindowTest; the tests set the inputs on its frame and read the
// results back from it.
class ResultLinesTest : public calc::RecipeWindowTest
{
};

TEST_F(ResultLinesTest, CarbonationLinesAndQuantitiesOfBothMethods)
{
    frame->co2_volumi = 2.5f;
    frame->zucchero_fermentabile = 100.0f;
    ResultLines lines;
    AppendCarbonation(lines, *frame);
    EXPECT_EQ(Of(lines), (Pairs{{"Tipo di Carbonazione", "normale."},
                                {"Carbonazione desiderata", "2.500000 vol."},
                                {"Percentuale fermentabile zucchero", "100%"},
                                {"Zucchero per litro", "6.529166 gr."},
                                {"Totale zucchero", "150.170823 gr."}}));
    // The quantities are checked in the same %f form as the listed values, so the lines and the
    // reports that take these numbers must agree.
    const brew::CarbonationAmounts sugar = ComputeCarbonation(*frame);
    EXPECT_TRUE(sugar.computable);
    EXPECT_EQ(FormatC("%f %f", sugar.per_litre, sugar.total), "6.529166 150.170823");

    // Type 1 switches to the gyle method, which takes its quantities from og_krausen and also
    // gives per-litre and total amounts in kg.
    frame->tipo_carbonazione = 1;
    frame->og_krausen = 1050.0f;
    const brew::CarbonationAmounts gyle = ComputeCarbonation(*frame);
    EXPECT_EQ(FormatC("%f %f %f %f", gyle.per_litre, gyle.per_litre_kg, gyle.total, gyle.total_kg),
              "0.062307 0.065422 1.433059 1.504712");

    // A gyle of gravity 1000 leaves no quantity: the block says so in a line of its own.
    frame->og_krausen = 1000.0f;
    EXPECT_FALSE(ComputeCarbonation(*frame).computable);
    lines.clear();
    AppendCarbonation(lines, *frame);
    // Four lines, not five: the last is a label with an empty value, and Text() of such a line is
    // the label and a line feed alone.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back().value, "");
    EXPECT_EQ(lines.back().Text(), lines.back().label + "\n");
}

TEST_F(ResultLinesTest, AlcoholIsStoredOnceAndListedFromWhatWasComputed)
{
    AddMalt(calc::kPils, 5.0, 75.0);
    frame->og = 1050.344849f;
    frame->fg = 1012.586182f;
    // Stores abv and the corrected FG on the frame once and returns the results, which
    // AppendAlcohol then lists instead of computing them again.
    const AlcoholResults alcohol = StoreAlcohol(*frame);
    EXPECT_EQ(FixedC(frame->abv), "5.161981");
    EXPECT_EQ(FixedC(frame->fg_corretta), "1012.555237");

    ResultLines lines;
    AppendAlcohol(lines, *frame, alcohol);
    // With true, the FG block holds a line with an empty value before the approximate and
    // corrected FG.
    AppendFG(lines, *frame, true);
    EXPECT_EQ(Of(lines), (Pairs{{"Alcool in % peso", "3.931647"},
                                {"Alcool in % volume", "5.161981"},
                                {"Calorie per litro di birra", "473.765344 kcal"},
                                {u8"OG in \u00b0Plato", "12.514812"},
                                {u8"FG in \u00b0Plato", "3.237482"},
                                {"FG non misurato (Final Gravity).", ""},
                                {"FG approssimato (Final Gravity)", "1012.586182"},
                                {u8"Fattore correttivo a 20\u00b0C", "-0.030929"},
                                {"FG corretto (Final Gravity)", "1012.555237"}}));
}
} // namespace
