// The Dedez main window: start-up, menus, pop-up menu, status bar, grid,
// console window, Exit and About.
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <dlfcn.h>

#include <wx/eventfilter.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "DedezFixture.h"
#include "MainApp.h"
#include "Isam.h"

using namespace dedez_test;

namespace
{
// The harness makes the application object a MainApp; its OnInit is run by
// the start-up tests only.
gui::AppFactory kMainApp([]() -> wxApp* { return new MainApp; });

// Returns the first AppFrame among the top-level windows, or nullptr. The tests use it to see
// whether the window still exists after deferred destruction.
AppFrame* FindMainFrame()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* frame = dynamic_cast<AppFrame*>(window))
            return frame;
    }
    return nullptr;
}

// Records whether a main window of Dedez was ever shown.
class ShowWatcher : public wxEventFilter
{
public:
    // The filter is registered for the watcher's whole lifetime, so every event of the application
    // passes through FilterEvent.
    ShowWatcher() { wxEvtHandler::AddFilter(this); }
    ~ShowWatcher() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        // Only show events that make an AppFrame visible count. Hide events of the same window are
        // ignored.
        if (event.GetEventType() == wxEVT_SHOW && dynamic_cast<AppFrame*>(event.GetEventObject()) &&
            static_cast<wxShowEvent&>(event).IsShown())
            frameShown = true;
        // The filter only watches: each event goes on to its handlers as usual.
        return Event_Skip;
    }
    bool frameShown = false;
};

// Built from UTF-8 because the text holds accented letters.
const wxString kMissingManager = wxString::FromUTF8(
    "Il gestore di archivi ISAM non è stato trovato.\nManca il file libisam.so\nL'applicazione sarà terminata.");
} // namespace

TEST(DedezStartUp, WithoutTheRecordManagerOnlyTheErrorBoxShowsAndStartFails)
{
    ASSERT_EQ(FindMainFrame(), nullptr);
    ShowWatcher watcher;
    gui::DialogScript dialogs;
    // The error box is answered OK, as its only button.
    dialogs.Answer(wxID_OK);
    // The ready flag is forced off just for OnInit and restored at once, so later tests see the
    // real record manager.
    const bool ready = Isam.Ready;
    Isam.Ready = false;
    const bool started = wxTheApp->OnInit();
    Isam.Ready = ready;

    EXPECT_FALSE(started);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const gui::ShownDialog& box = dialogs.Shown()[0];
    EXPECT_EQ(box.kind, gui::ShownDialog::Message);
    EXPECT_EQ(box.title, "About");
    EXPECT_EQ(box.message, kMissingManager);
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_TRUE(box.style & wxOK);
    EXPECT_FALSE(box.style & wxYES_NO);
    EXPECT_FALSE(watcher.frameShown);

    // The window was made and is being destroyed without ever showing.
    AppFrame* frame = FindMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsShown());
    // The frame was queued for deletion at the next idle time. The Flush below runs that deletion,
    // after which no frame is found.
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    gui::Flush();
    EXPECT_EQ(FindMainFrame(), nullptr);
}

TEST(DedezStartUp, WithTheRecordManagerTheWindowShows)
{
    ASSERT_TRUE(Isam.APIReady());
    ShowWatcher watcher;
    gui::DialogScript dialogs;
    // OnInit is run directly on the harness's MainApp, with the real record manager loaded.
    EXPECT_TRUE(wxTheApp->OnInit());
    gui::Flush();
    EXPECT_TRUE(dialogs.Shown().empty());
    AppFrame* frame = FindMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(watcher.frameShown);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "DataBase Dedez");
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetSize(), wxSize(450, 340));
    EXPECT_EQ(frame->GetPosition(), wxPoint(50, 50));
    // Destroyed and flushed so that the next test starts with no main window.
    frame->Destroy();
    gui::Flush();
    EXPECT_EQ(FindMainFrame(), nullptr);
}

