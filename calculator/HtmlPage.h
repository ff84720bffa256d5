// The text of an HTML page as the page viewer and the printing show it. The
// toolkit reads a page that names no character set as Latin-1 and only heeds
// a charset given in an http-equiv meta tag; these read the bytes themselves.
#ifndef TAVROLIX_CALCULATOR_HTMLPAGE_H
#define TAVROLIX_CALCULATOR_HTMLPAGE_H

#include <string>

#include <wx/string.h>

// The character set that the page's own meta tags name (in either form,
// http-equiv with a content type, or a charset attribute); empty when none.
std::string DeclaredCharset(const std::string& bytes);

// Decodes a page: with the character set it declares, when the toolkit knows
// it and the bytes decode with it; otherwise as UTF-8 when the bytes are valid
// UTF-8 (a leading byte-order mark dropped), else as Windows-1252, the code page
// of the program's own reports, which declare nothing.
wxString DecodeHtmlPage(const std::string& bytes);

// Reads and decodes the page at path; false, with text empty, when the file
// cannot be read.
bool ReadHtmlPage(const wxString& path, wxString& text);

#endif
