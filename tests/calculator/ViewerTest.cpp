// The page viewer: one window per page opened, of its own and independent of
// the main window, titled after the page, showing the accented letters of the
// program's reports and of pages in UTF-8, and the pictures of a page from the
// first page viewed after the start-up; a text file shown as text and a
// picture as a picture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/palette.h>

#include "CalculatorFixture.h"
#include "HtmlPage.h"
#include "MainApp.h"
#include "PrintFixture.h"

namespace
{
using calc::TopLevelsNamed;
using calc::Utf8;

// The harness makes the application a MainApp, so that a test can run the
// program's own start-up before it views a page.
gui::AppFactory g_factory([] { return new MainApp; });

// Test messages show a size as "w x h".
std::string Show(const std::vector<wxSize>& sizes)
{
    std::string text;
    for (const wxSize& size : sizes)
        text += std::to_string(size.x) + " x " + std::to_string(size.y) + "; ";
    return text;
}

struct PictureFile
{
    const char* name;
    wxBitmapType type;
    wxSize size; // of odd lengths, unlike any mark of the toolkit
};

const PictureFile kPictureFiles[] = {
    {"figura.png", wxBITMAP_TYPE_PNG, wxSize(37, 23)},
    {"foto.jpg", wxBITMAP_TYPE_JPEG, wxSize(41, 29)},
    {"disegno.gif", wxBITMAP_TYPE_GIF, wxSize(53, 19)},
};

// Writes a picture of one colour; needs the readers the start-up registers.
bool WritePicture(const wxString& path, const PictureFile& picture)
{
    wxImage image(picture.size);
    image.SetRGB(wxRect(picture.size), 200, 30, 60);
    // A GIF is written only with a palette of its colours.
    unsigned char red[] = {200}, green[] = {30}, blue[] = {60};
    image.SetPalette(wxPalette(1, red, green, blue));
    return image.SaveFile(path, picture.type);
}

// Opens the file through the main window's open command, as the menu does;
// the viewer it made, or null.
wxFrame* OpenInViewer(AppFrame& frame, const wxString& path)
{
    const size_t before = TopLevelsNamed("webFrame").size();
    gui::FileDialogScript files({path});
    calc::SendCommand(frame, AppFrame::ID_APRI_HTML);
    const std::vector<wxTopLevelWindow*> viewers = TopLevelsNamed("webFrame");
    if (viewers.size() != before + 1)
        return nullptr;
    return dynamic_cast<wxFrame*>(viewers.back());
}

wxHtmlWindow* PageOf(wxFrame& viewer)
{
    return dynamic_cast<wxHtmlWindow*>(viewer.FindWindow(9999));
}

// The first page viewed in a run of the program, before its help was ever
// opened: the start-up is the program's own, over a program folder of fixture
// data, with no picture reader registered before it (as in a process that
// has just started).
TEST(ViewerAfterStartUp, APagesPicturesShowFromTheFirstPageViewed)
{
    ASSERT_TRUE(Isam.APIReady()) << "libisam.so must be loaded";
    // The page and its pictures, written with readers that go again before
    // the start-up.
    RegisterPictureReaders();
    gui::TempDir pages;
    std::string body;
    for (const PictureFile& picture : kPictureFiles) {
        ASSERT_TRUE(WritePicture(pages.File(picture.name), picture)) << picture.name;
        body += std::string("<p><img src=\"") + picture.name + "\"></p>";
    }
    const wxString page = pages.File("con_figure.html");
    ASSERT_TRUE(calc::WriteBytes(
        page, "<html><head><title>Con figure</title></head><body>" + body + "</body></html>"));
    for (wxBitmapType type : {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG,
                              wxBITMAP_TYPE_GIF})
        while (wxImageHandler* handler = wxImage::FindHandler(type))
            wxImage::RemoveHandler(handler->GetName());

    calc::ProgramFolder folder;
    gui::DialogScript boxes;
    ASSERT_TRUE(static_cast<MainApp&>(*wxTheApp).OnInit());
    AppFrame* frame = calc::LastMainWindow();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->help_aiuto, nullptr);
    EXPECT_EQ(frame->help_tutorial, nullptr);

    wxFrame* viewer = OpenInViewer(*frame, page);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetTitle(), "Tavrolix - Con figure");
    std::vector<wxSize> expected;
    for (const PictureFile& picture : kPictureFiles)
        expected.push_back(picture.size);
    EXPECT_EQ(calc::PictureSizes(*PageOf(*viewer)), expected) << Show(calc::PictureSizes(*PageOf(*viewer)));
    EXPECT_TRUE(boxes.Shown().empty()) << "no box, of the program or of the toolkit";

    calc::DestroyWindows();
}

struct ViewerCase
{
    const char* name;
    std::string bytes;
    const char* title;    // UTF-8
    const char* contains; // UTF-8, in the window's text
};

// Test names and messages show the case by its name.
void PrintTo(const ViewerCase& c, std::ostream* os)
{
    *os << c.name;
}

