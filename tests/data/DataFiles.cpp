// Reading the shipped data for the tests.
#include "DataFiles.h"

#include <cstring>
#include <sstream>

#include "LinkedIsam.h"
#include "TempFolder.h"

namespace data
{

std::string DataPath(const std::string& name)
{
    // The build-time macro TAVROLIX_DATA_DIR is joined with a slash and the name; nothing checks
    // that the file exists, so a missing file only shows up when a caller reads the path.
    return std::string(TAVROLIX_DATA_DIR) + "/" + name;
}

Walk WalkFile(const std::string& path, int openMode, int key)
{
    Walk walk;
    // A copy is walked: the first walk of a key adds its index to the file, and
    // the program folder's files stay as the build wrote them.
    testsupport::TempFolder folder("tavrolix-data-test");
    const std::string copy = folder.File("walked.dat");
    std::string bytes;
    // The whole file is read into memory and written back out as the copy, so every library call
    // below touches only the copy in the temporary folder.
    if (!testsupport::ReadFileBytes(path, bytes)) {
        walk.error = path + ": cannot be read";
        return walk;
    }
    testsupport::WriteFileBytes(copy, bytes);
    const RecordEntries isam = LinkedIsam();
    int handle = OpenRecordFile(isam, copy, openMode);
    // A handle of zero or below counts as a failed open, and the error keeps the number the
    // library returned.
    if (handle <= 0) {
        walk.error = path + ": open returned " + std::to_string(handle);
        return walk;
    }
    // The count is taken before the walk, so a test can compare what the library reports against
    // the number of records actually gathered.
    walk.count = isam.Count(&handle);
    // The callback keeps each record's bytes and returns false for every one of them.
    WalkRecords(isam, handle, key, [&](const ByteString& record) {
        walk.records.push_back(record.Bytes());
        return false;
    });
    // A failed close leaves ok false even though records already holds everything the walk
    // gathered.
    const int rc = CloseRecordFile(isam, handle);
    if (rc != ISAM_OK) {
        walk.error = path + ": close returned " + std::to_string(rc);
        return walk;
    }
    walk.ok = true;
    return walk;
}

std::string FieldText(const std::string& record, size_t offset, size_t width)
{
    // An offset at or past the end gives an empty text. A width that runs past the end is clipped:
    // for a 10-byte record, offset 8 and width 5 read 2 bytes.
    if (offset >= record.size())
        return std::string();
    if (offset + width > record.size())
        width = record.size() - offset;
    const char* field = record.data() + offset;
    const void* nul = std::memchr(field, '\0', width);
    // For example, "Cascade" followed by NUL padding gives "Cascade"; a field with no NUL gives
    // all of its width bytes.
    return std::string(field, nul ? static_cast<const char*>(nul) - field : width);
}

bool FieldHasNul(const std::string& record, size_t offset, size_t width)
{
    // Unlike FieldText, a field that runs past the record's end is not clipped here; the answer is
    // simply false.
    if (offset + width > record.size())
        return false;
    return std::memchr(record.data() + offset, '\0', width) != nullptr;
}

std::vector<std::string> Tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> tokens;
    // The stream extraction skips any run of white space, so a text that is empty or all blanks
    // gives no tokens.
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line feed adds no empty line: "a\nb\n" gives {"a","b"}, while "a\n\nb" gives
    // {"a","","b"}.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace data
