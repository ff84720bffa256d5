// New files built beside their path and put in place (isam_udt 63, 64), the
// builds that dead processes left (65), and the removal of a record file
// with the files beside it (66).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

#include "AsUnprivilegedUser.h"
#include "BuildRequests.h"
#include "ChildProcess.h"
#include "IsamTestSupport.h"
#include "TempFolder.h"

using namespace isamtest;

namespace {

using testsupport::FolderEntries;

// A closed recipe file holding records of these IDs.
void MakeRecipeFile(const std::string& path, std::initializer_list<int32_t> ids)
{
    // Create makes the file, then a handle of mode 0 inserts a RecipeRecord(id, 1) for each ID; a
    // failed ASSERT here returns only from this helper, so the calling test goes on past it.
    ASSERT_EQ(Create(path, RecipeDefinition()), 0);
    const int handle = Open(path, 0);
    ASSERT_GE(handle, 1);
    for (int32_t id : ids)
        ASSERT_EQ(Insert(handle, RecipeRecord(id, 1)), 0);
    ASSERT_EQ(Close(handle), 0);
}

// Each test gets a TempFolder of its own; isam_CloseAll in TearDown closes every handle a test
// left open, which also gives up any build not yet put in place, as the close-all case below
// shows.
class BuildTest : public ::testing::Test
{
protected:
    void TearDown() override { isam_CloseAll(); }

    TempFolder dir;
};

TEST_F(BuildTest, IsMadeBesideItsPathUnderAHiddenNameOfThisProcessAndPutThereWhole)
{
    const std::string target = dir.File("ricetta.qzx");
    MakeRecipeFile(target, {1, 2});
    // Build gives a handle of 1 or more, or minus the code; with no mode it opens in mode 0.
    const int handle = Build(target, RecipeDefinition());
    ASSERT_GE(handle, 1);
    // The build exists beside the target from the start, under a hidden name made of the target's
    // name and this process's ID, e.g. ".ricetta.qzx.<pid>.salva".
    EXPECT_TRUE(FolderEntries(dir.Path()).count(BuildName("ricetta.qzx")));

    // An ordinary handle meanwhile; the path keeps its old file.
    ASSERT_EQ(Request(ISAM_OP_BEGIN, handle), 0);
    for (int32_t id : {7, 8, 9})
        ASSERT_EQ(Insert(handle, RecipeRecord(id, 2)), 0);
    EXPECT_EQ(Ids(Walk(handle, 1)), (std::vector<int32_t>{7, 8, 9}));
    ASSERT_EQ(Request(ISAM_OP_COMMIT, handle), 0);
    // FileIds reads the target through a handle of its own, so {1, 2} shows that the build's
    // inserts and its commit went only to the hidden file.
    EXPECT_EQ(FileIds(target), (std::vector<int32_t>{1, 2}));

    // PutInPlace also closes the handle, which is why the Close after it answers ISAM_NOT_OPEN.
    EXPECT_EQ(PutInPlace(handle), 0);
    EXPECT_EQ(Close(handle), ISAM_NOT_OPEN) << "the handle is closed";
    // Only the target is left: no hidden build and no file beside it.
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"ricetta.qzx"});
    EXPECT_EQ(FileIds(target), (std::vector<int32_t>{7, 8, 9}));
    int reader = Open(target, 2);
    ASSERT_GE(reader, 1);
    // The placed file keeps the definition that the build was given.
    EXPECT_EQ(Take(isam_GetFileDef(&reader)), RecipeDefinition());
}

TEST_F(BuildTest, OfAPathWithoutAFolderIsMadeInTheCurrentOne)
{
    const auto back = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // A name without a folder, in mode 1.
    const int handle = Build("nuova.qzx", StyleDefinition(), 1);
    const std::set<std::string> building = FolderEntries(dir.Path());
    const int inserted = Insert(handle, StyleRecord(4, "F", "N"));
    const int put = PutInPlace(handle);
    // The current folder is set back before any ASSERT can end the test; the results are kept in
    // locals and checked afterwards, so a failure cannot leave the process in the temporary
    // folder.
    std::filesystem::current_path(back);

    ASSERT_GE(handle, 1);
    // The build stood in the current folder, the one the bare name resolves to.
    EXPECT_TRUE(building.count(BuildName("nuova.qzx")));
    EXPECT_EQ(inserted, 0) << "opened in the mode given";
    EXPECT_EQ(put, 0);
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"nuova.qzx"});
    EXPECT_EQ(FileIds(dir.File("nuova.qzx")), std::vector<int32_t>{4});
}

