// The dynamic-loading layer: loading and looking up exports, reading a file's
// version block without loading it, and which file a bare library name means.
//
// This program runs from place/tools. Beside it lie libplaced.so (build 1592)
// and a libfake_isam_named.so that is not the loaded one (build 65535); in
// place/ lie libplaced.so and libparentonly.so (build 65535). Its run path
// names the folder of the stand-ins, where the real libfake_isam_named.so
// (build 3141) lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "EntryTable.h"
#include "Isam.h"
#include "dynload.h"
#include "fake_isam.h"
#include "version_block.h"

namespace
{
// The four numbers of a file's version, or all zero when there is none.
struct Version
{
    uint32_t ms = 0;
    uint32_t ls = 0;
    bool found = false;
};

Version ReadVersion(const char* fileName)
{
    Version version;
    uint32_t handle = 77;
    const uint32_t size = DynGetFileVersionInfoSize(fileName, &handle);
    EXPECT_EQ(handle, 0u);
    if (size == 0)
        return version;
    std::string block(size, '\0');
    const DynFixedFileInfo* fixed = nullptr;
    if (!DynGetFileVersionInfo(fileName, handle, size, &block[0])
        || !DynVerQueryValue(block.data(), "\\", &fixed))
        return version;
    version.ms = fixed->FileVersionMS;
    version.ls = fixed->FileVersionLS;
    version.found = true;
    return version;
}

uint32_t Build(const Version& version)
{
    return version.ls & 0xFFFFu;
}

const uint32_t kStandInMS = FAKE_FILE_MAJOR << 16 | FAKE_FILE_MINOR;

class DynloadTest : public ::testing::Test
{
protected:
    void SetUp() override { rec_clear(); }
};
} // namespace

TEST_F(DynloadTest, LoadsLooksUpAndUnloads)
{
    void* module = DynLoadLibrary(FAKE_FULL);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(IsLoaded(FAKE_FULL));
    EXPECT_NE(DynGetProcAddress(module, "isam_Open"), nullptr);
    EXPECT_EQ(DynGetProcAddress(module, "isam_NoSuchEntry"), nullptr);
    EXPECT_EQ(DynGetProcAddress(module, nullptr), nullptr);
    // Defined by the recorder the library depends on, not by the library.
    EXPECT_EQ(DynGetProcAddress(module, "rec_add"), nullptr);
    // Internal to the library.
    EXPECT_EQ(DynGetProcAddress(module, "on_load"), nullptr);
    EXPECT_EQ(DynFreeLibrary(module), 1);
    EXPECT_FALSE(IsLoaded(FAKE_FULL));
}

TEST_F(DynloadTest, RefusesWhatCannotBeLoaded)
{
    EXPECT_EQ(DynLoadLibrary(FAKE_MISSING), nullptr);
    EXPECT_EQ(DynLoadLibrary(nullptr), nullptr);
    // An empty name would otherwise mean the program itself.
    EXPECT_EQ(DynLoadLibrary(""), nullptr);
    // A file that is not a library.
    EXPECT_EQ(DynLoadLibrary("/proc/self/status"), nullptr);
    EXPECT_EQ(DynGetProcAddress(nullptr, "isam_Open"), nullptr);
    EXPECT_EQ(DynFreeLibrary(nullptr), 0);
}

TEST_F(DynloadTest, ReadsTheVersionBlockWithoutLoading)
{
    const Version version = ReadVersion(FAKE_FULL);
    ASSERT_TRUE(version.found);
    EXPECT_EQ(version.ms, kStandInMS);
    EXPECT_EQ(version.ls, uint32_t(FAKE_FILE_PATCH) << 16 | 1592);
    EXPECT_FALSE(IsLoaded(FAKE_FULL));
    EXPECT_EQ(rec_count(), 0);

    EXPECT_FALSE(ReadVersion(FAKE_NOBLOCK).found);
    EXPECT_FALSE(ReadVersion(FAKE_MISSING).found);
    EXPECT_FALSE(ReadVersion("").found);
    EXPECT_FALSE(ReadVersion(nullptr).found);
    // A folder is no file to read.
    EXPECT_FALSE(ReadVersion("/tmp").found);
}

TEST_F(DynloadTest, VersionCallsRefuseBadArguments)
{
    uint32_t handle = 0;
    const uint32_t size = DynGetFileVersionInfoSize(FAKE_FULL, &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(DynGetFileVersionInfoSize(FAKE_FULL, nullptr), size);

    std::string block(size, '\0');
    EXPECT_EQ(DynGetFileVersionInfo(FAKE_FULL, 0, size - 1, &block[0]), 0);
    EXPECT_EQ(DynGetFileVersionInfo(FAKE_FULL, 0, size, nullptr), 0);
    EXPECT_EQ(DynGetFileVersionInfo(FAKE_NOBLOCK, 0, size, &block[0]), 0);

    const DynFixedFileInfo* fixed = nullptr;
    // Never filled: not a version block.
    EXPECT_EQ(DynVerQueryValue(block.data(), "\\", &fixed), 0);
    ASSERT_EQ(DynGetFileVersionInfo(FAKE_FULL, 0, size, &block[0]), 1);
    EXPECT_EQ(DynVerQueryValue(block.data(), "\\StringFileInfo", &fixed), 0);
    EXPECT_EQ(DynVerQueryValue(block.data(), nullptr, &fixed), 0);
    EXPECT_EQ(DynVerQueryValue(block.data(), "\\", nullptr), 0);
    EXPECT_EQ(DynVerQueryValue(nullptr, "\\", &fixed), 0);
    EXPECT_EQ(fixed, nullptr);
    EXPECT_EQ(DynVerQueryValue(block.data(), "\\", &fixed), 1);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->FileVersionLS & 0xFFFFu, 1592u);
}

