// The choice of the carbonation method.
#include "CarbselDialog.h"

#include <wx/button.h>
#include <wx/xrc/xmlres.h>

#include "DialogSupport.h"

// The close box is left to the toolkit, which ends the dialog with
// wxID_CANCEL; the callers take that as krausening. The toolkit turns the
// Escape key into a click of a Cancel or OK button, which this dialog does not
// have, so the key is handled here to end it the same way. Enter would press
// whichever button has the focus (the first, priming sugar, when the dialog
// opens); it presses the layout's default button instead, krausening, so that
// Enter, Escape and the close box all choose the same method.
wxBEGIN_EVENT_TABLE(CarbselDialog, wxDialog)
    EVT_BUTTON(wxID_NO, CarbselDialog::OnNorm)
    EVT_BUTTON(wxID_YES, CarbselDialog::OnKrau)
    EVT_CHAR_HOOK(CarbselDialog::OnTasto)
wxEND_EVENT_TABLE()

CarbselDialog::CarbselDialog(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "tipo_carb"))
        return;
    // The button that Enter presses has the focus, so that the one drawn as
    // focused is the one that Enter chooses.
    if (wxWindow* button = GetDefaultItem())
        button->SetFocus();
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
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        FinishDialog(*this, wxID_CANCEL);
        return;
    }
    wxWindow* button = GetDefaultItem();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && button != nullptr) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        return;
    }
    event.Skip();
}
