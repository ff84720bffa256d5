// The text recipes of the previous edition: a first line with the name, then
// whitespace-separated numbers. The open command falls back on them whenever
// the record manager does not know a file as one of its own.
#ifndef TAVROLIX_CALCULATOR_TEXTRECIPE_H
#define TAVROLIX_CALCULATOR_TEXTRECIPE_H

#include <wx/string.h>

class AppFrame;

enum class TextRecipeResult
{
    Read,
    NewerTables,
    Damaged,    // counts, an old malt index or a number that the recipe cannot hold
    Unreadable, // not a text: it could not be opened as one, or it holds NUL bytes
};

// Reads a text recipe into the recipe; the values it does not carry keep what
// the recipe held. A count or an index that the lists cannot take stops the
// reading where it is met; a number that the recipe cannot hold is read as 0
// and refuses the text once it was read.
TextRecipeResult ReadTextRecipe(AppFrame& frame, const wxString& path);

#endif
