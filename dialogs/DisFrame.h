// The grist designer's chart: the rows' shares as a pie chart with a legend,
// and the desired litres, OG and total malts below it.
#ifndef TAVROLIX_DIALOGS_DISFRAME_H
#define TAVROLIX_DIALOGS_DISFRAME_H

#include <cstdint>

#include <wx/frame.h>
#include <wx/string.h>

class wxCloseEvent;
class wxDC;
class wxPaintEvent;

class DisFrame : public wxFrame
{
public:
    // Opens over the designer, which it reads at every paint (sliders, malts,
    // button colours); the litres, OG and total are those given here.
    // totale_malti is NaN when the total cannot be computed.
    DisFrame(wxWindow* parent, int litri, int og, double totale);
    ~DisFrame() override;

    void OnPaint(wxPaintEvent& event);
    // Draws the chart as the designer's rows are now: the sectors, the legend
    // and the three total lines. The paint handler draws on the window.
    void Disegna(wxDC& dc) const;
    // The close box does nothing: the chart stays until the designer draws a
    // new one or closes.
    void OnClose(wxCloseEvent& event);

    int32_t litri_desiderati;
    int32_t og_desiderata;
    double totale_malti;

private:
    wxDECLARE_EVENT_TABLE();
};

// The chart's total line: the kilograms with six decimals, or, for a total
// that is not a number, that it cannot be computed.
wxString TotalMaltsLine(double totale_malti);

#endif
