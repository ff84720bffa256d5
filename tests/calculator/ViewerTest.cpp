// The page viewer: one window per page opened, of its own and independent of
// the main window, titled after the page, showing the accented letters of the
// program's reports and of pages in UTF-8.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>

#include "PrintFixture.h"

namespace
{
using calc::TopLevelsNamed;
using calc::Utf8;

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
