// What the recipe dialogs share: reading a number field, the messages that
// several of them show, the way from a dialog to the main window that holds
// the recipe, and how a command shows a dialog.
#ifndef TAVROLIX_DIALOGS_DIALOGSUPPORT_H
#define TAVROLIX_DIALOGS_DIALOGSUPPORT_H

#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

#include "NumberText.h"

class AppFrame;
class wxDialog;
class wxSpinCtrl;
class wxWindow;

// The check of an ordinary number field: a whole text that ParseNumberText
// reads as a number (NumberText.h), and not zero. Negative numbers pass.
bool ParseNonZeroNumber(const wxString& text, double& value);

// The check of a spin field: its text, as it stands, a whole number within
// the spin's range. The toolkit's own value reads an empty or mistyped text as
// 0 or as the nearest bound without a word, so a dialog reads its spins here
// and refuses a field that fails.
bool ReadSpin(const wxSpinCtrl& spin, int& value);

// Makes the dialog's button buttonId take no focus when it is clicked, for a
// button whose handler reads spins with ReadSpin. The toolkit reads a spin
// field that loses the focus and rewrites its text as a number within its
// range (an emptied field becomes 0 or the nearest bound, a typed 227 the
// upper bound) before the click arrives, so the handler could not tell what
// was typed unless the focus stays in the field. Enter still reaches the
// default button; Tab still leaves the field rewritten, as the user then sees.
void KeepSpinsAsTypedOnClick(wxWindow& dialog, int buttonId);

// The one message of a failed field check, titled "Attenzione".
void ShowInvalidInput(wxWindow* parent);

// The main window that a recipe dialog was built over: it holds the recipe and
// the look-ups.
AppFrame& MainWindowOf(const wxWindow& dialog);

// The key of a look-up by name: the name in the record files' code page.
std::string RecordKey(const wxString& name);

// Ends a dialog with this code; a dialog that is not running modally is hidden
// with the code set instead.
void FinishDialog(wxDialog& dialog, int code);

// True when the dialog's layout was found and its window created: a dialog
// without it must not be shown.
bool LayoutLoaded(const wxDialog& dialog);

// How every command shows a dialog that it built: modally, once its layout was
// found, returning the code with which the dialog ended. A dialog whose layout
// is missing is not shown (the toolkit has already reported the missing
// resource) and gives wxID_NONE, which no dialog that was shown ends with.
// fill, when given, runs just before the dialog is shown and only when it is:
// for a caller that puts into the dialog's controls what it has for them.
int ShowIfLoaded(wxDialog& dialog, const std::function<void()>& fill = nullptr);

#endif
