// The grist designer's chart.
#include "DisFrame.h"

#include <cmath>

#include <wx/dcclient.h>
#include <wx/slider.h>

#include "AppFrame.h"
#include "DialogSupport.h"
#include "NumberText.h"
#include "GristChart.h"
#include "RecordText.h"
#include "UtOgDialog.h"

wxBEGIN_EVENT_TABLE(DisFrame, wxFrame)
    EVT_PAINT(DisFrame::OnPaint)
    EVT_CLOSE(DisFrame::OnClose)
wxEND_EVENT_TABLE()

DisFrame::DisFrame(wxWindow* parent, int litri, int og, double totale)
    : wxFrame(parent, wxID_ANY, "Prova grafica"),
      litri_desiderati(litri),
      og_desiderata(og),
      totale_malti(totale)
{
    SetClientSize(400, 500);
}

DisFrame::~DisFrame() = default;

void DisFrame::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Disegna(dc);
}

void DisFrame::Disegna(wxDC& dc) const
{
    auto* designer = dynamic_cast<UtOgDialog*>(GetParent());
    if (designer == nullptr)
        return;
    const AppFrame& frame = MainWindowOf(*designer);

    int percent[grist::kRows];
    for (int k = 0; k < grist::kRows; ++k) {
        wxSlider* slider = GristRowSlider(*designer, k);
        percent[k] = slider != nullptr ? slider->GetValue() : 0;
    }
    const grist::Chart chart = grist::chart_layout(percent, designer->tipi_malto);

    for (int k = 0; k < grist::kRows; ++k) {
        const grist::Slice& slice = chart.slices[k];
        if (!slice.drawn)
            continue;
        wxWindow* button = GristRowButton(*designer, k);
        const wxColour colour = button != nullptr ? button->GetBackgroundColour() : *wxBLACK;
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        dc.DrawArc(slice.from.x, slice.from.y, slice.to.x, slice.to.y, grist::kCentre.x,
                   grist::kCentre.y);
        dc.DrawRectangle(slice.swatch.x, slice.swatch.y, grist::kSwatchSize, grist::kSwatchSize);
        const int malt = designer->tipi_malto[k];
        const wxString name = malt >= 0 && malt < AppFrame::kMaxTableRows
                                  ? ReadRecordText(frame.nomi_vecchi_malti[malt],
                                                   sizeof frame.nomi_vecchi_malti[malt])
                                  : wxString();
        dc.DrawText(FormatText("%s %d %s", name.utf8_str().data(), slice.share_pct, "%"),
                    slice.label.x, slice.label.y);
    }

    dc.DrawText(FormatText("Litri desiderati: %d", litri_desiderati), 30, chart.totals_y);
    dc.DrawText(FormatText("Og desiderata: %d", og_desiderata), 30, chart.totals_y + 20);
    dc.DrawText(TotalMaltsLine(totale_malti), 30, chart.totals_y + 40);
}

void DisFrame::OnClose(wxCloseEvent&)
{
}

wxString TotalMaltsLine(double totale_malti)
{
    if (std::isnan(totale_malti))
        return "Totale malti: non calcolabile";
    return FormatText("Totale malti: %fKg", totale_malti);
}
