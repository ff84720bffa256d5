// The fermentation-temperature dialog.
#include "TempDialog.h"

#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"

namespace
{
// The one control of this dialog, looked up by its layout name on each call.
wxSpinCtrl* Temperature(wxWindow& dialog)
{
    return XRCCTRL(dialog, "temperatura_temp", wxSpinCtrl);
}
} // namespace

wxBEGIN_EVENT_TABLE(TempDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, TempDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, TempDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, TempDialog::OnOK)
wxEND_EVENT_TABLE()

TempDialog::TempDialog(wxWindow* parent, float temp)
{
    // If the layout fails to load, the spin is never set.
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "temperatura"))
        return;
    // Whole degrees, cut toward zero: 18.7 shows 18, -2.5 shows -2.
    Temperature(*this)->SetValue(FormatText("%d", TruncateToInt(temp)));
}

TempDialog::~TempDialog() = default;

void TempDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void TempDialog::OnOK(wxCommandEvent&)
{
    // The spin's integer is stored as a float. A recipe opened at 18.7 and confirmed unchanged
    // therefore becomes 18.0.
    MainWindowOf(*this).temp_fermentazione = static_cast<float>(Temperature(*this)->GetValue());
    FinishDialog(*this, wxID_OK);
}
