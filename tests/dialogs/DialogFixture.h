// Shared setup of the recipe dialogs' tests: a main window over record files
// of its own, the real layouts, and small helpers that fill a dialog's fields
// and read what its message boxes said.
#ifndef TAVROLIX_TESTS_DIALOGS_DIALOGFIXTURE_H
#define TAVROLIX_TESTS_DIALOGS_DIALOGFIXTURE_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/string.h>

#include "AppFrame.h"
#include "CalculatorFixture.h"
#include "FixtureData.h"
#include "GuiHarness.h"

namespace dlg
{

// The record files a test runs over, as lists of records in insertion order.
struct RecordFiles
{
    std::vector<std::string> luppoli, malti, zuccheri, lieviti;
    std::vector<std::string> lagers, ales, ibridi, usdefsti;
};

// The records of every test unless a fixture changes them.
RecordFiles StandardRecords();

// A hidden main window with a reset recipe over the record files of `files`,
// opened as the program opens them, in a program folder made the working
// directory. A fixture changes `files` in its constructor to run over other records.
class DialogTest : public testing::Test
{
protected:
    DialogTest();
    void SetUp() override;
    void TearDown() override;

    // Sends a menu command to the main window, as its menu item does.
    void Command(int id);

    // Opens a record file of the program folder for writing (mode 1); the
    // fixture closes it.
    int OpenForWriting(const char* name);

    RecordFiles files;
    calc::ProgramFolder folder;
    AppFrame* frame = nullptr;

private:
    void WriteAndOpen(const char* name, const std::vector<std::string>& records, bool style,
                      int mode, int32_t& handle);
    std::vector<int> m_handles;
};

// Sets the text of a text control, or the text of a spin control.
void SetText(wxWindow& dialog, const char* name, const wxString& text);
wxString GetText(wxWindow& dialog, const char* name);
void SetSpin(wxWindow& dialog, const char* name, int value);
int GetSpin(wxWindow& dialog, const char* name);
// The selected entry of a choice; empty with none.
wxString Selected(wxWindow& dialog, const char* name);
std::vector<wxString> Entries(wxWindow& dialog, const char* name);
// Selects entry `index` of a choice and sends its selection event.
void ChooseIndex(wxWindow& dialog, const char* name, int index);

// The texts typed into a spin (gui::TypeInSpin) that a dialog reading it must
// refuse: the field emptied, a lone minus, letters (which the field drops,
// leaving it empty), and the whole numbers just below and just above the
// spin's range.
std::vector<wxString> RefusedSpinTexts(const wxSpinCtrl& spin);
// True when a click on the button takes the focus from the field that has it.
// A spin field that loses the focus has its text rewritten by the toolkit as a
// number within its range, so a button that reads spins by their text must not
// take it.
bool TakesFocusOnClick(const wxWindow& button);

// The message box of a failed field check of the recipe dialogs.
extern const wchar_t kInvalidInput[];

// Checks a recorded message box: text, title, buttons and icon.
void ExpectMessage(const gui::ShownDialog& shown, const wxString& text, const wxString& title,
                   long buttons, long icon);

// Every member of the recipe, byte for byte, and the main window's title: two
// snapshots are equal when a dialog changed nothing.
std::string RecipeSnapshot(const AppFrame& frame);

// A text as UTF-8, for readable failure messages (the harness's).
using gui::Utf8;

} // namespace dlg

#endif