// In a child process whose root is the folder: builds "/ricetta" and ends
// without closing it. Exits 0 when the build stood at "/.ricetta.PID.salva",
// 77 when the process cannot have a root of its own.
int BuildAtTheRootAndDie(const std::string& folder)
{
    // chroot needs privilege; when it fails, the fallback below tries to get that privilege
    // through namespaces.
    if (chroot(folder.c_str()) != 0) {
        // Not the superuser: a user namespace of its own lets it.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        // A user namespace gives the process full capabilities inside it, and a mount namespace of
        // its own lets those capabilities cover chroot.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return 77;
        // True only when the file opens and one write takes all of the text.
        const auto write = [](const char* file, const std::string& text) {
            const int fd = open(file, O_WRONLY);
            const bool ok =
                fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0)
                close(fd);
            return ok;
        };
        // The kernel requires "deny" here before an unprivileged process may write gid_map; this
        // call's result is not checked.
        write("/proc/self/setgroups", "deny");
        // Maps ID 0 inside to the caller's ID, one ID wide; for uid 1000 the text is "0 1000 1".
        if (!write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")
            || chroot(folder.c_str()) != 0)
            return 77;
    }
    // After chroot the current folder still lies outside the new root, so it is moved to "/".
    if (chdir("/") != 0)
        return 3;
    // The handle is neither placed nor closed: the caller ends this process with _exit, so the
    // build stays behind as a dead process's.
    if (Build("/ricetta", RecipeDefinition()) < 1)
        return 4;
    struct stat st;
    // Codes 3, 4 and 5 tell which step failed; 0 only when the hidden build of this process stands
    // at the new root.
    return stat(("/" + BuildName("ricetta")).c_str(), &st) == 0 ? 0 : 5;
}

