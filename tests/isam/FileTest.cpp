// Opening files that are not record files, creating over existing files,
// handles, close-all and the library's version.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "IsamTestSupport.h"
#include "TempFolder.h"

using namespace isamtest;

namespace {

using testsupport::FolderEntries;

// Run SQL on a file with SQLite itself; returns the first column of the first row.
std::string Sql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = sql.c_str();
        while (*tail != '\0' && sqlite3_prepare_v2(db, tail, -1, &stmt, &tail) == SQLITE_OK) {
            // A tail holding only whitespace or comments prepares to a null statement, so the loop
            // stops there.
            if (stmt == nullptr)
                break;
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr)
                answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
    }
    // sqlite3_close accepts both a handle and null, so it runs whether or not the open succeeded.
    sqlite3_close(db);
    return answer;
}

// A closed style file with a few hundred records, enough for several pages.
std::string MakeStyleFile(const TempFolder& dir, const std::string& name, int records = 300)
{
    // These checks are EXPECT rather than ASSERT because gtest's ASSERT macros only work in
    // functions that return void.
    std::string path = dir.File(name);
    EXPECT_EQ(Create(path, StyleDefinition()), 0);
    int handle = Open(path, 1);
    for (int i = 1; i <= records; i++)
        EXPECT_EQ(Insert(handle, StyleRecord(i, "Famiglia", "Stile " + std::to_string(i))), 0);
    EXPECT_EQ(Close(handle), 0);
    return path;
}

class FileTest : public ::testing::Test
{
protected:
    void TearDown() override { isam_CloseAll(); }
    TempFolder dir;
};

// ---- Files that are not record files -------------------------------------

struct ForeignCase
{
    const char* name;
    std::function<std::string(const TempFolder&)> make; // returns the path
    // The positive code. Open answers with its negative.
    int code;
};

// Files that do not look like record files give 1, and paths that don't exist give 2. Files that
// carry the marks of a record file but fail a later check give 7. The same empty record file gives
// 1 when cut to 60 bytes and 7 when cut to 90. The file of a later format gives 1.
const ForeignCase kForeign[] = {
    {"text recipe",
     [](const TempFolder& d) {
         testsupport::WriteFileBytes(d.File("vecchia.qzk"), "Ricetta\n20 1 1\n0 30.0 5.5 60\n3 4.5 75\n");
         return d.File("vecchia.qzk");
     },
     1},
    {"empty file",
     [](const TempFolder& d) {
         testsupport::WriteFileBytes(d.File("vuoto.dat"), "");
         return d.File("vuoto.dat");
     },
     1},
    {"random bytes",
     [](const TempFolder& d) {
         // The bytes follow a fixed formula, so every run writes the same content.
         std::string bytes(8192, '\0');
         for (size_t i = 0; i < bytes.size(); i++)
             bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
         testsupport::WriteFileBytes(d.File("rumore.dat"), bytes);
         return d.File("rumore.dat");
     },
     1},
    {"foreign SQLite database",
     [](const TempFolder& d) {
         Sql(d.File("altro.db"), "CREATE TABLE t(x); INSERT INTO t VALUES (1);");
         return d.File("altro.db");
     },
     1},
    {"foreign database in WAL mode",
     [](const TempFolder& d) {
         Sql(d.File("wal.db"), "PRAGMA journal_mode=WAL; CREATE TABLE records(id, data);");
         return d.File("wal.db");
     },
     1},
    {"directory",
     [](const TempFolder& d) {
         std::filesystem::create_directory(d.File("cartella"));
         return d.File("cartella");
     },
     1},
    {"FIFO",
     [](const TempFolder& d) {
         // Opening this FIFO is expected to give code 1 back instead of waiting on it.
         mkfifo(d.File("fifo").c_str(), 0600);
         return d.File("fifo");
     },
     1},
    {"missing file", [](const TempFolder& d) { return d.File("manca.dat"); }, 2},
    {"missing folder", [](const TempFolder& d) { return d.File("manca/x.dat"); }, 2},
    {"record file cut inside its header",
     [](const TempFolder& d) {
         std::string path = MakeStyleFile(d, "corto.dat", 0);
         std::filesystem::resize_file(path, 60);
         return path;
     },
     1},
    {"record file cut after its header",
     [](const TempFolder& d) {
         std::string path = MakeStyleFile(d, "header.dat", 0);
         std::filesystem::resize_file(path, 90);
         return path;
     },
     7},
    {"record file truncated to half",
     [](const TempFolder& d) {
         std::string path = MakeStyleFile(d, "troncato.dat");
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         return path;
     },
     7},
    {"record file with its schema page overwritten",
     [](const TempFolder& d) {
         std::string path = MakeStyleFile(d, "rovinato.dat");
         std::string bytes = testsupport::ReadFileBytes(path);
         for (size_t i = 100; i < 4096; i++)
             bytes[i] = static_cast<char>(0xA5);
         testsupport::WriteFileBytes(path, bytes);
         return path;
     },
     7},
    {"our marker without our tables",
     [](const TempFolder& d) {
         // Sets SQLite's application_id field to the value that the case name calls the library's
         // marker, on a database that has none of the library's tables.
         Sql(d.File("finto.dat"), "PRAGMA application_id = 1230196017; CREATE TABLE t(x);");
         return d.File("finto.dat");
     },
     7},
    {"record file of a later format",
     [](const TempFolder& d) {
         std::string path = MakeStyleFile(d, "futuro.dat", 0);
         // 131072 is 2 << 16, above the 1 << 16 that a new file reports through isam_GetFileVer.
         Sql(path, "UPDATE isam_meta SET value = 131072 WHERE name = 'version'");
         return path;
     },
     1},
    {"record file whose definition was damaged",
     [](const TempFolder& d) {
         std::string path = MakeStyleFile(d, "def.dat", 0);
         // Stores a three-byte definition whose count byte asks for segments that aren't there.
         Sql(path, "UPDATE isam_meta SET value = x'010103' WHERE name = 'definition'");
         return path;
     },
     7},
};

