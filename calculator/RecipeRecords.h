// The records of a recipe file: what each record kind of a recipe holds, for
// the save that writes them and the open that reads them back. Both go by one
// description of the fields (RecordFields.h): the table of RecipeRecords.cpp
// for the kinds written once, and each ingredient list's table for the kind
// of its rows (IngredientLists.h), which are written in the order of the lists.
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

// True for the first record of a file that can be read: a header carrying a
// version of the data tables no newer than the program's.
bool ReadableHeader(const AppFrame& frame, const SaveRecord& record);

// The fields of one record of a kind that the tables know, into the recipe. A
// row of an ingredient list goes at the list's count, which grows by one: the
// reader empties the lists first. False for a kind outside the tables (a
// header among them), for an entered value that is not a finite number (the
// record is not stored then), or for a row that its full list cannot take
// (full is set then).
bool StoreRecord(AppFrame& frame, const SaveRecord& record, bool& full);

#endif
