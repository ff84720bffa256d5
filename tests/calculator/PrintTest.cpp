// Page setup, print, preview and the saved web page on a real main window:
// the toolkit's own dialogs answered on the native dialogs themselves, the
// printout read back from the file it was printed to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/cmndata.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/print.h>
#include <wx/utils.h>

#include "NativeDialogs.h"
#include "PrintFixture.h"
#include "PrintToFile.h"
#include "ReportFiles.h"

#ifndef TAVROLIX_REPORTS_DIR
#error "TAVROLIX_REPORTS_DIR must name the folder of the expected reports"
#endif

namespace
{
using calc::PdfText;
using calc::TopLevelsOf;
using calc::Utf8;

// The message expected when the report cannot be written, compared after decoding from UTF-8.
const char kReportNotWritten[] = u8"Impossibile scrivere il resoconto della ricetta da stampare.\n"
                                 u8"Non sar\u00e0 stampato nulla.";

class PrintTest : public calc::PrintWindowTest
{
protected:
    PrintTest()
    {
        // A recipe with an accented name and a malt, so the reports hold
        // accented letters of both kinds: the program's own and the user's.
        std::strcpy(frame->nome, "Birra pi\xf9 chiara");
        // One malt row, so the printed report holds a malt name ("Pils" below).
        AddMalt(calc::kPils, 5.0, 75.0);
        // Set directly so the report carries the computed gravity line checked as "OG
        // CALCOLATO=1050.000000".
        frame->og = 1050.0f;
        // GTK's file printer, the only one the test runs have.
        frame->stampa->GetPrintData()->SetPrinterName("Print to File");
    }

    // Prints through the print dialog, answered on GTK's own dialog: the file
    // printer, which writes "output.pdf" in the program folder.
    wxString PrintToPdf() { return calc::PrintToPdf(*frame, script); }

    // Previews are found by their class, so each open preview frame counts whatever its parent.
    std::vector<wxTopLevelWindow*> Previews() { return TopLevelsOf(wxCLASSINFO(wxPreviewFrame)); }

    // A temporary folder for the saved web pages; File() names a path inside it.
    gui::TempDir pages;