TEST_F(FileTest, OpeningWhatIsNotARecordFileFailsWithACode)
{
    for (const ForeignCase& c : kForeign) {
        std::string path = c.make(dir);
        bool existed = std::filesystem::exists(path);
        // Only regular files are read back: a directory can't be read as bytes, and reading a FIFO
        // that has no writer would block.
        std::string before = existed && std::filesystem::is_regular_file(path) ? testsupport::ReadFileBytes(path) : "";
        // Modes 0, 1 and 2 must each give the same answer.
        for (int mode = 0; mode <= 2; mode++)
            EXPECT_EQ(Open(path, mode), -c.code) << c.name << ", mode " << mode;
        // The file is left exactly as it was, and nothing is made beside it.
        EXPECT_EQ(std::filesystem::exists(path), existed) << c.name;
        if (existed && std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(testsupport::ReadFileBytes(path), before) << c.name;
        }
        // The refused open must not leave WAL or shared-memory files beside the path.
        EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path + "-shm")) << c.name;
    }
}

TEST_F(FileTest, DamageFoundAfterOpeningGivesFileCorrupt)
{
    // The pages of the records and indexes are overwritten; the meta pages
    // stay, so the file opens and the damage shows at the first read.
    std::string path = MakeStyleFile(dir, "guasto.dat");
    std::string bytes = testsupport::ReadFileBytes(path);
    // Every byte from the start of the fourth 4096-byte page to the end is overwritten.
    for (size_t i = 3 * 4096; i < bytes.size(); i++)
        bytes[i] = static_cast<char>(0xFF);
    testsupport::WriteFileBytes(path, bytes);

    int handle = Open(path, 1);
    // Open may already notice the damage. In that case only -7 is accepted and the read checks are
    // skipped.
    if (handle < 0) {
        EXPECT_EQ(handle, -7);
        return;
    }
    EXPECT_EQ(Count(handle), -7);
    int key = 1;
    EXPECT_EQ(isam_GetFirst(&handle, &key), nullptr);
    EXPECT_EQ(isam_Result(), 7);
    key = 3;
    EXPECT_EQ(isam_GetFirst(&handle, &key), nullptr);
    EXPECT_EQ(isam_Result(), 7);
    // Insert must fail, whatever its code.
    EXPECT_NE(Insert(handle, StyleRecord(1, "F", "N")), 0);
    EXPECT_EQ(Close(handle), 0);
    Bytes p(path);
    // The integrity check by path reports the same 7 as the reads.
    EXPECT_EQ(isam_Integrity(p.get()), 7);
}

