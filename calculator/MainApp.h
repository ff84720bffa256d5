// The application object of Tavrolix: its start-up hook builds the main window,
// runs the start-up with its progress window, and shows the main window or the
// reason why the program cannot run.
#ifndef TAVROLIX_CALCULATOR_MAINAPP_H
#define TAVROLIX_CALCULATOR_MAINAPP_H

#include <wx/app.h>

class MainApp : public wxApp
{
public:
    MainApp();
    bool OnInit() override;
    ~MainApp() override;
};

wxDECLARE_APP(MainApp);

#endif
