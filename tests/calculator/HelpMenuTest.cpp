// The help menu and the start of Dedez: the about box, the help and the
// tutorial in the help window, and the style manager started as a process of
// its own, or a box when it is missing.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <pthread.h>
#include <sys/stat.h>

#include <wx/filefn.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "HtmlPage.h"
#include "PrintFixture.h"

namespace
{
using calc::Utf8;

class HelpMenuTest : public calc::PrintWindowTest
{
protected:
    // The picture readers are there as the program's start-up leaves them.
    HelpMenuTest() { RegisterPictureReaders(); }
};

// --- About ----------------------------------------------------------------------------

// The labels of a window's static texts, joined by line breaks.
std::string Labels(wxWindow& window)
{
    std::string text;
    for (wxWindow* child : window.GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            text += Utf8(label->GetLabel()) + "\n";
        text += Labels(*child);
    }
    return text;
}

TEST_F(HelpMenuTest, AboutShowsTheProgramItsVersionWhatItDoesAndTheContactAddress)
{
    std::string labels;
    bool held = false;
    script.Run([&](wxDialog& dialog) {
        labels = Labels(dialog);
        held = frame->dlg_about == &dialog;
        gui::Click(dialog, wxID_OK);
    });
    Send(AppFrame::ID_ABOUT);

    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].name, "about");
    EXPECT_EQ(Utf8(script.Shown()[0].title), "Informazioni su Tavrolix");
    EXPECT_FALSE(script.Shown()[0].leftOpen) << "its OK button closes it";
    EXPECT_TRUE(held) << "dlg_about holds the box while it is shown";
    EXPECT_EQ(frame->dlg_about, nullptr);
    for (const char* part : {"Tavrolix\n", "Versione 1.2.0beta", u8"densit\u00e0", "alcool",
                             "carbonazione", "tavrolix@example.org"})
        EXPECT_NE(labels.find(part), std::string::npos) << part << " in\n" << labels;
}

// --- Help and tutorial -------------------------------------------------------------------

// A small help book: a project file, its contents and index, and one page.
void WriteBook(const wxString& folder, const wxString& base, const char* title, const char* page)
{
    wxMkdir(folder);
    const std::string b(base.utf8_str());
    ASSERT_TRUE(calc::WriteBytes(folder + "/" + base + ".hhp",
                                 "[OPTIONS]\nContents file=" + b + ".hhc\nIndex file=" + b +
                                     ".hhk\nTitle=" + title + "\nDefault topic=" + b +
                                     ".html\n\n[FILES]\n" + b + ".html\n"));
    const std::string entry = "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" +
                              std::string(page) + "\"><param name=\"Local\" value=\"" + b +
                              ".html\"></object>\n";
    ASSERT_TRUE(calc::WriteBytes(folder + "/" + base + ".hhc",
                                 "<html><body><ul>\n" + entry + "</ul></body></html>\n"));
    ASSERT_TRUE(calc::WriteBytes(folder + "/" + base + ".hhk",
                                 "<html><body><ul>\n" + entry + "</ul></body></html>\n"));
    ASSERT_TRUE(calc::WriteBytes(folder + "/" + base + ".html",
                                 "<html><head><title>" + std::string(page) +
                                     "</title></head><body><p>Pagina di prova</p></body></html>\n"));
}

struct BookCase
{
    const char* name;
    int command;
    wxHtmlHelpController* AppFrame::*controller;
    const char* base;
};

// Test names and messages show the case by its name.
void PrintTo(const BookCase& c, std::ostream* os)
{
    *os << c.name;
}

const BookCase kBooks[] = {
    {"help", AppFrame::ID_HELP, &AppFrame::help_aiuto, "TAVROHELP"},
    {"tutorial", AppFrame::ID_TUTORIAL, &AppFrame::help_tutorial, "TUTORIAL"},
};

class Book : public HelpMenuTest, public testing::WithParamInterface<BookCase>
{
protected:
    // The shown help window of the command's controller and its opened page.
    wxHtmlHelpWindow* Shown()
    {
        wxHtmlHelpController* controller = frame->*GetParam().controller;
        if (controller == nullptr || controller->GetFrame() == nullptr ||
            !controller->GetFrame()->IsShown())
            return nullptr;
        return controller->GetHelpWindow();
    }
};

