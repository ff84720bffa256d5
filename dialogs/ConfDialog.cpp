// The style comparison sheet.
#include "ConfDialog.h"

#include <algorithm>
#include <iterator>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace
{
// The labels in the order of the texts.
const char* const kLabels[] = {
    "stile",    "nome",                  // the style's name, the recipe's
    "og_stile", "og_calc",  "fg_stile",  "fg_calc", "col_stile", "col_calc",
    "ibu_stile", "ibu_calc", "alc_stile", "alc_calc", // each range, then the value
};
} // namespace

// No entries of its own: the close box and the layout's button end the sheet
// through the toolkit's standard dialog handling.
wxBEGIN_EVENT_TABLE(ConfDialog, wxDialog)
wxEND_EVENT_TABLE()

ConfDialog::ConfDialog(wxWindow* parent)
{
    wxXmlResource::Get()->LoadDialog(this, parent, "confronta_dlg");
}

ConfDialog::~ConfDialog() = default;

void ConfDialog::Ini(wxArrayString* testi)
{
    const size_t count = std::min(testi->GetCount(), std::size(kLabels));
    for (size_t i = 0; i < count; ++i) {
        // The text as it stands: an ampersand in a recipe's name is no mnemonic.
        XRCCTRL(*this, kLabels[i], wxStaticText)->SetLabelText(testi->Item(i));
    }
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
}
