// Transactions on a handle (isam_udt begin, commit, roll back) within one
// process: what the other handles see, walks on the holder, read-ahead,
// closing with a transaction open, the codes of the requests, the main file
// alone holding every committed record, and the addresses that a rollback
// leaves given.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>

#include "ChildProcess.h"
#include "IsamTestSupport.h"
#include "SameRecords.h"

using namespace isamtest;

namespace {

int Begin(int handle)
{
    return Request(ISAM_OP_BEGIN, handle);
}

int Commit(int handle)
{
    return Request(ISAM_OP_COMMIT, handle);
}

int Rollback(int handle)
{
    return Request(ISAM_OP_ROLLBACK, handle);
}

std::vector<std::string> OldRecords(int n)
{
    std::vector<std::string> records;
    for (int id = 1; id <= n; id++)
        records.push_back(StyleRecord(id, "Famiglia", "Stile " + std::to_string(id)));
    return records;
}

std::vector<std::string> NewRecords(int n)
{
    std::vector<std::string> records;
    for (int id = 1; id <= n; id++)
        records.push_back(SavedRecord(id));
    return records;
}

// The style editor's save on one handle: count, get-first, then delete and
// get-next once per record; then the inserts.
void Save(int handle, const std::vector<std::string>& records)
{
    int count = Count(handle);
    auto r = First(handle, 1);
    for (int i = 0; i < count && r; i++) {
        ASSERT_EQ(Delete(handle), 0) << i;
        r = Next(handle);
    }
    for (const std::string& record : records)
        ASSERT_EQ(Insert(handle, record), 0);
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A style file of 20 records and a writing handle on it.
class TransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.File("Stili.dat");
        ASSERT_EQ(Create(path, StyleDefinition()), 0);
        handle = Open(path, 1);
        ASSERT_GE(handle, 1);
        for (const std::string& r : OldRecords(20))
            ASSERT_EQ(Insert(handle, r), 0);
    }
    void TearDown() override
    {
        isam_CloseAll();
        int seconds = 5;
        isam_TimeOut(&seconds);
    }
    TempFolder dir;
    std::string path;
    int handle = 0;
};

TEST_F(TransactionTest, OtherHandlesSeeTheOldRecordsUntilTheCommit)
{
    int reader = Open(path, 2);
    int other = Open(path, 1);
    ASSERT_GE(reader, 1);
    ASSERT_GE(other, 1);
    ASSERT_EQ(Begin(handle), 0);
    ASSERT_NO_FATAL_FAILURE(Save(handle, NewRecords(30)));

    // The holder's own walks and count see its changes at once.
    EXPECT_TRUE(SameRecords(Walk(handle, 1), NewRecords(30)));
    EXPECT_EQ(Count(handle), 30);
    // Every other handle sees the file as it was before the begin.
    for (int h : {reader, other}) {
        EXPECT_TRUE(SameRecords(Walk(h, 1), OldRecords(20))) << h;
        EXPECT_EQ(Count(h), 20) << h;
    }
    EXPECT_EQ(Commit(handle), 0);
    for (int h : {handle, reader, other}) {
        EXPECT_TRUE(SameRecords(Walk(h, 1), NewRecords(30))) << h;
        EXPECT_EQ(Count(h), 30) << h;
    }
    // The file is an ordinary one again: the other handle writes.
    EXPECT_EQ(Insert(other, StyleRecord(31, "F", "N")), 0);
    EXPECT_EQ(Count(handle), 31);
}

TEST_F(TransactionTest, AWalkOfAnotherHandleGoesOnIntoTheCommittedRecords)
{
    // The reader stands in the middle of a walk, with records read ahead.
    int reader = Open(path, 2);
    ASSERT_EQ(GetInt(*First(reader, 1), 0), 1);
    ASSERT_EQ(Begin(handle), 0);
    ASSERT_NO_FATAL_FAILURE(Save(handle, NewRecords(20)));
    auto before = Next(reader);
    ASSERT_TRUE(before);
    EXPECT_EQ(*before, OldRecords(20)[1]);
    ASSERT_EQ(Commit(handle), 0);
    // What it had read ahead is old now: the walk goes on in the new
    // records, from the new record 2, which follows the old one of equal ID.
    std::vector<std::string> rest;
    for (auto r = Next(reader); r; r = Next(reader))
        rest.push_back(*r);
    std::vector<std::string> expected = NewRecords(20);
    expected.erase(expected.begin());
    EXPECT_TRUE(SameRecords(rest, expected));
}