TEST_F(BuildTest, AtTheRootOfTheFileSystemIsMadeThereAndLeftBehindWhenItsProcessDies)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit with the helper's result, so no destructor or test teardown
    // runs on the objects copied into it.
    if (child == 0)
        _exit(BuildAtTheRootAndDie(dir.Path()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 77 is the code BuildAtTheRootAndDie gives when no root of its own can be had.
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no root folder of its own for a child process";
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // What the dead process left: its build and the files beside it.
    const std::string left = BuildName("ricetta", child);
    const std::set<std::string> entries = FolderEntries(dir.Path());
    ASSERT_TRUE(entries.count(left));
    for (const std::string& name : entries)
        EXPECT_EQ(name.compare(0, left.size(), left), 0) << name;
    // The request takes the target's path, not the build's, and removes builds whose process no
    // longer runs; the child has been waited for.
    EXPECT_EQ(OnPath(ISAM_OP_REMOVE_ABANDONED_BUILDS, dir.File("ricetta")), 0);
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
}

TEST_F(BuildTest, PutInPlaceTakesThePlaceOfWhateverStandsThereWithOneRename)
{
    struct Existing
    {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // The path may hold nothing, a record file or a file the library does not own.
    const Existing existing[] = {
        {"nothing", [](const std::string&) {}},
        {"a record file", [](const std::string& p) { MakeRecipeFile(p, {1, 2, 3}); }},
        {"a text file", [](const std::string& p) { testsupport::WriteFileBytes(p, "Ricetta\n20 0 0\n"); }},
    };
    for (const Existing& e : existing) {
        SCOPED_TRACE(e.what);
        // A folder of its own per case, so one case's files never show in another's listing.
        TempFolder d;
        const std::string target = d.File("x.qzx");
        e.make(target);
        const bool old = std::filesystem::exists(target);
        const std::string oldBytes = testsupport::ReadFileBytes(target);
        // Another name of the old file keeps it: the new one is renamed to
        // the path, not written over the old one.
        if (old) {
            // A hard link keeps the old inode reachable; if the build were written over the old
            // file instead of renamed onto the path, "vecchio" would change too.
            ASSERT_EQ(link(target.c_str(), d.File("vecchio").c_str()), 0);
        }
        // Leftovers beside the old file: played into the new one they would
        // damage it.
        testsupport::WriteFileBytes(target + "-wal", std::string(5000, 'w'));
        testsupport::WriteFileBytes(target + "-journal", std::string(600, 'j'));
        testsupport::WriteFileBytes(target + "-shm", std::string(32768, 's'));

        const int handle = Build(target, RecipeDefinition());
        ASSERT_GE(handle, 1);
        ASSERT_EQ(Insert(handle, RecipeRecord(5, 0)), 0);
        ASSERT_EQ(PutInPlace(handle), 0);
        std::set<std::string> expected = {"x.qzx"};
        if (old)
            expected.insert("vecchio");
        // The three leftovers are gone: only the placed file and, when there was one, the old
        // file's second name remain.
        EXPECT_EQ(FolderEntries(d.Path()), expected);
        if (old) {
            EXPECT_TRUE(testsupport::ReadFileBytes(d.File("vecchio")) == oldBytes) << "the old file as it was";
        }
        EXPECT_EQ(FileIds(target), std::vector<int32_t>{5});
        Bytes path(target);
        // An integrity result of 0 shows that none of the leftovers were played into the new file.
        EXPECT_EQ(isam_Integrity(path.get()), 0);
    }
}

TEST_F(BuildTest, ClosedBeforeItIsPutInPlaceItIsGivenUp)
{
    struct CloseCase
    {
        const char* what;
        std::function<void(int)> close;
        bool inTransaction;
    };
    // Four ways to close; the last one closes while a transaction on the build is still open.
    const CloseCase cases[] = {
        {"isam_Close", [](int h) { EXPECT_EQ(Close(h), 0); }, false},
        {"the close request", [](int h) { EXPECT_EQ(Request(ISAM_OP_CLOSE, h), 0); }, false},
        {"close-all", [](int) { EXPECT_EQ(isam_CloseAll(), 0); }, false},
        {"isam_Close inside a transaction", [](int h) { EXPECT_EQ(Close(h), 0); }, true},
    };
    const std::string target = dir.File("ricetta.qzx");
    MakeRecipeFile(target, {1, 2});
    const std::string oldBytes = testsupport::ReadFileBytes(target);
    // Every case builds on the same target, which the previous case must have left holding {1, 2}
    // and nothing beside it.
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int handle = Build(target, RecipeDefinition());
        ASSERT_GE(handle, 1);
        if (c.inTransaction) {
            ASSERT_EQ(Request(ISAM_OP_BEGIN, handle), 0);
        }
        ASSERT_EQ(Insert(handle, RecipeRecord(5, 0)), 0);
        // Closing gives the build up: the hidden file goes and the target keeps every byte.
        c.close(handle);
        EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"ricetta.qzx"});
        EXPECT_TRUE(testsupport::ReadFileBytes(target) == oldBytes) << "the old file as it was";
        // A handle given up cannot be put in place later.
        EXPECT_EQ(PutInPlace(handle), ISAM_NOT_OPEN);
    }
}

TEST_F(BuildTest, ABuildRefusedLeavesNothingBehind)
{
    const std::string target = dir.File("ricetta.qzx");
    // Modes 3 and -1 are refused, while modes 0 and 1 are taken elsewhere in these tests.
    EXPECT_EQ(Build(target, RecipeDefinition(), 3), -ISAM_ACCESS_DENIED);
    EXPECT_EQ(Build(target, RecipeDefinition(), -1), -ISAM_ACCESS_DENIED);
    EXPECT_EQ(Build(target, ""), -ISAM_BAD_DEFINITION);
    EXPECT_EQ(Build(dir.File("manca/ricetta.qzx"), RecipeDefinition()), -ISAM_IO_ERROR);
    EXPECT_EQ(Build("", RecipeDefinition()), -ISAM_IO_ERROR);
    // A null path can be sent only through a raw request, since Build always passes a Bytes
    // buffer.
    isam_request noPath = {ISAM_OP_BUILD, 0, nullptr, 0, nullptr, 0, 0};
    EXPECT_EQ(isam_udt(&noPath), ISAM_IO_ERROR);
    // None of the refusals left a file, hidden or not.
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
}

