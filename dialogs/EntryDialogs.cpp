// The entry dialogs of the ingredient lists (IngredientLists.h): the lists'
// tables name these factories, so that the calculator makes the dialogs
// without including their headers.
#include <memory>

#include <wx/dialog.h>

#include "IngredientLists.h"
#include "LuppoloDialog.h"
#include "MaltoDialog.h"
#include "ZucDialog.h"

std::unique_ptr<wxDialog> HopEntryDialog(wxWindow* parent, int32_t riga)
{
    return std::make_unique<LuppoloDialog>(parent, riga);
}

std::unique_ptr<wxDialog> MaltEntryDialog(wxWindow* parent, int32_t riga)
{
    return std::make_unique<MaltoDialog>(parent, riga);
}

std::unique_ptr<wxDialog> SugarEntryDialog(wxWindow* parent, int32_t riga)
{
    return std::make_unique<ZucDialog>(parent, riga);
}
