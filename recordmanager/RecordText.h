// Texts in record files, recipe files and text tables are Windows-1252 bytes;
// inside the programs every text is a wxString. These convert at that edge.
#ifndef TAVROLIX_RECORDMANAGER_RECORDTEXT_H
#define TAVROLIX_RECORDMANAGER_RECORDTEXT_H

#include <cstddef>
#include <string>
#include <string_view>

#include <wx/string.h>

// Decodes len Windows-1252 bytes.
wxString FromCp1252(const char* bytes, size_t len);
wxString FromCp1252(std::string_view bytes);

// Encodes a text as Windows-1252; a character the code page lacks becomes '?'.
std::string ToCp1252(const wxString& text);

// Reads a text field of a record: its bytes up to the first NUL or the end of
// the field, whichever comes first.
wxString ReadRecordText(const char* field, size_t width);

// Writes a text into a field of width bytes: at most width - 1 bytes of it,
// then NUL bytes to the end of the field. Returns false when the text was cut.
bool WriteRecordText(char* field, size_t width, const wxString& text);

// A path as the record manager takes it (RecordFiles.h): its bytes as the file
// system spells them, without a NUL; empty when the path cannot be spelt so.
std::string RecordPath(const wxString& path);

#endif
