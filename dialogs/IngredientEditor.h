// The one design of the three ingredient list editors (hops, malts, sugars and
// other additions): each editor class keeps its own event table and handlers,
// which call these steps with its table of what differs (layout, control
// names, texts, the list it edits and how a row fills its entry dialog).
#ifndef TAVROLIX_DIALOGS_INGREDIENTEDITOR_H
#define TAVROLIX_DIALOGS_INGREDIENTEDITOR_H

#include <wx/string.h>

#include "AppFrame.h"
#include "IngredientLists.h"

class wxDialog;
class wxWindow;

struct IngredientEditor
{
    // Shows row's values in the entry dialog that will rewrite the row.
    using FillEntry = void (*)(wxDialog& entry, const AppFrame& frame, int row);

    const IngredientTable& rows; // the list: count, arrays, look-up, line, entry dialog
    const char* layout;          // dialog resource
    const char* list;            // list box of the lines
    const char* modify;          // button that rewrites the selected row
    const char* remove;          // button that deletes the selected row
    const wchar_t* noSelectionTitle; // title of both notices with no line selected
    const wchar_t* modifyNotice;
    const wchar_t* deleteNotice;
    const wchar_t* deleteTitle;  // title of the delete question
    FillEntry fillEntry;

    // Loads the layout over parent and lists the rows; a missing layout leaves
    // the editor uncreated.
    void Build(wxDialog& editor, wxWindow* parent) const;
    // Lists a line for every row whose record is found (an "ERRORE" box for
    // each one that is not); enables the buttons when the list has rows.
    void Refresh(wxDialog& editor) const;
    // Opens the entry dialog on the selected line's row, filled with its
    // values; lists the rows again whatever it ends with.
    void Modify(wxDialog& editor) const;
    // Removes the selected line's row after the question, and lists the rows
    // again.
    void Delete(wxDialog& editor) const;
};

// Helpers of the editors' fillings of the entry dialogs.

// Selects the first entry of the choice whose text is name, without the
// choice's selection event; none when no entry has that text.
void SelectEntry(wxWindow& entry, const char* choice, const wxString& name);

// Shows a row's value in a text field through single precision, "%f": the
// text that OK reads back is the value the user sees.
void ShowSingle(wxWindow& entry, const char* text, double value);

#endif