TEST_P(Book, OpensInTheHelpWindowAtItsContents)
{
    const BookCase& c = GetParam();
    WriteBook(frame->app_dir + "/help", c.base, "Libro di prova", "Benvenuto");

    Send(c.command);
    wxHtmlHelpWindow* window = Shown();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetData()->GetBookRecArray().size(), 1u);
    EXPECT_EQ(window->GetData()->GetBookRecArray()[0].GetTitle(), "Libro di prova");
    EXPECT_EQ(window->GetHtmlWindow()->GetOpenedPageTitle(), "Benvenuto");
    EXPECT_NE(window->GetHtmlWindow()->ToText().Find("Pagina di prova"), wxNOT_FOUND);
    EXPECT_TRUE(script.Shown().empty());

    // A second command replaces the controller and its window.
    wxHtmlHelpController* first = frame->*c.controller;
    wxTopLevelWindow* firstWindow = first->GetFrame();
    Send(c.command);
    gui::Flush();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(frame->*c.controller, first);
    EXPECT_EQ(calc::TopLevelsOf(wxCLASSINFO(wxHtmlHelpFrame)).size(), 1u);
    for (wxTopLevelWindow* shown : calc::TopLevelsOf(wxCLASSINFO(wxHtmlHelpFrame)))
        EXPECT_NE(shown, firstWindow);
}

TEST_P(Book, AMissingBookIsSaidSoInABox)
{
    Send(GetParam().command);
    ASSERT_EQ(script.Shown().size(), 1u);
    const gui::ShownDialog& box = script.Shown()[0];
    EXPECT_EQ(box.title, "Errore");
    EXPECT_EQ(box.message, wxString(L"Impossibile trovare la guida:\n") + frame->app_dir + "/help/" +
                               GetParam().base + wxString(L".hhp\nnon esiste o non \u00e8 leggibile."));
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_TRUE(calc::TopLevelsOf(wxCLASSINFO(wxHtmlHelpFrame)).empty()) << "no empty help window";
}

// The books of the build's program folder open, and their pages show their
// pictures without a complaint of the toolkit.
TEST_P(Book, TheProgramFolderBookOpensWithItsPictures)
{
    frame->app_dir = gui::DistDir();
    Send(GetParam().command);
    wxHtmlHelpWindow* window = Shown();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetData()->GetBookRecArray().size(), 1u);
    EXPECT_FALSE(window->GetData()->GetContentsArray().empty());
    EXPECT_FALSE(window->GetHtmlWindow()->GetOpenedPage().empty());
    EXPECT_FALSE(window->GetHtmlWindow()->ToText().empty());

    const wxString page = GetParam().command == AppFrame::ID_HELP ? "aiuto/dlg_malto.html"
                                                                 : "tutorial/passo1.html";
    ASSERT_TRUE(window->GetHtmlWindow()->LoadPage(gui::DistDir() + "/help/" + page));
    gui::Flush();
    EXPECT_TRUE(script.Shown().empty()) << "no box about the pictures";
    // Each picture decoded: laid out at the size of its file.
    std::vector<wxSize> expected;
    std::string html;
    ASSERT_TRUE(calc::ReadBytes(gui::DistDir() + "/help/" + page, html));
    for (size_t at = html.find("<img src=\""); at != std::string::npos;
         at = html.find("<img src=\"", at + 1)) {
        const size_t start = at + 10;
        const wxString src = wxString::FromUTF8(html.substr(start, html.find('"', start) - start));
        wxImage picture(gui::DistDir() + "/help/" + page.BeforeLast('/') + "/" + src);
        ASSERT_TRUE(picture.IsOk()) << Utf8(src);
        expected.push_back(picture.GetSize());
    }
    ASSERT_FALSE(expected.empty()) << "the page shows a picture";
    EXPECT_EQ(calc::PictureSizes(*window->GetHtmlWindow()), expected);
}

INSTANTIATE_TEST_SUITE_P(HelpMenu, Book, testing::ValuesIn(kBooks),
                         [](const testing::TestParamInfo<BookCase>& info) {
                             return std::string(info.param.name);
                         });

// --- The style manager ---------------------------------------------------------------------

