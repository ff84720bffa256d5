// The text of an HTML page as the page viewer and the printing show it. The
// toolkit reads a page that names no character set as Latin-1 and only heeds
// a charset given in an http-equiv meta tag; these read the bytes themselves.
// Also what the viewer makes of a file that is not a page, and the picture
// readers that every page the program shows relies on.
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

// What a file opened in the page viewer is. A picture: its bytes decode with
// one of the picture readers. A web page: its name ends in .html or .htm, or
// it has no extension and its text starts with an HTML tag (<html> or
// <!DOCTYPE html>, as a page saved under the all-files filter does). Anything
// else is plain text, whatever markup it holds.
enum class ViewedKind { Page, Text, Picture };
ViewedKind KindOfViewedFile(const wxString& path, const std::string& bytes);

// The page that the viewer shows for the file at path: a web page decoded as
// DecodeHtmlPage does; plain text decoded as UTF-8 or Windows-1252 and shown
// as it is, in a fixed font, its markup written out; a picture alone on its
// page. The pages made for text and pictures are titled with the file's name.
// False, with page empty, when the file cannot be read.
bool ReadViewedFile(const wxString& path, wxString& page);

// Registers the readers of every picture the program shows: the start-up
// picture (BMP) and the pictures of pages, the help's and the viewer's (PNG,
// JPEG, GIF). The start-up calls it before any window exists; it may be called
// again.
void RegisterPictureReaders();

#endif
