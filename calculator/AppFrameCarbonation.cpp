// The main window's carbonation commands: the recipe's carbonation settings
// and the carbonation calculators, each after the choice of the method.
#include "AppFrame.h"

#include "CarbonazioneDialog.h"
#include "CarbselDialog.h"
#include "DialogSupport.h"
#include "KrauseningDialog.h"
#include "UtCarbonazioneDialog.h"
#include "UtKrausenDialog.h"

// The choice dialog ends with wxID_NO for priming sugar; wxID_YES, its close box
// and the Escape key all mean krausening. It lives until the method's dialog
// has closed.
void AppFrame::OnCarbonazione(wxCommandEvent&)
{
    CarbselDialog choice(this);
    const int method = ShowIfLoaded(choice);
    if (method == wxID_NONE)
        return;
    // The method is the recipe's as soon as it is chosen, whether or not its
    // settings are then confirmed.
    if (method == wxID_NO) {
        tipo_carbonazione = 0;
        CarbonazioneDialog settings(this);
        ShowIfLoaded(settings);
    } else {
        tipo_carbonazione = 1;
        KrauseningDialog settings(this);
        ShowIfLoaded(settings);
    }
}

void AppFrame::OnUtilCarb(wxCommandEvent&)
{
    CarbselDialog choice(this);
    const int method = ShowIfLoaded(choice);
    if (method == wxID_NONE)
        return;
    if (method == wxID_NO) {
        UtCarbonazioneDialog calculator(this);
        ShowIfLoaded(calculator);
    } else {
        UtKrausenDialog calculator(this);
        ShowIfLoaded(calculator);
    }
}