namespace
{
struct ItemRow
{
    int id;
    const char* label;
    const char* help;
};

// Each label ends in a tab. ExpectItems appends a tab to the toolkit's label before comparing.
const ItemRow kFileItems[] = {
    {AppFrame::ID_CREA, "&Crea Dedez Database\t", "Crea un nuovo file di DataBase per Dedez"},
    {AppFrame::ID_APRI, "&Apri file Dati\t", "Apre un file"},
    {AppFrame::ID_CHIUDI, "C&hiudi file Dati\t", "Chiude un file"},
    {AppFrame::ID_SALVA, "&Salva\t", "Salva il Database"},
    {AppFrame::ID_ESCI, "E&xit\t", "Esce Dal Programma"},
};
const ItemRow kEditItems[] = {
    {AppFrame::ID_AGGIUNGI, "&Aggiungi Record\t", "Aggiunge un record"},
    {AppFrame::ID_VISUALIZZA, "&Visualizza Record\t", "Visualizza records"},
    {AppFrame::ID_VISUALIZZA_ORD, "V&isualizza Record Ordinati\t", "Visualizza records"},
    {AppFrame::ID_RIMUOVI, "&Rimuove Record Selezionato\t", "Elimina records"},
};
const ItemRow kSettingsItems[] = {{AppFrame::ID_CONSOLE, "&Abilita Console\t", "Abilita la Console"}};
const ItemRow kHelpItems[] = {{AppFrame::ID_ABOUT, "&About...\t", "Show about dialog"}};

// The command items of a menu: a pop-up menu's title and separators aside.
std::vector<wxMenuItem*> CommandItems(wxMenu* menu)
{
    std::vector<wxMenuItem*> items;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        // Items are kept in menu order, so ExpectItems compares positions as well as IDs. Anything
        // outside the ID_ESCI to ID_ABOUT range, such as the pop-up's title item, is left out.
        if (!item->IsSeparator() && item->GetId() >= AppFrame::ID_ESCI && item->GetId() <= AppFrame::ID_ABOUT)
            items.push_back(item);
    }
    return items;
}

void ExpectItems(wxMenu* menu, const std::vector<ItemRow>& rows)
{
    const std::vector<wxMenuItem*> items = CommandItems(menu);
    // A count mismatch ends only this helper. The calling test goes on to its other checks.
    ASSERT_EQ(items.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(items[i]->GetId(), rows[i].id);
        // The toolkit keeps no empty accelerator: the label reads without its tab.
        EXPECT_EQ(items[i]->GetItemLabel() + "\t", rows[i].label) << rows[i].id;
        EXPECT_EQ(items[i]->GetHelp(), rows[i].help) << rows[i].id;
        // GetAccel returns nullptr when the item has no accelerator.
        EXPECT_FALSE(items[i]->GetAccel()) << rows[i].id;
    }
}

class DedezWindow : public DedezFrameTest
{
};
} // namespace

