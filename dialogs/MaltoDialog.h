// The dialog that puts one malt into a row of the recipe's malt list: the malt
// chosen from the malt file, its kilograms and its extraction efficiency.
#ifndef TAVROLIX_DIALOGS_MALTODIALOG_H
#define TAVROLIX_DIALOGS_MALTODIALOG_H

#include <cstdint>

#include <wx/dialog.h>

class MaltoDialog : public wxDialog
{
public:
    // Builds the dialog over the main window; OK writes row riga of the malt
    // arrays (n_malti appends a row, a smaller index rewrites one).
    MaltoDialog(wxWindow* parent, int32_t riga);
    ~MaltoDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnResetta(wxCommandEvent& event);

    // The row that OK writes, fixed when the dialog is built.
    const int32_t riga;

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