// Damage that SQLite's own check does not see, made through SQLite itself
// in record 2 of a style file: the integrity check and the recovery read
// every record as the walks do, and call each of these files damaged.
TEST_F(FileTest, IntegrityChecksEveryRecordAsTheWalksReadIt)
{
    struct DamageCase
    {
        std::string name;
        std::string sql; // on the record at address 2
        int code;
    };
    // Each case changes record 2 of a three-record file through SQL, on the records table's data
    // column or on one of its key columns k1 to k14.
    std::vector<DamageCase> cases = {
        {"sound", "", 0},
        {"a record shorter than its keys", "SET data = substr(data, 1, 100)", 7},
        {"a text where the record's bytes belong", "SET data = 'Pilsner'", 7},
        {"the integer key changed", "SET k1 = k1 + 1000", 7},
        {"the integer key stored as a text", "SET k1 = 'due'", 7},
        {"a key column shorter than its key", "SET k2 = substr(k2, 1, 10)", 7},
        {"a key column empty", "SET k3 = NULL", 7},
    };
    // Every byte key's column differing from the bytes of the record.
    for (int k = 2; k <= 14; k++) {
        // Columns k2 to k14 each get their first byte replaced by FF while keeping their length.
        const std::string column = "k" + std::to_string(k);
        cases.push_back({"key " + std::to_string(k) + " changed",
                         "SET " + column + " = x'FF' || substr(" + column + ", 2)", 7});
    }
    for (const DamageCase& c : cases) {
        // A fresh file per case, named after the case.
        std::string path = MakeStyleFile(dir, TestName(c.name) + ".dat", 3);
        if (!c.sql.empty())
            Sql(path, "UPDATE records " + c.sql + " WHERE id = 2");
        // SQLite's own check must still pass, so only the library's record-by-record check can
        // find the damage.
        ASSERT_EQ(Sql(path, "PRAGMA integrity_check"), "ok") << c.name;
        Bytes p(path);
        EXPECT_EQ(isam_Integrity(p.get()), c.code) << c.name;
        // Recover runs on the same file and reports the same code as the integrity check.
        EXPECT_EQ(isam_Recover(p.get()), c.code) << c.name;
    }
}

