// The main window's grist designer. No menu item carries its command: it
// opens when a command event of identifier ID_UTIL_OG reaches the window.
#include "AppFrame.h"

#include "DialogSupport.h"
#include "UtOgDialog.h"

void AppFrame::OnUtilOg(wxCommandEvent&)
{
    UtOgDialog designer(this, 6);
    ShowIfLoaded(designer);
}
