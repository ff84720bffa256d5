// The main window's carbonation commands: the recipe's carbonation settings
// and the carbonation calculators, each after the choice of the method.
#include "AppFrame.h"

#include "CarbonazioneDialog.h"
#include "CarbselDialog.h"
#include "DialogSupport.h"
#include "KrauseningDialog.h"
#include "UtCarbonazioneDialog.h"
#include "UtKrausenDialog.h"

namespace
{
// Builds a dialog over the main window and runs it; one whose layout is
// missing is not shown (the toolkit has already reported the missing resource).
template <class Dialog>
void RunDialog(AppFrame& frame)
{
    Dialog dialog(&frame);
    if (LayoutLoaded(dialog))
        dialog.ShowModal();
}
} // namespace

// The choice dialog ends with wxID_NO for priming sugar; wxID_YES, its close box
// and the Escape key all mean krausening. It lives until the method's dialog
// has closed.
void AppFrame::OnCarbonazione(wxCommandEvent&)
{
    CarbselDialog choice(this);
    if (!LayoutLoaded(choice))
        return;
    // The method is the recipe's as soon as it is chosen, whether or not its
    // settings are then confirmed.
    if (choice.ShowModal() == wxID_NO) {
        tipo_carbonazione = 0;
        RunDialog<CarbonazioneDialog>(*this);
    } else {
        tipo_carbonazione = 1;
        RunDialog<KrauseningDialog>(*this);
    }
}

void AppFrame::OnUtilCarb(wxCommandEvent&)
{
    CarbselDialog choice(this);
    if (!LayoutLoaded(choice))
        return;
    if (choice.ShowModal() == wxID_NO)
        RunDialog<UtCarbonazioneDialog>(*this);
    else
        RunDialog<UtKrausenDialog>(*this);
}
