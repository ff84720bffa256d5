// The records of a recipe file: what each record kind of a recipe holds, for
// the save that writes them and the open that reads them back.
#ifndef TAVROLIX_CALCULATOR_RECIPERECORDS_H
#define TAVROLIX_CALCULATOR_RECIPERECORDS_H

#include <vector>

#include <wx/string.h>

#include "SaveRecord.h"

class AppFrame;

// The recipe's name as a text, and the main window's title made of it.
wxString RecipeName(const AppFrame& frame);
void SetRecipeTitle(AppFrame& frame);

// The records of the recipe, in the order they are written, numbered from 1.
std::vector<SaveRecord> RecipeRecords(const AppFrame& frame);

// The fields of one record of a kind that the table knows, into the recipe. The
// per-row kinds fill the next row of their list. False for a kind outside the
// table, for an entered value that is not a finite number (the record is not
// stored then), or for a row that its full list cannot take (full is set then).
bool StoreRecord(AppFrame& frame, const SaveRecord& record, int& hops, int& malts, int& sugars,
                 bool& full);

#endif
