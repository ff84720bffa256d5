// A temporary folder of the test's own.
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testsupport
{

TempFolder::TempFolder(const char* prefix)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

TempFolder::~TempFolder()
{
    Remove();
}

void TempFolder::Remove()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    m_path.clear();
}

} // namespace testsupport
