// The editor of the recipe's hop list: a line per hop row, each row rewritten
// through the hop entry dialog or deleted.
#ifndef TAVROLIX_DIALOGS_GLUPPOLODIALOG_H
#define TAVROLIX_DIALOGS_GLUPPOLODIALOG_H

#include <wx/dialog.h>

class GLuppoloDialog : public wxDialog
{
public:
    // Builds the editor over the main window with the list filled; a row whose
    // record is missing shows its box before the editor is shown.
    explicit GLuppoloDialog(wxWindow* parent);
    ~GLuppoloDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnModifica(wxCommandEvent& event);
    void OnElimina(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
