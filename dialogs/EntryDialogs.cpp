// The entry dialogs of the ingredient lists (IngredientLists.h): the lists'
// tables name these factories, so that the calculator makes the dialogs
// without including their headers.
#include <memory>

#include <wx/dialog.h>

#include "DialogSupport.h"
#include "IngredientLists.h"
#include "LuppoloDialog.h"
#include "MaltoDialog.h"
#include "ZucDialog.h"

namespace
{
// The dialog over parent that writes row riga, unless its layout is missing:
// such a dialog must not be shown.
template <class Dialog>
std::unique_ptr<wxDialog> MakeEntry(wxWindow* parent, int32_t riga)
{
    std::unique_ptr<wxDialog> dialog = std::make_unique<Dialog>(parent, riga);
    if (!LayoutLoaded(*dialog))
        dialog.reset();
    return dialog;
}
} // namespace

std::unique_ptr<wxDialog> HopEntryDialog(wxWindow* parent, int32_t riga)
{
    return MakeEntry<LuppoloDialog>(parent, riga);
}

std::unique_ptr<wxDialog> MaltEntryDialog(wxWindow* parent, int32_t riga)
{
    return MakeEntry<MaltoDialog>(parent, riga);
}

std::unique_ptr<wxDialog> SugarEntryDialog(wxWindow* parent, int32_t riga)
{
    return MakeEntry<ZucDialog>(parent, riga);
}
