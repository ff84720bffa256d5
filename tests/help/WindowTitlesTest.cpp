// The windows that the help and the tutorial name by their titles are named as
// the program shows them. A page quotes a window's title in an element of the
// class "finestra"; every such quote must be the title of a dialog layout or
// of a window that the program itself made and showed in this test: its own
// start-up over a program folder, the file dialogs and the entry of the
// measured OG, the main window named as the tutorial's recipe, and the page
// viewer over that recipe's web page and over a file that cannot be read. A
// title named after the word for a window carries that mark, and the list of
// windows of the help names every dialog layout that a command opens.
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/xml/xml.h>

#include "CalculatorFixture.h"
#include "HelpBooks.h"
#include "MainApp.h"
#include "RecipeWindow.h"
#include "TutorialRecipe.h"

#ifndef TAVROLIX_XRC_DIR
#error "TAVROLIX_XRC_DIR must name the folder of the layout files"
#endif

namespace
{
using help::Utf8;

// The harness makes the application a MainApp; the test runs its start-up.
gui::AppFactory g_factory([] { return new MainApp; });

// The layouts of the grist designer, which no menu command opens.
const std::set<wxString> kUnreachableLayouts = {"prova", "prova1"};

// The title of every top-level dialog or frame of the layout files, by its
// resource name.
std::map<wxString, wxString> LayoutTitles()
{
    std::map<wxString, wxString> titles;
    wxDir dir(TAVROLIX_XRC_DIR);
    wxString name;
    for (bool more = dir.GetFirst(&name, "*.xrc", wxDIR_FILES); more; more = dir.GetNext(&name)) {
        wxXmlDocument layout;
        if (!layout.Load(wxString(TAVROLIX_XRC_DIR) + "/" + name)) {
            ADD_FAILURE() << "cannot read " << Utf8(name);
            continue;
        }
        for (wxXmlNode* object = layout.GetRoot()->GetChildren(); object;
             object = object->GetNext()) {
            const wxString kind = object->GetAttribute("class");
            if (object->GetName() != "object" || (kind != "wxDialog" && kind != "wxFrame"))
                continue;
            for (wxXmlNode* child = object->GetChildren(); child; child = child->GetNext())
                if (child->GetName() == "title")
                    titles[object->GetAttribute("name")] = child->GetNodeContent();
        }
    }
    return titles;
}

// The title of every top-level window that takes an event while it exists:
// it sees the start-up window, which the start-up destroys before it returns.
class ShownTitles : public wxEventFilter
{
public:
    ShownTitles() { wxEvtHandler::AddFilter(this); }
    ~ShownTitles() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (auto* window = wxDynamicCast(event.GetEventObject(), wxTopLevelWindow))
            titles.insert(window->GetTitle());
        return Event_Skip;
    }

    // The windows still open count too, with the titles they have now.
    void AddOpenWindows()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<wxTopLevelWindow*>(window))
                titles.insert(shown->GetTitle());
    }

    std::set<wxString> titles;
};

// A window title as a page quotes it: an element of the class "finestra" (the
// element may be a link, bold or italic text or a heading), its text as a
// reader sees it.
std::vector<wxString> QuotedTitles(const std::string& html)
{
    static const std::regex quote(
        "<(a|b|i|h1)\\b[^>]*\\bclass=\"finestra\"[^>]*>([\\s\\S]*?)</\\1>");
    std::vector<wxString> titles;
    for (std::sregex_iterator it(html.begin(), html.end(), quote), end; it != end; ++it)
        titles.push_back(help::PageText((*it)[2].str()));
    return titles;
}

class WindowTitlesTest : public testing::Test
{
protected:
    void TearDown() override { calc::DestroyWindows(); }

