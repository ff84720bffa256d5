// The help and tutorial books as the program folder holds them.
#include "HelpBooks.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "TempFolder.h"

#ifndef TAVROLIX_HELP_DIR
#error "TAVROLIX_HELP_DIR must name the books' folder of the program folder"
#endif
#ifndef TAVROLIX_HELP_SOURCE_DIR
#error "TAVROLIX_HELP_SOURCE_DIR must name the books' source folder"
#endif

namespace help
{

// project plus ".hhp" names the book's project file in InstalledDir; folder is the prefix of its
// page names.
const Book kHelp = {"TAVROHELP", "aiuto"};
const Book kTutorial = {"TUTORIAL", "tutorial"};
const Book kBooks[2] = {kHelp, kTutorial};

// gtest prints a Book by its project name instead of its raw bytes.
void PrintTo(const Book& book, std::ostream* os)
{
    *os << book.project;
}

wxString InstalledDir()
{
    return wxString::FromUTF8(TAVROLIX_HELP_DIR);
}

wxString SourceDir()
{
    return wxString::FromUTF8(TAVROLIX_HELP_SOURCE_DIR);
}

std::string ReadBytes(const wxString& path)
{
    return testsupport::ReadFileBytes(std::string(path.fn_str()));
}

std::unique_ptr<wxHtmlHelpData> LoadBook(const Book& book)
{
    std::unique_ptr<wxHtmlHelpData> data(new wxHtmlHelpData);
    const wxString project = InstalledDir() + "/" + book.project + ".hhp";
    // A refused book becomes a non-fatal failure and a null pointer, so the caller's ASSERT_TRUE
    // stops that test.
    if (!data->AddBook(project)) {
        ADD_FAILURE() << "the help data refuses " << Utf8(project);
        return nullptr;
    }
    return data;
}

Target SplitTarget(const wxString& local)
{
    Target target;
    // BeforeFirst gives the whole string when there is no '#'. "aiuto/formule.html#og" gives page
    // "aiuto/formule.html" and anchor "og"; a trailing '#' gives an empty anchor, the same as no
    // anchor at all.
    target.page = local.BeforeFirst('#');
    if (local.Find('#') != wxNOT_FOUND)
        target.anchor = local.AfterFirst('#');
    return target;
}

wxString PageText(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (inTag) {
            // Everything up to and including the closing '>' is dropped.
            inTag = c != '>';
            continue;
        }
        if (c == '<') {
            // A comment may hold '>' of its own; it ends at "-->".
            if (html.compare(i, 4, "<!--") == 0) {
                const size_t end = html.find("-->", i);
                // i stops on the '>' of "-->", and the loop's ++i moves past it; an unclosed
                // comment drops the rest of the page.
                i = end == std::string::npos ? html.size() : end + 2;
            } else {
                inTag = true;
            }
            // Each tag or comment becomes a blank, so "a<br>b" reads "a b" instead of "ab".
            text += ' ';
            continue;
        }
        text += c;
    }
    wxString decoded = wxString::FromUTF8(text);
    decoded.Replace("&lt;", "<");
    decoded.Replace("&gt;", ">");
    decoded.Replace("&quot;", "\"");
    // &amp; is decoded last, so "&amp;lt;" ends as "&lt;" instead of "<".
    decoded.Replace("&amp;", "&");

    wxString folded;
    bool blank = false;
    for (wxUniChar ch : decoded) {
        if (ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r') {
            blank = true;
            continue;
        }
        // A blank is written only before a following character, so leading and trailing white
        // space disappear: "  a \n b  " gives "a b".
        if (blank && !folded.empty())
            folded += ' ';
        blank = false;
        folded += ch;
    }
    return folded;
}

std::vector<wxString> SourcePages(const Book& book)
{
    std::vector<wxString> pages;
    wxDir dir(SourceDir() + "/" + book.folder);
    wxString name;
    // Only files matching *.html directly in the folder are listed, in the order wxDir returns
    // them; subfolders are not searched.
    for (bool more = dir.GetFirst(&name, "*.html", wxDIR_FILES); more; more = dir.GetNext(&name))
        pages.push_back(wxString(book.folder) + "/" + name);
    return pages;
}

std::vector<std::string> AttributeValues(const std::string& html, const std::string& tag,
                                         const std::string& attribute)
{
    std::vector<std::string> values;
    const std::string open = "<" + tag + " ";
    // The search looks for "<tag " with a space, so a tag with no attributes is never matched;
    // each search starts one byte past the previous match.
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t end = html.find('>', at);
        const std::string element = html.substr(at, end - at);
        const std::string key = attribute + "=\"";
        const size_t value = element.find(key);
        if (value == std::string::npos)
            continue;
        const size_t start = value + key.size();
        // The value runs to the next double quote; only double-quoted values are found, and only
        // the first match of the key inside each tag.
        values.push_back(element.substr(start, element.find('"', start) - start));
    }
    return values;
}

void RegisterPictureReader()
{
    // The handler is added only when none is registered yet, so repeated calls add no duplicate.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
}

} // namespace help
