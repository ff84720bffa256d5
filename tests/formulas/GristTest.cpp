// The grist designer's arithmetic: the kilograms of a grist shared out by
// percentage, and the geometry of its pie chart. Expected values were worked
// out by hand.
#include "BrewFormulas.h"
#include "GristChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using brew::GristShare;

struct TotalCase
{
    std::string name;
    std::vector<GristShare> rows;
    int litres, og;
    bool computable;
    double total_kg;
};

TEST(GristTotal, KilogramsForTheDesiredLitresAndGravity)
{
    // 80 % of a malt of 300 points (1 kg in 1 litre) at 75 % and 20 % of one of
    // 250 points at 80 %: one kg of the grist gives 0.8*0.75*300 + 0.2*0.8*250
    // = 180 + 40 = 220 points in a litre; 50 points in 20 litres take
    // 50 * 20 / 220 = 4.545454... kg.
    const std::vector<GristShare> two = {{80, 75, 300}, {20, 80, 250}};
    const double two_kg = 50.0 * 20.0 / 220.0;
    const std::vector<TotalCase> cases = {
        {"two malts", two, 20, 1050, true, two_kg},
        // Shares count as parts of the grist: 40 and 10 are 80 and 20.
        {"shares below 100", {{40, 75, 300}, {10, 80, 250}}, 20, 1050, true, two_kg},
        // Rows without a share take no part, known or not.
        {"empty rows", {{0, 100, 0}, {80, 75, 300}, {0, 0, 0}, {20, 80, 250}}, 20, 1050, true,
         two_kg},
        // One malt of 308.8 points at 100 %: 60 points in 23 litres.
        {"one malt", {{100, 100, 308.8}}, 23, 1060, true, 60.0 * 23.0 / 308.8},
        {"no points wanted", two, 20, 1000, true, 0.0},
        {"no litres", two, 0, 1050, true, 0.0},
        {"a share without extract", {{80, 75, 300}, {20, 80, 0}}, 20, 1050, false, 0},
        {"a share with negative extract", {{80, 75, 300}, {20, 80, -5}}, 20, 1050, false, 0},
        {"a share without efficiency", {{80, 0, 300}, {20, 80, 250}}, 20, 1050, false, 0},
        {"no share at all", {{0, 75, 300}, {0, 80, 250}}, 20, 1050, false, 0},
        {"no rows", {}, 20, 1050, false, 0},
        {"gravity below 1000", two, 20, 999, false, 0},
        {"negative litres", two, -1, 1050, false, 0},
        {"extract not a number", {{100, 100, std::nan("")}}, 20, 1050, false, 0},
    };
    for (const TotalCase& c : cases) {
        SCOPED_TRACE(c.name);
        double total = -1.0;
        EXPECT_EQ(brew::grist_total_kg(c.rows, c.litres, c.og, total), c.computable);
        if (c.computable) {
            EXPECT_NEAR(total, c.total_kg, 1e-12);
        } else {
            EXPECT_EQ(total, -1.0) << "nothing written";
        }
    }
}

struct Expected
{
    bool drawn;
    grist::Point to;
    int share;
    grist::Point swatch, label; // drawn rows only
};

void ExpectChart(const int (&percent)[grist::kRows], const int (&malt)[grist::kRows],
                 const std::vector<Expected>& expected, int totals_y)
{
    const grist::Chart chart = grist::chart_layout(percent, malt);
    grist::Point from = grist::kStart;
    for (int k = 0; k < grist::kRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const grist::Slice& slice = chart.slices[k];
        const Expected& e = expected[static_cast<size_t>(k)];
        EXPECT_EQ(slice.drawn, e.drawn);
        EXPECT_EQ(slice.from.x, from.x);
        EXPECT_EQ(slice.from.y, from.y);
        EXPECT_EQ(slice.to.x, e.to.x);
        EXPECT_EQ(slice.to.y, e.to.y);
        EXPECT_EQ(slice.share_pct, e.share);
        if (e.drawn) {
            EXPECT_EQ(slice.swatch.x, e.swatch.x);
            EXPECT_EQ(slice.swatch.y, e.swatch.y);
            EXPECT_EQ(slice.label.x, e.label.x);
            EXPECT_EQ(slice.label.y, e.label.y);
        }
        from = slice.to;
    }
    EXPECT_EQ(chart.totals_y, totals_y);
}

