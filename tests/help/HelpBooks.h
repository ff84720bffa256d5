// The help and tutorial books as the program folder holds them: where they
// are, their pages as files and as the help window reads them, and their
// contents and index loaded by the toolkit's help data.
#ifndef TAVROLIX_TESTS_HELP_HELPBOOKS_H
#define TAVROLIX_TESTS_HELP_HELPBOOKS_H

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <wx/html/helpdata.h>
#include <wx/string.h>

#include "GuiHarness.h"

namespace help
{

// One book: the project's name without its extension, as the program names it
// to the help controller, and the folder of its pages.
struct Book
{
    const char* project; // "TAVROHELP"
    const char* folder;  // "aiuto"
};
// For the names of parameterised tests.
void PrintTo(const Book& book, std::ostream* os);
extern const Book kHelp;
extern const Book kTutorial;
extern const Book kBooks[2];

// The books' folder of the program folder (build/dist/help), and the source
// folder the build copies them from.
wxString InstalledDir();
wxString SourceDir();

// The bytes of a file; empty when it cannot be read.
std::string ReadBytes(const wxString& path);

// The book loaded as the help window loads it; null (and a test failure) when
// AddBook refuses it.
std::unique_ptr<wxHtmlHelpData> LoadBook(const Book& book);

// A contents or index entry's target split into the page, relative to the
// books' folder, and the anchor after '#', if any.
struct Target
{
    wxString page;
    wxString anchor;
};
Target SplitTarget(const wxString& local);

// The text of a page as a reader sees it: the markup removed, the entities the
// pages use decoded, every run of white space folded into one blank.
wxString PageText(const std::string& html);

// The page names (relative to the books' folder) of every page of a book's
// source folder.
std::vector<wxString> SourcePages(const Book& book);

// Every value of the attribute in the page's markup, e.g. every href of <a>.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& tag,
                                         const std::string& attribute);

// Registers the toolkit's PNG reader, which the help window needs for the
// books' pictures (without it each picture is a warning and a broken image).
void RegisterPictureReader();

using gui::Utf8;

} // namespace help

#endif
