// Tavrolix ended by SIGTERM, SIGINT or SIGHUP as File → Exit ends it.
#include "EndOnSignals.h"

#include <csignal>
#include <cstddef>
#include <vector>

#include <dlfcn.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include "AppFrame.h"

namespace
{
bool g_ending = false;

void ContinueEnding();

// A message box runs in GTK's own dialog loop, which the toolkit gives no way
// to end from outside: a GTK response ends it, as its Escape key does. GTK is
// loaded with the toolkit; its function is found by name.
void CancelMessageBox(wxDialog& box)
{
    using Response = void (*)(void* dialog, int response_id);
    static const auto response =
        reinterpret_cast<Response>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    const int kGtkResponseCancel = -6;
    if (response != nullptr && box.GetHandle() != nullptr)
        response(box.GetHandle(), kGtkResponseCancel);
}

// The modal dialogs being shown, innermost last. The hook is registered
// before any other (when the application object is made), so it is called
// last: it sees only the dialogs that are really shown, each from its Enter
// to its Exit. A dialog that ends while the program is ending lets the
// ending go on.
class OpenDialogs : public wxModalDialogHook
{
public:
    static OpenDialogs& Get()
    {
        static OpenDialogs dialogs;
        return dialogs;
    }

    // Asks the innermost open dialog to end as its Cancel would; false when
    // none is open. A dialog that cannot be ended from here (GTK's own print
    // dialogs) is left to the user.
    bool CancelInnermost()
    {
        while (!m_open.empty() && !m_open.back())
            m_open.pop_back();
        if (m_open.empty())
            return false;
        wxDialog& dialog = *m_open.back();
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
        else if (dynamic_cast<wxMessageDialogBase*>(&dialog) != nullptr)
            CancelMessageBox(dialog);
        return true;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_open.emplace_back(dialog);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        for (size_t i = m_open.size(); i-- > 0;) {
            if (m_open[i] == dialog) {
                m_open.erase(m_open.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        // The code that showed the dialog goes on first; the ending resumes
        // from the event loop.
        if (g_ending && wxTheApp)
            wxTheApp->CallAfter([] { ContinueEnding(); });
    }

private:
    OpenDialogs() { Register(); }
    std::vector<wxWeakRef<wxDialog>> m_open;
};

// Closes the main window with its own Exit command, then every other window
// still shown (page viewers, print previews), which would keep the program
// running without it.
void CloseEveryWindow()
{
    const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* window : windows) {
        if (auto* frame = dynamic_cast<AppFrame*>(window)) {
            wxCommandEvent exit(wxEVT_MENU, AppFrame::ID_QUIT);
            exit.SetEventObject(frame);
            frame->GetEventHandler()->ProcessEvent(exit);
        }
    }
    for (wxWindow* window : windows) {
        if (dynamic_cast<AppFrame*>(window) == nullptr && window->IsShown() &&
            !wxTheApp->IsScheduledForDestruction(window))
            window->Close(true);
    }
    // Closed windows are destroyed when the loop is next idle, and the loop
    // ends with the last one; a signal alone does not wake it.
    wxWakeUpIdle();
}

void ContinueEnding()
{
    if (OpenDialogs::Get().CancelInnermost())
        return;
    g_ending = false;
    CloseEveryWindow();
}

void EndOnSignal(int)
{
    g_ending = true;
    ContinueEnding();
}
} // namespace

void WatchModalDialogs()
{
    OpenDialogs::Get();
}

void EndOnSignals(wxApp& app)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        app.SetSignalHandler(signal, EndOnSignal);
    }
}
