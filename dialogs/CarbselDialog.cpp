// The choice of the carbonation method.
#include "CarbselDialog.h"

#include <wx/xrc/xmlres.h>

#include "DialogSupport.h"

// The close box is left to the toolkit, which ends the dialog with
// wxID_CANCEL; the callers take that as krausening. The toolkit turns the
// Escape key into a click of a Cancel or OK button, which this dialog does not
// have, so the key is handled here to end it the same way.
wxBEGIN_EVENT_TABLE(CarbselDialog, wxDialog)
    EVT_BUTTON(wxID_NO, CarbselDialog::OnNorm)
    EVT_BUTTON(wxID_YES, CarbselDialog::OnKrau)
    EVT_CHAR_HOOK(CarbselDialog::OnTasto)
wxEND_EVENT_TABLE()

CarbselDialog::CarbselDialog(wxWindow* parent)
{
    wxXmlResource::Get()->LoadDialog(this, parent, "tipo_carb");
}

CarbselDialog::~CarbselDialog() = default;

void CarbselDialog::OnNorm(wxCommandEvent&)
{
    FinishDialog(*this, wxID_NO);
}

void CarbselDialog::OnKrau(wxCommandEvent&)
{
    FinishDialog(*this, wxID_YES);
}

void CarbselDialog::OnTasto(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        FinishDialog(*this, wxID_CANCEL);
    else
        event.Skip();
}