TEST_F(DedezWindow, MenuBarAndPopUpMenuHoldTheirItems)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* titles[] = {"&File", "&Modifica", "&Impostazioni", "&Help"};
    wxMenu* menus[] = {frame->menu_file, frame->menu_modifica, frame->menu_impostazioni,
                       frame->menu_help};
    // Each position is checked twice: by its label and by the very menu object the frame keeps.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
        EXPECT_EQ(bar->GetMenu(i), menus[i]);
    }
    ExpectItems(frame->menu_file, {std::begin(kFileItems), std::end(kFileItems)});
    ExpectItems(frame->menu_modifica, {std::begin(kEditItems), std::end(kEditItems)});
    ExpectItems(frame->menu_impostazioni, {std::begin(kSettingsItems), std::end(kSettingsItems)});
    ExpectItems(frame->menu_help, {std::begin(kHelpItems), std::end(kHelpItems)});
    EXPECT_TRUE(frame->menu_file->GetStyle() & wxMENU_TEAROFF);

    wxMenuItem* console = frame->menu_impostazioni->FindItem(AppFrame::ID_CONSOLE);
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->IsCheckable());
    EXPECT_FALSE(console->IsChecked());

    // The pop-up repeats the file and editing items, without console and About.
    std::vector<ItemRow> popup(std::begin(kFileItems), std::end(kFileItems));
    popup.insert(popup.end(), std::begin(kEditItems), std::end(kEditItems));
    ExpectItems(frame->menu_popup, popup);
    EXPECT_EQ(frame->menu_popup->GetTitle(), "Gestore DataBase");
    EXPECT_TRUE(frame->menu_popup->GetStyle() & wxMENU_TEAROFF);
    EXPECT_EQ(frame->menu_popup->FindItem(AppFrame::ID_CONSOLE), nullptr);
    EXPECT_EQ(frame->menu_popup->FindItem(AppFrame::ID_ABOUT), nullptr);

    // States at start, the same on both.
    EXPECT_EQ(Enabled(), (std::set<int>{AppFrame::ID_CREA, AppFrame::ID_APRI, AppFrame::ID_ESCI, AppFrame::ID_CONSOLE, AppFrame::ID_ABOUT}));
}

TEST_F(DedezWindow, StatusBarGridAndConsoleAtStart)
{
    // 0 means no file is open.
    EXPECT_EQ(frame->db_stili, 0);
    EXPECT_TRUE(frame->GetIcon().IsOk());

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 2);
    EXPECT_EQ(status->GetStatusText(0), "Ready.");
    EXPECT_TRUE(status->GetWindowStyleFlag() & wxSTB_SIZEGRIP);

    ASSERT_NE(frame->grid, nullptr);
    EXPECT_EQ(frame->grid->GetName(), "grid");
    EXPECT_EQ(frame->grid->GetParent(), frame);
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    EXPECT_EQ(frame->grid->GetNumberCols(), 1);
    EXPECT_EQ(frame->grid->GetColLabelValue(0), "ID");
    EXPECT_EQ(frame->grid->GetSelectionMode(), wxGrid::wxGridSelectRows);
    // The grid fills the client area.
    EXPECT_EQ(frame->grid->GetSize(), frame->GetClientSize());

    wxDialog* console = frame->dlg_console;
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetParent(), frame);
    EXPECT_FALSE(console->IsShown());
    EXPECT_EQ(console->GetName(), "Console");
    // The console dialog is 100 and its children are 101 and 102; the lookups below find them by
    // these IDs.
    EXPECT_EQ(console->GetId(), 100);
    EXPECT_EQ(console->GetTitle(), "Console");
    const long style = console->GetWindowStyleFlag();
    EXPECT_TRUE(style & wxCAPTION);
    EXPECT_TRUE(style & wxSYSTEM_MENU);
    // The border bits must be exactly the raised border, not merely include it.
    EXPECT_EQ(style & wxBORDER_MASK, static_cast<long>(wxRAISED_BORDER));
    EXPECT_EQ(console->GetBackgroundColour(), wxColour(0xD8, 0xD0, 0xC8));

    auto* box = dynamic_cast<wxStaticBox*>(console->FindWindow(101));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetName(), "staticbox2");
    EXPECT_EQ(box->GetLabel(), "Console output");
    ASSERT_NE(frame->txt_console, nullptr);
    EXPECT_EQ(frame->txt_console, console->FindWindow(102));
    EXPECT_EQ(frame->txt_console->GetName(), "console");
    EXPECT_TRUE(frame->txt_console->IsMultiLine());
    EXPECT_FALSE(frame->txt_console->IsEditable());
    EXPECT_TRUE(frame->txt_console->GetValue().empty());

    // Positions and sizes in dialog units of the console's own font.
    EXPECT_EQ(box->GetPosition(), console->ConvertDialogToPixels(wxPoint(16, 5)));
    EXPECT_EQ(box->GetSize(), console->ConvertDialogToPixels(wxSize(197, 137)));
    EXPECT_EQ(frame->txt_console->GetPosition(), console->ConvertDialogToPixels(wxPoint(24, 15)));
    EXPECT_EQ(frame->txt_console->GetSize(), console->ConvertDialogToPixels(wxSize(180, 121)));
    EXPECT_EQ(console->GetClientSize(), console->ConvertDialogToPixels(wxSize(228, 150)));
    // The dialog and both of its children carry the same plain 8-point font.
    for (wxWindow* window : {static_cast<wxWindow*>(console), static_cast<wxWindow*>(box),
                             static_cast<wxWindow*>(frame->txt_console)}) {
        const wxFont font = window->GetFont();
        EXPECT_EQ(font.GetPointSize(), 8) << window->GetName();
        EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL) << window->GetName();
        EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL) << window->GetName();
        EXPECT_FALSE(font.GetUnderlined()) << window->GetName();
    }
}

