// The dialog that puts one sugar or other addition into a row of the recipe's
// sugar list: the record chosen from the sugar file and its kilograms.
#ifndef TAVROLIX_DIALOGS_ZUCDIALOG_H
#define TAVROLIX_DIALOGS_ZUCDIALOG_H

#include <cstdint>

#include <wx/dialog.h>

class ZucDialog : public wxDialog
{
public:
    // Builds the dialog over the main window; OK writes row riga of the sugar
    // arrays (n_zuccheri appends a row, a smaller index rewrites one).
    ZucDialog(wxWindow* parent, int32_t riga);
    ~ZucDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnResetta(wxCommandEvent& event);

    // The row that OK writes, fixed when the dialog is built.
    const int32_t riga;

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
