// The grist designer's chart: the rows' shares as a pie chart with a legend,
// and the desired litres, OG and total malts below it.
#ifndef TAVROLIX_DIALOGS_DISFRAME_H
#define TAVROLIX_DIALOGS_DISFRAME_H

#include <array>
#include <cstdint>

#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/string.h>

#include "BrewFormulas.h"
#include "GristChart.h"

class wxCloseEvent;
class wxDC;
class wxPaintEvent;

// One row of the grist as the chart draws it: its share (the slider), its
// efficiency and the extract of its malt, from which the total is computed;
// its malt (-1 for none) and that malt's name, for the legend; the colour of
// its sector and swatch.
struct GristChartRow
{
    brew::GristShare share;
    int malt;
    wxString name;
    wxColour colour;
};

using GristChartRows = std::array<GristChartRow, grist::kRows>;

class DisFrame : public wxFrame
{
public:
    // Opens over the designer with the rows to draw; the litres and OG are
    // those given here, and the total is computed from the rows.
    DisFrame(wxWindow* parent, int litri, int og, const GristChartRows& rows);
    ~DisFrame() override;

    // The rows as they are now (a slider moved, a row was edited): the total
    // is computed again from them, and the frame repaints.
    void SetRows(const GristChartRows& rows);

    void OnPaint(wxPaintEvent& event);
    // Draws the chart of the rows held: the sectors, the legend and the three
    // total lines. The paint handler draws on the window.
    void Disegna(wxDC& dc) const;
    // The close box does nothing: the chart stays until the designer draws a
    // new one or closes.
    void OnClose(wxCloseEvent& event);

    int32_t litri_desiderati;
    int32_t og_desiderata;
    // The kilograms of malt that the rows drawn need for the litres and OG;
    // NaN when they cannot be computed (a share without a malt or extract).
    double totale_malti;

private:
    // The one set of rows that both the drawing and the total come from.
    GristChartRows m_rows;

    wxDECLARE_EVENT_TABLE();
};

// The chart's total line: the kilograms with six decimals, or, for a total
// that is not a number, that it cannot be computed.
wxString TotalMaltsLine(double totale_malti);

#endif