TEST_F(FileTest, OpeningAMissingFileDoesNotCreateIt)
{
    std::string path = dir.File("nuovo.dat");
    // The missing file gives -2, and the folder stays empty, so open made no file.
    EXPECT_EQ(Open(path, 1), -2);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(FileTest, UnreadableFileIsAccessDenied)
{
    // The superuser reads any file whatever its mode, so the expected refusal would not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    std::string path = MakeStyleFile(dir, "chiuso.dat", 1);
    // With no permission bits set at all, open gives -46.
    chmod(path.c_str(), 0);
    EXPECT_EQ(Open(path, 1), -46);
}

TEST_F(FileTest, RelativePathsAndNamesSQLiteWouldReadOtherwise)
{
    // A relative name beginning with "file:" is a file, not a URI, and
    // ":memory:" is a file too.
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    for (const char* name : {"file:stili.dat", ":memory:", "data//Lagers.dat"}) {
        // rfind at 0 is a prefix test. Only "data//Lagers.dat" needs its folder made first.
        if (std::string(name).rfind("data/", 0) == 0)
            std::filesystem::create_directory("data");
        EXPECT_EQ(Create(name, StyleDefinition()), 0) << name;
        int handle = Open(name, 1);
        EXPECT_GE(handle, 1) << name;
        EXPECT_EQ(Insert(handle, StyleRecord(1, "F", "N")), 0) << name;
        EXPECT_EQ(Close(handle), 0);
    }
    // Each name became a plain file in the working folder, and the doubled slash in the third name
    // reads as one.
    EXPECT_TRUE(std::filesystem::exists("file:stili.dat"));
    EXPECT_TRUE(std::filesystem::exists(":memory:"));
    EXPECT_TRUE(std::filesystem::exists("data/Lagers.dat"));
    std::filesystem::current_path(old);
}

// ---- Create over existing files -----------------------------------------

TEST_F(FileTest, CreateOverOurFileEmptiesItAndTakesTheNewDefinition)
{
    std::string path = MakeStyleFile(dir, "stili.dat", 20);
    int watcher = Open(path, 1); // another handle keeps it open meanwhile
    ASSERT_GE(watcher, 1);
    // The watcher gets a walk that the create will take away.
    ASSERT_TRUE(First(watcher, 1));
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    // The file is created with the recipe definition while another handle still holds it open.
    ASSERT_EQ(Create(path, RecipeDefinition()), 0);

    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced in place, not a new file";
    EXPECT_EQ(Count(watcher), 0);
    // The open handle's walk was lost with the old contents.
    EXPECT_FALSE(Next(watcher));
    // The next step on the watcher's earlier walk fails with 22.
    EXPECT_EQ(isam_Result(), 22);
    // The open handle now works with the new definition: 8 keys, 88 bytes.
    EXPECT_EQ(Take(isam_GetFileDef(&watcher)), RecipeDefinition());
    EXPECT_EQ(Insert(watcher, RecipeRecord(1, 7, "", 2)), 0);
    int key = 9;
    // Key 9 is past the recipe file's 8 keys, so the answer is 6.
    EXPECT_EQ(isam_GetFirst(&watcher, &key), nullptr);
    EXPECT_EQ(isam_Result(), 6);
    EXPECT_EQ(Ids(Walk(watcher, 1)), (std::vector<int32_t>{1}));

    // A handle opened afterwards in mode 0 sees only the record inserted through the watcher.
    int fresh = Open(path, 0);
    ASSERT_GE(fresh, 1);
    EXPECT_EQ(Walk(fresh, 1), (std::vector<std::string>{RecipeRecord(1, 7, "", 2)}));
    // SQLite also finds the file sound after the create in place.
    EXPECT_EQ(Sql(path, "PRAGMA integrity_check"), "ok");
}

TEST_F(FileTest, CreateOverOurFileWithTheSameDefinitionKeepsHandlesWorking)
{
    std::string path = MakeStyleFile(dir, "stili.dat", 5);
    int watcher = Open(path, 1);
    ASSERT_GE(watcher, 1);
    // With the same definition, the watcher sees an empty file and can insert at once.
    ASSERT_EQ(Create(path, StyleDefinition()), 0);
    EXPECT_EQ(Count(watcher), 0);
    EXPECT_EQ(Insert(watcher, StyleRecord(3, "F", "N")), 0);
    EXPECT_EQ(Ids(Walk(watcher, 1)), (std::vector<int32_t>{3}));
}

// A handle that had the file open before another call created over it: a
// walk it begins afterwards goes on, also when get-file-def or
// get-file-ver looks at the file between two steps; one it began before the
// create ends with 22 at its next step.
TEST_F(FileTest, AWalkBegunAfterACreateOverTheFileGoesOnAndOneBegunBeforeIsLost)
{
    using Get = std::function<BSTR(int* handle, int first_address)>;
    // Every call shares one signature so the cases can mix them freely. Only get_direct uses the
    // address.
    const Get step_first = [](int* h, int) { return isam_StepFirst(h); };
    const Get step_last = [](int* h, int) { return isam_StepLast(h); };
    const Get step_next = [](int* h, int) { return isam_StepNext(h); };
    const Get step_prev = [](int* h, int) { return isam_StepPrev(h); };
    const Get get_first = [](int* h, int) {
        int key = 2;
        return isam_GetFirst(h, &key);
    };
    const Get get_next = [](int* h, int) { return isam_GetNext(h); };
    const Get get_direct = [](int* h, int address) { return isam_GetDirect(h, &address); };
    const Get file_def = [](int* h, int) { return isam_GetFileDef(h); };
    // Turns the version number into an answer that fits the Get signature: a one-byte BSTR when
    // the version is 1 << 16, NULL otherwise.
    const Get file_ver = [](int* h, int) {
        return isam_GetFileVer(h) == 0x10000 ? SysAllocStringByteLen("v", 1) : nullptr;
    };
    // Two 54-byte records whose first four bytes hold 1 and 2.
    const std::string r1 = std::string("\1\0\0\0", 4) + std::string(50, 'a');
    const std::string r2 = std::string("\2\0\0\0", 4) + std::string(50, 'b');
    const struct
    {
        const char* name;
        bool begun_before; // the first step comes before the create
        Get first;
        Get between;       // looks at the file between the steps, or null
        Get then;
        std::optional<std::string> first_record; // after the create
        std::optional<std::string> then_record;
        int then_code;
    } cases[] = {
        {"step-first, step-next", false, step_first, nullptr, step_next, r1, r2, 0},
        {"step-last, step-prev", false, step_last, nullptr, step_prev, r2, r1, 0},
        {"get-direct, step-next", false, get_direct, nullptr, step_next, r1, r2, 0},
        {"get-first, get-next", false, get_first, nullptr, get_next, r1, r2, 0},
        {"step-first, get-file-def, step-next", false, step_first, file_def, step_next, r1, r2, 0},
        {"step-first, get-file-ver, step-next", false, step_first, file_ver, step_next, r1, r2, 0},
        {"get-first, get-file-def, get-next", false, get_first, file_def, get_next, r1, r2, 0},
        {"begun before: step-first, step-next", true, step_first, nullptr, step_next, {}, {}, 22},
        {"begun before: get-first, get-next", true, get_first, nullptr, get_next, {}, {}, 22},
        {"begun before: step-first, get-file-def, step-next", true, step_first, file_def, step_next,
         {}, {}, 22},
    };
    for (const auto& c : cases) {
        std::string path = MakeStyleFile(dir, TestName(c.name) + ".dat", 5);
        int walker = Open(path, 1);
        ASSERT_GE(walker, 1) << c.name;
        if (c.begun_before) {
            // The walk begins on the old contents, before the create.
            ASSERT_TRUE(Take(c.first(&walker, 0))) << c.name;
        }
        // The create switches the file to ReferenceDefinition while walker stays open on it.
        ASSERT_EQ(Create(path, ReferenceDefinition()), 0) << c.name;
        int writer = Open(path, 1);
        ASSERT_EQ(Insert(writer, r1), 0) << c.name;
        ASSERT_EQ(Insert(writer, r2), 0) << c.name;
        // The writer's first step fixes the address of r1, which the get-direct case then reads
        // through walker.
        ASSERT_EQ(Take(isam_StepFirst(&writer)), r1) << c.name;
        const int first_address = isam_GetPosition(&writer);
        if (!c.begun_before) {
            // A walk that begins after the create starts on the new records.
            EXPECT_EQ(Take(c.first(&walker, first_address)), c.first_record) << c.name;
        }
        // The position is only read for walks begun after the create, since the others have no
        // valid place to compare.
        const int position = c.begun_before ? 0 : isam_GetPosition(&walker);
        if (c.between) {
            EXPECT_TRUE(Take(c.between(&walker, 0))) << c.name;
            if (!c.begun_before) {
                // A look at the file between two steps must not move the walker's place.
                EXPECT_EQ(isam_GetPosition(&walker), position) << c.name << ": the place stays";
            }
        }
        // The step after gives the second record in that order. A walk begun before the create
        // instead gets NULL with code 22.
        EXPECT_EQ(Take(c.then(&walker, 0)), c.then_record) << c.name;
        EXPECT_EQ(isam_Result(), c.then_code) << c.name;
        // Every handle is closed before the next case opens its own file.
        isam_CloseAll();
    }
}

TEST_F(FileTest, CreateReplacesAnyOtherFileWithItsSiblings)
{
    struct Existing
    {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // Each entry is a kind of file that might stand at the path. The damaged record file is a made
    // style file with bytes 100 to 4095 overwritten, copied to the path. The last entry leaves no
    // main file at all, only the leftovers written below.
    const Existing existing[] = {
        {"text", [](const std::string& p) { testsupport::WriteFileBytes(p, "Ricetta\n20 0 0\n"); }},
        {"empty", [](const std::string& p) { testsupport::WriteFileBytes(p, ""); }},
        {"foreign database",
         [](const std::string& p) { Sql(p, "CREATE TABLE records(id, data); INSERT INTO records VALUES (1, 2);"); }},
        {"damaged record file",
         [&](const std::string& p) {
             TempFolder other;
             std::string made = MakeStyleFile(other, "x.dat", 50);
             std::string bytes = testsupport::ReadFileBytes(made);
             for (size_t i = 100; i < 4096; i++)
                 bytes[i] = 0x5A;
             testsupport::WriteFileBytes(p, bytes);
         }},
        {"nothing, but a stale log beside it", [](const std::string&) {}},
    };
    for (const Existing& e : existing) {
        TempFolder d;
        std::string path = d.File("x.dat");
        e.make(path);
        // Leftovers of another database: played into the new file they
        // would damage it.
        testsupport::WriteFileBytes(path + "-wal", std::string(5000, 'w'));
        testsupport::WriteFileBytes(path + "-journal", std::string(600, 'j'));
        testsupport::WriteFileBytes(path + "-shm", std::string(32768, 's'));

        // Create replaces the main file and removes the WAL, journal and shared-memory leftovers,
        // so only x.dat remains.
        ASSERT_EQ(Create(path, StyleDefinition()), 0) << e.name;
        EXPECT_EQ(FolderEntries(d.Path()), std::set<std::string>{"x.dat"}) << e.name;
        int handle = Open(path, 1);
        ASSERT_GE(handle, 1) << e.name;
        EXPECT_EQ(Count(handle), 0) << e.name;
        EXPECT_EQ(Insert(handle, StyleRecord(1, "F", "N")), 0) << e.name;
        EXPECT_EQ(Close(handle), 0);
        // SQLite's check shows that no leftover was played into the new file.
        EXPECT_EQ(Sql(path, "PRAGMA integrity_check"), "ok") << e.name;
    }
}

TEST_F(FileTest, CreateModeZeroRefusesAnExistingFile)
{
    std::string path = MakeStyleFile(dir, "stili.dat", 3);
    std::string before = testsupport::ReadFileBytes(path);
    // Mode 0 refuses to overwrite an existing file with 31 and leaves its bytes unchanged. On a
    // new path it creates as usual.
    EXPECT_EQ(Create(path, StyleDefinition(), 0), 31);
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    EXPECT_EQ(Create(dir.File("nuovo.dat"), StyleDefinition(), 0), 0);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::set<std::string>{"nuovo.dat", "stili.dat"}));
}

