// What the tests of every area share without the toolkit: a temporary folder
// of the test's own and what the tests read and write of folders and files.
#ifndef TAVROLIX_TESTS_SUPPORT_TEMPFOLDER_H
#define TAVROLIX_TESTS_SUPPORT_TEMPFOLDER_H

#include <set>
#include <string>

namespace testsupport
{

// A new folder under $TMPDIR (or /tmp), removed with everything in it when
// destroyed or removed; an empty Path() when it could not be made.
class TempFolder
{
public:
    explicit TempFolder(const char* prefix = "tavrolix-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Removes the folder now; Path() is empty afterwards.
    void Remove();

private:
    std::string m_path;
};

// The names of what a folder holds.
std::set<std::string> FolderEntries(const std::string& folder);

// A file's bytes: false, with bytes empty, when it cannot be read; or the
// bytes alone, none when it cannot be read. And a file written with these
// bytes in place of what it held: false when they could not all be written.
bool ReadFileBytes(const std::string& path, std::string& bytes);
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

} // namespace testsupport

#endif