TEST_F(BuildTest, PutInPlaceOnlyOfABuildOutsideATransaction)
{
    const std::string target = dir.File("ricetta.qzx");
    MakeRecipeFile(target, {1, 2});
    // 999 is a handle that was never given out.
    EXPECT_EQ(PutInPlace(999), ISAM_NOT_OPEN);

    // An ordinary handle stays as it is.
    const int ordinary = Open(target, 0);
    ASSERT_GE(ordinary, 1);
    // Refused without side effect: the ordinary handle stays open with its two records.
    EXPECT_EQ(PutInPlace(ordinary), ISAM_ACCESS_DENIED);
    EXPECT_EQ(Count(ordinary), 2) << "still open";
    EXPECT_EQ(Close(ordinary), 0);

    // Inside a transaction nothing changes; after its end the build goes in.
    const int handle = Build(target, RecipeDefinition());
    ASSERT_GE(handle, 1);
    ASSERT_EQ(Request(ISAM_OP_BEGIN, handle), 0);
    ASSERT_EQ(Insert(handle, RecipeRecord(5, 0)), 0);
    // Refused while the build's transaction is open; Count gives 1 because the build's own handle
    // sees its uncommitted insert.
    EXPECT_EQ(PutInPlace(handle), ISAM_ACCESS_DENIED);
    EXPECT_EQ(FileIds(target), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Count(handle), 1) << "still open, the transaction too";
    ASSERT_EQ(Request(ISAM_OP_COMMIT, handle), 0);
    EXPECT_EQ(PutInPlace(handle), 0);
    EXPECT_EQ(FileIds(target), std::vector<int32_t>{5});
}

TEST_F(BuildTest, APutInPlaceThatFailsRemovesTheBuildAndLeavesThePath)
{
    // A folder came to the path after the build: no file takes its place.
    const std::string target = dir.File("cartella");
    const int handle = Build(target, RecipeDefinition());
    ASSERT_GE(handle, 1);
    ASSERT_EQ(Insert(handle, RecipeRecord(5, 0)), 0);
    // The folder is made at the path after the build; a non-empty folder cannot be renamed over,
    // so placing must fail.
    std::filesystem::create_directory(target);
    testsupport::WriteFileBytes(target + "/dentro", "x");
    EXPECT_EQ(PutInPlace(handle), ISAM_IO_ERROR);
    // The hidden build is removed on that failure and the folder is left as it was.
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"cartella"});
    EXPECT_EQ(FolderEntries(target), std::set<std::string>{"dentro"});
    // A failed PutInPlace still closes the handle.
    EXPECT_EQ(Close(handle), ISAM_NOT_OPEN);
}

TEST_F(BuildTest, OfAPathThatNamesAFolderIsRefusedAtOnce)
{
    const std::string folder = dir.File("cartella");
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory_symlink(folder, dir.File("collegamento"));
    const auto back = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // An absolute folder, the same with a slash, a relative one, ".", a link to a folder, a
    // missing folder named with a slash, and the root.
    for (const std::string& path : {folder, folder + "/", std::string("cartella/"), std::string("."),
                                    std::string("collegamento"), std::string("manca/"),
                                    std::string("/")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Build(path, RecipeDefinition()), -ISAM_IO_ERROR);
    }
    // Set back before the checks of what was left in the folders.
    std::filesystem::current_path(back);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::set<std::string>{"cartella", "collegamento"}));
    EXPECT_TRUE(FolderEntries(folder).empty());
    // A build for "/" would have stood at the root, so no entry there may contain ".salva".
    for (const std::string& name : FolderEntries("/"))
        EXPECT_EQ(name.find(".salva"), std::string::npos) << name;
}

