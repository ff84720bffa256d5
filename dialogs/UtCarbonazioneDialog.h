// The priming-sugar calculator: grams of sugar per litre and for a batch, for
// any carbonation style, temperature and sugar, apart from the recipe.
#ifndef TAVROLIX_DIALOGS_UTCARBONAZIONEDIALOG_H
#define TAVROLIX_DIALOGS_UTCARBONAZIONEDIALOG_H

#include <wx/dialog.h>

class UtCarbonazioneDialog : public wxDialog
{
public:
    // Builds the calculator over the main window, whose carbonation style
    // table and formulas it uses; it writes nothing into the recipe.
    explicit UtCarbonazioneDialog(wxWindow* parent);
    ~UtCarbonazioneDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnChoice(wxCommandEvent& event);
    // Computes and appends two result lines; the calculator stays open.
    void OnOK(wxCommandEvent& event);
    // Empties the results only.
    void OnResetta(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