TEST_F(FileTest, CreateOverAFolderFailsAndLeavesIt)
{
    std::string path = dir.File("cartella");
    std::filesystem::create_directory(path);
    testsupport::WriteFileBytes(path + "/dentro", "x");
    // A folder standing at the path gives 2, and its contents stay.
    EXPECT_EQ(Create(path, StyleDefinition()), 2);
    EXPECT_TRUE(std::filesystem::exists(path + "/dentro"));
}

TEST_F(FileTest, CreatedFileIsComplete)
{
    std::string path = dir.File("nuovo.dat");
    ASSERT_EQ(Create(path, StyleDefinition()), 0);
    // The create leaves no WAL or shared-memory file beside the new file.
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"nuovo.dat"});
    EXPECT_EQ(Sql(path, "PRAGMA integrity_check"), "ok");
    // The file is in WAL journal mode, which SQLite keeps in the file itself.
    EXPECT_EQ(Sql(path, "PRAGMA journal_mode"), "wal");
    int handle = Open(path, 1);
    EXPECT_EQ(Take(isam_GetFileDef(&handle)), StyleDefinition());
}

// ---- Handles ------------------------------------------------------------

TEST_F(FileTest, HandlesArePositiveAndAClosedOneIsNotGivenToTheNextFile)
{
    std::string a = MakeStyleFile(dir, "a.dat", 1), b = MakeStyleFile(dir, "b.dat", 2);
    // The number of a closed handle is not issued again by the next open, which here opens a
    // different file. A stale number therefore keeps answering -3 instead of reaching b.
    int first = Open(a, 1);
    ASSERT_GE(first, 1);
    ASSERT_EQ(Close(first), 0);
    int second = Open(b, 1);
    ASSERT_GE(second, 1);
    EXPECT_NE(second, first);
    EXPECT_EQ(Count(first), -3);
    EXPECT_EQ(Count(second), 2);
}

