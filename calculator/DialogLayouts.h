// The dialog layout files of Tavrolix: the program loads them once at start,
// from its working directory (its program folder); the tests load the same
// files from the source tree or from a program folder of their own.
#ifndef TAVROLIX_CALCULATOR_DIALOGLAYOUTS_H
#define TAVROLIX_CALCULATOR_DIALOGLAYOUTS_H

#include <wx/string.h>

// The layout files by name, in the order in which they are loaded.
inline constexpr const char* kLayoutFiles[] = {"resource.xrc", "inizia.xrc", "stile.xrc",
                                               "carbonazione.xrc", "confronto.xrc"};

// Loads every layout file of folder into the toolkit's resources, whose
// handlers must be registered first. An empty folder is the working directory,
// and the files are then named as they stand, which is how the toolkit's box
// names a file that it cannot open. True when every file loaded; the toolkit
// has reported each that did not. Each call loads the files again, beside the
// copies loaded before: a folder is loaded once.
bool LoadLayouts(const wxString& folder);

#endif