TEST_F(BuildTest, EveryEntryWorksOnTheFileThatALinkNames)
{
    // The link and the file in folders of their own: the files beside the
    // record file, and its builds, stand beside the file, not the link.
    const std::string data = dir.File("dati"), links = dir.File("collegamenti");
    std::filesystem::create_directory(data);
    std::filesystem::create_directory(links);
    const std::string file = data + "/ricetta.qzx", link = links + "/ricetta.qzx";
    // The link's target is relative, resolved from the links folder to the file in the data
    // folder.
    std::filesystem::create_symlink("../dati/ricetta.qzx", link);
    struct EntryCase
    {
        const char* entry;
        std::function<void()> check;
    };
    const EntryCase cases[] = {
        {"isam_Open",
         [&] {
             const int handle = Open(link, 0);
             ASSERT_GE(handle, 1);
             EXPECT_EQ(Ids(Walk(handle, 1)), (std::vector<int32_t>{1, 2}));
             EXPECT_EQ(Insert(handle, RecipeRecord(3, 0)), 0);
             // Asked about the file itself, isam_FileIsOpen says 1, so opening through the link
             // opened the real file.
             EXPECT_EQ(OnFile(isam_FileIsOpen, file), 1);
             EXPECT_EQ(Close(handle), 0);
             EXPECT_EQ(FileIds(file), (std::vector<int32_t>{1, 2, 3}));
         }},
        {"isam_Integrity", [&] { EXPECT_EQ(OnFile(isam_Integrity, link), 0); }},
        {"isam_Rebuild", [&] { EXPECT_EQ(OnFile(isam_Rebuild, link), 0); }},
        {"isam_Recover", [&] { EXPECT_EQ(OnFile(isam_Recover, link), 0); }},
        {"isam_Create", [&] {
             // Mode 0 refuses an existing file; mode 1 replaces it with an empty one.
             EXPECT_EQ(Create(link, RecipeDefinition(), 0), ISAM_FILE_EXISTS);
             EXPECT_EQ(Create(link, RecipeDefinition(), 1), 0);
             EXPECT_EQ(FileIds(file), std::vector<int32_t>{});
         }},
        {"a build put in place",
         [&] {
             const int handle = Build(link, RecipeDefinition());
             ASSERT_GE(handle, 1);
             // The build stands in the data folder, beside the file, not beside the link.
             EXPECT_TRUE(FolderEntries(data).count(BuildName("ricetta.qzx")));
             ASSERT_EQ(Insert(handle, RecipeRecord(5, 0)), 0);
             EXPECT_EQ(PutInPlace(handle), 0);
             EXPECT_EQ(FileIds(file), std::vector<int32_t>{5});
         }},
        {"the removal",
         [&] {
             EXPECT_EQ(OnPath(ISAM_OP_REMOVE, link), 0);
             EXPECT_FALSE(std::filesystem::exists(file));
         }},
    };
    // Each case starts from a new file holding {1, 2}; once the file is removed, the data folder
    // must be empty, which shows that no file beside it was left.
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.entry);
        MakeRecipeFile(file, {1, 2});
        c.check();
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays";
        // Nothing was ever made beside the link.
        EXPECT_EQ(FolderEntries(links), std::set<std::string>{"ricetta.qzx"});
        std::filesystem::remove(file);
        EXPECT_TRUE(FolderEntries(data).empty());
    }
}