TEST_F(DedezWindow, ConsoleCommandShowsAndHidesWhateverTheCheckMark)
{
    // Each choice toggles the window's visibility. The check mark is ignored, as the forced marks
    // below show.
    Choose(AppFrame::ID_CONSOLE);
    EXPECT_TRUE(frame->dlg_console->IsShown());
    Choose(AppFrame::ID_CONSOLE);
    EXPECT_FALSE(frame->dlg_console->IsShown());
    // A check mark out of step with the window does not matter.
    frame->GetMenuBar()->Check(AppFrame::ID_CONSOLE, true);
    Choose(AppFrame::ID_CONSOLE);
    EXPECT_TRUE(frame->dlg_console->IsShown());
    frame->GetMenuBar()->Check(AppFrame::ID_CONSOLE, false);
    Choose(AppFrame::ID_CONSOLE);
    EXPECT_FALSE(frame->dlg_console->IsShown());
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(DedezWindow, ExitAsksAndClosesOnlyOnYes)
{
    const wxString question =
        "Chiudendo il programma tutte le modifiche non salvate saranno perse.\n"
        "Si vuole chiudere il programma?";
    // Answered No, so the frame must stay open and shown.
    dialogs.Answer(wxID_NO);
    Choose(AppFrame::ID_ESCI);
    // Flushed so that a deferred close, if one were queued, would already have run before the
    // checks.
    gui::Flush();
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Attenzione");
    EXPECT_EQ(dialogs.Shown()[0].message, question);
    EXPECT_TRUE(dialogs.Shown()[0].style & wxYES_NO);
    EXPECT_TRUE(dialogs.Shown()[0].style & wxICON_EXCLAMATION);
    EXPECT_EQ(FindMainFrame(), frame);
    EXPECT_TRUE(frame->IsShown());

    dialogs.Answer(wxID_YES);
    Choose(AppFrame::ID_ESCI);
    // The second choice shows the question again, this time answered Yes.
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    gui::Flush();
    EXPECT_EQ(FindMainFrame(), nullptr);
    // Cleared because the window no longer exists.
    frame = nullptr;
}

TEST_F(DedezWindow, CloseBoxClosesWithoutAQuestion)
{
    frame->Close();
    gui::Flush();
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(FindMainFrame(), nullptr);
    frame = nullptr;
}

namespace
{
// Packs major 2 in the high 16 bits and minor 5 in the low ones: (2 << 16) | 5 = 0x20005, shown as
// 2.5.
int VersionTwoFive()
{
    return (2 << 16) | 5;
}
// As an int this value is negative. Split as unsigned, 0xFFFF0003 >> 16 gives 65535 and 0xFFFF0003
// & 0xFFFF gives 3, so the box must read 65535.3.
int VersionHighBitSet()
{
    return static_cast<int>(0xFFFF0003u);
}

// Both halves are printed with %u, which matches how the halves of the version are split.
wxString AboutText(unsigned major, unsigned minor)
{
    return wxString::Format("Gestore database stili per Tavrolix.\nVersione:1.0.0\n"
                            "Basato sul gestore di archivi ISAM\nISAM version: %u.%u\n\n",
                            major, minor);
}
} // namespace

TEST_F(DedezWindow, AboutShowsTheRecordManagerVersionAsTwoUnsignedHalves)
{
    // The real version is read before any stub is installed, and the first box uses it.
    const unsigned real = static_cast<unsigned>(Isam.isam_Version());
    Choose(AppFrame::ID_ABOUT);

    // The real function is put back before the checks, so no later test sees a stub.
    auto saved = Isam.isam_Version;
    Isam.isam_Version = VersionTwoFive;
    Choose(AppFrame::ID_ABOUT);
    Isam.isam_Version = VersionHighBitSet;
    Choose(AppFrame::ID_ABOUT);
    Isam.isam_Version = saved;

    ASSERT_EQ(dialogs.Shown().size(), 3u);
    // The real value is split into halves the same way as the stubbed ones.
    EXPECT_EQ(dialogs.Shown()[0].message, AboutText(real >> 16, real & 0xFFFF));
    EXPECT_EQ(dialogs.Shown()[1].message, AboutText(2, 5));
    EXPECT_EQ(dialogs.Shown()[2].message, AboutText(65535, 3));
    for (const gui::ShownDialog& box : dialogs.Shown()) {
        EXPECT_EQ(box.title, "About");
        EXPECT_TRUE(box.style & wxICON_INFORMATION);
        EXPECT_TRUE(box.style & wxOK);
    }
}

namespace
{
// The few GTK calls that show where the pop-up menu is. The toolkit has no
// call that tells whether a pop-up menu is on the screen; GTK is already
// loaded by it, so its functions are looked up by name.
struct Gtk
{
    // Each pointer stays null until the constructor finds its function among the loaded libraries.
    int (*widget_get_mapped)(void*) = nullptr;
    int (*widget_get_sensitive)(void*) = nullptr;
    void* (*widget_get_toplevel)(void*) = nullptr;
    void* (*widget_get_window)(void*) = nullptr;
    int (*window_get_origin)(void*, int*, int*) = nullptr;
    void (*menu_popdown)(void*) = nullptr;
    void (*menu_item_activate)(void*) = nullptr;

    Gtk()
    {
        Look(widget_get_mapped, "gtk_widget_get_mapped");
        Look(widget_get_sensitive, "gtk_widget_get_sensitive");
        Look(widget_get_toplevel, "gtk_widget_get_toplevel");
        Look(widget_get_window, "gtk_widget_get_window");
        Look(window_get_origin, "gdk_window_get_origin");
        Look(menu_popdown, "gtk_menu_popdown");
        Look(menu_item_activate, "gtk_menu_item_activate");
    }
    // True only when all seven functions were found. The pop-up tests assert this before using any
    // of them.
    bool Ok() const
    {
        return widget_get_mapped && widget_get_sensitive && widget_get_toplevel &&
               widget_get_window && window_get_origin && menu_popdown && menu_item_activate;
    }

private:
    template <class F>
    static void Look(F& function, const char* name)
    {
        // RTLD_DEFAULT searches the objects already loaded into the process. A missing symbol
        // gives nullptr.
        function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }
};

// Watches, from inside the pop-up menu's own loop, whether the menu is on
// the screen and where; then runs one of its items, or closes it.
class PopupProbe : public wxTimer
{
public:
    // Ticks every 50 ms. As a timer, it also fires inside the pop-up menu's own modal loop.
    PopupProbe(wxMenu* menu, int choose) : m_menu(menu), m_choose(choose) { Start(50); }
    void Notify() override
    {
        // The wxMenu's underlying GTK widget.
        void* widget = m_menu->m_menu;
        // 100 ticks at 50 ms each is 5 s.
        if (++m_ticks > 100) { // 5 s: give up rather than hang
            Stop();
            m_gtk.menu_popdown(widget);
            return;
        }
        // The menu is not yet mapped on the screen, so the probe waits for the next tick.
        if (!m_gtk.widget_get_mapped(widget))
            return;
        Stop();
        shown = true;
        int x = 0, y = 0;
        // The origin of the menu's top-level window, in screen coordinates.
        m_gtk.window_get_origin(m_gtk.widget_get_window(m_gtk.widget_get_toplevel(widget)), &x, &y);
        menuOrigin = wxPoint(x, y);
        // The pointer is read at the same moment, for comparison with that origin.
        pointer = wxGetMousePosition();
        // Sensitivity is read from the GTK widgets, so it reflects what the screen shows and not
        // only the toolkit's own state.
        for (int id : kPopupIds) {
            if (m_gtk.widget_get_sensitive(m_menu->FindItem(id)->GetMenuItem()))
                sensitive.insert(id);
        }
        // 0 means no item is run; any other ID is activated, which runs its command. Popping the
        // menu down then ends its loop.
        if (m_choose != 0)
            m_gtk.menu_item_activate(m_menu->FindItem(m_choose)->GetMenuItem());
        m_gtk.menu_popdown(widget);
    }
    bool shown = false;
    wxPoint menuOrigin, pointer;
    std::set<int> sensitive;

private:
    Gtk m_gtk;
    wxMenu* m_menu;
    int m_choose;
    int m_ticks = 0;
};
} // namespace

namespace
{
// Sends the right click until the menu shows: while another program on the
// same X server holds the pointer, GTK cannot show a menu and the toolkit's
// pop-up call returns at once.
template <class Send>
std::unique_ptr<PopupProbe> PopUpUntilShown(wxMenu* menu, int choose, Send send)
{
    // Up to 50 attempts, each followed by a 100 ms pause when the menu did not show.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Each attempt gets a fresh probe, so its tick count and its results belong to that
        // attempt only.
        auto probe = std::make_unique<PopupProbe>(menu, choose);
        send();
        gui::Flush();
        // The probe is stopped even when the pop-up call returned before it saw the menu, so an
        // old timer cannot fire during the next attempt.
        probe->Stop();
        if (probe->shown)
            return probe;
        wxMilliSleep(100);
    }
    return nullptr;
}
} // namespace