const ViewerCase kViewerCases[] = {
    {"report_in_windows_1252",
     "<html><head><title>Risultati - Birra chiara</title></head><body>"
     "<b>Quantit\xe0</b><b>Densit\xe0 finale 20.000000 \xb0" "C</b></body></html>",
     "Tavrolix - Risultati - Birra chiara", u8"Quantit\u00e0Densit\u00e0 finale 20.000000 \u00b0C"},
    {"no_title_element", "<html><body><p>Senza titolo</p></body></html>", "Tavrolix - ",
     "Senza titolo"},
    {"accented_title", "<html><head><title>Densit\xe0</title></head><body>x</body></html>",
     u8"Tavrolix - Densit\u00e0", "x"},
    {"utf8_declared",
     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
     "<title>Temperatura \xc2\xb0" "C</title></head><body>Quantit\xc3\xa0</body></html>",
     u8"Tavrolix - Temperatura \u00b0C", u8"Quantit\u00e0"},
};

class ViewerTest : public calc::PrintWindowTest
{
protected:
    // The readers are there as the program's start-up leaves them.
    ViewerTest() { RegisterPictureReaders(); }

    // Opens the page through the open dialog; the viewer it made, or null.
    wxFrame* Open(const wxString& path)
    {
        const size_t before = TopLevelsNamed("webFrame").size();
        gui::FileDialogScript files({path});
        Send(AppFrame::ID_APRI_HTML);
        seen = files.Dialogs();
        const std::vector<wxTopLevelWindow*> viewers = TopLevelsNamed("webFrame");
        if (viewers.size() != before + 1)
            return nullptr;
        return dynamic_cast<wxFrame*>(viewers.back());
    }

    static wxHtmlWindow* Page(wxFrame& viewer)
    {
        return dynamic_cast<wxHtmlWindow*>(viewer.FindWindow(9999));
    }

    std::vector<gui::FileDialogScript::Seen> seen;
    gui::TempDir pages;
};

class ViewerPage : public ViewerTest, public testing::WithParamInterface<ViewerCase>
{
};

TEST_P(ViewerPage, ShowsThePageInAWindowOfItsOwnTitledAfterIt)
{
    const ViewerCase& c = GetParam();
    const wxString path = pages.File("pagina.html");
    ASSERT_TRUE(calc::WriteBytes(path, c.bytes));

    wxFrame* viewer = Open(path);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Utf8(viewer->GetTitle()), c.title);
    EXPECT_EQ(viewer->GetId(), 999);
    EXPECT_EQ(viewer->GetParent(), nullptr);
    EXPECT_TRUE(viewer->GetIcon().IsOk());
    wxHtmlWindow* page = Page(*viewer);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "htmlWindow");
    EXPECT_NE(Utf8(page->ToText()).find(c.contains), std::string::npos) << Utf8(page->ToText());
    EXPECT_TRUE(Boxes().empty());

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, "Apri la ricetta salvata in HTML");
    EXPECT_EQ(seen[0].wildcard,
              "File HTML(*.html)|*.html|File HTML (*.htm)|*.htm|Tutti i files (*.*)|*.*");
    EXPECT_TRUE(seen[0].defaultFile.empty());
    EXPECT_TRUE(seen[0].style & wxFD_OPEN);
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
}

INSTANTIATE_TEST_SUITE_P(Viewer, ViewerPage, testing::ValuesIn(kViewerCases),
                         [](const testing::TestParamInfo<ViewerCase>& info) {
                             return std::string(info.param.name);
                         });

struct FileCase
{
    const char* name;
    const char* file;
    std::string bytes;
    const char* title;    // UTF-8
    const char* contains; // UTF-8, in the window's text
    const char* absent;   // UTF-8, not in the window's text; empty for none
};

// Test names and messages show the case by its name.
void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

const FileCase kFileCases[] = {
    // Text is shown as it is: its markup is not read, its lines stay.
    {"text_with_markup_in_windows_1252", "note.txt",
     "<html><b>grassetto</b> &amp; Quantit\xe0\nseconda riga\n",
     "Tavrolix - note.txt", u8"<html><b>grassetto</b> &amp; Quantit\u00e0\nseconda riga", ""},
    {"text_in_utf8", "gradi.txt", "Temperatura 20 \xc2\xb0" "C <title>x</title>\n",
     "Tavrolix - gradi.txt", u8"Temperatura 20 \u00b0C <title>x</title>", ""},
    {"text_without_extension", "LEGGIMI", "Leggimi <i>prima</i>\n", "Tavrolix - LEGGIMI",
     "Leggimi <i>prima</i>", ""},
    // A file named as a picture that no reader decodes is text too.
    {"not_a_picture", "falsa.png", "BM non sono una figura\n", "Tavrolix - falsa.png",
     "BM non sono una figura", ""},
    {"empty_text", "vuoto.txt", "", "Tavrolix - vuoto.txt", "", ""},
    // A page saved without an extension, under the all-files filter, is a page.
    {"page_without_extension", "ricetta",
     "\n<HTML><head><title>Risultati - Bitter</title></head><body><b>Malti</b></body></html>",
     "Tavrolix - Risultati - Bitter", "Malti", "<b>"},
    {"doctype_page_without_extension", "pagina",
     "<!DOCTYPE html><html><head><title>Con doctype</title></head><body>corpo</body></html>",
     "Tavrolix - Con doctype", "corpo", "<html>"},
    // A page named .htm is a page whatever it holds.
    {"htm_page", "pagina.htm", "<p>solo <b>un</b> paragrafo</p>", "Tavrolix - ", "solo un paragrafo",
     "<b>"},
};