TEST_F(FileTest, AtMost256FilesAreOpenAtOnce)
{
    std::string path = MakeStyleFile(dir, "a.dat", 1);
    std::vector<int> handles;
    // 256 handles on one file, all in mode 2.
    for (int i = 0; i < 256; i++) {
        int h = Open(path, 2);
        ASSERT_GE(h, 1) << i;
        handles.push_back(h);
    }
    // The 257th open is refused with -33.
    EXPECT_EQ(Open(path, 2), -33);
    EXPECT_EQ(Close(handles[100]), 0);
    // Closing one handle frees a slot for a new open.
    int again = Open(path, 2);
    EXPECT_GE(again, 1);
    // All 256 numbers were distinct.
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), 256u);
    EXPECT_EQ(Count(again), 1);
    EXPECT_EQ(Count(handles[255]), 1);
}

TEST_F(FileTest, CloseAllRequestClosesEveryFile)
{
    std::string path = MakeStyleFile(dir, "a.dat", 2);
    int h1 = Open(path, 0), h2 = Open(path, 1), h3 = Open(path, 2);
    ASSERT_TRUE(First(h2, 1));
    // Request 28 through isam_udt closes every file. The remaining fields stay zero or null.
    isam_request close_all = {28, 0, nullptr, 0, nullptr, 0, 0};
    EXPECT_EQ(isam_udt(&close_all), 0);
    for (int h : {h1, h2, h3}) {
        // Every former handle now answers 3 to count, first, next and close, including h2, which
        // had a walk going.
        EXPECT_EQ(Count(h), -3);
        EXPECT_FALSE(First(h, 1));
        EXPECT_EQ(isam_Result(), 3);
        EXPECT_FALSE(Next(h));
        EXPECT_EQ(isam_Result(), 3);
        EXPECT_EQ(Close(h), 3);
    }
    // Closed cleanly: the log was folded back into the file.
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"a.dat"});
    // The file opens again after the close-all.
    EXPECT_GE(Open(path, 1), 1);
}

