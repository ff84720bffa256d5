// Shared setup of the tests of the reports, printing, the page viewer, the
// help menu and the start of Dedez: a main window over fixture record files
// with every layout loaded, files written byte for byte, and the top-level
// windows that the commands leave open.
#ifndef TAVROLIX_TESTS_CALCULATOR_PRINTFIXTURE_H
#define TAVROLIX_TESTS_CALCULATOR_PRINTFIXTURE_H

#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/html/htmlwin.h>
#include <wx/toplevel.h>

#include "RecipeWindow.h"

namespace calc
{

// A file's bytes and a file written, by a toolkit path (TempFolder.h).
bool ReadBytes(const wxString& path, std::string& bytes);
bool WriteBytes(const wxString& path, const std::string& bytes);

// The shown top-level windows other than main, whose window name is name.
std::vector<wxTopLevelWindow*> TopLevelsNamed(const wxString& name);
// The same, by the class the toolkit made them of.
std::vector<wxTopLevelWindow*> TopLevelsOf(wxClassInfo* kind);

// The sizes of the pictures that an HTML window laid out, in their order: the
// picture cells of its tree. A picture that no reader decoded is laid out at
// the size of the toolkit's "missing image" mark instead.
std::vector<wxSize> PictureSizes(const wxHtmlWindow& window);

class PrintWindowTest : public RecipeWindowTest
{
protected:
    // Destroys every top-level window the test left besides the main window.
    ~PrintWindowTest() override;

    // Sends the command as the menu does.
    void Send(int id);
    // The titles of the message boxes that script saw.
    std::vector<std::string> Boxes() const;

    gui::DialogScript script;
};

} // namespace calc

#endif