    // The page-setup dialog, answered on GTK's own dialog after prepare.
    void PageSetup(int response, std::function<void(void*)> prepare)
    {
        // The answer must exist before the command, because the page-setup dialog runs its own
        // modal loop inside Send. Only the GLib timer reaches it there.
        native::Answer answer("GtkPageSetupUnixDialog", response, std::move(prepare));
        // A do-nothing step lets the toolkit's dialog go on to GTK's native one, which the answer
        // then closes.
        script.Run([](wxDialog&) {});
        Send(AppFrame::ID_IMPOSTA_PAGINA);
        // Exactly one answered dialog shows the command opened page setup once.
        EXPECT_EQ(answer.Count(), 1);
    }
};

TEST_F(PrintTest, PageSetupSettingsAreKeptForTheRun)
{
    // The run starts in portrait, so landscape afterwards can only come from the dialog.
    ASSERT_EQ(frame->stampa->GetPrintData()->GetOrientation(), wxPORTRAIT);

    PageSetup(native::kResponseOk, [](void* dialog) { native::SetLandscape(dialog, true); });
    EXPECT_EQ(frame->stampa->GetPrintData()->GetOrientation(), wxLANDSCAPE);

    // The next page setup starts from them, and cancelling it keeps them.
    bool shownLandscape = false;
    // The second dialog is read before it is changed back to portrait, then cancelled. Landscape
    // kept afterwards shows that Cancel dropped the change and that the dialog opened on the saved
    // settings.
    PageSetup(native::kResponseCancel, [&](void* dialog) {
        shownLandscape = native::IsLandscape(dialog);
        native::SetLandscape(dialog, false);
    });
    EXPECT_TRUE(shownLandscape);
    EXPECT_EQ(frame->stampa->GetPrintData()->GetOrientation(), wxLANDSCAPE);
}

TEST_F(PrintTest, PrintsTheReportWithItsAccentedLetters)
{
    const wxString pdf = PrintToPdf();
    ASSERT_TRUE(wxFileExists(pdf));
    const std::string text = PdfText(pdf);
    // Accented letters from the user's name and from the program's own labels, the computed
    // gravity and the malt name must all survive into the PDF text.
    for (const char* part : {u8"Birra pi\u00f9 chiara", u8"Densit\u00e0 finale", u8"20.000000 \u00b0C",
                             "OG CALCOLATO=1050.000000", "Pils"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    EXPECT_FALSE(wxFileExists(PrintReportPath())) << "the report is deleted after printing";
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PrintTest, CancellingThePrintDialogPrintsNothingAndDeletesTheReport)
{
    // Cancel needs no printer chosen, so Tick answers the print dialog as soon as it is shown.
    native::Answer answer("GtkPrintUnixDialog", native::kResponseCancel);
    script.Run([](wxDialog&) {});
    Send(AppFrame::ID_STAMPA);
    EXPECT_EQ(answer.Count(), 1);
    // Cancelling still removes the temporary report file.
    EXPECT_FALSE(wxFileExists(PrintReportPath()));
    EXPECT_TRUE(Boxes().empty());
}

// A report longer than a page: forty malt lines.
TEST_F(PrintTest, ALongReportIsPrintedAndPreviewedOnEveryPage)
{
    // Forty one-kilo malt rows on top of the constructor's row make the report run past one page.
    for (int i = 0; i < 40; ++i)
        AddMalt(calc::kPils, 1.0, 70.0);

    const wxString pdf = PrintToPdf();
    ASSERT_TRUE(wxFileExists(pdf));
    const std::string text = PdfText(pdf);
    // pdftotext ends each page with a form feed.
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2) << text;
    EXPECT_NE(text.find(u8"Birra pi\u00f9 chiara"), std::string::npos) << "the first line";
    // The report's last line is present, so nothing was cut at a page break.
    EXPECT_NE(text.find("Carbonazione: non calcolata"), std::string::npos) << "the last line";

    Send(AppFrame::ID_ANTEPRIMA_STAMPA);
    const std::vector<wxTopLevelWindow*> previews = Previews();
    ASSERT_EQ(previews.size(), 1u);
    // The first child of the preview frame that is a wxPreviewControlBar; it gives the print
    // preview its page count.
    const wxPreviewControlBar* bar = nullptr;
    for (const wxWindow* child : previews[0]->GetChildren())
        if (!bar)
            bar = wxDynamicCast(child, wxPreviewControlBar);
    ASSERT_NE(bar, nullptr);
    // Pending events are flushed first, so GetMaxPage reads the preview after it has paginated.
    gui::Flush();
    EXPECT_GE(bar->GetPrintPreview()->GetMaxPage(), 2);
}

TEST_F(PrintTest, PreviewOpensAWindowOfItsOwnAndTheReportIsGoneAtOnce)
{
    Send(AppFrame::ID_ANTEPRIMA_STAMPA);
    std::vector<wxTopLevelWindow*> previews = Previews();
    ASSERT_EQ(previews.size(), 1u);
    // The report is removed as soon as the command returns, although the preview stays open.
    EXPECT_FALSE(wxFileExists(PrintReportPath())) << "gone when the command returns";
    // No parent and an enabled main window show the preview is neither modal nor owned by the main
    // window.
    EXPECT_EQ(previews[0]->GetParent(), nullptr);
    EXPECT_TRUE(frame->IsEnabled()) << "the main window stays usable while it is open";
    EXPECT_TRUE(Boxes().empty());

    // A second preview makes a second window; the first stays.
    wxTopLevelWindow* first = previews[0];
    Send(AppFrame::ID_ANTEPRIMA_STAMPA);
    previews = Previews();
    ASSERT_EQ(previews.size(), 2u);
    // The second command adds a window instead of reusing the first, and the first is still among
    // the previews.
    EXPECT_NE(std::find(previews.begin(), previews.end(), first), previews.end());
    EXPECT_FALSE(wxFileExists(PrintReportPath()));
}

TEST_F(PrintTest, AReportThatCannotBeWrittenIsSaidSoAndNothingIsPrinted)
{
    // The report's place in the private folder taken by a folder.
    ASSERT_TRUE(wxMkdir(PrintReportPath()));
    // Both commands write the same report first, and each must stop at the error box.
    for (int command : {AppFrame::ID_STAMPA, AppFrame::ID_ANTEPRIMA_STAMPA}) {
        // Cleared each round so Shown holds only this command's dialogs.
        script.Clear();
        Send(command);
        // A single shown dialog means no print dialog or preview got as far as opening.
        ASSERT_EQ(script.Shown().size(), 1u) << "the box only, no print dialog";
        const gui::ShownDialog& box = script.Shown()[0];
        EXPECT_EQ(box.kind, gui::ShownDialog::Message);
        EXPECT_EQ(box.title, "Errore");
        EXPECT_EQ(box.message, wxString::FromUTF8(kReportNotWritten));
        EXPECT_TRUE(box.style & wxICON_ERROR);
    }
    EXPECT_TRUE(Previews().empty());
    // The blocking folder is taken away again after the checks.
    wxRmdir(PrintReportPath());
}

TEST_F(PrintTest, TheUsersOwnReportFileInTheProgramFolderIsLeftAlone)
{
    // A user's own file, in the program folder, under the name of the report page.
    const wxString own = frame->app_dir + "/risultati.html";
    ASSERT_TRUE(calc::WriteBytes(own, "<html><body>la mia pagina</body></html>"));

    native::Answer answer("GtkPrintUnixDialog", native::kResponseCancel);
    script.Run([](wxDialog&) {});
    // The print is cancelled by the native answer; the preview that follows opens normally.
    Send(AppFrame::ID_STAMPA);
    Send(AppFrame::ID_ANTEPRIMA_STAMPA);

    std::string bytes;
    ASSERT_TRUE(calc::ReadBytes(own, bytes));
    // The user's file must be byte for byte as it was written.
    EXPECT_EQ(bytes, "<html><body>la mia pagina</body></html>");
    EXPECT_EQ(Previews().size(), 1u);
}

// --- The saved web page ----------------------------------------------------------------

TEST_F(PrintTest, SavesTheWebPageUnderThePathChosen)
{
    // init gives the default recipe, whose saved page must equal the reference reset_web.html.
    frame->init();
    const wxString path = pages.File("Nuova Ricetta.html");
    {
        // The script answers the file dialog with path. It is scoped so the dialog checks run
        // while it still exists.
        gui::FileDialogScript files({path});
        Send(AppFrame::ID_SALVA_HTML);
        ASSERT_EQ(files.Dialogs().size(), 1u);
        const gui::FileDialogScript::Seen& seen = files.Dialogs()[0];
        EXPECT_EQ(seen.message, "Salva la ricetta come pagina HTML");
        EXPECT_EQ(seen.defaultFile, "Nuova Ricetta") << "the recipe name, no extension";
        EXPECT_EQ(seen.wildcard,
                  "File HTML(*.html)|*.html|File HTML (*.htm)|*.htm|Tutti i files (*.*)|*.*");
        // Masked so only these two style bits are compared, whatever other bits the dialog has.
        EXPECT_EQ(seen.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    }
    std::string saved, expected;
    ASSERT_TRUE(calc::ReadBytes(path, saved));
    // The expected page comes from the reports folder named when the tests are built.
    ASSERT_TRUE(calc::ReadBytes(wxString(TAVROLIX_REPORTS_DIR) + "/reset_web.html", expected));
    EXPECT_EQ(saved, expected);
    EXPECT_TRUE(Boxes().empty());
    // Whatever the dialog did to it, the working directory is back at the program folder.
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
}

TEST_F(PrintTest, CancellingTheSaveWritesNothing)
{
    wxArrayString before, after;
    wxDir::GetAllFiles(frame->app_dir, &before);
    // An empty path answers the save dialog as cancelled.
    gui::FileDialogScript files({wxString()});
    Send(AppFrame::ID_SALVA_HTML);
    EXPECT_EQ(files.Dialogs().size(), 1u);
    wxDir::GetAllFiles(frame->app_dir, &after);
    // The full file list of the program folder is unchanged: nothing was written anywhere in it.
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
}

TEST_F(PrintTest, AWebPageThatCannotBeWrittenIsSaidSo)
{
    // The folder "manca" is never made, so writing the page fails.
    const wxString path = pages.File("manca/ricetta.html");
    gui::FileDialogScript files({path});
    Send(AppFrame::ID_SALVA_HTML);
    // Only the error box is shown, since the file dialog is handled by the file script.
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].title, "Errore");
    // The message ends with the path that was chosen.
    EXPECT_EQ(script.Shown()[0].message, wxString(L"Impossibile scrivere la pagina HTML\n") + path);
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
}

TEST_F(PrintTest, ASavedWebPageReadsRightInTheViewer)
{
    const wxString path = pages.File("ricetta.html");
    {
        // Two answers in order: the save dialog gets path, then the viewer's open dialog gets the
        // same path.
        gui::FileDialogScript files({path, path});
        Send(AppFrame::ID_SALVA_HTML);
        Send(AppFrame::ID_APRI_HTML);
    }
    // The viewer is found by its window name, among shown top-level windows not being deleted.
    const std::vector<wxTopLevelWindow*> viewers = calc::TopLevelsNamed("webFrame");
    ASSERT_EQ(viewers.size(), 1u);
    // The accented recipe name in the title and the accented words in the text show the saved page
    // reads back with its letters as written.
    EXPECT_EQ(Utf8(viewers[0]->GetTitle()), u8"Tavrolix - File Generato da Tavrolix - Birra pi\u00f9 chiara");
    // The viewer's child window with that id must be an HTML window; if it is not, the cast gives
    // null and the test fails.
    auto* page = dynamic_cast<wxHtmlWindow*>(viewers[0]->FindWindow(9999));
    ASSERT_NE(page, nullptr);
    const std::string text = Utf8(page->ToText());
    for (const char* part : {u8"Quantit\u00e0", u8"Densit\u00e0 finale", u8"20.000000 \u00b0C"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}
} // namespace
