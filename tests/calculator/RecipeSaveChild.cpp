// A child process of the recipe save kill tests: a main window that fills in
// the new recipe of KillRecipes.h and runs the real save command on it.
//
//   recipe_save_child FILE STOP
//
// The save's steps are reported on standard output as SaveStepReports.h
// says, and one more when the save command has returned. At step STOP (when
// above 0) the process stands still until it is killed. Exits 0 after the
// save, another status when it could not get that far.
#include <cstdio>
#include <cstdlib>

#include <wx/log.h>

#include "AppFrame.h"
#include "ChildToolkit.h"
#include "FileDialog.h"
#include "GuiHarness.h"
#include "Isam.h"
#include "KillRecipes.h"
#include "SaveStepReports.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: recipe_save_child FILE STOP\n");
        return 2;
    }
    const wxString path = wxString::FromUTF8(argv[1]);
    const int stop = std::atoi(argv[2]);
    const int reports = testsupport::TakeStandardOutputForReports();

    if (!gui::StartChildToolkit(argv[0]))
        return 3;
    if (!Isam.APIReady())
        return 4;
    // The window's pictures and layouts are not in this folder: nothing of
    // that may stop the save with a box.
    wxLog::EnableLogging(false);

    AppFrame* frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
    calc::FillKillRecipe(*frame, calc::KillRecipe::New);
    SetFileDialogResponder([&](wxFileDialog&, wxString& chosen) {
        chosen = path;
        return static_cast<int>(wxID_OK);
    });
    testsupport::ReportSaveSteps(Isam, reports, stop);
    {
        gui::AnswerEveryDialog boxes;
        gui::SendCommand(*frame, AppFrame::ID_SALVA);
        if (boxes.shown > 0)
            return 6;
    }
    testsupport::ReportSaveStep();

    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
