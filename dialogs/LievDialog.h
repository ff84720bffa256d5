// The dialog that sets the recipe's one yeast: the yeast chosen from the yeast
// file, its quantity and the unit of the quantity (packs or grams for a dry
// yeast, 50 ml or 125 ml packs for a liquid one).
#ifndef TAVROLIX_DIALOGS_LIEVDIALOG_H
#define TAVROLIX_DIALOGS_LIEVDIALOG_H

#include <wx/dialog.h>

class LievDialog : public wxDialog
{
public:
    // Builds the dialog over the main window, showing the recipe's yeast when
    // it has one.
    explicit LievDialog(wxWindow* parent);
    ~LievDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnScegli(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnResetta(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