// The circle of radius 100 about (200, 120) from (300, 120), counter-clockwise
// on the screen; the end points are cut toward zero, so at 50 % the point is
// (100, 119) and at 75 % (199, 220), the sine and cosine of pi and 3/2 pi
// being a hair off 0.
TEST(GristChart, SectorEndsLegendLinesAndWhichRowsDraw)
{
    const grist::Point nowhere{0, 0};
    {
        SCOPED_TRACE("a row without a malt and rows of 0 draw nothing");
        const int percent[grist::kRows] = {25, 25, 0, 50};
        const int malt[grist::kRows] = {0, -1, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1};
        std::vector<Expected> expected = {
            {true, {200, 20}, 25, {30, 240}, {45, 240}},
            {false, {100, 119}, 25, nowhere, nowhere},
            {false, {100, 119}, 0, nowhere, nowhere},
            // An odd row: 15 pixels further right, on the next legend line
            // after the only row drawn so far.
            {true, {300, 120}, 50, {45, 257}, {60, 257}},
        };
        expected.resize(grist::kRows, {false, {300, 120}, 0, nowhere, nowhere});
        ExpectChart(percent, malt, expected, 274);
    }
    {
        SCOPED_TRACE("one row of 100 ends at the start: a full disc");
        const int percent[grist::kRows] = {100};
        const int malt[grist::kRows] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::vector<Expected> expected = {{true, {300, 120}, 100, {30, 240}, {45, 240}}};
        expected.resize(grist::kRows, {false, {300, 120}, 0, nowhere, nowhere});
        ExpectChart(percent, malt, expected, 257);
    }
    {
        SCOPED_TRACE("a total below 100 leaves the pie open");
        const int percent[grist::kRows] = {0, 30, 30};
        const int malt[grist::kRows] = {0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        std::vector<Expected> expected = {
            {false, {300, 120}, 0, nowhere, nowhere},
            {true, {169, 24}, 30, {45, 240}, {60, 240}},
            {true, {119, 178}, 30, {30, 257}, {45, 257}},
        };
        expected.resize(grist::kRows, {false, {119, 178}, 0, nowhere, nowhere});
        ExpectChart(percent, malt, expected, 274);
    }
    {
        SCOPED_TRACE("twelve rows: every legend line, even and odd");
        const int percent[grist::kRows] = {8, 9, 8, 9, 8, 8, 8, 8, 8, 8, 9, 9};
        const int malt[grist::kRows] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
        const grist::Chart chart = grist::chart_layout(percent, malt);
        for (int k = 0; k < grist::kRows; ++k) {
            SCOPED_TRACE("row " + std::to_string(k));
            EXPECT_TRUE(chart.slices[k].drawn);
            EXPECT_EQ(chart.slices[k].share_pct, percent[k]);
            EXPECT_EQ(chart.slices[k].swatch.x, k % 2 == 0 ? 30 : 45);
            EXPECT_EQ(chart.slices[k].label.x, k % 2 == 0 ? 45 : 60);
            EXPECT_EQ(chart.slices[k].swatch.y, 240 + 17 * k);
            EXPECT_EQ(chart.slices[k].label.y, 240 + 17 * k);
        }
        EXPECT_EQ(chart.slices[0].to.x, 287);
        EXPECT_EQ(chart.slices[0].to.y, 71);
        EXPECT_EQ(chart.slices[1].to.x, 248);
        EXPECT_EQ(chart.slices[1].to.y, 32);
        EXPECT_EQ(chart.slices[11].to.x, 300);
        EXPECT_EQ(chart.slices[11].to.y, 120);
        EXPECT_EQ(chart.totals_y, 240 + 17 * 12);
    }
}
} // namespace
