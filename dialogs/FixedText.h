// Numbers written into the carbonation and grist dialogs' fields, the C way.
#ifndef TAVROLIX_DIALOGS_FIXEDTEXT_H
#define TAVROLIX_DIALOGS_FIXEDTEXT_H

#include <wx/string.h>

// The number as "%f" prints it in the C locale: six decimals after a point,
// whatever the user's locale.
wxString FixedText(double value);

#endif
