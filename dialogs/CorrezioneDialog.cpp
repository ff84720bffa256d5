// The hydrometer correction dialog.
#include "CorrezioneDialog.h"

#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"

namespace
{
wxTextCtrl* Text(wxWindow& dialog, const char* name)
{
    return XRCCTRL(dialog, name, wxTextCtrl);
}

wxSpinCtrl* Temperature(wxWindow& dialog)
{
    return XRCCTRL(dialog, "correzione_temp", wxSpinCtrl);
}

// The readings a hydrometer gives, in thousandths, both ends included.
constexpr double kLowestReading = 500.0;
constexpr double kHighestReading = 3000.0;

// The message for a reading that the hydrometer cannot give.
void ShowReadingRefused(wxWindow* dialog)
{
    wxMessageBox(wxString(L"Il campo relativo alla misura da correggere \u00e8 vuoto, o "
                          L"contiene un valore sbagliato!!!"),
                 "Attenzione", wxOK | wxICON_INFORMATION, dialog);
}
} // namespace

wxBEGIN_EVENT_TABLE(CorrezioneDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, CorrezioneDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, CorrezioneDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, CorrezioneDialog::OnOK)
wxEND_EVENT_TABLE()

CorrezioneDialog::CorrezioneDialog(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "correzione"))
        return;
    // Whole degrees, cut toward zero: 18.7 starts at 18.
    Temperature(*this)->SetValue(TruncateToInt(MainWindowOf(*this).temp_fermentazione));
    KeepSpinsAsTypedOnClick(*this, wxID_OK);
}

CorrezioneDialog::~CorrezioneDialog() = default;

void CorrezioneDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

// Corrects and stays open, whatever the fields hold. A refused reading gets its
// own message and empties its field; with a sound reading, a temperature that
// is not a whole number of the spin's range gets the dialogs' message for a
// wrong field, which does not blame the reading, and is left as typed beside
// it. Either leaves the last results shown.
void CorrezioneDialog::OnOK(wxCommandEvent&)
{
    wxTextCtrl* misura = Text(*this, "correzione_misura");
    double reading = 0.0;
    if (!ParseNumberText(misura->GetValue(), reading) || reading < kLowestReading ||
        reading > kHighestReading) {
        ShowReadingRefused(this);
        misura->SetValue("");
        return;
    }
    int temp_c = 0;
    if (!ReadSpin(*Temperature(*this), temp_c)) {
        ShowInvalidInput(this);
        return;
    }
    const float fattore = MainWindowOf(*this).corr(static_cast<float>(temp_c));
    Text(*this, "correzione_fattore")->SetValue(FixedText(fattore));
    Text(*this, "correzione_corretta")->SetValue(FixedText(reading + fattore));
}