TEST_F(FileTest, RequestsCarryVersionCountAndClose)
{
    // Request 26 returns the version in Word7. isam_Version and the isam entry give the same 1 <<
    // 16.
    isam_request version = {26, 0, nullptr, 0, nullptr, 0, 0};
    EXPECT_EQ(isam_udt(&version), 0);
    EXPECT_EQ(version.Word7, 1 << 16);
    EXPECT_EQ(isam_Version(), 1 << 16);
    isam_request same = {26, 0, nullptr, 0, nullptr, 0, 0};
    EXPECT_EQ(isam(&same), 0);
    EXPECT_EQ(same.Word7, 1 << 16);

    std::string path = MakeStyleFile(dir, "a.dat", 4);
    int handle = Open(path, 1);
    // Request 17 carries the handle in its second field and returns the count, 4, in Word7.
    isam_request count = {17, handle, nullptr, 0, nullptr, 0, 0};
    EXPECT_EQ(isam_udt(&count), 0);
    EXPECT_EQ(count.Word7, 4);
    isam_request close = {1, handle, nullptr, 0, nullptr, 0, 0};
    EXPECT_EQ(isam_udt(&close), 0);
    // A second close of the same handle gives 3.
    EXPECT_EQ(isam_udt(&close), 3);
    isam_request count_closed = {17, handle, nullptr, 0, nullptr, 0, -5};
    EXPECT_EQ(isam_udt(&count_closed), 3);
    // A failed request leaves Word7 at the -5 it was given.
    EXPECT_EQ(count_closed.Word7, -5);
}