class ViewerFile : public ViewerTest, public testing::WithParamInterface<FileCase>
{
};

TEST_P(ViewerFile, ShowsTheFileAsWhatItIs)
{
    const FileCase& c = GetParam();
    const wxString path = pages.File(wxString::FromUTF8(c.file));
    ASSERT_TRUE(calc::WriteBytes(path, c.bytes));

    wxFrame* viewer = Open(path);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Utf8(viewer->GetTitle()), c.title);
    const std::string text = Utf8(Page(*viewer)->ToText());
    EXPECT_NE(text.find(c.contains), std::string::npos) << text;
    if (*c.absent != '\0') {
        EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
    }
    EXPECT_TRUE(calc::PictureSizes(*Page(*viewer)).empty()) << Show(calc::PictureSizes(*Page(*viewer)));
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Viewer, ViewerFile, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& info) {
                             return std::string(info.param.name);
                         });

// A picture opened in the viewer is shown alone, at its size, titled by its
// file name; one named without an extension too, and one whose name has
// blanks and accented letters.
TEST_F(ViewerTest, APictureIsShownAsThePicture)
{
    std::vector<std::pair<wxString, PictureFile>> files;
    for (const PictureFile& picture : kPictureFiles)
        files.emplace_back(wxString(picture.name), picture);
    files.emplace_back("senza_estensione", kPictureFiles[0]);
    files.emplace_back(wxString::FromUTF8(u8"figura con spazi & citt\u00e0 #1.png"), kPictureFiles[1]);
    for (const auto& file : files) {
        SCOPED_TRACE(Utf8(file.first));
        const wxString path = pages.File(file.first);
        ASSERT_TRUE(WritePicture(path, file.second));
        wxFrame* viewer = Open(path);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->GetTitle(), "Tavrolix - " + file.first);
        EXPECT_EQ(calc::PictureSizes(*Page(*viewer)), std::vector<wxSize>{file.second.size})
            << Show(calc::PictureSizes(*Page(*viewer)));
        EXPECT_TRUE(Page(*viewer)->ToText().Trim().empty()) << Utf8(Page(*viewer)->ToText());
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ViewerTest, OnePageOpenedTwiceGivesTwoViewers)
{
    const wxString path = pages.File("due.html");
    ASSERT_TRUE(calc::WriteBytes(path, "<html><head><title>Due</title></head><body>x</body></html>"));
    wxFrame* first = Open(path);
    wxFrame* second = Open(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(TopLevelsNamed("webFrame").size(), 2u);
    EXPECT_EQ(first->GetTitle(), "Tavrolix - Due");
    EXPECT_EQ(second->GetTitle(), "Tavrolix - Due");

    // Each lives on its own: closing one leaves the other.
    first->Close(true);
    gui::Flush();
    EXPECT_EQ(TopLevelsNamed("webFrame").size(), 1u);
}

TEST_F(ViewerTest, CancellingTheDialogOpensNoViewer)
{
    EXPECT_EQ(Open(wxString()), nullptr);
    EXPECT_TRUE(TopLevelsNamed("webFrame").empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
}

TEST_F(ViewerTest, APageThatCannotBeReadIsSaidSoAndLeavesAnEmptyViewer)
{
    for (const wxString& path : {pages.File("manca.html"), pages.Path()}) {
        script.Clear();
        wxFrame* viewer = Open(path);
        ASSERT_NE(viewer, nullptr) << path;
        EXPECT_EQ(viewer->GetTitle(), "Tavrolix - ");
        EXPECT_TRUE(Page(*viewer)->ToText().empty());
        ASSERT_EQ(script.Shown().size(), 1u);
        const gui::ShownDialog& box = script.Shown()[0];
        EXPECT_EQ(box.title, "Errore");
        EXPECT_EQ(box.message, wxString(L"Impossibile leggere la pagina\n") + path);
        EXPECT_TRUE(box.style & wxICON_ERROR);
    }
}

TEST_F(ViewerTest, AViewerOutlivesTheMainWindowThatOpenedIt)
{
    const wxString path = pages.File("resta.html");
    ASSERT_TRUE(calc::WriteBytes(path, "<html><head><title>Resta</title></head><body>x</body></html>"));
    AppFrame* other = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
    {
        gui::FileDialogScript files({path});
        calc::SendCommand(*other, AppFrame::ID_APRI_HTML);
    }
    other->Destroy();
    gui::Flush();
    const std::vector<wxTopLevelWindow*> viewers = TopLevelsNamed("webFrame");
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0]->GetTitle(), "Tavrolix - Resta");
    EXPECT_TRUE(viewers[0]->ShouldPreventAppExit());
}
} // namespace
