// The application object of Dedez.
#ifndef TAVROLIX_STYLES_MAINAPP_H
#define TAVROLIX_STYLES_MAINAPP_H

#include <wx/app.h>

class MainApp : public wxApp
{
public:
    MainApp();
    ~MainApp() override;
    // Shows the main window when the record manager is ready; otherwise
    // tells the user and returns false, which ends the program.
    bool OnInit() override;
};

wxDECLARE_APP(MainApp);

#endif
