// The recipe file definition: one single-segment key per field of SaveRecord.
#include "SaveRecord.h"

#include "FileDefinitions.h"

CIsam::FileDefinition RecipeFileDefinition()
{
    static const KeySegmentRow kRecipeSegments[] = {
        {"ID", 1, 1, 4, kIntegerKeyFlags}, {"Tipo", 2, 5, 4, 0},    {"Campo0", 3, 9, 60, 0},
        {"Campo1", 4, 69, 4, 0},           {"Campo2", 5, 73, 4, 0}, {"Campo3", 6, 77, 4, 0},
        {"Campo4", 7, 81, 4, 0},           {"Campo5", 8, 85, 4, 0},
    };
    return MakeFileDefinition(kRecipeSegments);
}
