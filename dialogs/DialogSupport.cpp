// What the recipe dialogs share.
#include "DialogSupport.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include "AppFrame.h"
#include "RecordText.h"

bool ParseNonZeroNumber(const wxString& text, double& value)
{
    double parsed = 0.0;
    // A text that reads as 0 fails like an unreadable one; on either failure value keeps what it
    // held.
    if (!ParseNumberText(text, parsed) || parsed == 0.0)
        return false;
    value = parsed;
    return true;
}

bool ReadSpin(const wxSpinCtrl& spin, int& value)
{
    int32_t typed = 0;
    // The spin's text, not its value: with a range of 0 to 100, a typed 150 fails here instead of
    // reading as 100.
    if (!ParseWholeNumberText(spin.GetTextValue(), typed) || typed < spin.GetMin() ||
        typed > spin.GetMax())
        return false;
    value = typed;
    return true;
}

void KeepSpinsAsTypedOnClick(wxWindow& dialog, int buttonId)
{
    if (wxWindow* button = dialog.FindWindow(buttonId))
        button->SetCanFocus(false);
}

void ShowInvalidInput(wxWindow* parent)
{
    wxMessageBox(wxString(L"Uno dei campi non \u00e8 completo o \u00e8 sbagliato"), "Attenzione",
                 wxOK | wxICON_INFORMATION, parent);
}

AppFrame& MainWindowOf(const wxWindow& dialog)
{
    // Every dialog that calls this must have been built with the main window as its parent, as the
    // cast takes for granted.
    return *static_cast<AppFrame*>(dialog.GetParent());
}

std::string RecordKey(const wxString& name)
{
    return ToCp1252(name);
}

void FinishDialog(wxDialog& dialog, int code)
{
    if (dialog.IsModal()) {
        dialog.EndModal(code);
    } else {
        // A modeless dialog keeps its code for GetReturnCode and is hidden, not destroyed.
        dialog.SetReturnCode(code);
        dialog.Hide();
    }
}

bool LayoutLoaded(const wxDialog& dialog)
{
    return dialog.GetHandle() != nullptr;
}

int ShowIfLoaded(wxDialog& dialog, const std::function<void()>& fill)
{
    if (!LayoutLoaded(dialog))
        return wxID_NONE;
    // fill runs only after the layout check, so it only touches controls that exist.
    if (fill)
        fill();
    return dialog.ShowModal();
}
