// Record files shared with other processes: durability when the writer is
// killed, and a second process writing while this one has the file open.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

#include "ChildProcess.h"
#include "IsamTestSupport.h"

using namespace isamtest;
using testsupport::Child;

namespace {

// A writer process (isam_test_writer) inserting count records from first on.
class Writer : public Child
{
public:
    Writer(const std::string& path, int first, int count)
        : Child({ISAM_TEST_WRITER, path, std::to_string(first), std::to_string(count)})
    {
    }
};

std::string IntegrityCheck(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

class ProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.File("Stili.dat");
        ASSERT_EQ(Create(path, StyleDefinition()), 0);
    }
    void TearDown() override { isam_CloseAll(); }
    TempFolder dir;
    std::string path;
};

TEST_F(ProcessTest, EveryConfirmedInsertSurvivesAKilledWriter)
{
    // Three writers in turn, each killed at a different point of its work.
    int32_t confirmed_total = 0;
    const int kill_after[] = {150, 333, 71};
    for (int round = 0; round < 3; round++) {
        Writer writer(path, confirmed_total + 1, 0);
        ASSERT_TRUE(writer.started());
        ASSERT_GE(writer.ReadUntil(kill_after[round]), kill_after[round]) << "round " << round;
        writer.Kill();
        int confirmed = writer.Drain();
        int status = writer.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        int handle = Open(path, 1);
        ASSERT_GE(handle, 1) << "round " << round;
        int count = Count(handle);
        // Every insert that returned 0 is there; the one that was under way
        // when the writer died may be there too.
        ASSERT_GE(count, confirmed_total + confirmed) << "round " << round;
        ASSERT_LE(count, confirmed_total + confirmed + 1) << "round " << round;
        EXPECT_EQ(Ids(Walk(handle, 1)), Range(1, count)) << "round " << round;
        EXPECT_EQ(Close(handle), 0);
        EXPECT_EQ(IntegrityCheck(path), "ok") << "round " << round;
        confirmed_total = count;
    }
    Bytes p(path);
    EXPECT_EQ(isam_Integrity(p.get()), 0);
}

TEST_F(ProcessTest, AnotherProcessWritesWhileThisOneHasTheFileOpen)
{
    int handle = Open(path, 1);
    ASSERT_GE(handle, 1);
    for (int id = 1; id <= 10; id++)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "F", "Stile " + std::to_string(id))), 0);
    int reader = Open(path, 2);
    ASSERT_GE(reader, 1);
    // Both handles stand in the middle of a walk.
    ASSERT_EQ(GetInt(*First(handle, 1), 0), 1);
    ASSERT_EQ(GetInt(*Next(handle), 0), 2);
    ASSERT_TRUE(First(reader, 3));

    auto start = std::chrono::steady_clock::now();
    Writer writer(path, 1001, 200);
    ASSERT_TRUE(writer.started());
    EXPECT_EQ(writer.ReadUntil(200), 200);
    EXPECT_EQ(writer.Drain(), 200);
    int status = writer.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));

    // The walk goes on into the records the other process wrote.
    std::vector<int32_t> rest;
    for (auto r = Next(handle); r; r = Next(handle))
        rest.push_back(GetInt(*r, 0));
    std::vector<int32_t> expected = Range(3, 10), added = Range(1001, 1200);
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(rest, expected);
    EXPECT_EQ(Walk(reader, 1).size(), 210u);
    EXPECT_EQ(Count(handle), 210);
}

TEST_F(ProcessTest, TwoProcessesWriteAtTheSameTime)
{
    int handle = Open(path, 1);
    ASSERT_GE(handle, 1);
    Writer writer(path, 5001, 300);
    ASSERT_TRUE(writer.started());
    for (int id = 1; id <= 300; id++)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "F", "N")), 0) << id;
    EXPECT_EQ(writer.ReadUntil(300), 300);
    int status = writer.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<int32_t> expected = Range(1, 300), theirs = Range(5001, 5300);
    expected.insert(expected.end(), theirs.begin(), theirs.end());
    EXPECT_EQ(Ids(Walk(handle, 1)), expected);
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

} // namespace

namespace {

TEST_F(ProcessTest, FileStaysSoundAfterWalksWhileAnotherProcessWrites)
{
    int writer_handle = Open(path, 1);
    int walker = Open(path, 1);
    ASSERT_GE(writer_handle, 1);
    ASSERT_GE(walker, 1);
    EXPECT_TRUE(Walk(walker, 1).empty());

    Writer writer(path, 1, 400);
    ASSERT_TRUE(writer.started());
    // Walk by names while the other process inserts: every walk is a sound
    // prefix of what it wrote, in key order.
    int done = 0;
    while (done < 400) {
        std::vector<std::string> records = Walk(walker, 3);
        for (size_t i = 1; i < records.size(); i++)
            ASSERT_LE(records[i - 1].substr(104, 100), records[i].substr(104, 100));
        done = writer.ReadUntil(done + 40);
        if (writer.ReadUntil(400, std::chrono::seconds(0)) >= 400)
            break;
    }
    EXPECT_EQ(writer.Drain(), 400);
    int status = writer.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    for (int id = 401; id <= 410; id++)
        ASSERT_EQ(Insert(writer_handle, StyleRecord(id, "F", "Stile " + std::to_string(id))), 0);
    EXPECT_EQ(Ids(Walk(walker, 1)), Range(1, 410));
    EXPECT_EQ(Walk(walker, 3).size(), 410u);

    // A connection made now, with both handles still open, sees a sound file.
    EXPECT_EQ(IntegrityCheck(path), "ok");
    Bytes p(path);
    EXPECT_EQ(isam_Integrity(p.get()), 0);
    EXPECT_EQ(Close(walker), 0);
    EXPECT_EQ(Close(writer_handle), 0);
    EXPECT_EQ(IntegrityCheck(path), "ok");
    EXPECT_EQ(isam_Integrity(p.get()), 0);
    // Nothing written after the other process ended was lost.
    int again = Open(path, 2);
    ASSERT_GE(again, 1);
    EXPECT_EQ(Ids(Walk(again, 1)), Range(1, 410));
}

} // namespace

namespace {

TEST_F(ProcessTest, WalkByAKeyNeverWalkedOnRecordsAnotherProcessWrote)
{
    int handle = Open(path, 2);
    ASSERT_GE(handle, 1);
    EXPECT_TRUE(Walk(handle, 1).empty());
    Writer writer(path, 1, 300);
    ASSERT_TRUE(writer.started());
    EXPECT_EQ(writer.ReadUntil(300), 300);
    int status = writer.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Key 3 (names "Stile N") was never walked: its order is made now.
    std::vector<std::string> names;
    for (const std::string& r : Walk(handle, 3))
        names.push_back(GetText(r, 104, 100));
    std::vector<std::string> expected;
    for (int id = 1; id <= 300; id++)
        expected.push_back("Stile " + std::to_string(id));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(Ids(Walk(handle, 1)), Range(1, 300));
    EXPECT_EQ(Close(handle), 0);
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

} // namespace
