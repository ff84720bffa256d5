// The geometry of the grist designer's pie chart, without the toolkit: where
// each row's sector ends, where its legend line goes, and which rows draw.
// All positions are window pixels of the chart frame.
#ifndef TAVROLIX_CALCULATOR_GRISTCHART_H
#define TAVROLIX_CALCULATOR_GRISTCHART_H

namespace grist
{

// Rows of the designer, and so sectors of the chart.
constexpr int kRows = 12;

struct Point
{
    int x;
    int y;
};

// The circle, and the point at angle 0 where the first sector starts.
constexpr Point kCentre{200, 120};
constexpr int kRadius = 100;
constexpr Point kStart{300, 120};
// The legend: the first line's top, the step to the next drawn row, the size
// of a swatch; swatches of even rows at x 30 with their text at x 45, those of
// odd rows 15 pixels further right.
constexpr int kLegendTop = 240;
constexpr int kLegendStep = 17;
constexpr int kSwatchSize = 15;

struct Slice
{
    // A sector and a legend line are drawn only for a row whose share is not 0
    // and which has a malt; a row with a share and no malt still moves the
    // angle on, leaving its sector empty.
    bool drawn;
    // The sector runs counter-clockwise on the screen from `from` to `to`
    // about kCentre; equal points make a full disc.
    Point from, to;
    int share_pct;      // the row's percentage, as drawn
    Point swatch;       // top-left corner of the legend swatch
    Point label;        // start of the legend text
};

struct Chart
{
    Slice slices[kRows];
    // The legend line below the last drawn row: the first of the three total
    // lines, which follow 20 pixels apart.
    int totals_y;
};

// Lays the chart out from the rows' percentages (the sliders) and malts
// (-1 for none). Each end point lies at the running percentage c, at the angle
// c * 2 * pi / 100, both coordinates cut toward zero; a total below 100 leaves
// the pie open before the start point.
Chart chart_layout(const int percent[kRows], const int malt[kRows]);

} // namespace grist

#endif
