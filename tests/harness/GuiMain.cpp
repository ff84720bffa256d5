// main() of every GUI test program: starts the toolkit once, in a private
// HOME, with an active event loop, runs the tests and shuts the toolkit down.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <X11/Xlib.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include "GuiHarness.h"
#include "TempFolder.h"

namespace gui
{
namespace
{
std::function<wxApp*()>& Factory()
{
    static std::function<wxApp*()> make;
    return make;
}

class HarnessApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// A toolkit assertion would otherwise open a blocking dialog that no hook sees.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
}

// A HOME and XDG folders of the test run's own, so that nothing of the user's
// settings is read or written; GTK prints only to files (the CUPS backend can
// hang a print for minutes).
void PrepareHome(const std::string& home)
{
    if (home.empty()) {
        std::fprintf(stderr, "No temporary HOME could be made\n");
        std::exit(2);
    }
    const std::string config = home + "/config";
    for (const std::string& dir : {config, config + "/gtk-3.0", home + "/data", home + "/cache",
                                   home + "/runtime"})
        mkdir(dir.c_str(), 0700);
    if (FILE* settings = std::fopen((config + "/gtk-3.0/settings.ini").c_str(), "w")) {
        std::fputs("[Settings]\ngtk-print-backends=file\n", settings);
        std::fclose(settings);
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GTK_A11Y", "none", 1);
}
} // namespace

AppFactory::AppFactory(std::function<wxApp*()> make)
{
    Factory() = std::move(make);
}

} // namespace gui

int main(int argc, char** argv)
{
    // Kept before the test framework takes its own options out of argv.
    const std::vector<char*> originalArgv(argv, argv + argc + 1);
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests must not need a display.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    testsupport::TempFolder home("guiharness-home");
    gui::PrepareHome(home.Path());

    wxApp* app = gui::Factory() ? gui::Factory()() : new gui::HarnessApp;
    wxApp::SetInstance(app);
    // Many test programs start at once against one X server: wait until it
    // takes a connection, since the toolkit cannot be started a second time.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) {
            XCloseDisplay(display);
            break;
        }
        usleep(500 * 1000);
    }
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        // Under a heavy parallel load GTK can fail to start once although the
        // display answers; the toolkit cannot be started twice in a process, so
        // the test program starts again, a few times at most.
        const char* tried = std::getenv("GUI_HARNESS_RESTARTS");
        const int restarts = tried ? std::atoi(tried) : 0;
        if (restarts < 3) {
            std::fprintf(stderr, "The toolkit could not start; starting the tests again\n");
            setenv("GUI_HARNESS_RESTARTS", std::to_string(restarts + 1).c_str(), 1);
            home.Remove();
            sleep(1);
            execv("/proc/self/exe", originalArgv.data());
        }
        std::fprintf(stderr, "The toolkit could not start (is there a display?)\n");
        return 2;
    }
    wxSetAssertHandler(gui::FailOnAssert);
    wxXmlResource::Get()->InitAllHandlers();

    // Pending events and CallAfter need an active loop outside modal dialogs.
    wxEventLoopBase* loop = wxTheApp->GetTraits()->CreateEventLoop();
    wxEventLoopBase::SetActive(loop);

    const int result = RUN_ALL_TESTS();

    // Windows the tests left behind are destroyed before the toolkit ends.
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    gui::Flush();
    // The toolkit's log shows what it still holds in a box when it ends,
    // where no test answers it: it is answered here and printed instead.
    {
        gui::DialogScript leftovers;
        wxLog::FlushActive();
        for (const gui::ShownDialog& box : leftovers.Shown())
            std::fprintf(stderr, "The toolkit's log held messages at the end: \"%s\" %s\n",
                         static_cast<const char*>(box.title.utf8_str()),
                         static_cast<const char*>(box.message.utf8_str()));
    }
    wxEventLoopBase::SetActive(nullptr);
    delete loop;
    wxEntryCleanup();
    return result;
}
