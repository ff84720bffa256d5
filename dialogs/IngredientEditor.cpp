// The steps of the ingredient list editors.
#include "IngredientEditor.h"

#include <memory>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "DialogSupport.h"
#include "NumberText.h"

namespace
{
wxListBox* Lines(wxWindow& editor, const IngredientEditor& table)
{
    return XRCCTRL(editor, table.list, wxListBox);
}

// Each line carries the number of its row: a row whose record is missing has
// no line, so a line's place in the list is not its row.
void AppendLine(wxListBox& lines, const wxString& line, int row)
{
    lines.Append(line, reinterpret_cast<void*>(static_cast<wxUIntPtr>(row)));
}

// The row of the selected line; false with no line selected.
bool SelectedRow(wxWindow& editor, const IngredientEditor& table, int& row)
{
    wxListBox* lines = Lines(editor, table);
    const int selection = lines->GetSelection();
    if (selection == wxNOT_FOUND)
        return false;
    row = static_cast<int>(reinterpret_cast<wxUIntPtr>(lines->GetClientData(selection)));
    return true;
}

// The notices with no line selected have no parent window.
void ShowNoSelection(const IngredientEditor& table, const wchar_t* notice)
{
    wxMessageBox(wxString(notice), wxString(table.noSelectionTitle), wxOK | wxICON_EXCLAMATION,
                 nullptr);
}
} // namespace

void IngredientEditor::Build(wxDialog& editor, wxWindow* parent) const
{
    if (!wxXmlResource::Get()->LoadDialog(&editor, parent, layout))
        return;
    Refresh(editor);
}

void IngredientEditor::Refresh(wxDialog& editor) const
{
    const AppFrame& frame = MainWindowOf(editor);
    wxListBox* lines = Lines(editor, *this);
    lines->Clear();
    const int count = RowsInUse(frame, rows);
    for (int row = 0; row < count; ++row) {
        wxString line;
        if (RowLine(frame, rows, row, line))
            AppendLine(*lines, line, row);
        else
            wxMessageBox("ERRORE", "ERRORE", wxOK | wxICON_NONE, &editor);
    }
    // The count decides, not the lines: rows whose records are all missing
    // still leave the buttons enabled.
    const bool has_rows = frame.*rows.count != 0;
    XRCCTRL(editor, remove, wxButton)->Enable(has_rows);
    XRCCTRL(editor, modify, wxButton)->Enable(has_rows);
}

void IngredientEditor::Modify(wxDialog& editor) const
{
    int row = 0;
    if (!SelectedRow(editor, *this, row)) {
        ShowNoSelection(*this, modifyNotice);
        return;
    }
    AppFrame& frame = MainWindowOf(editor);
    // The entry dialog's OK rewrites the row, whose index is below the count.
    const std::unique_ptr<wxDialog> entry = rows.entry(&frame, row);
    if (entry) {
        fillEntry(*entry, frame, row);
        entry->ShowModal();
    }
    Refresh(editor);
}

void IngredientEditor::Delete(wxDialog& editor) const
{
    int row = 0;
    if (!SelectedRow(editor, *this, row)) {
        ShowNoSelection(*this, deleteNotice);
        return;
    }
    const int answer = wxMessageBox("Vuoi veramente eliminare\nl'ingrediente selezionato?",
                                    wxString(deleteTitle), wxYES_NO | wxICON_EXCLAMATION, nullptr);
    if (answer != wxYES)
        return;
    RemoveRow(MainWindowOf(editor), rows, row);
    Refresh(editor);
}

void SelectEntry(wxWindow& entry, const char* choice, const wxString& name)
{
    wxChoice* names = XRCCTRL(entry, choice, wxChoice);
    names->SetSelection(names->FindString(name, true));
}

void ShowSingle(wxWindow& entry, const char* text, double value)
{
    XRCCTRL(entry, text, wxTextCtrl)->SetValue(FixedText(static_cast<float>(value)));
}
