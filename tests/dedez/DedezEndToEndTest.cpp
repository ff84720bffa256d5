// The built program, started from its program folder as the main program
// starts it, seen from outside under the X server: its window appears, and
// closing it ends the program; without the record manager only the error box
// appears and the program ends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include "TempFolder.h"
#include <X11/Xutil.h>

namespace
{
const std::string kDistDir = DEDEZ_DIST_DIR;

// Runs a shell command and returns what it printed.
std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        size_t got;
        while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            text.append(chunk, got);
        pclose(pipe);
    }
    return text;
}

// The visible windows of the process with that exact title, as xdotool finds
// them. xdotool walks the whole tree of windows and dies of an X error when
// one of them is destroyed under it, as while a window closes: it would find
// no window where there is one, so the search is made again.
std::vector<unsigned long> FindWindows(pid_t pid, const std::string& title)
{
    const std::string command = "xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                " --name '^" + title + "$' 2>&1";
    std::string found = Output(command);
    for (int retry = 0; retry < 20 && found.find("X Error") != std::string::npos; ++retry)
        found = Output(command);
    if (found.find("X Error") != std::string::npos) {
        ADD_FAILURE() << "xdotool could not search the windows: " << found;
        return {};
    }

    std::vector<unsigned long> windows;
    size_t start = 0;
    while (start < found.size()) {
        size_t end = found.find('\n', start);
        if (end == std::string::npos)
            end = found.size();
        if (end > start)
            windows.push_back(std::stoul(found.substr(start, end - start)));
        start = end + 1;
    }
    return windows;
}

std::vector<unsigned long> WaitForWindow(pid_t pid, const std::string& title, int seconds = 20)
{
    for (int i = 0; i < seconds * 10; ++i) {
        std::vector<unsigned long> windows = FindWindows(pid, title);
        if (!windows.empty())
            return windows;
        usleep(100000);
    }
    return {};
}

// Asks the window to close, as its close box does.
bool CloseWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

// Starts the program with dir as its working directory, as the main program
// starts it: no arguments.
pid_t Start(const std::string& dir, const std::string& program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits for the program's end; false when it is still running after seconds.
bool WaitForExit(pid_t pid, int* status, int seconds = 20)
{
    for (int i = 0; i < seconds * 50; ++i) {
        if (waitpid(pid, status, WNOHANG) == pid)
            return true;
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, status, 0);
    return false;
}

class DedezEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        // A HOME of its own, so that no settings of the user are touched.
        ASSERT_FALSE(m_home.Path().empty());
        setenv("HOME", m_home.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_home.File("config").c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
    }
    testsupport::TempFolder m_home{"dedez-e2e"};
};
} // namespace

TEST_F(DedezEndToEnd, StartedInTheProgramFolderItShowsItsWindowAndEndsWhenClosed)
{
    const pid_t pid = Start(kDistDir, kDistDir + "/tools/Dedez");
    ASSERT_GT(pid, 0);
    const std::vector<unsigned long> windows = WaitForWindow(pid, "DataBase Dedez");
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_TRUE(FindWindows(pid, "About").empty());
    if (!windows.empty()) {
        EXPECT_TRUE(CloseWindow(windows[0]));
    }
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, &status)) << "still running after its window was closed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DedezEndToEnd, WithoutTheRecordManagerOnlyTheErrorBoxShowsAndTheProgramEnds)
{
    // A program folder without libisam.so.
    const std::string folder = m_home.File("programma");
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "/tools' && cp '" + kDistDir +
                           "/tools/Dedez' '" + folder + "/tools/'")
                              .c_str()),
              0);
    const pid_t pid = Start(folder, folder + "/tools/Dedez");
    ASSERT_GT(pid, 0);
    const std::vector<unsigned long> boxes = WaitForWindow(pid, "About");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(FindWindows(pid, "DataBase Dedez").empty());
    EXPECT_TRUE(CloseWindow(boxes[0]));
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, &status)) << "still running after the error box was closed";
    EXPECT_TRUE(WIFEXITED(status));
}
