// The grist designer's chart.
#include "DisFrame.h"

#include <cmath>
#include <limits>
#include <vector>

#include <wx/dcclient.h>

#include "NumberText.h"

namespace
{
// The kilograms of malt that the rows as shared give for the litres and OG;
// NaN when a row with a share has no malt, or no extract because the table
// was not read.
double TotalMalts(const GristChartRows& rows, int litres, int og)
{
    // Only the shares go to the formula; names, colours and malts serve the drawing.
    std::vector<brew::GristShare> shares;
    for (const GristChartRow& row : rows)
        shares.push_back(row.share);
    double total_kg = 0.0;
    // A false from the formula becomes NaN, which TotalMaltsLine shows as not computable.
    if (!brew::grist_total_kg(shares, litres, og, total_kg))
        return std::numeric_limits<double>::quiet_NaN();
    return total_kg;
}
} // namespace

wxBEGIN_EVENT_TABLE(DisFrame, wxFrame)
    EVT_PAINT(DisFrame::OnPaint)
    EVT_CLOSE(DisFrame::OnClose)
wxEND_EVENT_TABLE()

DisFrame::DisFrame(wxWindow* parent, int litri, int og, const GristChartRows& rows)
    : wxFrame(parent, wxID_ANY, "Prova grafica"),
      litri_desiderati(litri),
      og_desiderata(og),
      totale_malti(TotalMalts(rows, litri, og)),
      m_rows(rows)
{
    SetClientSize(400, 500);
}

DisFrame::~DisFrame() = default;

void DisFrame::SetRows(const GristChartRows& rows)
{
    m_rows = rows;
    // The litres and OG stay those given at construction; only the rows and their total change,
    // and Refresh asks for a repaint with them.
    totale_malti = TotalMalts(m_rows, litri_desiderati, og_desiderata);
    Refresh();
}

void DisFrame::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Disegna(dc);
}

void DisFrame::Disegna(wxDC& dc) const
{
    // The layout works on plain per-row arrays of share percent and malt, copied here from the
    // rows.
    int percent[grist::kRows];
    int malt[grist::kRows];
    for (int k = 0; k < grist::kRows; ++k) {
        percent[k] = m_rows[k].share.share_pct;
        malt[k] = m_rows[k].malt;
    }
    const grist::Chart chart = grist::chart_layout(percent, malt);

    for (int k = 0; k < grist::kRows; ++k) {
        const grist::Slice& slice = chart.slices[k];
        // Rows that the layout leaves undrawn get no arc, swatch or label.
        if (!slice.drawn)
            continue;
        const GristChartRow& row = m_rows[k];
        // Pen and brush take the row's colour before the arc, which is filled with the brush, and
        // before the swatch beside its label.
        dc.SetPen(wxPen(row.colour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(row.colour, wxBRUSHSTYLE_SOLID));
        dc.DrawArc(slice.from.x, slice.from.y, slice.to.x, slice.to.y, grist::kCentre.x,
                   grist::kCentre.y);
        dc.DrawRectangle(slice.swatch.x, slice.swatch.y, grist::kSwatchSize, grist::kSwatchSize);
        // The percent printed is the slice's, as the layout gives it.
        dc.DrawText(FormatText("%s %d %s", row.name.utf8_str().data(), slice.share_pct, "%"),
                    slice.label.x, slice.label.y);
    }

    // The totals sit under the chart from the layout's totals_y, 20 pixels apart.
    dc.DrawText(FormatText("Litri desiderati: %d", litri_desiderati), 30, chart.totals_y);
    dc.DrawText(FormatText("Og desiderata: %d", og_desiderata), 30, chart.totals_y + 20);
    dc.DrawText(TotalMaltsLine(totale_malti), 30, chart.totals_y + 40);
}

// Taking the close event without Skip or Destroy leaves the frame open when its close box is
// clicked.
void DisFrame::OnClose(wxCloseEvent&)
{
}

wxString TotalMaltsLine(double totale_malti)
{
    if (std::isnan(totale_malti))
        return "Totale malti: non calcolabile";
    return FormatText("Totale malti: %fKg", totale_malti);
}