// Files with a version block at chosen places: the scan reads the file in
// chunks, so blocks across a chunk boundary and cut-off blocks matter.
TEST_F(DynloadTest, FindsTheBlockWhereverItLies)
{
    struct Case
    {
        const char* label;
        long offset;    // where the marker starts; -1 for none
        long fileSize;  // bytes in the file
        bool found;
    };
    const long chunk = 64 * 1024;
    const long block = sizeof(VersionBlock);
    const Case cases[] = {
        {"at the start", 0, 1000, true},
        {"the whole file", 0, block, true},
        {"ends at the chunk boundary", chunk - block, 3 * chunk, true},
        {"across the chunk boundary", chunk - 10, 3 * chunk, true},
        {"marker across the boundary", chunk - 5, 3 * chunk, true},
        {"just after the boundary", chunk, 3 * chunk, true},
        {"in the third chunk", 2 * chunk + 123, 3 * chunk, true},
        {"at the very end", 3 * chunk - block, 3 * chunk, true},
        {"numbers cut off", 3 * chunk - block + 1, 3 * chunk, false},
        {"marker cut off", 3 * chunk - 8, 3 * chunk, false},
        {"no marker", -1, 3 * chunk, false},
        {"empty file", -1, 0, false},
    };

    char path[] = "/tmp/dynload-blockXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);

    VersionBlock versionBlock = {VERSION_BLOCK_MARKER, {9, 8, 7, 6543}};
    for (const Case& c : cases) {
        std::string bytes(c.fileSize, 'x');
        if (c.offset >= 0) {
            const size_t room = std::min<size_t>(sizeof versionBlock, c.fileSize - c.offset);
            bytes.replace(c.offset, room, reinterpret_cast<const char*>(&versionBlock), room);
        }
        FILE* file = std::fopen(path, "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);

        const Version version = ReadVersion(path);
        EXPECT_EQ(version.found, c.found) << c.label;
        if (c.found) {
            EXPECT_EQ(version.ms, 9u << 16 | 8) << c.label;
            EXPECT_EQ(version.ls, 7u << 16 | 6543) << c.label;
        }
    }

    // Only the first block counts.
    VersionBlock second = {VERSION_BLOCK_MARKER, {1, 1, 1, 1}};
    std::string bytes(2 * chunk, 'x');
    bytes.replace(100, sizeof versionBlock, reinterpret_cast<const char*>(&versionBlock), sizeof versionBlock);
    bytes.replace(chunk + 100, sizeof second, reinterpret_cast<const char*>(&second), sizeof second);
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    EXPECT_EQ(Build(ReadVersion(path)), 6543u);

    std::remove(path);
}

// A bare name means the module of that name when one is loaded, else the file
// beside the program, else the one in the program's parent folder.
TEST_F(DynloadTest, BareNameIsTheLoadedModuleFirst)
{
    void* module = dlopen(FAKE_NAMED, RTLD_NOW);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Build(ReadVersion(FAKE_NAMED_FILE)), 3141u);
    dlclose(module);
    // The look-up took no lasting reference.
    EXPECT_FALSE(IsLoaded(FAKE_NAMED));
    // Not loaded now: the file beside the program.
    EXPECT_EQ(Build(ReadVersion(FAKE_NAMED_FILE)), 65535u);
}

TEST_F(DynloadTest, BareNameFallsBackToTheProgramFolderThenItsParent)
{
    const Version beside = ReadVersion("libplaced.so");
    ASSERT_TRUE(beside.found);
    EXPECT_EQ(beside.ms, kStandInMS);
    EXPECT_EQ(Build(beside), 1592u);
    EXPECT_EQ(Build(ReadVersion("libparentonly.so")), 65535u);
    EXPECT_FALSE(ReadVersion("libnowhere.so").found);
    // Reading never loads.
    EXPECT_FALSE(IsLoaded("libplaced.so"));
    EXPECT_EQ(rec_count(), 0);
}

// The binding asks the version of the same bare name that it loaded: the
// build number is that of the file the loader found through the run path,
// not that of the file of the same name beside the program.
TEST_F(DynloadTest, BindingReadsTheBuildOfTheFileItLoaded)
{
    {
        CIsam binding(FAKE_NAMED_FILE);
        ASSERT_NE(binding.Library, nullptr);
        EXPECT_TRUE(IsLoaded(FAKE_NAMED));
        EXPECT_TRUE(binding.APIReady());
        EXPECT_EQ(binding.FileBuild, 3141);
    }
    EXPECT_FALSE(IsLoaded(FAKE_NAMED));
}