TEST_F(TransactionTest, RollbackLeavesTheOldRecords)
{
    int reader = Open(path, 2);
    ASSERT_EQ(Begin(handle), 0);
    ASSERT_NO_FATAL_FAILURE(Save(handle, NewRecords(5)));
    ASSERT_EQ(Walk(handle, 3).size(), 5u); // a key walked first inside it
    // The holder stands on a record that the transaction inserted.
    ASSERT_EQ(First(handle, 1), NewRecords(5)[0]);
    EXPECT_EQ(Rollback(handle), 0);

    EXPECT_TRUE(SameRecords(Walk(reader, 1), OldRecords(20)));
    EXPECT_EQ(Delete(handle), 22); // that record is gone
    EXPECT_TRUE(SameRecords(Walk(handle, 1), OldRecords(20)));
    EXPECT_EQ(Walk(handle, 3).size(), 20u);
    EXPECT_EQ(Count(handle), 20);
    // Later changes are single ones again, seen by the others at once.
    ASSERT_EQ(Insert(handle, StyleRecord(21, "F", "N")), 0);
    EXPECT_EQ(Count(reader), 21);
    Bytes p(path);
    EXPECT_EQ(isam_Integrity(p.get()), 0);
}

TEST_F(TransactionTest, ClosingWithATransactionOpenRollsItBack)
{
    const struct
    {
        const char* name;
        std::function<int(int)> close;
    } closes[] = {
        {"close", [](int h) { return Close(h); }},
        {"close request", [](int h) { return Request(ISAM_OP_CLOSE, h); }},
        {"close-all", [](int) { return isam_CloseAll(); }},
        {"close-all request", [](int) { return Request(ISAM_OP_CLOSEALL, 0); }},
    };
    for (const auto& c : closes) {
        int writer = Open(path, 1);
        ASSERT_GE(writer, 1) << c.name;
        ASSERT_EQ(Begin(writer), 0) << c.name;
        ASSERT_NO_FATAL_FAILURE(Save(writer, NewRecords(3)));
        EXPECT_EQ(c.close(writer), 0) << c.name;
        int fresh = Open(path, 2);
        ASSERT_GE(fresh, 1) << c.name;
        EXPECT_TRUE(SameRecords(Walk(fresh, 1), OldRecords(20))) << c.name;
        // The write lock went with it.
        int again = Open(path, 1);
        EXPECT_EQ(Begin(again), 0) << c.name;
        EXPECT_EQ(Rollback(again), 0) << c.name;
        EXPECT_EQ(Close(again), 0);
        EXPECT_EQ(Close(fresh), 0);
    }
}

TEST_F(TransactionTest, UpdatesAreInsideTheTransactionToo)
{
    int reader = Open(path, 2);
    ASSERT_EQ(Begin(handle), 0);
    ASSERT_TRUE(First(handle, 1));
    Bytes changed(SavedRecord(1));
    ASSERT_EQ(isam_Update(&handle, changed.get()), 0);
    EXPECT_EQ(*First(reader, 1), OldRecords(20)[0]);
    ASSERT_EQ(Commit(handle), 0);
    EXPECT_EQ(*First(reader, 1), SavedRecord(1));
}

