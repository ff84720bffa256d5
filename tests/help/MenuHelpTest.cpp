// Every command of the real main window's menus has its page in the help: an
// index entry named as the command, whose page names the command, and a
// contents entry of that name under the contents entry named as its menu; and
// the help window opens both books from the program folder, as the Help menu
// opens them.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/menu.h>

#include "AppFrame.h"
#include "GuiHarness.h"
#include "HelpBooks.h"

namespace
{
using help::Utf8;

// A command as the help names it: the label as the menu shows it, without its
// mnemonic, its accelerator and a closing "...".
wxString HelpName(const wxMenuItem& item)
{
    wxString name = item.GetItemLabelText();
    name.EndsWith("...", &name);
    return name;
}

struct Command
{
    wxString menu;
    wxString name;
    wxString parent; // the submenu's item holding it, else empty
};

std::vector<Command> MenuCommands(wxMenuBar& bar)
{
    std::vector<Command> commands;
    std::function<void(const wxString&, wxMenu&, const wxString&)> walk =
        [&](const wxString& title, wxMenu& menu, const wxString& parent) {
            for (wxMenuItem* item : menu.GetMenuItems()) {
                if (item->IsSeparator())
                    continue;
                commands.push_back({title, HelpName(*item), parent});
                if (wxMenu* sub = item->GetSubMenu())
                    walk(title, *sub, HelpName(*item));
            }
        };
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        walk(wxMenuItem::GetLabelText(bar.GetMenuLabel(i)), *bar.GetMenu(i), wxString());
    return commands;
}

const wxHtmlHelpDataItem* Named(const wxHtmlHelpDataItems& items, const wxString& name)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name)
            return &items[i];
    return nullptr;
}

// The contents entries below the one named, at any depth.
std::vector<const wxHtmlHelpDataItem*> Below(const wxHtmlHelpDataItems& items,
                                             const wxHtmlHelpDataItem& top)
{
    std::vector<const wxHtmlHelpDataItem*> below;
    for (size_t i = 0; i < items.size(); ++i)
        for (const wxHtmlHelpDataItem* up = items[i].parent; up; up = up->parent)
            if (up == &top) {
                below.push_back(&items[i]);
                break;
            }
    return below;
}

class MenuHelpTest : public testing::Test
{
protected:
    MenuHelpTest()
        : frame(new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340))),
          book(help::LoadBook(help::kHelp))
    {
    }
    ~MenuHelpTest() override
    {
        frame->Destroy();
        gui::Flush();
    }

    AppFrame* frame;
    std::unique_ptr<wxHtmlHelpData> book;
};

TEST_F(MenuHelpTest, EveryMenuCommandHasAnIndexEntryAndAPageNamingIt)
{
    ASSERT_TRUE(book);
    const std::vector<Command> commands = MenuCommands(*frame->GetMenuBar());
    ASSERT_GT(commands.size(), 30u);
    for (const Command& command : commands) {
        SCOPED_TRACE(Utf8(command.menu + " / " + command.name));
        const wxHtmlHelpDataItem* entry = Named(book->GetIndexArray(), command.name);
        ASSERT_NE(entry, nullptr) << "no index entry";
        const std::string html =
            help::ReadBytes(help::InstalledDir() + "/" + help::SplitTarget(entry->page).page);
        EXPECT_TRUE(help::PageText(html).Contains(command.name)) << "its page does not name it";
    }
}

TEST_F(MenuHelpTest, TheContentsFollowTheMenusAndDocumentNoOtherCommand)
{
    ASSERT_TRUE(book);
    const wxHtmlHelpDataItems& contents = book->GetContentsArray();
    const std::vector<Command> commands = MenuCommands(*frame->GetMenuBar());
    for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i) {
        const wxString menu = wxMenuItem::GetLabelText(frame->GetMenuBar()->GetMenuLabel(i));
        SCOPED_TRACE(Utf8(menu));
        const wxHtmlHelpDataItem* top = Named(contents, menu);
        ASSERT_NE(top, nullptr) << "no contents entry for the menu";
        std::vector<wxString> expected, listed;
        for (const Command& command : commands)
            if (command.menu == menu)
                expected.push_back(command.name);
        for (const wxHtmlHelpDataItem* item : Below(contents, *top))
            listed.push_back(item->name);
        EXPECT_EQ(listed, expected);
        // A command of a submenu stands below the entry of the submenu's item.
        for (const Command& command : commands) {
            if (command.menu != menu || command.parent.empty())
                continue;
            const wxHtmlHelpDataItem* item = Named(contents, command.name);
            ASSERT_NE(item, nullptr);
            ASSERT_NE(item->parent, nullptr);
            EXPECT_EQ(item->parent->name, command.parent) << Utf8(command.name);
        }
    }
}

// As the Help menu's commands start them: a controller initialised with the
// folder and the book's name without extension.
TEST(HelpWindow, OpensBothBooksFromTheProgramFolder)
{
    help::RegisterPictureReader();
    for (const help::Book& book : help::kBooks) {
        SCOPED_TRACE(book.project);
        wxHtmlHelpController controller(wxHF_DEFAULT_STYLE, nullptr);
        ASSERT_TRUE(controller.Initialize(help::InstalledDir() + "/" + book.project));
        ASSERT_TRUE(controller.DisplayContents());
        gui::Flush();
        wxHtmlHelpFrame* window = controller.GetFrame();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsShown());
        wxHtmlHelpWindow* pane = controller.GetHelpWindow();
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->GetHtmlWindow(), nullptr);
        EXPECT_FALSE(pane->GetHtmlWindow()->ToText().empty());
        EXPECT_TRUE(pane->GetHtmlWindow()->GetOpenedPage().EndsWith("/index.html"))
            << Utf8(pane->GetHtmlWindow()->GetOpenedPage());
        controller.Quit();
        gui::Flush();
    }
}

} // namespace