TEST(AbandonedBuilds, OfProcessesThatNoLongerRunAreRemovedAndNothingElse)
{
    // A process that ran and was waited for, and one kept running meanwhile.
    const pid_t ended = testsupport::EndedProcessId();
    ASSERT_GT(ended, 0);
    const std::string dead = std::to_string(ended);
    testsupport::Child running({"/bin/sleep", "600"});
    ASSERT_TRUE(running.started());
    // A sleeping child keeps this ID alive for the whole test.
    const std::string live = std::to_string(running.pid());
    const std::string own = std::to_string(getpid());

    struct NameCase
    {
        std::string name;
        bool removed;
    };
    // Removed: a dead ID, optionally followed by a counter of 1 or more, then ".salva" with
    // nothing after it or with "-wal", "-shm", "-journal", "-old-wal", "-old-shm", or "-isamnew-"
    // plus the dead ID and a counter. Kept: live or own IDs, counter 0 or empty, a bare "-old", an
    // isamnew without a counter, other targets, and malformed, zero-led, zero or over-long IDs.
    const NameCase cases[] = {
        {".ricetta.qzx." + dead + ".salva", true},
        {".ricetta.qzx." + dead + ".salva-wal", true},
        {".ricetta.qzx." + dead + ".salva-shm", true},
        {".ricetta.qzx." + dead + ".salva-journal", true},
        {".ricetta.qzx." + dead + "-2.salva", true},
        {".ricetta.qzx." + dead + "-2.salva-wal", true},
        {".ricetta.qzx." + dead + ".salva-old-wal", true},
        {".ricetta.qzx." + dead + ".salva-old-shm", true},
        {".ricetta.qzx." + dead + ".salva-isamnew-" + dead + "-1", true},
        {".ricetta.qzx." + dead + ".salva-isamnew-" + dead + "-1-journal", true},
        {".ricetta.qzx." + live + "-2.salva", false},
        {".ricetta.qzx." + dead + "-0.salva", false},
        {".ricetta.qzx." + dead + "-.salva", false},
        {".ricetta.qzx." + dead + ".salva-old", false},
        {".ricetta.qzx." + dead + ".salva-isamnew-" + dead, false},
        {".ricetta.qzx." + dead + ".salva-isamnew-" + live + "-1", false},
        {".ricetta.qzx." + live + ".salva", false},
        {".ricetta.qzx." + live + ".salva-wal", false},
        {".ricetta.qzx." + own + ".salva", false},
        {"ricetta.qzx", false},
        {".altra.qzx." + dead + ".salva", false},
        {".ricetta.qzx." + dead + ".salva.bak", false},
        {".ricetta.qzx." + dead + ".salva-other", false},
        {".ricetta.qzx." + dead + "x.salva", false},
        {"ricetta.qzx." + dead + ".salva", false},
        {"x.ricetta.qzx." + dead + ".salva", false},
        {".ricetta.qzx..salva", false},
        {".ricetta.qzx.0.salva", false},
        {".ricetta.qzx.0" + dead + ".salva", false},
        {".ricetta.qzx.99999999999.salva", false},
    };
    TempFolder folder;
    std::set<std::string> kept;
    for (const NameCase& c : cases) {
        // Each name becomes an empty file.
        std::FILE* file = std::fopen(folder.File(c.name).c_str(), "w");
        ASSERT_NE(file, nullptr) << c.name;
        std::fclose(file);
        if (!c.removed)
            kept.insert(c.name);
    }
    EXPECT_EQ(OnPath(ISAM_OP_REMOVE_ABANDONED_BUILDS, folder.File("ricetta.qzx")), 0);
    EXPECT_EQ(FolderEntries(folder.Path()), kept);

    // A target named without its folder is looked for in the current one.
    const auto back = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // A fresh dead build, which only the relative call below can remove.
    std::fclose(std::fopen((".ricetta.qzx." + dead + ".salva").c_str(), "w"));
    const int relative = OnPath(ISAM_OP_REMOVE_ABANDONED_BUILDS, "ricetta.qzx");
    std::filesystem::current_path(back);
    EXPECT_EQ(relative, 0);
    EXPECT_EQ(FolderEntries(folder.Path()), kept);

    // A missing folder is no failure; a path that is none is refused.
    EXPECT_EQ(OnPath(ISAM_OP_REMOVE_ABANDONED_BUILDS, folder.File("manca/ricetta.qzx")), 0);
    EXPECT_EQ(OnPath(ISAM_OP_REMOVE_ABANDONED_BUILDS, ""), ISAM_IO_ERROR);
    isam_request noPath = {ISAM_OP_REMOVE_ABANDONED_BUILDS, 0, nullptr, 0, nullptr, 0, 0};
    EXPECT_EQ(isam_udt(&noPath), ISAM_IO_ERROR);
    EXPECT_EQ(FolderEntries(folder.Path()), kept);
}

TEST(RemoveRecordFile, RemovesTheFileAndTheFilesBesideItAndNothingElse)
{
    TempFolder folder;
    const std::string path = folder.File("x.dat");
    const std::string dead = std::to_string(testsupport::EndedProcessId());
    const std::string live = std::to_string(getpid());
    MakeRecipeFile(path, {1});
    // The files beside it, with what creates of it that died left.
    for (const std::string& name : std::vector<std::string>{"x.dat-wal", "x.dat-shm", "x.dat-journal", "x.dat-isamnew-" + dead + "-3",
          "x.dat-isamnew-" + dead + "-3-journal", "x.dat-isamnew-" + dead + "-3-old-wal",
          // and what is not the library's, or a running create's
          "x.dat.bak", "x.dat-other", "y.dat", "x.da", "x.dat-isamnew-" + live + "-1"})
        testsupport::WriteFileBytes(folder.File(name), "x");
    EXPECT_EQ(OnPath(ISAM_OP_REMOVE, path), 0);
    // Only the library's files and the leftovers of dead creates go; other names, and a create
    // whose process still runs, are kept.
    EXPECT_EQ(FolderEntries(folder.Path()),
              (std::set<std::string>{"x.dat.bak", "x.dat-other", "y.dat", "x.da",
                                     "x.dat-isamnew-" + live + "-1"}));
    // Removing a path that no longer exists is no error.
    EXPECT_EQ(OnPath(ISAM_OP_REMOVE, path), 0) << "nothing left to remove";
    EXPECT_EQ(OnPath(ISAM_OP_REMOVE, ""), ISAM_IO_ERROR);
    isam_request noPath = {ISAM_OP_REMOVE, 0, nullptr, 0, nullptr, 0, 0};
    EXPECT_EQ(isam_udt(&noPath), ISAM_IO_ERROR);
}