TEST_F(TransactionTest, OtherHandlesOfThisProcessDoNotWaitForTheLock)
{
    // Waiting could only end in the time-out: the holder cannot commit while
    // another call of this process runs. So they give 99 at once.
    int seconds = 30;
    ASSERT_EQ(isam_TimeOut(&seconds), 0);
    int other = Open(path, 1);
    ASSERT_GE(other, 1);
    ASSERT_TRUE(First(other, 1));
    ASSERT_EQ(Begin(handle), 0);
    ASSERT_NO_FATAL_FAILURE(Save(handle, NewRecords(2)));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Insert(other, StyleRecord(99, "F", "N")), 99);
    EXPECT_EQ(Delete(other), 99);
    Bytes record(StyleRecord(1, "F", "N"));
    EXPECT_EQ(isam_Update(&other, record.get()), 99);
    EXPECT_EQ(Begin(other), 99);
    EXPECT_EQ(Create(path, RecipeDefinition()), 99);
    Bytes p(path);
    EXPECT_EQ(isam_Rebuild(p.get()), 99);
    // A key never walked: its index waits for the end of the transaction,
    // the walk answers from a scan meanwhile.
    EXPECT_TRUE(SameRecords(Walk(other, 3), ByName(OldRecords(20))));
    int late = Open(path, 2);
    EXPECT_EQ(Walk(late, 4).size(), 20u);
    EXPECT_LT(SecondsSince(start), 10.0);

    ASSERT_EQ(Commit(handle), 0);
    EXPECT_TRUE(SameRecords(Walk(other, 3), NewRecords(2)));
    EXPECT_EQ(Insert(other, StyleRecord(3, "F", "N")), 0);
    EXPECT_EQ(Walk(late, 4).size(), 3u);
    EXPECT_EQ(isam_Rebuild(p.get()), 0);
    EXPECT_EQ(isam_Integrity(p.get()), 0);
}

TEST_F(TransactionTest, BeginTakesTheDefinitionOfAFileReplacedMeanwhile)
{
    ASSERT_EQ(First(handle, 2), OldRecords(20)[0]);
    // Another handle replaces the file with the recipe file's definition.
    ASSERT_EQ(Create(path, RecipeDefinition()), 0);
    ASSERT_EQ(Begin(handle), 0);
    EXPECT_FALSE(Next(handle));
    EXPECT_EQ(isam_Result(), 8); // the walk was forgotten
    EXPECT_EQ(Insert(handle, RecipeRecord(1, 7, "Malto")), 0);
    EXPECT_EQ(Commit(handle), 0);
    int fresh = Open(path, 2);
    EXPECT_EQ(Walk(fresh, 1), (std::vector<std::string>{RecipeRecord(1, 7, "Malto")}));
}

// After a commit or a close, the main file alone (no -wal beside it),
// copied while another handle still has the file open, holds every record.
TEST_F(TransactionTest, TheMainFileAloneHoldsEveryCommittedRecord)
{
    TempFolder copies;
    auto copy = [&](const std::string& name) {
        std::string to = copies.File(name);
        std::filesystem::copy_file(path, to);
        return to;
    };
    // The other handle is idle between calls, as the main program's are.
    int reader = Open(path, 2);
    ASSERT_EQ(Walk(reader, 1).size(), 20u);

    ASSERT_EQ(Begin(handle), 0);
    ASSERT_NO_FATAL_FAILURE(Save(handle, NewRecords(500)));
    ASSERT_EQ(Commit(handle), 0);
    std::string committed = copy("dopo-commit.dat");

    // Single inserts, then the close of their handle.
    for (int id = 501; id <= 700; id++)
        ASSERT_EQ(Insert(handle, SavedRecord(id)), 0);
    ASSERT_EQ(Close(handle), 0);
    std::string closed = copy("dopo-close.dat");
    EXPECT_EQ(Count(reader), 700);

    for (auto [file, n] : {std::pair<std::string, int>{committed, 500}, {closed, 700}}) {
        int h = Open(file, 2);
        ASSERT_GE(h, 1) << file;
        EXPECT_TRUE(SameRecords(Walk(h, 1), NewRecords(n))) << file;
        EXPECT_EQ(Close(h), 0);
        Bytes p(file);
        EXPECT_EQ(isam_Integrity(p.get()), 0) << file;
    }
}

// ---- The codes of the requests ---------------------------------------------

// A style file of one record; a writing handle, another one, a reading one
// and a closed one.
struct Env
{
    TempFolder dir;
    std::string path;
    int handle = 0;
    int other = 0;
    int reader = 0;
    int closed = 0;
};

struct RequestCase
{
    const char* name;
    std::function<int(Env&)> call; // the code of the last call
    int code;
    int records; // what the other handles count afterwards
};

