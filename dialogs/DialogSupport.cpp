// What the recipe dialogs share.
#include "DialogSupport.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include "AppFrame.h"
#include "RecordText.h"

bool ParseNonZeroNumber(const wxString& text, double& value)
{
    double parsed = 0.0;
    if (!ParseNumberText(text, parsed) || parsed == 0.0)
        return false;
    value = parsed;
    return true;
}

void ShowInvalidInput(wxWindow* parent)
{
    wxMessageBox(wxString(L"Uno dei campi non \u00e8 completo o \u00e8 sbagliato"), "Attenzione",
                 wxOK | wxICON_INFORMATION, parent);
}

bool RowFits(int row)
{
    return row >= 0 && row < AppFrame::kMaxRows;
}

void ShowListFull(wxWindow* parent, IngredientList list)
{
    const wchar_t* text = L"";
    switch (list) {
    case IngredientList::Hops:
        text = L"La lista dei luppoli \u00e8 piena: una ricetta pu\u00f2 contenere al massimo "
               L"512 luppoli.";
        break;
    case IngredientList::Malts:
        text = L"La lista dei malti \u00e8 piena: una ricetta pu\u00f2 contenere al massimo "
               L"512 malti.";
        break;
    case IngredientList::Sugars:
        text = L"La lista degli zuccheri ed aggiunte \u00e8 piena: una ricetta pu\u00f2 "
               L"contenere al massimo 512 zuccheri o aggiunte.";
        break;
    }
    wxMessageBox(wxString(text), "Attenzione", wxOK | wxICON_INFORMATION, parent);
}

AppFrame& MainWindowOf(const wxWindow& dialog)
{
    return *static_cast<AppFrame*>(dialog.GetParent());
}

std::string RecordKey(const wxString& name)
{
    return ToCp1252(name);
}

void FinishDialog(wxDialog& dialog, int code)
{
    if (dialog.IsModal()) {
        dialog.EndModal(code);
    } else {
        dialog.SetReturnCode(code);
        dialog.Hide();
    }
}

bool LayoutLoaded(const wxDialog& dialog)
{
    return dialog.GetHandle() != nullptr;
}


