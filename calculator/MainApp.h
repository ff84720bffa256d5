// The application object of Tavrolix: its start-up hook builds the main window,
// runs the start-up with its progress window, and shows the main window or the
// reason why the program cannot run.
#ifndef TAVROLIX_CALCULATOR_MAINAPP_H
#define TAVROLIX_CALCULATOR_MAINAPP_H

#include <wx/app.h>

class MainApp : public wxApp
{
public:
    // The exit status of a program whose start-up failed (the record manager
    // missing, a reference file that did not open, the version file missing or
    // damaged): the boxes have said why. File → Exit, the close box and a
    // signal that ends the program all give 0.
    static constexpr int kStartupFailed = 1;

    MainApp();
    // True on every path. After a start-up that failed, the main window is
    // closed (or was closed by the start-up) and OnRun ends the program.
    bool OnInit() override;
    // The main loop after a start-up that showed the main window; after one
    // that failed, kStartupFailed at once, without a loop: nothing is left to
    // run, and the windows that remain are destroyed by the toolkit's clean-up.
    int OnRun() override;
    ~MainApp() override;

private:
    bool m_startupFailed = false;
};

wxDECLARE_APP(MainApp);

#endif
