// The grist chart's geometry.
#include "GristChart.h"

#include <cmath>

namespace grist
{

Chart chart_layout(const int percent[kRows], const int malt[kRows])
{
    Chart chart{};
    Point previous = kStart;
    int previous_c = 0;
    int running_c = 0;
    int legend_y = kLegendTop;
    for (int k = 0; k < kRows; ++k) {
        running_c += percent[k];
        // The angle follows the running total: a first row of 25 gives pi/2 and the end (200, 20),
        // straight above the centre, since screen y grows downward.
        const double angle = running_c * 2.0 * M_PI / 100.0;
        const Point end{static_cast<int>(std::trunc(std::cos(angle) * kRadius + kCentre.x)),
                        static_cast<int>(std::trunc(kCentre.y - std::sin(angle) * kRadius))};

        Slice& slice = chart.slices[k];
        slice.from = previous;
        slice.to = end;
        slice.share_pct = running_c - previous_c;
        // The share is the difference of two running totals, and a row with no malt (-1) still
        // moves the angle on, so the next row starts past it.
        slice.drawn = running_c != previous_c && malt[k] != -1;
        if (slice.drawn) {
            const int indent = k % 2 == 0 ? 0 : 15;
            slice.swatch = Point{30 + indent, legend_y};
            slice.label = Point{45 + indent, legend_y};
            // Only drawn rows take a legend line, so totals_y is 240 when none is drawn.
            legend_y += kLegendStep;
        }
        previous_c = running_c;
        previous = end;
    }
    chart.totals_y = legend_y;
    return chart;
}

} // namespace grist