const RequestCase kRequests[] = {
    {"begin handle 0", [](Env&) { return Begin(0); }, 3, 1},
    {"begin handle -1", [](Env&) { return Begin(-1); }, 3, 1},
    {"begin never opened", [](Env&) { return Begin(12345); }, 3, 1},
    {"begin closed", [](Env& e) { return Begin(e.closed); }, 3, 1},
    {"commit closed", [](Env& e) { return Commit(e.closed); }, 3, 1},
    {"rollback closed", [](Env& e) { return Rollback(e.closed); }, 3, 1},
    {"begin mode 2", [](Env& e) { return Begin(e.reader); }, 30, 1},
    {"commit mode 2", [](Env& e) { return Commit(e.reader); }, 30, 1},
    {"commit with none open", [](Env& e) { return Commit(e.handle); }, 30, 1},
    {"rollback with none open", [](Env& e) { return Rollback(e.handle); }, 30, 1},
    {"begin twice",
     [](Env& e) {
         Begin(e.handle);
         return Begin(e.handle);
     },
     30, 1},
    {"commit twice",
     [](Env& e) {
         Begin(e.handle);
         Insert(e.handle, StyleRecord(2, "F", "N"));
         Commit(e.handle);
         return Commit(e.handle);
     },
     30, 2},
    {"rollback after commit",
     [](Env& e) {
         Begin(e.handle);
         Insert(e.handle, StyleRecord(2, "F", "N"));
         Commit(e.handle);
         return Rollback(e.handle);
     },
     30, 2},
    {"commit of another handle's transaction",
     [](Env& e) {
         Begin(e.handle);
         Insert(e.handle, StyleRecord(2, "F", "N"));
         return Commit(e.other);
     },
     30, 1},
    {"begin while another handle has one open",
     [](Env& e) {
         Begin(e.handle);
         return Begin(e.other);
     },
     99, 1},
    {"insert while another handle has one open",
     [](Env& e) {
         Begin(e.handle);
         return Insert(e.other, StyleRecord(2, "F", "N"));
     },
     99, 1},
    {"flush inside a transaction",
     [](Env& e) {
         Begin(e.handle);
         int h = e.handle;
         return isam_Flush(&h);
     },
     30, 1},
    {"flush of another handle meanwhile",
     [](Env& e) {
         Begin(e.handle);
         int h = e.other;
         return isam_Flush(&h);
     },
     0, 1},
    {"begin, commit", [](Env& e) {
         Begin(e.handle);
         return Commit(e.handle);
     },
     0, 1},
    {"begin, rollback", [](Env& e) {
         Begin(e.handle);
         Insert(e.handle, StyleRecord(2, "F", "N"));
         return Rollback(e.handle);
     },
     0, 1},
};

void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class RequestTest : public ::testing::TestWithParam<RequestCase>
{
protected:
    void SetUp() override
    {
        int seconds = 30;
        ASSERT_EQ(isam_TimeOut(&seconds), 0);
        env.path = env.dir.File("Stili.dat");
        ASSERT_EQ(Create(env.path, StyleDefinition()), 0);
        env.handle = Open(env.path, 1);
        env.other = Open(env.path, 0);
        env.reader = Open(env.path, 2);
        env.closed = Open(env.path, 1);
        ASSERT_GE(env.handle, 1);
        ASSERT_GE(env.other, 1);
        ASSERT_GE(env.reader, 1);
        ASSERT_EQ(Close(env.closed), 0);
        ASSERT_EQ(Insert(env.handle, StyleRecord(1, "F", "N")), 0);
    }
    void TearDown() override
    {
        isam_CloseAll();
        int seconds = 5;
        isam_TimeOut(&seconds);
    }
    Env env;
};

TEST_P(RequestTest, AnswersWithItsCode)
{
    const RequestCase& c = GetParam();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(c.call(env), c.code);
    EXPECT_EQ(isam_Result(), c.code);
    // No answer waited for the 30-second time-out.
    EXPECT_LT(SecondsSince(start), 10.0);
    EXPECT_EQ(Count(env.reader), c.records);
    // Closing every handle leaves what was committed, and nothing else.
    isam_CloseAll();
    EXPECT_EQ(Count(Open(env.path, 2)), c.records);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestTest, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<RequestCase>& info) {
                             return TestName(info.param.name);
                         });

// ---- Addresses after a rollback ------------------------------------------

int Update(int handle, const std::string& record)
{
    Bytes r(record);
    return isam_Update(&handle, r.get());
}

int Position(int handle)
{
    return isam_GetPosition(&handle);
}