    // Runs the program's start-up, then the commands that make windows of the
    // program's own code: what each showed is among the real titles.
    void ShowTheProgramsWindows()
    {
        ASSERT_TRUE(Isam.APIReady()) << "libisam.so must be loaded";
        {
            gui::DialogScript boxes;
            ASSERT_TRUE(static_cast<MainApp&>(*wxTheApp).OnInit());
            ASSERT_TRUE(boxes.Shown().empty());
        }
        AppFrame* frame = calc::LastMainWindow();
        ASSERT_NE(frame, nullptr);

        gui::DialogScript boxes;
        boxes.Answer(wxID_CANCEL); // the measured OG
        calc::SendCommand(*frame, AppFrame::ID_OG);
        {
            gui::FileDialogScript files({wxString(), wxString(), wxString(), wxString()});
            for (int command : {AppFrame::ID_APRI, AppFrame::ID_SALVA, AppFrame::ID_SALVA_HTML,
                                AppFrame::ID_APRI_HTML})
                calc::SendCommand(*frame, command);
            for (const gui::FileDialogScript::Seen& seen : files.Dialogs())
                shown.titles.insert(seen.message);
        }

        // The recipe of the tutorial by its name, its web page in the viewer,
        // and a viewer of a file that cannot be read (after its box).
        boxes.Run([](wxDialog& dialog) {
            gui::Find<wxTextCtrl>(dialog, "nome_litri_nome")->SetValue(tutorial::kRecipeName);
            gui::Click(dialog, wxID_OK);
        });
        calc::SendCommand(*frame, AppFrame::ID_MODIFICA_NOME_LITRI);
        const wxString page = pages.File("ricetta.html");
        {
            gui::FileDialogScript files({page, page, pages.File("manca.html")});
            calc::SendCommand(*frame, AppFrame::ID_SALVA_HTML);
            calc::SendCommand(*frame, AppFrame::ID_APRI_HTML);
            calc::SendCommand(*frame, AppFrame::ID_APRI_HTML);
        }
        gui::Flush();
        for (const gui::ShownDialog& dialog : boxes.Shown())
            if (dialog.kind != gui::ShownDialog::Message)
                shown.titles.insert(dialog.title);
        shown.AddOpenWindows();
    }

    calc::ProgramFolder folder;
    gui::TempDir pages;
    ShownTitles shown;
};

TEST_F(WindowTitlesTest, EveryTitleTheBooksQuoteIsAWindowsTitle)
{
    ShowTheProgramsWindows();
    if (HasFatalFailure())
        return;
    // Compared as a reader sees them, blanks folded, as the quotes are.
    std::set<wxString> real;
    for (const wxString& title : shown.titles)
        real.insert(help::PageText(Utf8(title)));
    for (const auto& layout : LayoutTitles())
        real.insert(help::PageText(Utf8(layout.second)));
    // What this test saw of the program's own windows, so that a missing one
    // shows here rather than as a quote said to be wrong.
    for (const wchar_t* own :
         {L"Inizializzazioni di Tavrolix", L"Tavrolix - Nuova Ricetta", L"OG Misurata",
          L"Seleziona un file da aprire", L"Tavrolix -"})
        EXPECT_EQ(real.count(own), 1u) << Utf8(own);

    size_t quotes = 0;
    for (const help::Book& book : help::kBooks) {
        for (const wxString& page : help::SourcePages(book)) {
            for (const wxString& title :
                 QuotedTitles(help::ReadBytes(help::SourceDir() + "/" + page))) {
                ++quotes;
                EXPECT_EQ(real.count(title), 1u)
                    << Utf8(page) << " quotes \"" << Utf8(title) << "\", no window's title";
            }
        }
    }
    EXPECT_GT(quotes, 50u);
}

// A page that names a window after the word "finestra" or "scheda" gives its
// title, which is then marked as one, so that the test above checks it.
TEST(WindowQuotes, ATitleAfterTheWordForWindowIsMarkedAsATitle)
{
    static const std::regex named("\\b(finestra|scheda)\\s+<(a|b|i)\\b([^>]*)>");
    for (const help::Book& book : help::kBooks) {
        for (const wxString& page : help::SourcePages(book)) {
            const std::string html = help::ReadBytes(help::SourceDir() + "/" + page);
            for (std::sregex_iterator it(html.begin(), html.end(), named), end; it != end; ++it)
                EXPECT_NE((*it)[3].str().find("class=\"finestra\""), std::string::npos)
                    << Utf8(page) << ": " << it->str();
        }
    }
}

// The list of the windows gives each by its title, and every layout that a
// command opens is in it.
TEST(WindowList, NamesEveryDialogLayoutByItsTitle)
{
    const std::string html = help::ReadBytes(help::SourceDir() + "/aiuto/finestre.html");
    ASSERT_FALSE(html.empty());
    static const std::regex row("<tr><td>([\\s\\S]*?)</td>");
    size_t rows = 0;
    std::set<wxString> listed;
    for (std::sregex_iterator it(html.begin(), html.end(), row), end; it != end; ++it) {
        ++rows;
        const std::vector<wxString> titles = QuotedTitles((*it)[1].str());
        EXPECT_EQ(titles.size(), 1u) << "a row without its window's title: " << (*it)[1].str();
        listed.insert(titles.begin(), titles.end());
    }
    EXPECT_GT(rows, 20u);
    for (const auto& layout : LayoutTitles()) {
        if (kUnreachableLayouts.count(layout.first) == 0) {
            EXPECT_EQ(listed.count(layout.second), 1u)
                << Utf8(layout.first) << " (" << Utf8(layout.second) << ") is not in the list";
        }
    }
}

} // namespace
