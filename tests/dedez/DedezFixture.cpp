// The Dedez window fixture.
#include "DedezFixture.h"

#include "ConsoleLayout.h"
#include "Isam.h"

namespace dedez_test
{

// Builds a Dedez main window for each test once the record manager library is found and the
// console layout is registered, and destroys it afterwards. Tests drive the window through menu
// commands, which Choose sends only when they are enabled, with file dialogs and message boxes
// answered by scripts set up beforehand. They then read back the console text, the set of enabled
// commands and the grid cells.
const int kMenuBarIds[11] = {AppFrame::ID_CREA,   AppFrame::ID_APRI,        AppFrame::ID_CHIUDI,         AppFrame::ID_SALVA,
                             AppFrame::ID_ESCI,   AppFrame::ID_AGGIUNGI,    AppFrame::ID_VISUALIZZA,     AppFrame::ID_VISUALIZZA_ORD,
                             AppFrame::ID_RIMUOVI, AppFrame::ID_CONSOLE,    AppFrame::ID_ABOUT};
// The pop-up lists the menu bar's commands except console and about; Enabled checks that each
// item's state matches the menu bar.
const int kPopupIds[9] = {AppFrame::ID_CREA,     AppFrame::ID_APRI,       AppFrame::ID_CHIUDI,         AppFrame::ID_SALVA,  AppFrame::ID_ESCI,
                          AppFrame::ID_AGGIUNGI, AppFrame::ID_VISUALIZZA, AppFrame::ID_VISUALIZZA_ORD, AppFrame::ID_RIMUOVI};

void DedezFrameTest::SetUp()
{
    ASSERT_TRUE(Isam.APIReady()) << "the record manager library was not found";
    ASSERT_FALSE(dir.Path().empty());
    ASSERT_TRUE(dedez::RegisterConsoleLayout());
    frame = new AppFrame("DataBase Dedez", wxPoint(50, 50), wxSize(450, 340));
    frame->Show();
    gui::Flush();
}

void DedezFrameTest::TearDown()
{
    if (!frame)
        return;
    // A nonzero db_stili is an open file; it is closed through Isam before the window goes,
    // passing a local copy by address.
    if (frame->db_stili != 0) {
        int handle = frame->db_stili;
        Isam.isam_Close(&handle);
    }
    frame->Destroy();
    gui::Flush();
    frame = nullptr;
}

void DedezFrameTest::Choose(int id)
{
    ASSERT_TRUE(frame->GetMenuBar()->IsEnabled(id)) << "command " << id << " is disabled";
    gui::SendCommand(*frame, id);
}

void DedezFrameTest::OpenFile(const wxString& path)
{
    // The script is declared before Choose, so it is already in place when the open command shows
    // its file dialog.
    gui::FileDialogScript files({path});
    Choose(AppFrame::ID_APRI);
}

void DedezFrameTest::CloseFile()
{
    // Yes is queued first for the box the close command may raise.
    dialogs.Answer(wxID_YES);
    Choose(AppFrame::ID_CHIUDI);
}

wxString DedezFrameTest::Console() const
{
    return frame->txt_console->GetValue();
}

wxString DedezFrameTest::NewConsole()
{
    const wxString all = Console();
    // For a console of "ab\ncd" with 3 characters already seen, this returns "cd" and moves the
    // mark to 5.
    const wxString fresh = all.Mid(m_consoleSeen);
    m_consoleSeen = all.length();
    return fresh;
}

std::set<int> DedezFrameTest::Enabled() const
{
    std::set<int> enabled;
    for (int id : kMenuBarIds) {
        if (frame->GetMenuBar()->IsEnabled(id))
            enabled.insert(id);
    }
    for (int id : kPopupIds) {
        // A mismatch fails the test but leaves the returned set unchanged.
        EXPECT_EQ(frame->menu_popup->IsEnabled(id), frame->GetMenuBar()->IsEnabled(id))
            << "pop-up item " << id;
    }
    return enabled;
}

std::vector<wxString> DedezFrameTest::Row(int row) const
{
    std::vector<wxString> cells;
    for (int col = 0; col < frame->grid->GetNumberCols(); ++col)
        cells.push_back(frame->grid->GetCellValue(row, col));
    return cells;
}

std::vector<wxString> DedezFrameTest::ColumnLabels() const
{
    std::vector<wxString> labels;
    for (int col = 0; col < frame->grid->GetNumberCols(); ++col)
        labels.push_back(frame->grid->GetColLabelValue(col));
    return labels;
}

void DedezFrameTest::SetRow(int row, const std::vector<wxString>& cells)
{
    for (size_t col = 0; col < cells.size(); ++col)
        frame->grid->SetCellValue(row, static_cast<int>(col), cells[col]);
}

std::vector<int> DedezFrameTest::GridIds() const
{
    std::vector<int> ids;
    for (int row = 0; row < frame->grid->GetNumberRows(); ++row) {
        long id = 0;
        frame->grid->GetCellValue(row, 0).ToLong(&id);
        ids.push_back(static_cast<int>(id));
    }
    return ids;
}

} // namespace dedez_test
