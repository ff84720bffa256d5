// A Dedez main window on real record files, driven through its menu commands.
#ifndef TAVROLIX_TESTS_DEDEZ_DEDEZFIXTURE_H
#define TAVROLIX_TESTS_DEDEZ_DEDEZFIXTURE_H

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "AppFrame.h"
#include "GuiHarness.h"
#include "StyleFiles.h"

namespace dedez_test
{

// The commands of the menu bar and, in their order, of the pop-up menu.
extern const int kMenuBarIds[11];
extern const int kPopupIds[9];

class DedezFrameTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a menu command as the user would: the item must be enabled.
    void Choose(int id);
    // Opens the file through the open command's file dialog.
    void OpenFile(const wxString& path);
    // Closes the open file, answering Yes to the question.
    void CloseFile();

    wxString Console() const;
    // The console text written since the last call.
    wxString NewConsole();

    // The commands enabled on the menu bar; fails the test when the pop-up
    // menu's states differ from the menu bar's.
    std::set<int> Enabled() const;

    std::vector<wxString> Row(int row) const;
    std::vector<wxString> ColumnLabels() const;
    void SetRow(int row, const std::vector<wxString>& cells);
    std::vector<int> GridIds() const;

    gui::TempDir dir;
    gui::DialogScript dialogs;
    AppFrame* frame = nullptr;

private:
    size_t m_consoleSeen = 0;
};

} // namespace dedez_test

#endif
