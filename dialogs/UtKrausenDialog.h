// The krausen calculator: litres and kilograms of gyle per litre and for a
// batch, for any carbonation style, temperature and gyle, apart from the recipe.
#ifndef TAVROLIX_DIALOGS_UTKRAUSENDIALOG_H
#define TAVROLIX_DIALOGS_UTKRAUSENDIALOG_H

#include <wx/dialog.h>

class UtKrausenDialog : public wxDialog
{
public:
    // Builds the calculator over the main window, whose carbonation style
    // table and formulas it uses; it writes nothing into the recipe.
    explicit UtKrausenDialog(wxWindow* parent);
    ~UtKrausenDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnChoice(wxCommandEvent& event);
    // Computes and appends four result lines; the calculator stays open.
    void OnOK(wxCommandEvent& event);
    // Empties the results only.
    void OnResetta(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
