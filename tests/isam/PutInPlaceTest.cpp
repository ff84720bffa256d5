// Putting a new file in place of an old record file (isam_udt 63, 64) loses
// nothing that was committed to either: whatever happens, also to the
// process, the path holds the old file with every record committed to it
// (also those that only its log held) or the whole new file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AsUnprivilegedUser.h"
#include "BuildRequests.h"
#include "ChildProcess.h"
#include "IsamTestSupport.h"
#include "TempFolder.h"

using namespace isamtest;
using testsupport::Child;
using testsupport::FolderEntries;

namespace {

// The old file: records 1 to 3 in the file itself, 4 and 5 only in its log,
// since the process that inserted them was killed with the file open.
const std::vector<int32_t> kOldIds = {1, 2, 3, 4, 5};
// The new file, as isam_test_writer --replace builds it.
const int kNewRecords = 4;
const std::vector<int32_t> kNewIds = {11, 12, 13, 14};

// A closed style file holding records 1 to 3.
void MakeFile(const std::string& path)
{
    ASSERT_EQ(Create(path, StyleDefinition()), 0);
    const int handle = Open(path, 1);
    for (int32_t id = 1; id <= 3; id++)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "Famiglia", "Stile")), 0);
    ASSERT_EQ(Close(handle), 0);
}

void MakeOldFile(const std::string& path)
{
    MakeFile(path);
    Child hold({ISAM_TEST_WRITER, "--hold", path, "4", "2"});
    ASSERT_EQ(hold.ReadUntil(2), 2);
    hold.Kill();
    hold.Wait();
    ASSERT_TRUE(std::filesystem::file_size(path + "-wal") > 0) << "the records 4 and 5 are in the log";
}

// Runs isam_test_writer --replace on path, standing still at the step (0:
// not at all), and kills it there. Returns the last report: the step, or
// the number of steps of the whole replace.
int ReplaceUntil(const std::string& path, int step)
{
    Child replace({ISAM_TEST_WRITER, "--replace", path, std::to_string(kNewRecords),
                   std::to_string(step)});
    if (!replace.started())
        return -1;
    if (step > 0) {
        if (replace.ReadUntil(step) != step)
            return -1;
        replace.Kill();
    }
    const int last = replace.Drain();
    const int status = replace.Wait();
    if (step == 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        return -1;
    return last;
}

TEST(PutInPlaceKillTest, ThePathHoldsTheOldFileWithItsLogOrTheWholeNewFileAtEveryStep)
{
    // The steps of a whole build and put in place over such a file.
    int steps = 0;
    {
        TempFolder dir;
        const std::string path = dir.File("Stili.dat");
        MakeOldFile(path);
        steps = ReplaceUntil(path, 0);
        ASSERT_GT(steps, 0);
        EXPECT_EQ(FileIds(path), kNewIds);
    }
    for (int step = 1; step <= steps; step++) {
        SCOPED_TRACE("killed at step " + std::to_string(step) + " of " + std::to_string(steps));
        TempFolder dir;
        const std::string path = dir.File("Stili.dat");
        MakeOldFile(path);
        ASSERT_EQ(ReplaceUntil(path, step), step);

        const std::vector<int32_t> ids = FileIds(path);
        EXPECT_TRUE(ids == kOldIds || ids == kNewIds) << ::testing::PrintToString(ids);
        Bytes p(path);
        EXPECT_EQ(isam_Integrity(p.get()), 0);
        // What the dead process left goes with the next save's clearing;
        // the file then stands alone, and takes a change.
        EXPECT_EQ(OnPath(ISAM_OP_REMOVE_ABANDONED_BUILDS, path), 0);
        const int handle = Open(path, 1);
        ASSERT_GE(handle, 1);
        EXPECT_EQ(Insert(handle, StyleRecord(99, "F", "N")), 0);
        EXPECT_EQ(Close(handle), 0);
        EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"Stili.dat"});
        std::vector<int32_t> expected = ids;
        expected.push_back(99);
        EXPECT_EQ(FileIds(path), expected);
    }
}

// A build for path (in the style file's mode, 1) holding the new records.
int BuildNewFile(const std::string& path)
{
    const int handle = Build(path, StyleDefinition(), 1);
    for (int32_t id : kNewIds)
        EXPECT_EQ(Insert(handle, SavedRecord(id)), 0);
    return handle;
}

// The names of the builds' files in a folder, without the files beside them.
std::set<std::string> BuildEntries(const std::string& folder)
{
    const std::string suffix = ".salva";
    std::set<std::string> builds;
    for (const std::string& name : FolderEntries(folder))
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            builds.insert(name);
    return builds;
}

// Every entry of a folder that builds made, the files beside them too.
std::set<std::string> LeftByBuilds(const std::string& folder)
{
    std::set<std::string> left;
    for (const std::string& name : FolderEntries(folder))
        if (name.find(".salva") != std::string::npos)
            left.insert(name);
    return left;
}

class PutInPlaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int seconds = 1;
        isam_TimeOut(&seconds);
    }
    void TearDown() override
    {
        isam_CloseAll();
        int seconds = 5;
        isam_TimeOut(&seconds);
    }
};

// The user may create files in a shared folder, whose sticky bit keeps him
// from replacing the file of another user there: the rename fails.
TEST_F(PutInPlaceTest, ARenameThatIsRefusedLeavesTheOldFileWithTheRecordsOfItsLog)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the old file must belong to another user: needs the superuser";
    TempFolder dir;
    chmod(dir.Path().c_str(), 0755);
    const std::string folder = dir.File("condivisa");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    chmod(folder.c_str(), 01777);
    const std::string path = folder + "/Stili.dat";
    MakeFile(path);
    chmod(path.c_str(), 0666);
    RUN_AS_UNPRIVILEGED_USER(folder, [&] {
        // A process of this user inserted 4 and 5 and ended with the file
        // open: they stand only in the log it made.
        const pid_t writer = fork();
        if (writer == 0) {
            const int handle = Open(path, 1);
            _exit(Insert(handle, StyleRecord(4, "F", "N")) == 0 && Insert(handle, StyleRecord(5, "F", "N")) == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);

        const int handle = BuildNewFile(path);
        ASSERT_GE(handle, 1);
        EXPECT_EQ(PutInPlace(handle), ISAM_FILE_ACCESS_DENIED);
        EXPECT_EQ(FileIds(path), kOldIds);
        EXPECT_TRUE(LeftByBuilds(folder).empty());
    });
}

TEST_F(PutInPlaceTest, AHandleOnTheOldFileMakesItWaitOrGivesTwentyTwoAfterwards)
{
    struct HandleCase
    {
        const char* name;
        bool otherProcess;
        bool transaction;
        int put;                   // what the put in place gives
        std::vector<int32_t> ids;  // what the path holds then, after the handle's commit
    };
    const HandleCase cases[] = {
        {"a handle of this process", false, false, 0, kNewIds},
        {"a handle of this process inside a transaction", false, true, ISAM_TIMEOUT, {1, 2, 3, 6}},
        {"a handle of another process", true, false, ISAM_TIMEOUT, {1, 2, 3, 6}},
        {"a handle of another process inside a transaction", true, true, ISAM_TIMEOUT, {1, 2, 3}},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.File("Stili.dat");
        MakeFile(path);
        int handle = 0;
        std::unique_ptr<Child> other;
        if (!c.otherProcess) {
            handle = Open(path, 1);
            ASSERT_GE(handle, 1);
            if (c.transaction) {
                ASSERT_EQ(Request(ISAM_OP_BEGIN, handle), 0);
            }
            ASSERT_EQ(Insert(handle, StyleRecord(6, "F", "N")), 0);
        } else if (c.transaction) {
            // Begun, and standing still before its first delete.
            other = std::make_unique<Child>(std::vector<std::string>{ISAM_TEST_WRITER, "--save", path, "3", "1"});
            ASSERT_EQ(other->ReadUntil(1), 1);
        } else {
            other = std::make_unique<Child>(std::vector<std::string>{ISAM_TEST_WRITER, "--hold", path, "6", "1"});
            ASSERT_EQ(other->ReadUntil(1), 1);
        }

        const int build = BuildNewFile(path);
        ASSERT_GE(build, 1);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(PutInPlace(build), c.put);
        const auto waited = std::chrono::steady_clock::now() - start;
        if (c.otherProcess) {
            EXPECT_GE(waited, std::chrono::milliseconds(900)) << "waits for the other process up to the time-out";
        } else {
            EXPECT_LT(waited, std::chrono::milliseconds(900)) << "at once";
        }
        EXPECT_EQ(Close(build), ISAM_NOT_OPEN) << "closed either way";
        EXPECT_TRUE(LeftByBuilds(dir.Path()).empty());

        if (!c.otherProcess && c.transaction) {
            EXPECT_EQ(Request(ISAM_OP_COMMIT, handle), 0);
        } else if (!c.otherProcess) {
            // Nothing written through it would be read: the file left the path.
            EXPECT_EQ(Insert(handle, StyleRecord(7, "F", "N")), ISAM_LOST_POSITION);
            EXPECT_EQ(Request(ISAM_OP_BEGIN, handle), ISAM_LOST_POSITION);
            EXPECT_EQ(Count(handle), -ISAM_LOST_POSITION);
            EXPECT_FALSE(First(handle, 1));
            EXPECT_EQ(isam_Result(), ISAM_LOST_POSITION);
            EXPECT_EQ(Close(handle), 0);
        }
        EXPECT_EQ(FileIds(path), c.ids);

        // Once the other process has gone, the file takes the new one.
        if (other) {
            other->Kill();
            other->Wait();
            const int again = BuildNewFile(path);
            EXPECT_EQ(PutInPlace(again), 0);
            EXPECT_EQ(FileIds(path), kNewIds);
        }
        isam_CloseAll();
    }
}