TEST(RemoveRecordFile, SaysWhatItDidAndRemovesNothingButRecordFiles)
{
    // A one-second wait, so the case of a held file fails fast; it is set back to 5 at the end.
    int seconds = 1;
    isam_TimeOut(&seconds);
    struct RemoveCase
    {
        const char* what;
        std::function<void(const std::string& path)> make;
        int code;
        bool stays;
    };
    // Files that are not record files, folders included, are refused and kept; a damaged record
    // file is still removed; a file another process holds times out and stays.
    const RemoveCase cases[] = {
        {"a text file", [](const std::string& p) { testsupport::WriteFileBytes(p, "Ricetta\n"); },
         ISAM_NOT_OURS, true},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, ISAM_NOT_OURS,
         true},
        {"a damaged record file",
         [](const std::string& p) {
             MakeRecipeFile(p, {1, 2});
             // Cut to 4096 bytes, the file is damaged but is still removed as a record file.
             std::filesystem::resize_file(p, 4096);
         },
         ISAM_OK, false},
        {"a record file that another process has open",
         [](const std::string& p) { MakeRecipeFile(p, {1}); }, ISAM_TIMEOUT, true},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("x.dat");
        c.make(path);
        std::unique_ptr<testsupport::Child> holder;
        if (c.code == ISAM_TIMEOUT) {
            // A separate process holds the file; the remove waits until the holder's ReadUntil(1)
            // gives 1.
            holder = std::make_unique<testsupport::Child>(
                std::vector<std::string>{ISAM_TEST_WRITER, "--hold", path, "5", "1"});
            ASSERT_EQ(holder->ReadUntil(1), 1);
        }
        EXPECT_EQ(OnPath(ISAM_OP_REMOVE, path), c.code);
        EXPECT_EQ(std::filesystem::exists(path), c.stays);
    }

    // A handle of this process on a removed file writes where nobody reads.
    TempFolder folder;
    const std::string path = folder.File("x.dat");
    MakeRecipeFile(path, {1});
    const int handle = Open(path, 0);
    EXPECT_EQ(OnPath(ISAM_OP_REMOVE, path), 0);
    // The handle still works on the removed file, and the insert answers ISAM_LOST_POSITION.
    EXPECT_EQ(Insert(handle, RecipeRecord(2, 0)), ISAM_LOST_POSITION);
    EXPECT_EQ(Close(handle), 0);
    // The close made nothing new in the emptied folder.
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
    seconds = 5;
    isam_TimeOut(&seconds);
}

TEST(RemoveRecordFile, AFileThatCannotBeRemovedGivesTheCodeAndKeepsTheFilesBesideIt)
{
    TempFolder dir;
    // The unprivileged user must be able to reach the folders, or AsUnprivilegedUser skips the
    // test.
    chmod(dir.Path().c_str(), 0755);
    const std::string folder = dir.File("sola-lettura");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string path = folder + "/x.dat";
    MakeRecipeFile(path, {1});
    testsupport::WriteFileBytes(path + "-wal", "");
    chmod(path.c_str(), 0644);
    // Readable but not writable by others, so another user cannot unlink entries in the folder.
    chmod(folder.c_str(), 0755);
    RUN_AS_UNPRIVILEGED_USER(folder, [&] {
        if (geteuid() == 0)
            return; // not bound by file permissions
        // The refusal leaves the "-wal" in place, since the files beside the file are kept while
        // the file cannot be removed.
        EXPECT_EQ(OnPath(ISAM_OP_REMOVE, path), ISAM_FILE_ACCESS_DENIED);
        EXPECT_EQ(FolderEntries(folder), (std::set<std::string>{"x.dat", "x.dat-wal"}));
        EXPECT_EQ(FileIds(path), std::vector<int32_t>{1});
    });
}

} // namespace
