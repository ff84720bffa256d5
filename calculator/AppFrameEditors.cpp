// The main window's commands that open the ingredient list editors and the
// hydrometer correction.
#include "AppFrame.h"

#include "CorrezioneDialog.h"
#include "DialogSupport.h"
#include "GLuppoloDialog.h"
#include "GMaltoDialog.h"
#include "GZucDialog.h"

namespace
{
// Builds the dialog over the main window, runs it and destroys it; one whose
// layout is missing is not shown (the toolkit has already reported it).
template <class Dialog>
void RunOver(AppFrame& frame)
{
    Dialog dialog(&frame);
    if (LayoutLoaded(dialog))
        dialog.ShowModal();
}
} // namespace

void AppFrame::OnGestLuppolo(wxCommandEvent&)
{
    RunOver<GLuppoloDialog>(*this);
}

void AppFrame::OnGestMalto(wxCommandEvent&)
{
    RunOver<GMaltoDialog>(*this);
}

void AppFrame::OnGestZuc(wxCommandEvent&)
{
    RunOver<GZucDialog>(*this);
}

void AppFrame::OnCorr(wxCommandEvent&)
{
    RunOver<CorrezioneDialog>(*this);
}
