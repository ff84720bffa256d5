// The dialog of the recipe's name and litres; OK also puts the name into the
// main window's title.
#ifndef TAVROLIX_DIALOGS_NOMEDIALOG_H
#define TAVROLIX_DIALOGS_NOMEDIALOG_H

#include <cstdint>

#include <wx/dialog.h>
#include <wx/string.h>

class NomeDialog : public wxDialog
{
public:
    // Builds the dialog over the main window, showing the litres and the name given.
    NomeDialog(wxWindow* parent, int32_t litri, wxString nome);
    ~NomeDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
