// The hydrometer correction: a reading taken at some temperature and the
// correction factor that brings it to the hydrometer's calibration, for as many
// readings as the user types while the dialog is open.
#ifndef TAVROLIX_DIALOGS_CORREZIONEDIALOG_H
#define TAVROLIX_DIALOGS_CORREZIONEDIALOG_H

#include <wx/dialog.h>

class CorrezioneDialog : public wxDialog
{
public:
    // Builds the dialog over the main window with the temperature at the
    // recipe's fermentation temperature, in whole degrees.
    explicit CorrezioneDialog(wxWindow* parent);
    ~CorrezioneDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
