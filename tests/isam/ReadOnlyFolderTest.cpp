// Record files in a folder that the user cannot write (a program installed
// read-only, read-only media): every open mode reads them, writes give a
// code, and a log left beside a file (by a crash before the folder became
// read-only) is read with it or refused, never read wrongly.
//
// File permissions do not bind the superuser, so the checks run in a child
// process that takes the user "nobody" when this one is the superuser (as
// in CI).
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "AsUnprivilegedUser.h"
#include "ChildProcess.h"
#include "IsamTestSupport.h"
#include "SameRecords.h"
#include "TempFolder.h"

using namespace isamtest;
using testsupport::Child;

namespace {

using testsupport::FolderEntries;

std::vector<std::string> Styles(int from, int to)
{
    std::vector<std::string> records;
    for (int id = from; id <= to; id++)
        records.push_back(StyleRecord(id, "Famiglia", "Stile " + std::to_string(id)));
    return records;
}

// What every change through the handle gives, and that none happened.
void ExpectNoWrite(int handle, int mode, int records)
{
    int code = mode == 2 ? 30 : 46;
    EXPECT_EQ(Insert(handle, StyleRecord(99999, "F", "N")), code) << "mode " << mode;
    ASSERT_TRUE(First(handle, 1)) << "mode " << mode;
    EXPECT_EQ(Delete(handle), code) << "mode " << mode;
    ASSERT_TRUE(First(handle, 1)) << "mode " << mode;
    Bytes record(StyleRecord(1, "F", "N"));
    EXPECT_EQ(isam_Update(&handle, record.get()), code) << "mode " << mode;
    EXPECT_EQ(Request(ISAM_OP_BEGIN, handle), code) << "mode " << mode;
    EXPECT_EQ(Request(ISAM_OP_COMMIT, handle), 30) << "mode " << mode;
    EXPECT_EQ(Count(handle), records) << "mode " << mode;
}

// A program folder, writable until the test makes it read-only, with a
// style file of 300 records in it, closed.
class ReadOnlyFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chmod(dir.Path().c_str(), 0755);
        folder = dir.File("programma");
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        chmod(folder.c_str(), 0755);
        path = folder + "/Stili.dat";
        ASSERT_EQ(Create(path, StyleDefinition()), 0);
        int handle = Open(path, 1);
        for (const std::string& r : Styles(1, 300))
            ASSERT_EQ(Insert(handle, r), 0);
        ASSERT_EQ(Close(handle), 0);
    }
    void TearDown() override
    {
        isam_CloseAll();
        chmod(folder.c_str(), 0755);
    }
    // Files as an installer leaves them: readable by all, written by none.
    void MakeReadOnly(mode_t file_mode = 0444)
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            chmod(entry.path().c_str(), file_mode);
        chmod(folder.c_str(), 0555);
    }
    TempFolder dir;
    std::string folder;
    std::string path;
};

TEST_F(ReadOnlyFolderTest, EveryOpenModeReadsAndNoneWrites)
{
    const struct
    {
        const char* name;
        mode_t file_mode;
        bool owned; // the file belongs to the user who reads it
    } files[] = {
        {"a file nobody may write", 0444, false},
        {"a file its user may write", 0644, true},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        MakeReadOnly(f.file_mode);
        if (f.owned && geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
        }
        RUN_AS_UNPRIVILEGED_USER(folder, [&] {
            // The three modes at once, as the programs hold them: from the
            // program's folder, by a relative path with a doubled separator.
            ASSERT_EQ(chdir(dir.Path().c_str()), 0);
            int handles[3];
            for (int mode = 0; mode <= 2; mode++) {
                handles[mode] = Open("programma//Stili.dat", mode);
                ASSERT_GE(handles[mode], 1) << "mode " << mode;
            }
            for (int mode = 0; mode <= 2; mode++) {
                int h = handles[mode];
                EXPECT_EQ(Count(h), 300) << "mode " << mode;
                EXPECT_TRUE(SameRecords(Walk(h, 1), Styles(1, 300))) << "mode " << mode;
                // A key never walked, whose index cannot be made here.
                EXPECT_TRUE(SameRecords(Walk(h, 3), ByName(Styles(1, 300)))) << "mode " << mode;
                ExpectNoWrite(h, mode, 300);
            }
            for (int h : handles)
                EXPECT_EQ(Close(h), 0);
            Bytes p(path);
            EXPECT_EQ(isam_Integrity(p.get()), 0);
            EXPECT_EQ(Create(path, RecipeDefinition()), 46);
            EXPECT_EQ(Create(folder + "/Nuovo.dat", RecipeDefinition()), 46);
            EXPECT_EQ(Count(Open(path, 2)), 300);
        });
        // Nothing was made or changed in the folder.
        EXPECT_EQ(FolderEntries(folder), std::set<std::string>{"Stili.dat"});
        chmod(folder.c_str(), 0755);
        if (f.owned && geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
        }
    }
}