// ---- The library file -----------------------------------------------------

TEST(LibraryTest, ExportsExactlyTheFortyEntries)
{
    // nm lists the library's defined dynamic symbols. stderr is dropped, so a missing nm shows
    // only as empty output.
    FILE* nm = popen("nm -D --defined-only '" ISAM_LIBRARY_FILE "' 2>/dev/null", "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> names;
    char line[512];
    while (fgets(line, sizeof line, nm) != nullptr) {
        std::string text(line);
        // The name is the last space-separated field of each line, taken without its line ending.
        size_t end = text.find_last_not_of("\r\n");
        size_t start = text.find_last_of(' ');
        if (start != std::string::npos && end != std::string::npos && end > start)
            names.insert(text.substr(start + 1, end - start));
    }
    int status = pclose(nm);
    // A failing nm that printed nothing means nm could not run, so the test is skipped instead of
    // failed.
    if (status != 0 && names.empty())
        GTEST_SKIP() << "nm is not available";
    const std::set<std::string> expected = {
        "isam_udt", "isam", "isam_Accelerate", "isam_Close", "isam_CloseAll", "isam_Count",
        "isam_Create", "isam_CurrKeyPos", "isam_Delete", "isam_FileIsOpen", "isam_FileSize",
        "isam_Flush", "isam_GetByKeyPos", "isam_GetDirect", "isam_GetEqual",
        "isam_GetEqualOrGreater", "isam_GetEqualOrLess", "isam_GetFileDef", "isam_GetFileVer",
        "isam_GetFirst", "isam_GetGreater", "isam_GetLast", "isam_GetLess", "isam_GetNext",
        "isam_GetPosition", "isam_GetPrev", "isam_Insert", "isam_Integrity", "isam_Open",
        "isam_Rebuild", "isam_Recover", "isam_Result", "isam_SetKeyPath", "isam_StepFirst",
        "isam_StepLast", "isam_StepNext", "isam_StepPrev", "isam_TimeOut", "isam_Update",
        "isam_Version"};
    // Set equality means no listed entry is missing and nothing else is exported.
    EXPECT_EQ(names, expected);
}

TEST(LibraryTest, CarriesAVersionBlockThatMatchesIsamVersion)
{
    std::string bytes = testsupport::ReadFileBytes(ISAM_LIBRARY_FILE);
    // The 16-byte marker includes its final NUL, which the constructor with an explicit length
    // keeps.
    const std::string marker("@(#)ISAMVBLK:01\0", 16);
    size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    // The marker must occur exactly once in the file.
    EXPECT_EQ(bytes.find(marker, at + 1), std::string::npos) << "one block only";
    // The eight bytes after the marker must exist; they hold four 16-bit values.
    ASSERT_LE(at + 24, bytes.size());
    uint16_t version[4];
    // memcpy avoids an unaligned read, and the values are taken in host byte order.
    std::memcpy(version, bytes.data() + at + 16, sizeof version);
    // The first two values joined as high and low halves must equal isam_Version. The third must
    // be 0 and the fourth at least 1.
    EXPECT_EQ(version[0] << 16 | version[1], isam_Version());
    EXPECT_EQ(version[2], 0);
    EXPECT_GE(version[3], 1);
}

} // namespace
