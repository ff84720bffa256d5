// The choice of the carbonation method: priming sugar (wxID_NO) or
// krausening (wxID_YES). The recipe's carbonation command and the carbonation
// calculators both ask it first.
#ifndef TAVROLIX_DIALOGS_CARBSELDIALOG_H
#define TAVROLIX_DIALOGS_CARBSELDIALOG_H

#include <wx/dialog.h>

class CarbselDialog : public wxDialog
{
public:
    explicit CarbselDialog(wxWindow* parent);
    ~CarbselDialog() override;

    // Priming sugar: ends the dialog with wxID_NO.
    void OnNorm(wxCommandEvent& event);
    // Krausening: ends the dialog with wxID_YES.
    void OnKrau(wxCommandEvent& event);
    // The Escape key ends the dialog with wxID_CANCEL, as its close box does;
    // Enter presses the layout's default button (krausening), whatever button
    // has the focus.
    void OnTasto(wxKeyEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
