// The recipe's krausening settings: a carbonation style, the desired volumes
// of CO2 within its range and the gravity of the wort kept back (the gyle).
#ifndef TAVROLIX_DIALOGS_KRAUSENINGDIALOG_H
#define TAVROLIX_DIALOGS_KRAUSENINGDIALOG_H

#include <wx/dialog.h>

class KrauseningDialog : public wxDialog
{
public:
    // Builds the dialog over the main window, showing the recipe's row and
    // volumes when both are set, with the gyle gravity it would use.
    explicit KrauseningDialog(wxWindow* parent);
    ~KrauseningDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnResetta(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
