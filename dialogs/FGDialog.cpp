// The final-gravity dialog: it takes a gravity from 800 to 3000 only.
#include "FGDialog.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"

namespace
{
// The gravity field is found by its layout name each time, so the constructor and OK read the same
// control.
wxTextCtrl* Gravity(wxWindow& dialog)
{
    return XRCCTRL(dialog, "final_gravity_fg", wxTextCtrl);
}
} // namespace

// The close box and the Cancel button both reach OnAnnulla through EVT_CUSTOM, so either one ends
// the dialog as cancelled with the recipe untouched.
wxBEGIN_EVENT_TABLE(FGDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, FGDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, FGDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, FGDialog::OnOK)
wxEND_EVENT_TABLE()

FGDialog::FGDialog(wxWindow* parent, float fg)
{
    // Without the layout there is no field to fill, and the dialog stays uncreated.
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "final_gravity"))
        return;
    Gravity(*this)->SetValue(FixedText(fg));
}

FGDialog::~FGDialog() = default;

void FGDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void FGDialog::OnOK(wxCommandEvent&)
{
    double gravity = 0.0;
    // Text that does not parse, or lies outside 800 to 3000, keeps the dialog open after the
    // notice: 1012 passes, but 1.012 fails as below 800.
    if (!ParseNumberText(Gravity(*this)->GetValue(), gravity) || gravity < 800.0 ||
        gravity > 3000.0) {
        wxMessageBox(wxString(L"Il valore della FG (Final Gravity)\n\u00e8 inaccettabile!!!"),
                     "Attenzione", wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The main window's fg changes only here, narrowed to float, once the value has passed the
    // check.
    MainWindowOf(*this).fg = static_cast<float>(gravity);
    FinishDialog(*this, wxID_OK);
}
