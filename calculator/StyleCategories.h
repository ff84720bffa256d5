// The four style categories of a recipe's stile_categoria: each with its label
// in the style tree, the main window's member that holds its file's handle, and
// the file's path. The style chooser, the look-ups and the start-up all read
// this one table.
#ifndef TAVROLIX_CALCULATOR_STYLECATEGORIES_H
#define TAVROLIX_CALCULATOR_STYLECATEGORIES_H

#include <cstdint>
#include <iterator>

#include "AppFrame.h"

struct StyleCategory
{
    const char* label;         // ASCII
    int32_t AppFrame::*handle; // the open style file
    const char* path;          // relative to the program folder
};

// By category number, 0 to 3.
inline constexpr StyleCategory kStyleCategories[] = {
    {"Lagers", &AppFrame::db_lagers, "data//Lagers.dat"},
    {"Ales", &AppFrame::db_ales, "data//Ales.dat"},
    {"Ibridi", &AppFrame::db_ibridi, "data//Ibridi.dat"},
    {"Definiti dall'utente", &AppFrame::db_usdefsti, "data//UsDefSti.dat"},
};
inline constexpr int kStyleCategoryCount = static_cast<int>(std::size(kStyleCategories));

// The category of a number; null for a number outside 0 to 3.
inline const StyleCategory* StyleCategoryOf(int category)
{
    return category >= 0 && category < kStyleCategoryCount ? &kStyleCategories[category] : nullptr;
}

#endif