TEST_F(DedezWindow, RightClickOnAGridCellPopsTheMenuUpAtThePointer)
{
    ASSERT_TRUE(Gtk().Ok());
    // Two rows, so that the click on row 1, column 0 hits an existing cell.
    frame->grid->AppendRows(2);
    gui::Flush();
    // The Exit question is answered No, so the window stays open after the pop-up runs Exit.
    dialogs.Answer(wxID_NO); // the Exit question, from the pop-up's item
    const auto probe = PopUpUntilShown(frame->menu_popup, AppFrame::ID_ESCI, [this] {
        wxGridEvent click(frame->grid->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, frame->grid, 1, 0);
        frame->grid->GetEventHandler()->ProcessEvent(click);
    });
    ASSERT_TRUE(probe);
    // At the pointer: the menu's corner lies within a few pixels of it.
    EXPECT_LE(std::abs(probe->menuOrigin.x - probe->pointer.x), 4);
    EXPECT_LE(std::abs(probe->menuOrigin.y - probe->pointer.y), 4);
    // The disabled items on the screen are those of the menu bar.
    EXPECT_EQ(probe->sensitive, (std::set<int>{AppFrame::ID_CREA, AppFrame::ID_APRI, AppFrame::ID_ESCI}));
    // The chosen item ran its command as from the menu bar.
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Attenzione");
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(DedezWindow, RightButtonOnTheFramePopsTheMenuUp)
{
    ASSERT_TRUE(Gtk().Ok());
    // With 0 no item is run; the test only requires that the menu appears.
    const auto probe = PopUpUntilShown(frame->menu_popup, 0, [this] {
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_TRUE(probe);
}
