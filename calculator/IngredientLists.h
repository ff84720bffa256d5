// The three ingredient lists of a recipe, hops, malts, and sugars and other
// additions, each described once by its table: its count and row arrays in the
// main window, the record of a recipe file that carries one of its rows, what
// the formulas and the reports make of a row, the reference file and look-up
// of its records, its texts and the entry dialog that edits one of its rows;
// and the row helpers that every command, dialog, formula and file reader uses
// on them. A fourth list would be one more table here and one more row of
// kIngredientLists, which the recipe files, the formulas and the reports go
// over; it would also need its count and arrays in AppFrame (reset by
// AppFrame::init), its record kind in SaveRecord.h, and its entry dialog and
// list editor (dialogs/, with their layouts) and the main window's commands
// that open them.
#ifndef TAVROLIX_CALCULATOR_INGREDIENTLISTS_H
#define TAVROLIX_CALCULATOR_INGREDIENTLISTS_H

#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "AppFrame.h"
#include "RecordFields.h"

class wxDialog;
class wxWindow;

struct IngredientTable
{
    using IntRows = RecordField::IntRows;
    using RealRows = RecordField::RealRows;
    using LookUp = int32_t (*)(const AppFrame& frame, const void* key, int mode, int selector,
                               void* out1, void* out2);
    using EntryDialog = std::unique_ptr<wxDialog> (*)(wxWindow* parent, int32_t riga);

    // What a row is to the formulas and the reports.
    enum Kind
    {
        // It gives bitterness, from its grams, alpha acid and boil minutes,
        // and has its line in the reports' hops block.
        kHop,
        // It gives gravity and colour, from its kilograms and extraction
        // efficiency and the Colore and Potenziale of its record, which has
        // the malt layout; its line is in the reports' fermentables block.
        kFermentable,
    };

    int32_t AppFrame::*count;  // rows in use
    int32_t AppFrame::*handle; // the reference file of the rows' records
    IntRows ids;               // each row's record ID
    RealRows quantity;         // each row's grams of hop or kilograms

    // The record of a recipe file that carries one row: its kind, and a field
    // for every array of a row, the two above included. A deletion moves all
    // of these arrays.
    RecordKind record;

    // What the formulas and the reports make of a row, and the arrays they
    // take beside the quantity.
    Kind kind;
    RealRows alpha;      // a hop's alpha acid, percent; null for fermentables
    IntRows minutes;     // a hop's boil minutes; null for fermentables
    RealRows efficiency; // a fermentable's efficiency, percent; null for hops, and where the
                         // whole extract reaches the wort (100%)
    // The reports' block of the list's kind is written only when a list that
    // opens it has rows by its count: the malts open the fermentables block,
    // sugars without malts are not listed.
    bool opensReportBlock;

    // The look-up of the list's records (AppFrame::lup_data or malti_data on
    // the handle) and its selectors of the ID and of Nome.
    LookUp lookUp;
    int idSelector;
    int nameSelector;

    // The line of a row in its list editor: row number, quantity, name.
    const char* lineFormat;
    // The notice that the list holds all the rows it can.
    const wchar_t* fullText;

    // The entry dialog over the main window that writes row riga: the count
    // appends a row, a smaller index rewrites one. Shown only when its layout
    // loaded (ShowIfLoaded).
    EntryDialog entry;
};

extern const IngredientTable kHops;
extern const IngredientTable kMalts;
extern const IngredientTable kSugars;
// Every list, in the order of their records in a recipe file, of their rows
// in the formulas and of their lines in the reports.
inline const IngredientTable* const kIngredientLists[] = {&kHops, &kMalts, &kSugars};

// The entry dialogs of the tables, made in dialogs/ (EntryDialogs.cpp), whose
// dialog classes the calculator does not see.
std::unique_ptr<wxDialog> HopEntryDialog(wxWindow* parent, int32_t riga);
std::unique_ptr<wxDialog> MaltEntryDialog(wxWindow* parent, int32_t riga);
std::unique_ptr<wxDialog> SugarEntryDialog(wxWindow* parent, int32_t riga);

// The rows in use: the count held within 0 and the rows the arrays have, so
// that a loop over them never leaves the arrays.
int RowsInUse(const AppFrame& frame, const IngredientTable& list);

// The rows in use of all the lists of this kind.
int RowsOfKind(const AppFrame& frame, IngredientTable::Kind kind);

// True when row is a row of the arrays.
bool RowFits(int row);

// True when the list holds all the rows it can: nothing more can be appended.
bool ListFull(const AppFrame& frame, const IngredientTable& list);

// Tells the user that the list is full.
void ShowListFull(wxWindow* parent, const IngredientTable& list);

// After an entry dialog has written row riga: a row written at the count was
// appended, and the count grows by one; a smaller row was rewritten.
void CommitRow(AppFrame& frame, const IngredientTable& list, int32_t riga);

// Removes a row in use: every later row moves up one place in all the row's
// arrays, and the count drops by one. A row outside the rows in use changes
// nothing.
void RemoveRow(AppFrame& frame, const IngredientTable& list, int row);

// The Nome of a row's record, looked up by the row's ID; false, with name
// left alone, when the file does not hold it.
bool RowName(const AppFrame& frame, const IngredientTable& list, int row, wxString& name);

// The row's line in its list editor ("Luppolo1: 25.000000 gr di Saaz"); false
// when the row's record is not found, and the row has no line.
bool RowLine(const AppFrame& frame, const IngredientTable& list, int row, wxString& line);

#endif