// A file of two-byte records whose one key is their first byte, 'x' in
// every record: a walk by the key goes in address order, so that a record
// given an address twice shows in the walk.
class RollbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.File("uno.dat");
        ASSERT_EQ(Create(path, MakeDefinition({{"Sigla", 1, 1, 1, 0}})), 0);
        handle = Open(path, 1);
        ASSERT_GE(handle, 1);
    }
    void TearDown() override { isam_CloseAll(); }

    // Every record, read through a handle of its own.
    std::vector<std::string> Records()
    {
        int reader = Open(path, 2);
        std::vector<std::string> records = Walk(reader, 1);
        Close(reader);
        return records;
    }

    // xA at 1; xB inserted at 2 and made current, then undone; xC after it.
    void InsertAfterAnUndoneCurrentRecord()
    {
        ASSERT_EQ(Insert(handle, "xA"), 0);
        ASSERT_EQ(First(handle, 1), "xA");
        ASSERT_EQ(Begin(handle), 0);
        ASSERT_EQ(Insert(handle, "xB"), 0);
        int key = 1;
        ASSERT_EQ(Take(isam_GetLast(&handle, &key)), "xB");
        ASSERT_EQ(Position(handle), 2);
        ASSERT_EQ(Rollback(handle), 0);
        ASSERT_EQ(Insert(handle, "xC"), 0);
    }

    TempFolder dir;
    std::string path;
    int handle = 0;
};

TEST_F(RollbackTest, AWalkGoesOnToARecordInsertedAfterItsUndoneCurrentRecord)
{
    ASSERT_NO_FATAL_FAILURE(InsertAfterAnUndoneCurrentRecord());
    EXPECT_EQ(Next(handle), "xC");
    EXPECT_EQ(Position(handle), 3); // not the undone record's 2
    EXPECT_FALSE(Next(handle));
    EXPECT_EQ(isam_Result(), 9);
}

// The insert after a rollback that undid the inserts at 2 and 3, made in
// several ways, is given 4: an address is never given twice in a file.
TEST_F(RollbackTest, TheAddressesOfUndoneInsertsAreNotGivenAgain)
{
    const struct
    {
        const char* name;
        bool close_instead; // the handle closed with the transaction open
        std::function<void(const std::string& path, int handle)> insert;
    } cases[] = {
        {"the same handle", false, [](const std::string&, int h) { ASSERT_EQ(Insert(h, "xN"), 0); }},
        {"another handle", false,
         [](const std::string& path, int) { ASSERT_EQ(Insert(Open(path, 1), "xN"), 0); }},
        {"the file opened again", false,
         [](const std::string& path, int) {
             isam_CloseAll();
             ASSERT_EQ(Insert(Open(path, 1), "xN"), 0);
         }},
        {"another process", false,
         [](const std::string& path, int) {
             testsupport::Child writer({ISAM_TEST_WRITER, path, "7", "1"});
             ASSERT_TRUE(writer.started());
             EXPECT_EQ(writer.Drain(), 1);
             EXPECT_EQ(writer.Wait(), 0);
         }},
        {"closed with it open, another handle", true,
         [](const std::string& path, int) { ASSERT_EQ(Insert(Open(path, 1), "xN"), 0); }},
    };
    for (const auto& c : cases) {
        std::string file = dir.File(TestName(c.name) + ".dat");
        ASSERT_EQ(Create(file, MakeDefinition({{"Sigla", 1, 1, 1, 0}})), 0);
        int h = Open(file, 1);
        ASSERT_EQ(Insert(h, "xA"), 0) << c.name;
        ASSERT_EQ(Begin(h), 0) << c.name;
        ASSERT_EQ(Insert(h, "xB"), 0) << c.name;
        ASSERT_EQ(Insert(h, "xC"), 0) << c.name;
        ASSERT_EQ(c.close_instead ? Close(h) : Rollback(h), 0) << c.name;
        c.insert(file, h);

        int reader = Open(file, 2);
        ASSERT_TRUE(Take(isam_StepLast(&reader))) << c.name;
        EXPECT_EQ(Position(reader), 4) << c.name;
        EXPECT_EQ(Count(reader), 2) << c.name;
        isam_CloseAll();
    }
}

