// The krausening settings of the recipe: the shared carbonation steps with
// the gyle gravity, from 800 to 2000 thousandths.
#include "KrauseningDialog.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "CarbonationForm.h"
#include "DialogSupport.h"
#include "NumberText.h"

namespace
{
// The form names the "krausening" layout, the carbonation table and the gyle field, whose value is
// checked against 800 and 2000.
const CarbonationForm kKrausening = {"krausening", kCarbonationInfo, "og_per_carbonazione",
                                     {800.0f, true, 2000.0f}, nullptr, false};

wxTextCtrl* Gyle(wxWindow& dialog)
{
    return XRCCTRL(dialog, "og_per_carbonazione", wxTextCtrl);
}
} // namespace

wxBEGIN_EVENT_TABLE(KrauseningDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, KrauseningDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, KrauseningDialog::OnAnnulla)
    EVT_CHOICE(XRCID("scegli_carbonazione"), KrauseningDialog::OnChoice)
    EVT_BUTTON(wxID_OK, KrauseningDialog::OnOK)
    EVT_BUTTON(wxID_RESET, KrauseningDialog::OnResetta)
wxEND_EVENT_TABLE()

KrauseningDialog::KrauseningDialog(wxWindow* parent)
{
    kKrausening.Build(*this, parent);
    // Build may leave the dialog uncreated; in that case there are no controls to fill, so the
    // constructor stops.
    if (!LayoutLoaded(*this))
        return;
    const AppFrame& frame = MainWindowOf(*this);
    // The fields are prefilled only when both a style row and nonzero volumes are set; otherwise
    // they stay as the layout defines them.
    if (frame.stile_carbonazione != -1 && frame.co2_volumi != 0.0f) {
        kKrausening.Prefill(*this, frame.stile_carbonazione, frame.co2_volumi);
        // The gyle is the recipe's own wort: its krausen gravity when set, else
        // the measured OG, else the computed one (0 when never computed).
        float gyle = frame.og;
        // For example, with no krausen gravity and a measured OG of 1048, the field shows
        // "1048.000000".
        if (frame.og_krausen != 0.0f)
            gyle = frame.og_krausen;
        else if (frame.og_misurata != 0.0f)
            gyle = frame.og_misurata;
        Gyle(*this)->SetValue(FixedText(gyle));
    }
}

KrauseningDialog::~KrauseningDialog() = default;

void KrauseningDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void KrauseningDialog::OnChoice(wxCommandEvent&)
{
    kKrausening.ShowRow(*this);
}

void KrauseningDialog::OnOK(wxCommandEvent&)
{
    CarbonationForm::Entry entry{};
    if (!kKrausening.Check(*this, entry))
        return;
    AppFrame& frame = MainWindowOf(*this);
    // The volumes, row and gyle are written together, and only after Check has accepted every
    // field.
    frame.co2_volumi = entry.volumes;
    frame.stile_carbonazione = entry.row;
    frame.og_krausen = entry.gyle;
    FinishDialog(*this, wxID_OK);
}

void KrauseningDialog::OnResetta(wxCommandEvent&)
{
    // Reset clears the row fields and empties the gyle text; the recipe changes only on OK.
    kKrausening.ClearRow(*this);
    Gyle(*this)->SetValue("");
}
