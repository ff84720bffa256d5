// The main window's commands that open the ingredient list editors and the
// hydrometer correction.
#include "AppFrame.h"

#include "CorrezioneDialog.h"
#include "DialogSupport.h"
#include "GLuppoloDialog.h"
#include "GMaltoDialog.h"
#include "GZucDialog.h"

void AppFrame::OnGestLuppolo(wxCommandEvent&)
{
    GLuppoloDialog dialog(this);
    ShowIfLoaded(dialog);
}

void AppFrame::OnGestMalto(wxCommandEvent&)
{
    GMaltoDialog dialog(this);
    ShowIfLoaded(dialog);
}

void AppFrame::OnGestZuc(wxCommandEvent&)
{
    GZucDialog dialog(this);
    ShowIfLoaded(dialog);
}

void AppFrame::OnCorr(wxCommandEvent&)
{
    CorrezioneDialog dialog(this);
    ShowIfLoaded(dialog);
}
