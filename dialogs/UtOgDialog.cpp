// The grist designer.
#include "UtOgDialog.h"

#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "BrewFormulas.h"
#include "DialogSupport.h"
#include "DisFrame.h"
#include "RecordText.h"
#include "UtMDialog.h"

namespace
{
const char* const kButtons[grist::kRows] = {"i0", "i1", "i2", "i3", "i4",  "i5",
                                            "i6", "i7", "i8", "i9", "i10", "i11"};
const char* const kSliders[grist::kRows] = {"p0", "p1", "p2", "p3", "p4",  "p5",
                                            "p6", "p7", "p8", "p9", "p10", "p11"};

wxSpinCtrl* Spin(wxWindow& dialog, const char* name)
{
    return XRCCTRL(dialog, name, wxSpinCtrl);
}

// The rows as the chart draws them: each slider's share, the row's efficiency
// and the extract of its malt from the previous edition's table (points of 1 kg
// in 1 litre; 0 for a row without a malt), the malt's name and the colour of
// the row's button.
GristChartRows ChartRows(UtOgDialog& designer)
{
    const AppFrame& frame = MainWindowOf(designer);
    const int malts = frame.n_vecchi_malti; // within the tables' rows since the start-up
    GristChartRows rows;
    for (int k = 0; k < grist::kRows; ++k) {
        const int malt = designer.tipi_malto[k];
        const bool known = malt >= 0 && malt < malts;
        wxSlider* slider = GristRowSlider(designer, k);
        wxWindow* button = GristRowButton(designer, k);
        GristChartRow& row = rows[k];
        row.share = {slider != nullptr ? slider->GetValue() : 0,
                     static_cast<double>(designer.eff_malti[k]),
                     known ? static_cast<double>(frame.tab_ita[malt]) : 0.0};
        row.malt = malt;
        row.name = known ? ReadRecordText(frame.nomi_vecchi_malti[malt],
                                          sizeof frame.nomi_vecchi_malti[malt])
                         : wxString();
        row.colour = button != nullptr ? button->GetBackgroundColour() : *wxBLACK;
    }
    return rows;
}
} // namespace

// Every scroll event of one slider, in the toolkit's order.
#define SLIDER_EVENTS(name)                                                                       \
    EVT_COMMAND_SCROLL_TOP(XRCID(name), UtOgDialog::OnPerc)                                       \
    EVT_COMMAND_SCROLL_BOTTOM(XRCID(name), UtOgDialog::OnPerc)                                    \
    EVT_COMMAND_SCROLL_LINEUP(XRCID(name), UtOgDialog::OnPerc)                                    \
    EVT_COMMAND_SCROLL_LINEDOWN(XRCID(name), UtOgDialog::OnPerc)                                  \
    EVT_COMMAND_SCROLL_PAGEUP(XRCID(name), UtOgDialog::OnPerc)                                    \
    EVT_COMMAND_SCROLL_PAGEDOWN(XRCID(name), UtOgDialog::OnPerc)                                  \
    EVT_COMMAND_SCROLL_THUMBTRACK(XRCID(name), UtOgDialog::OnPerc)                                \
    EVT_COMMAND_SCROLL_THUMBRELEASE(XRCID(name), UtOgDialog::OnPerc)                              \
    EVT_COMMAND_SCROLL_CHANGED(XRCID(name), UtOgDialog::OnPerc)

wxBEGIN_EVENT_TABLE(UtOgDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, UtOgDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, UtOgDialog::OnOK)
    EVT_BUTTON(XRCID("i0"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i1"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i2"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i3"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i4"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i5"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i6"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i7"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i8"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i9"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i10"), UtOgDialog::OnIng)
    EVT_BUTTON(XRCID("i11"), UtOgDialog::OnIng)
    SLIDER_EVENTS("p0")
    SLIDER_EVENTS("p1")
    SLIDER_EVENTS("p2")
    SLIDER_EVENTS("p3")
    SLIDER_EVENTS("p4")
    SLIDER_EVENTS("p5")
    SLIDER_EVENTS("p6")
    SLIDER_EVENTS("p7")
    SLIDER_EVENTS("p8")
    SLIDER_EVENTS("p9")
    SLIDER_EVENTS("p10")
    SLIDER_EVENTS("p11")
wxEND_EVENT_TABLE()

#undef SLIDER_EVENTS

wxWindow* GristRowButton(wxWindow& designer, int k)
{
    return designer.FindWindow(wxXmlResource::GetXRCID(kButtons[k]));
}

wxSlider* GristRowSlider(wxWindow& designer, int k)
{
    return XRCCTRL(designer, kSliders[k], wxSlider);
}

UtOgDialog::UtOgDialog(wxWindow* parent, int) : grafico(nullptr)
{
    for (int k = 0; k < grist::kRows; ++k) {
        tipi_malto[k] = -1;
        eff_malti[k] = 100;
        perc_malti[k] = 0;
    }
    if (wxXmlResource::Get()->LoadDialog(this, parent, "prova"))
        KeepSpinsAsTypedOnClick(*this, wxID_OK);
}

UtOgDialog::~UtOgDialog() = default;

void UtOgDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void UtOgDialog::OnOK(wxCommandEvent&)
{
    // A litres or OG field that is not a whole number of its range draws
    // nothing: the chart drawn before, if any, stays.
    int litres = 0, og = 0;
    if (!ReadSpin(*Spin(*this, "lt_des"), litres) || !ReadSpin(*Spin(*this, "og_des"), og)) {
        ShowInvalidInput(this);
        return;
    }
    if (grafico != nullptr)
        grafico->Destroy();
    grafico = new DisFrame(this, litres, og, ChartRows(*this));
    grafico->Show();
}

void UtOgDialog::ShowRowsInChart()
{
    if (grafico != nullptr)
        grafico->SetRows(ChartRows(*this));
}

void UtOgDialog::OnIng(wxCommandEvent& event)
{
    for (int k = 0; k < grist::kRows; ++k) {
        if (event.GetId() != wxXmlResource::GetXRCID(kButtons[k]))
            continue;
        UtMDialog editor(this, eff_malti[k], perc_malti[k], tipi_malto[k],
                         MainWindowOf(*this).n_vecchi_malti, k);
        ShowIfLoaded(editor);
        // The editor's percentage goes into the slider however it closed; the
        // other sliders are not balanced until one of them moves.
        GristRowSlider(*this, k)->SetValue(perc_malti[k]);
        ShowRowsInChart();
        return;
    }
}

void UtOgDialog::OnPerc(wxScrollEvent& event)
{
    // Each slider is held to what the ones above it leave of 100, the moved
    // one too.
    int total = 0;
    int moved = -1;
    for (int k = 0; k < grist::kRows; ++k) {
        wxSlider* slider = GristRowSlider(*this, k);
        if (slider->GetValue() + total > 100)
            slider->SetValue(100 - total);
        total += slider->GetValue();
        if (slider->GetId() == event.GetId())
            moved = k;
    }
    if (total < 100 && moved >= 0) {
        // A shortfall below 100 goes whole to the slider right after the moved
        // one, so that moving a slider trades percent with its neighbour. The
        // last slider has no neighbour after it: it takes the shortfall back
        // itself, and so cannot go below what keeps the total at 100.
        wxSlider* taker = GristRowSlider(*this, moved == grist::kRows - 1 ? moved : moved + 1);
        taker->SetValue(taker->GetValue() + 100 - total);
    }
    ShowRowsInChart();
}
