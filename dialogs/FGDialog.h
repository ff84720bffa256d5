// The dialog of the recipe's measured final gravity (thousandths: 1012 is 1.012).
#ifndef TAVROLIX_DIALOGS_FGDIALOG_H
#define TAVROLIX_DIALOGS_FGDIALOG_H

#include <wx/dialog.h>

class FGDialog : public wxDialog
{
public:
    // Builds the dialog over the main window, showing the gravity given.
    FGDialog(wxWindow* parent, float fg);
    ~FGDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
