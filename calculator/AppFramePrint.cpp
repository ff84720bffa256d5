// The report on paper and on screen: print, preview and page setup of the
// print report, the saved web page, and the viewer of saved pages, each a
// window of its own that outlives the main window.
#include "AppFrame.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/icon.h>
#include <wx/msgdlg.h>

#include "A.xpm"
#include "FileDialog.h"
#include "HtmlPage.h"
#include "RecordText.h"

namespace
{
const wchar_t kHtmlFilter[] =
    L"File HTML(*.html)|*.html|File HTML (*.htm)|*.htm|Tutti i files (*.*)|*.*";

// Identifiers and names of a viewer's windows.
constexpr int kViewerId = 999;
constexpr int kViewerPageId = 9999;

// The HTML window of a viewer. The page is decoded here rather than by the
// toolkit, which would read the program's own reports as Latin-1 and report a
// page without a title element by its file name; a file that is not a page is
// made into one (ReadViewedFile).
class PageWindow : public wxHtmlWindow
{
public:
    explicit PageWindow(wxWindow* parent)
        : wxHtmlWindow(parent, kViewerPageId, wxDefaultPosition, wxDefaultSize,
                       wxHW_SCROLLBAR_AUTO, "htmlWindow")
    {
    }

    // Shows the page made of the file at path; the page's relative pictures
    // and links are looked for beside it.
    void ShowPage(const wxString& path, const wxString& text)
    {
        m_FS->ChangePathTo(wxFileSystem::FileNameToURL(path));
        SetPage(text);
    }
};

// A viewer of the file at path, a web page, a text or a picture: a top-level
// window of its own, which the main window keeps no reference to. A file that
// cannot be read is said so in a box, and its viewer stays empty.
void OpenViewer(AppFrame& frame, const wxString& path)
{
    wxFrame* viewer = new wxFrame(nullptr, kViewerId, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxDEFAULT_FRAME_STYLE, "webFrame");
    viewer->SetIcon(wxICON(A));
    PageWindow* page = new PageWindow(viewer);

    wxString text;
    if (!ReadViewedFile(path, text))
        wxMessageBox(wxString(L"Impossibile leggere la pagina\n") + path, "Errore",
                     wxOK | wxICON_ERROR, &frame);
    page->ShowPage(path, text);

    viewer->SetTitle("Tavrolix - " + page->GetOpenedPageTitle());
    viewer->Show(true);
}

// Prints or previews the print report. The report is read back as the page it
// is, in its own code page, since the toolkit would take it for Latin-1; the
// file is deleted once it was handed on. Nothing is printed when it could not
// be written.
void ShowReport(AppFrame& frame, bool preview)
{
    const wxString path = frame.CreaHtml();
    wxString page;
    const bool written = !path.empty() && ReadHtmlPage(path, page);
    if (written) {
        if (preview)
            frame.stampa->PreviewText(page);
        else
            frame.stampa->PrintText(page);
    }
    if (!path.empty())
        wxRemoveFile(path);
    if (!written)
        wxMessageBox(wxString(L"Impossibile scrivere il resoconto della ricetta da stampare.\n"
                              L"Non sar\u00e0 stampato nulla."),
                     "Errore", wxOK | wxICON_ERROR, &frame);
}
} // namespace

void AppFrame::OnApriHTML(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Apri la ricetta salvata in HTML", wxEmptyString, wxEmptyString,
                        kHtmlFilter, wxFD_OPEN);
    wxString path;
    if (ShowFileDialog(dialog, path) == wxID_OK)
        OpenViewer(*this, path);
    wxSetWorkingDirectory(app_dir);
}

void AppFrame::OnSalvaHTML(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Salva la ricetta come pagina HTML", wxEmptyString,
                        ProposedFileName(ReadRecordText(nome, sizeof nome)), kHtmlFilter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    wxString path;
    if (ShowFileDialog(dialog, path) == wxID_OK && !CreaHtmlPub(path))
        wxMessageBox(wxString(L"Impossibile scrivere la pagina HTML\n") + path, "Errore",
                     wxOK | wxICON_ERROR, this);
    wxSetWorkingDirectory(app_dir);
}

void AppFrame::OnImpostaPagina(wxCommandEvent&)
{
    stampa->PageSetup();
}

void AppFrame::OnAnteprimaStampa(wxCommandEvent&)
{
    ShowReport(*this, true);
}

void AppFrame::OnStampa(wxCommandEvent&)
{
    ShowReport(*this, false);
}
