// The recipe's priming-sugar settings: a carbonation style, the desired
// volumes of CO2 within its range and the fermentable percent of the sugar.
#ifndef TAVROLIX_DIALOGS_CARBONAZIONEDIALOG_H
#define TAVROLIX_DIALOGS_CARBONAZIONEDIALOG_H

#include <wx/dialog.h>

class CarbonazioneDialog : public wxDialog
{
public:
    // Builds the dialog over the main window, showing the recipe's row,
    // volumes and percent when all three are set.
    explicit CarbonazioneDialog(wxWindow* parent);
    ~CarbonazioneDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnResetta(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
