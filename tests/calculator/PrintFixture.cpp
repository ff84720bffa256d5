// Shared setup of the tests of the reports and what shows them.
#include "PrintFixture.h"

#include <string>
#include <typeinfo>

#include <wx/html/htmlcell.h>

#include "TempFolder.h"

namespace calc
{

bool ReadBytes(const wxString& path, std::string& bytes)
{
    // fn_str gives the path in the file-name encoding, as the narrow string testsupport works
    // with.
    return testsupport::ReadFileBytes(std::string(path.fn_str()), bytes);
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    return testsupport::WriteFileBytes(std::string(path.fn_str()), bytes);
}

std::vector<wxTopLevelWindow*> TopLevelsNamed(const wxString& name)
{
    std::vector<wxTopLevelWindow*> found;
    // A window on which Destroy was called stays in wxTopLevelWindows until it is really deleted.
    // The IsBeingDeleted test keeps such windows out, along with hidden ones.
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetName() == name && window->IsShown() && !window->IsBeingDeleted())
            found.push_back(static_cast<wxTopLevelWindow*>(window));
    return found;
}

std::vector<wxTopLevelWindow*> TopLevelsOf(wxClassInfo* kind)
{
    std::vector<wxTopLevelWindow*> found;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsKindOf(kind) && window->IsShown() && !window->IsBeingDeleted())
            found.push_back(static_cast<wxTopLevelWindow*>(window));
    return found;
}

namespace
{
// The toolkit's picture cell is declared in none of its headers; its class is
// known by its name.
bool IsPictureCell(const wxHtmlCell& cell)
{
    // typeid names are implementation-mangled, so the class name is found as a substring of the
    // mangled name.
    return std::string(typeid(cell).name()).find("wxHtmlImageCell") != std::string::npos;
}

void CollectPictures(const wxHtmlCell* cell, std::vector<wxSize>& sizes)
{
    // Depth first in document order: siblings come through GetNext, and a container's contents
    // through GetFirstChild. A picture cell's own children are not searched.
    for (; cell != nullptr; cell = cell->GetNext()) {
        if (IsPictureCell(*cell))
            sizes.push_back(wxSize(cell->GetWidth(), cell->GetHeight()));
        else
            CollectPictures(cell->GetFirstChild(), sizes);
    }
}
} // namespace

std::vector<wxSize> PictureSizes(const wxHtmlWindow& window)
{
    std::vector<wxSize> sizes;
    // The root cell of the laid-out page. A null root makes the walk yield no sizes.
    CollectPictures(window.GetInternalRepresentation(), sizes);
    return sizes;
}

PrintWindowTest::~PrintWindowTest()
{
    // The main window is left for the base fixture; every other top-level window the test opened
    // is destroyed.
    for (wxWindow* window : wxTopLevelWindows)
        if (window != frame)
            window->Destroy();
    // Destroy only schedules a top-level window's deletion, so the flush follows it within this
    // teardown.
    gui::Flush();
}

void PrintWindowTest::Send(int id)
{
    SendCommand(*frame, id);
}

std::vector<std::string> PrintWindowTest::Boxes() const
{
    std::vector<std::string> titles;
    // Only message boxes are listed; file and print dialogs that script also saw are left out.
    for (const gui::ShownDialog& shown : script.Shown())
        if (shown.kind == gui::ShownDialog::Message)
            titles.push_back(Utf8(shown.title));
    return titles;
}

} // namespace calc
