// The dialog that puts one hop into a row of the recipe's hop list: the hop
// chosen from the hop file, its alpha acid within the hop's range, the grams
// and the boil minutes.
#ifndef TAVROLIX_DIALOGS_LUPPOLODIALOG_H
#define TAVROLIX_DIALOGS_LUPPOLODIALOG_H

#include <cstdint>

#include <wx/dialog.h>

class LuppoloDialog : public wxDialog
{
public:
    // Builds the dialog over the main window; OK writes row riga of the hop
    // arrays (n_luppoli appends a row, a smaller index rewrites one).
    LuppoloDialog(wxWindow* parent, int32_t riga);
    ~LuppoloDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnResetta(wxCommandEvent& event);

    // The row that OK writes, fixed when the dialog is built.
    const int32_t riga;

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
