// The layout of the console window of Dedez, held in the program as an XML
// resource text and made known to the toolkit from memory.
#ifndef TAVROLIX_STYLES_CONSOLELAYOUT_H
#define TAVROLIX_STYLES_CONSOLELAYOUT_H

#include <wx/string.h>

class wxDialog;
class wxWindow;

namespace dedez
{

// The resource text of the console dialog.
extern const char kConsoleLayout[];

// Makes the dialog resource "Console" known to the toolkit's resource system,
// with the identifiers 100 (dialog), 101 (box "staticbox2") and 102 (text
// "console"). May be called again: the layout is then loaded anew. Returns
// false when the resource text could not be loaded.
bool RegisterConsoleLayout();

// Creates the console dialog from the layout, hidden, with the given parent;
// null when the layout is not known. The dialog's own size is given in the
// dialog units of its font, as its controls' are.
wxDialog* LoadConsole(wxWindow* parent);

} // namespace dedez

#endif
