// The dialog layout files of Tavrolix.
#include "DialogLayouts.h"

#include <wx/xrc/xmlres.h>

bool LoadLayouts(const wxString& folder)
{
    bool all = true;
    for (const char* file : kLayoutFiles) {
        const wxString path = folder.empty() ? wxString(file) : folder + "/" + file;
        // Every file is tried, also after one that failed.
        if (!wxXmlResource::Get()->Load(path))
            all = false;
    }
    return all;
}
