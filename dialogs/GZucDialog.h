// The editor of the recipe's list of sugars and other additions: a line per
// row, each row rewritten through the sugar entry dialog or deleted.
#ifndef TAVROLIX_DIALOGS_GZUCDIALOG_H
#define TAVROLIX_DIALOGS_GZUCDIALOG_H

#include <wx/dialog.h>

class GZucDialog : public wxDialog
{
public:
    // Builds the editor over the main window with the list filled; a row whose
    // record is missing shows its box before the editor is shown.
    explicit GZucDialog(wxWindow* parent);
    ~GZucDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnModifica(wxCommandEvent& event);
    void OnElimina(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