// The processes this program made: every fork, counted in the parent as it
// returns, whichever way the program starts a process through it.
int g_forks = 0;
const int g_forkCounter = pthread_atfork(nullptr, [] { ++g_forks; }, nullptr);

// A program folder whose name has blanks, with a stand-in for Dedez that notes
// its process id and working directory in "avvii.txt" and ends.
class StyleManagerTest : public HelpMenuTest
{
protected:
    StyleManagerTest()
    {
        folder = dir.File("cartella con spazi");
        wxMkdir(folder);
        wxMkdir(folder + "/tools");
        frame->app_dir = folder;
    }

    void WriteProgram(mode_t mode)
    {
        const wxString program = folder + "/tools/Dedez";
        ASSERT_TRUE(calc::WriteBytes(
            program, "#!/bin/sh\necho \"$$ $(pwd -P)\" >> \"$(dirname \"$0\")/../avvii.txt\"\n"));
        chmod(program.fn_str(), mode);
    }

    // The lines of "avvii.txt" once there are count of them, or after ten seconds.
    std::vector<std::string> Starts(size_t count)
    {
        std::vector<std::string> lines;
        for (int tenth = 0; tenth < 100; ++tenth) {
            lines.clear();
            std::string bytes;
            if (calc::ReadBytes(folder + "/avvii.txt", bytes)) {
                std::istringstream in(bytes);
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
            }
            if (lines.size() >= count)
                break;
            wxMilliSleep(100);
            gui::Flush();
        }
        return lines;
    }

    gui::TempDir dir;
    wxString folder;
};

TEST_F(StyleManagerTest, StartedTwiceGivesTwoProcessesInTheProgramFolder)
{
    WriteProgram(0755);
    ASSERT_EQ(g_forkCounter, 0);
    const int forks = g_forks;
    Send(AppFrame::ID_UTIL_DB);
    Send(AppFrame::ID_UTIL_DB);
    EXPECT_EQ(g_forks, forks + 2) << "each start is a process of its own";
    const std::vector<std::string> starts = Starts(2);
    ASSERT_EQ(starts.size(), 2u);
    std::set<std::string> pids;
    for (const std::string& line : starts) {
        const size_t blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos) << line;
        pids.insert(line.substr(0, blank));
        EXPECT_EQ(line.substr(blank + 1), Utf8(folder)) << "started in the program folder";
    }
    EXPECT_EQ(pids.size(), 2u) << "two processes";
    EXPECT_TRUE(script.Shown().empty());
}

struct MissingCase
{
    const char* name;
    int mode; // of tools/Dedez; -1 none, 0 a folder in its place
};

// Test names and messages show the case by its name.
void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.name;
}

class MissingStyleManager : public StyleManagerTest, public testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingStyleManager, IsSaidSoInABoxAndNothingStarts)
{
    if (GetParam().mode > 0)
        WriteProgram(static_cast<mode_t>(GetParam().mode));
    else if (GetParam().mode == 0)
        wxMkdir(folder + "/tools/Dedez");

    ASSERT_EQ(g_forkCounter, 0);
    const int forks = g_forks;
    Send(AppFrame::ID_UTIL_DB);
    // A start is a fork made before the command returns; none was made, so
    // nothing can write "avvii.txt" later.
    EXPECT_EQ(g_forks, forks) << "no process was started";
    EXPECT_FALSE(wxFileExists(folder + "/avvii.txt"));
    ASSERT_EQ(script.Shown().size(), 1u);
    const gui::ShownDialog& box = script.Shown()[0];
    EXPECT_EQ(box.title, "Errore");
    EXPECT_EQ(box.message, wxString(L"Impossibile avviare l'editor degli stili:\n") + folder +
                               wxString(L"/tools/Dedez\nnon esiste o non \u00e8 un programma "
                                        L"eseguibile."));
    EXPECT_TRUE(box.style & wxICON_ERROR);
}

INSTANTIATE_TEST_SUITE_P(HelpMenu, MissingStyleManager,
                         testing::Values(MissingCase{"missing", -1}, MissingCase{"a_folder", 0},
                                         MissingCase{"not_executable", 0644}),
                         [](const testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.name);
                         });
} // namespace
