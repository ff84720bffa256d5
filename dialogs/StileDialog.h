// The style chooser: the styles of the four style files in one tree; OK sets
// the recipe's style (its category and its ID in that category's file).
#ifndef TAVROLIX_DIALOGS_STILEDIALOG_H
#define TAVROLIX_DIALOGS_STILEDIALOG_H

#include <wx/dialog.h>

class StileDialog : public wxDialog
{
public:
    // Builds the chooser over the main window with nothing selected.
    explicit StileDialog(wxWindow* parent);
    // Builds the chooser and selects the style of this category and ID when
    // the tree holds it.
    StileDialog(wxWindow* parent, int categoria, int id);
    ~StileDialog() override;

    void OnAnnulla(wxEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
