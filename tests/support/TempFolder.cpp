// A temporary folder of the test's own.
#include "TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testsupport
{

// Makes a private folder through mkdtemp, which creates it under a unique name, and removes it
// with everything in it on destruction or Remove. The free functions list a folder's entry names,
// read a file's bytes in 4096-byte chunks, and write bytes over a file.
TempFolder::TempFolder(const char* prefix)
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp, so the default prefix gives
    // /tmp/tavrolix-test-XXXXXX, whose six X's mkdtemp replaces in place in pattern's buffer.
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
    // An empty path means the folder was never made or is already removed, so the destructor after
    // an explicit Remove does nothing.
    if (m_path.empty())
        return;
    std::error_code ignored;
    // Errors are swallowed so that the destructor never throws, and the path is cleared even when
    // removal failed.
    std::filesystem::remove_all(m_path, ignored);
    m_path.clear();
}

std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    // Only file names are kept, not full paths; the throwing iterator is used, so a folder that
    // cannot be opened raises std::filesystem::filesystem_error.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    // A folder opens, and its read fails.
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    if (!read)
        bytes.clear();
    return read;
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    // The result is dropped, so an unreadable file and an empty file both give an empty string.
    ReadFileBytes(path, bytes);
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The fclose result counts too, because buffered bytes may fail to reach the file only when it
    // is flushed at close.
    return std::fclose(file) == 0 && written;
}

} // namespace testsupport
