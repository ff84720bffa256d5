// The style comparison sheet: the style's name and the recipe's, and for OG,
// FG, colour, bitterness and alcohol the style's range beside the recipe's
// value, as texts that the comparison command formats.
#ifndef TAVROLIX_DIALOGS_CONFDIALOG_H
#define TAVROLIX_DIALOGS_CONFDIALOG_H

#include <wx/arrstr.h>
#include <wx/dialog.h>

class ConfDialog : public wxDialog
{
public:
    // Builds the sheet over the main window with empty labels.
    explicit ConfDialog(wxWindow* parent);
    ~ConfDialog() override;

    // Shows the texts in the sheet's twelve labels, in their order: style name,
    // recipe name, then the style's range and the recipe's value of OG, FG,
    // colour, bitterness and alcohol.
    void Ini(wxArrayString* testi);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
