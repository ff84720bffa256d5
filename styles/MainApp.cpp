// Start-up of Dedez: the console layout, the main window, and the check that
// the record manager was found.
#include "MainApp.h"

#include <wx/msgdlg.h>

#include "AppFrame.h"
#include "ConsoleLayout.h"
#include "ToolkitLanguage.h"
#include "Isam.h"

// The application object exists before the toolkit starts: the toolkit's own
// texts are asked for in Italian from here.
MainApp::MainApp()
{
    UseItalianToolkitTexts();
}

MainApp::~MainApp() = default;

bool MainApp::OnInit()
{
    // The program reads no command line, so the base class's parsing is not run.
    dedez::RegisterConsoleLayout();

    AppFrame* frame = new AppFrame("DataBase Dedez", wxPoint(50, 50), wxSize(450, 340));
    if (Isam.APIReady()) {
        frame->Show(true);
        return true;
    }

    wxMessageBox(wxString::FromUTF8("Il gestore di archivi ISAM non è stato trovato.\n"
                                    "Manca il file libisam.so\n"
                                    "L'applicazione sarà terminata."),
                 "About", wxICON_ERROR | wxOK, nullptr);
    frame->Destroy();
    return false;
}
