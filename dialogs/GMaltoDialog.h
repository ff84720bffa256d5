// The editor of the recipe's malt list: a line per malt row, each row
// rewritten through the malt entry dialog or deleted.
#ifndef TAVROLIX_DIALOGS_GMALTODIALOG_H
#define TAVROLIX_DIALOGS_GMALTODIALOG_H

#include <wx/dialog.h>

class GMaltoDialog : public wxDialog
{
public:
    // Builds the editor over the main window with the list filled; a row whose
    // record is missing shows its box before the editor is shown.
    explicit GMaltoDialog(wxWindow* parent);
    ~GMaltoDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnModifica(wxCommandEvent& event);
    void OnElimina(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
