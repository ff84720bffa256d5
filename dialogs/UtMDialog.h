// The grist designer's row editor: the row's malt from the previous edition's
// malt names, its percentage and its extraction efficiency.
#ifndef TAVROLIX_DIALOGS_UTMDIALOG_H
#define TAVROLIX_DIALOGS_UTMDIALOG_H

#include <cstdint>

#include <wx/dialog.h>

class UtMDialog : public wxDialog
{
public:
    // Builds the editor over the designer (whose parent is the main window),
    // listing the first n_malti malt names; malto selects one of them (-1 or
    // an index the list does not hold selects none). OK stores the three
    // values into row riga of the designer, or, when a spin does not hold a
    // whole number of its range, shows the invalid-input message and stays
    // open.
    UtMDialog(wxWindow* parent, int eff, int perc, int malto, int n_malti, int riga);
    ~UtMDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnOK(wxCommandEvent& event);

    // The designer's row that OK writes.
    int32_t riga;

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
