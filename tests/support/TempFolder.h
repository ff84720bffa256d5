// What the tests of every area share without the toolkit: a temporary folder
// of the test's own, and readable names for parameterised cases.
#ifndef TAVROLIX_TESTS_SUPPORT_TEMPFOLDER_H
#define TAVROLIX_TESTS_SUPPORT_TEMPFOLDER_H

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

} // namespace testsupport

#endif