// A change that fails for want of room undoes the whole transaction in
// SQLite: the addresses its inserts took stay given all the same. The room
// is taken away with the process's limit on the size of a file it writes.
TEST_F(RollbackTest, AnUndoneTransactionOfAFailedChangeLeavesItsAddressesGiven)
{
    ASSERT_EQ(Insert(handle, "xA"), 0);
    ASSERT_EQ(Begin(handle), 0);
    ASSERT_EQ(Insert(handle, "xB"), 0);
    int key = 1;
    ASSERT_EQ(Take(isam_GetLast(&handle, &key)), "xB");

    struct stat log;
    ASSERT_EQ(stat((path + "-wal").c_str(), &log), 0);
    struct rlimit unlimited;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const struct rlimit limited = {static_cast<rlim_t>(log.st_size) + 200000, unlimited.rlim_max};
    void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Records that soon fill the page cache, which then spills into the log.
    const std::string big = "x" + std::string(60000, 'b');
    int code = 0, inserted = 0;
    while (inserted < 1000 && (code = Insert(handle, big)) == 0)
        inserted++;
    const int after = Insert(handle, "xQ");
    setrlimit(RLIMIT_FSIZE, &unlimited);
    signal(SIGXFSZ, old_handler);
    ASSERT_NE(code, 0) << "the log outgrew the limit";
    EXPECT_EQ(after, code) << "the transaction was undone";

    EXPECT_EQ(Rollback(handle), 0);
    EXPECT_EQ(Delete(handle), 22);
    ASSERT_EQ(Insert(handle, "xN"), 0);
    EXPECT_EQ(Records(), (std::vector<std::string>{"xA", "xN"}));
    ASSERT_EQ(Take(isam_StepLast(&handle)), "xN");
    EXPECT_EQ(Position(handle), 3 + inserted); // after xB at 2 and the big ones
}

// After the inserts above: step-last (xC); begin; insert xD; step-last, which
// makes xD current; roll back; insert xE. The handle then stands on the
// place of the undone xD, where no record is.
struct Outcome
{
    int code;
    std::optional<std::string> record; // what a get returned
};

bool operator==(const Outcome& a, const Outcome& b)
{
    return a.code == b.code && a.record == b.record;
}

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << o.code << ", " << (o.record ? *o.record : "no record");
}

struct AfterUndoneCase
{
    const char* name;
    std::function<Outcome(int handle)> call;
    Outcome outcome;
};

const AfterUndoneCase kAfterUndone[] = {
    {"delete", [](int h) { return Outcome{Delete(h), std::nullopt}; }, {22, std::nullopt}},
    {"update", [](int h) { return Outcome{Update(h, "xZ"), std::nullopt}; }, {22, std::nullopt}},
    {"get-next",
     [](int h) {
         auto r = Take(isam_GetNext(&h));
         return Outcome{isam_Result(), r};
     },
     {0, "xE"}},
    {"get-prev",
     [](int h) {
         auto r = Take(isam_GetPrev(&h));
         return Outcome{isam_Result(), r};
     },
     {0, "xC"}},
};

void PrintTo(const AfterUndoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class AfterUndoneTest : public RollbackTest, public ::testing::WithParamInterface<AfterUndoneCase>
{
};

TEST_P(AfterUndoneTest, FindsNoRecordAtItsPlaceAndGoesOnFromIt)
{
    const AfterUndoneCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(InsertAfterAnUndoneCurrentRecord());
    ASSERT_EQ(Take(isam_StepLast(&handle)), "xC");
    ASSERT_EQ(Begin(handle), 0);
    ASSERT_EQ(Insert(handle, "xD"), 0);
    ASSERT_EQ(Take(isam_StepLast(&handle)), "xD");
    ASSERT_EQ(Rollback(handle), 0);
    ASSERT_EQ(Insert(handle, "xE"), 0);

    EXPECT_EQ(c.call(handle), c.outcome);
    // Nothing was removed or overwritten.
    EXPECT_EQ(Records(), (std::vector<std::string>{"xA", "xC", "xE"}));
}

INSTANTIATE_TEST_SUITE_P(Calls, AfterUndoneTest, ::testing::ValuesIn(kAfterUndone),
                         [](const ::testing::TestParamInfo<AfterUndoneCase>& info) {
                             return TestName(info.param.name);
                         });

} // namespace
