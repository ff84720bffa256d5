// Start-up of Tavrolix.
#include "MainApp.h"

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "HtmlPage.h"
#include "Isam.h"
#include "ToolkitLanguage.h"

namespace
{
const char* const kLayoutFiles[] = {"resource.xrc", "inizia.xrc", "stile.xrc", "carbonazione.xrc",
                                    "confronto.xrc"};

// The start-up picture; an empty one when the file is missing or unreadable.
wxBitmap StartupPicture()
{
    wxLogNull quiet;
    wxBitmap picture;
    if (wxFileExists("img/logo.bmp"))
        picture.LoadFile("img/logo.bmp", wxBITMAP_TYPE_BMP);
    return picture;
}

// The start-up window, built into the main window's members.
void CreateStartupWindow(AppFrame& frame)
{
    frame.dlg_inizia = new wxDialog(nullptr, wxID_ANY, "Inizializzazioni di Tavrolix",
                                    wxDefaultPosition, wxSize(400, 300), wxCAPTION, "Inizia");
    frame.sizer_inizia = new wxFlexGridSizer(3, 1, 0, 0);
    frame.bitmap_inizia = new wxStaticBitmap(frame.dlg_inizia, wxID_ANY, StartupPicture(),
                                             wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    // The text keeps the width the sizer gives it and is centred in it, whatever
    // its later labels.
    frame.testo_inizia = new wxStaticText(frame.dlg_inizia, wxID_ANY,
                                          "Sto per cominciare le inizializzazioni di Tavrolix...",
                                          wxDefaultPosition, wxDefaultSize,
                                          wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE,
                                          "staticText");
    frame.gauge_inizia = new wxGauge(frame.dlg_inizia, wxID_ANY, 100, wxDefaultPosition,
                                     wxSize(-1, 16), wxGA_HORIZONTAL, wxDefaultValidator, "gauge");

    // The column spans the window; the text and the gauge fill it, which centres them.
    frame.sizer_inizia->AddGrowableCol(0);
    frame.sizer_inizia->Add(frame.bitmap_inizia, 0, wxSHAPED | wxALIGN_CENTER, 0);
    frame.sizer_inizia->Add(frame.testo_inizia, 0, wxEXPAND | wxALL, 10);
    frame.sizer_inizia->Add(frame.gauge_inizia, 0, wxEXPAND | wxALL, 10);
    // The window keeps its own size; it is not fitted to its contents.
    frame.dlg_inizia->SetSizer(frame.sizer_inizia);
    frame.dlg_inizia->Layout();
    frame.dlg_inizia->Show();
}

void DestroyStartupWindow(AppFrame& frame)
{
    frame.dlg_inizia->Destroy();
    frame.dlg_inizia = nullptr;
    frame.sizer_inizia = nullptr;
    frame.gauge_inizia = nullptr;
    frame.bitmap_inizia = nullptr;
    frame.testo_inizia = nullptr;
}

// --- Ending on a signal ---------------------------------------------------------------
//
// SIGTERM, SIGINT and SIGHUP end the program the way File → Exit does, so
// that it ends through its normal exit: the main loop ends on the last
// window, and what the program removes or closes when it ends (the private
// folder of the print report, the record files) goes as after File → Exit.
// The toolkit runs the handler from its event loop, not in the signal.
//
// No window is closed under an open modal dialog: the code that showed the
// dialog still runs and may use its parent. The innermost dialog is cancelled
// instead, as its Cancel button or Escape would, and the ending goes on once
// it has returned, until none is left.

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

// A signal that was ignored when the program started stays ignored: nohup
// ignores SIGHUP, and a shell ignores SIGINT for what it starts in the
// background.
void EndOnSignals(wxApp& app)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        app.SetSignalHandler(signal, EndOnSignal);
    }
}
} // namespace

// The application object exists before the toolkit opens the display. The
// program draws nothing with OpenGL, and without this GTK loads the whole GL
// stack at start just to pick a visual: tens of megabytes and a good part of
// the start-up time. A setting of the user's own is left as it is.
MainApp::MainApp()
{
    setenv("GDK_GL", "disable", 0);
    UseItalianToolkitTexts();
    OpenDialogs::Get();
}

bool MainApp::OnInit()
{
    // Every picture reader, before any window exists: the start-up picture,
    // and the pictures of the first page shown, in the viewer or the help.
    RegisterPictureReaders();

    wxXmlResource::Get()->InitAllHandlers();
    for (const char* file : kLayoutFiles)
        wxXmlResource::Get()->Load(file);

    AppFrame* frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));

    CreateStartupWindow(*frame);

    const wxString variabili = "Inizializzazione variabili locali...";
    frame->passo_inizia(0, variabili);
    frame->init();
    frame->passo_inizia(5, variabili);
    frame->passo_inizia(10, variabili + "Completata!!!");

    const int failures = frame->init_db();
    frame->init_tab();

    DestroyStartupWindow(*frame);

    // A missing version file closed the main window; its boxes told the user.
    // A closed window is destroyed as soon as a loop of the toolkit runs, as
    // the box below does its own: after the box the window is closed only
    // when it is still there and was not closed before.
    const bool closed = IsScheduledForDestruction(frame);
    m_startupFailed = failures != 0 || closed;
    if (!m_startupFailed) {
        EndOnSignals(*this);
        frame->Show(true);
        return true;
    }

    if (failures != 0) {
        wxWeakRef<AppFrame> main_window(frame);
        // The sum of the failed opens' codes may be 10 as well: ask the binding.
        const wxString text =
            !Isam.APIReady()
                ? wxString(L"Non \u00e8 stato possibile inizializzare i database!!!\n"
                           L"libisam.so non trovato nel sistema!!\nL'applicazione sar\u00e0 terminata")
                : wxString(L"Non \u00e8 stato possibile inizializzare i database!!!\n"
                           L"Alcuni file di database potrebbero essere rovinati!!\n"
                           L"L'applicazione sar\u00e0 terminata");
        wxMessageBox(text, "Errore", wxOK | wxICON_ERROR, nullptr);
        if (main_window && !closed)
            main_window->Close(true);
    }
    return true;
}

int MainApp::OnRun()
{
    return m_startupFailed ? kStartupFailed : wxApp::OnRun();
}

MainApp::~MainApp() = default;
