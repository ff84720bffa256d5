// Reading the shipped data the way the programs read it: record files through
// the record manager library, text tables as tokens or lines.
#ifndef TAVROLIX_TESTS_DATA_DATAFILES_H
#define TAVROLIX_TESTS_DATA_DATAFILES_H

#include <string>
#include <vector>

namespace data
{

// The program folder's data folder, where the build put the files.
std::string DataPath(const std::string& name);

// Every record of a record file, in the order of one key, as the library
// returned them from a copy of the file, which leaves the file as it was. Sets
// ok to false (and says why in error) when the file does not open or a call
// fails.
struct Walk
{
    bool ok = false;
    std::string error;
    int count = -1; // what the library's count said
    std::vector<std::string> records;
};
Walk WalkFile(const std::string& path, int openMode, int key);

// A text field: its bytes up to the first NUL or the end of the field.
std::string FieldText(const std::string& record, size_t offset, size_t width);
// True when the field holds a NUL, so that the text fits it with its end.
bool FieldHasNul(const std::string& record, size_t offset, size_t width);

// The whitespace-separated tokens of a text.
std::vector<std::string> Tokens(const std::string& text);
// The lines of a text, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

} // namespace data

#endif