TEST_F(PutInPlaceTest, NobodyButItsBuildHandleOpensABuildsFile)
{
    TempFolder dir;
    const std::string path = dir.File("Stili.dat");
    MakeFile(path);
    const int build = BuildNewFile(path);
    ASSERT_GE(build, 1);
    const std::string built = dir.File(BuildName("Stili.dat"));
    const std::string hardLink = dir.File("collegamento"), symbolicLink = dir.File("simbolico");
    ASSERT_EQ(link(built.c_str(), hardLink.c_str()), 0);
    ASSERT_EQ(symlink(built.c_str(), symbolicLink.c_str()), 0);

    struct Opener
    {
        const char* who;
        std::function<int()> open; // its code
    };
    const auto otherProcess = [](const std::string& p) {
        Child open({ISAM_TEST_WRITER, "--open", p, "1"});
        const int status = open.Wait();
        return WIFEXITED(status) ? WEXITSTATUS(status) - 100 : -1;
    };
    const Opener openers[] = {
        {"another process", [&] { return otherProcess(built); }},
        {"another process by a hard link", [&] { return otherProcess(hardLink); }},
        {"this process", [&] { return -Open(built); }},
        {"this process by a hard link", [&] { return -Open(hardLink); }},
        {"this process by a symbolic link", [&] { return -Open(symbolicLink, 2); }},
        {"the integrity check", [&] { return OnFile(isam_Integrity, built); }},
        {"a rebuild", [&] { return OnFile(isam_Rebuild, built); }},
        {"a create over it", [&] { return Create(built, ReferenceDefinition()); }},
        {"a removal", [&] { return OnPath(ISAM_OP_REMOVE, built); }},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.who);
        EXPECT_EQ(o.open(), ISAM_TIMEOUT);
    }
    EXPECT_EQ(Count(build), kNewRecords) << "the build as it was";
    EXPECT_EQ(PutInPlace(build), 0);
    EXPECT_EQ(FileIds(path), kNewIds);
}

TEST_F(PutInPlaceTest, TwoBuildsOfOnePathAreFilesOfTheirOwnAndTheLaterPutInPlaceWins)
{
    TempFolder dir;
    const std::string path = dir.File("Stili.dat");
    MakeFile(path);
    const int first = Build(path, StyleDefinition(), 1);
    for (int32_t id : {21, 22})
        ASSERT_EQ(Insert(first, SavedRecord(id)), 0);
    const int second = BuildNewFile(path);
    EXPECT_EQ(Count(first), 2);
    EXPECT_EQ(Count(second), kNewRecords);
    const std::string pid = std::to_string(getpid());
    EXPECT_EQ(BuildEntries(dir.Path()),
              (std::set<std::string>{BuildName("Stili.dat"), ".Stili.dat." + pid + "-2.salva"}));

    EXPECT_EQ(PutInPlace(second), 0);
    EXPECT_EQ(FileIds(path), kNewIds);
    EXPECT_EQ(PutInPlace(first), 0);
    EXPECT_EQ(FileIds(path), (std::vector<int32_t>{21, 22}));
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"Stili.dat"});

    // With both gone, a build takes the first name again.
    const int third = Build(path, StyleDefinition(), 1);
    EXPECT_EQ(BuildEntries(dir.Path()), std::set<std::string>{BuildName("Stili.dat")});
    EXPECT_EQ(Close(third), 0);
}

TEST_F(PutInPlaceTest, ARelativePathIsThePathInTheFolderCurrentAtTheBuild)
{
    TempFolder dir;
    const std::string a = dir.File("a"), b = dir.File("b");
    ASSERT_TRUE(std::filesystem::create_directory(a));
    ASSERT_TRUE(std::filesystem::create_directory(b));
    MakeFile(a + "/f");
    // An unrelated record file of the same name, with records in its log.
    MakeOldFile(b + "/f");

    const auto back = std::filesystem::current_path();
    std::filesystem::current_path(a);
    const int build = Build("f", StyleDefinition(), 1);
    std::filesystem::current_path(b);
    for (int32_t id : kNewIds)
        EXPECT_EQ(Insert(build, SavedRecord(id)), 0);
    const int put = PutInPlace(build);
    std::filesystem::current_path(back);

    EXPECT_EQ(put, 0);
    EXPECT_EQ(FolderEntries(a), std::set<std::string>{"f"});
    EXPECT_EQ(FileIds(a + "/f"), kNewIds);
    EXPECT_GT(std::filesystem::file_size(b + "/f-wal"), 0u) << "the other file's log stays";
    EXPECT_EQ(FileIds(b + "/f"), kOldIds);
}

} // namespace
