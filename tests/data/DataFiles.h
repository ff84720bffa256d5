// Reading the shipped data for the tests: record files through the record
// manager library, as the programs open them; texts cut into tokens or lines
// by two plain splitters of the tests' own. These are not the programs' reader
// of the text tables (TokenFile.h, with its text-mode line ends and its last
// line without a line feed): the tests of the shipped tables hold them to a
// form that both read alike, and what the program makes of a table is tested
// where it reads them at start.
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

// The tokens of a text separated by C white space.
std::vector<std::string> Tokens(const std::string& text);
// The lines of a text, without their line feeds; a carriage return is kept.
std::vector<std::string> Lines(const std::string& text);

} // namespace data

#endif