// A writer killed before the folder became read-only left its log, with
// committed records that the main file alone lacks, and the log's
// shared-memory file.
class LeftLogTest : public ReadOnlyFolderTest
{
protected:
    void SetUp() override
    {
        ReadOnlyFolderTest::SetUp();
        Child writer({ISAM_TEST_WRITER, path, "301", "0"});
        ASSERT_TRUE(writer.started());
        ASSERT_GE(writer.ReadUntil(200), 200);
        writer.Kill();
        confirmed = writer.Drain();
        writer.Wait();
        ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
        ASSERT_TRUE(std::filesystem::exists(path + "-shm"));
        // The main file alone still holds only the first 300.
        TempFolder copies;
        std::filesystem::copy_file(path, copies.File("copia.dat"));
        int copy = Open(copies.File("copia.dat"), 2);
        ASSERT_EQ(Count(copy), 300);
        Close(copy);
    }
    int confirmed = 0;
};

TEST_F(LeftLogTest, IsReadWithTheFile)
{
    MakeReadOnly();
    RUN_AS_UNPRIVILEGED_USER(folder, [&] {
        for (int mode = 0; mode <= 2; mode++) {
            int h = Open(path, mode);
            ASSERT_GE(h, 1) << "mode " << mode;
            // Every insert that returned 0 is there; the one under way when
            // the writer died may be there too.
            int count = Count(h);
            EXPECT_GE(count, 300 + confirmed) << "mode " << mode;
            EXPECT_LE(count, 301 + confirmed) << "mode " << mode;
            EXPECT_EQ(Ids(Walk(h, 1)), Range(1, count)) << "mode " << mode;
            ExpectNoWrite(h, mode, count);
            EXPECT_EQ(Close(h), 0);
        }
    });
    EXPECT_EQ(FolderEntries(folder),
              (std::set<std::string>{"Stili.dat", "Stili.dat-shm", "Stili.dat-wal"}));
}

TEST_F(LeftLogTest, WithoutItsSharedMemoryFileTheOpenIsRefused)
{
    // The file alone would give out-of-date records: refused instead.
    std::filesystem::remove(path + "-shm");
    auto log_size = std::filesystem::file_size(path + "-wal");
    MakeReadOnly();
    RUN_AS_UNPRIVILEGED_USER(folder, [&] {
        for (int mode = 0; mode <= 2; mode++)
            EXPECT_EQ(Open(path, mode), -46) << "mode " << mode;
        Bytes p(path);
        EXPECT_EQ(isam_Integrity(p.get()), 46);
    });
    EXPECT_EQ(FolderEntries(folder), (std::set<std::string>{"Stili.dat", "Stili.dat-wal"}));
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), log_size);
    // Once the folder can be written again, every record is there.
    chmod(folder.c_str(), 0755);
    chmod(path.c_str(), 0644);
    chmod((path + "-wal").c_str(), 0644);
    int h = Open(path, 1);
    ASSERT_GE(h, 1);
    EXPECT_GE(Count(h), 300 + confirmed);
}

} // namespace
