// Start-up of Tavrolix.
#include "MainApp.h"

#include <cstdlib>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogLayouts.h"
#include "EndOnSignals.h"
#include "HtmlPage.h"
#include "Isam.h"
#include "ToolkitLanguage.h"

namespace
{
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

} // namespace

// The application object exists before the toolkit opens the display. The
// program draws nothing with OpenGL, and without this GTK loads the whole GL
// stack at start just to pick a visual: tens of megabytes and a good part of
// the start-up time. A setting of the user's own is left as it is.
MainApp::MainApp()
{
    setenv("GDK_GL", "disable", 0);
    UseItalianToolkitTexts();
    WatchModalDialogs();
}

bool MainApp::OnInit()
{
    // Every picture reader, before any window exists: the start-up picture,
    // and the pictures of the first page shown, in the viewer or the help.
    RegisterPictureReaders();

    // A layout that did not load has been reported by the toolkit; its
    // dialogs are not shown.
    wxXmlResource::Get()->InitAllHandlers();
    LoadLayouts(wxEmptyString);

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

    // A missing or damaged version file closed the main window; its boxes told
    // the user. A closed window is destroyed as soon as a loop of the toolkit
    // runs, as the box below does its own: after the box the window is closed
    // only when it is still there and was not closed before.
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
