// The dialog of the recipe's fermentation temperature, in whole degrees Celsius.
#ifndef TAVROLIX_DIALOGS_TEMPDIALOG_H
#define TAVROLIX_DIALOGS_TEMPDIALOG_H

#include <wx/dialog.h>

class TempDialog : public wxDialog
{
public:
    // Builds the dialog over the main window, showing the temperature given
    // cut to whole degrees.
    TempDialog(wxWindow* parent, float temp);
    ~TempDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
