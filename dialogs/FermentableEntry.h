// The one design of the malt and sugar entry dialogs: each class keeps its own
// event table and handlers, which call these steps with its table of what
// differs (layout, control names, record file, recipe arrays, texts).
#ifndef TAVROLIX_DIALOGS_FERMENTABLEENTRY_H
#define TAVROLIX_DIALOGS_FERMENTABLEENTRY_H

#include <cstdint>

#include "AppFrame.h"
#include "DialogSupport.h"
#include "IngredientLists.h"

class wxDialog;
class wxWindow;

struct FermentableEntry
{
    using ValueRows = double (AppFrame::*)[AppFrame::kMaxRows];

    const IngredientTable& rows; // the list whose rows the dialog writes: count, IDs, kilograms
    const char* layout;          // dialog resource
    const char* choice;          // choice of the record names
    const char* kilograms;       // text of the kilograms
    const char* efficiency;      // spin control of the extraction efficiency, or null
    ValueRows efficienza;        // efficiency of each row, or null
    bool potentialAtLeast1000;   // the information shows a potential below 1000 as 1000
    const wchar_t* infoTitle;    // title of the information box
    const wchar_t* chooseFirst;  // notice of the information button with nothing chosen

    // Loads the layout over parent and fills the choice; a missing layout
    // leaves the dialog uncreated.
    void Build(wxDialog& dialog, wxWindow* parent) const;
    // Checks the fields; writes row riga and ends the dialog, or shows the
    // invalid-input message and keeps it open.
    void OK(wxDialog& dialog, int32_t riga) const;
    void Info(wxDialog& dialog) const;
    void Reset(wxDialog& dialog) const;
};

#endif
