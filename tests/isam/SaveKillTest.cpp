// A save in one transaction (isam_test_writer --save: 5,000 deletes and
// 5,000 inserts, as the style editor saves) in another process, killed at
// chosen points: the file holds exactly the old records or exactly the new
// ones, opens, walks and checks cleanly. While the save stands still, this
// process (holding the file open, as the main program does) sees the old
// records, and after the commit the new ones, in the main file alone too.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "ChildProcess.h"
#include "IsamTestSupport.h"
#include "SameRecords.h"

using namespace isamtest;
using testsupport::Child;

namespace {

const int kRecords = 5000;

// The steps that the save reports (see isam_test_writer).
const int kBegun = 1;
const int kDeleted = 1 + kRecords;
const int kInserted = kDeleted + kRecords;
const int kCommitting = kInserted + 1;
const int kCommitted = kInserted + 2;
const int kClosed = kInserted + 3;

std::vector<std::string> OldRecords()
{
    std::vector<std::string> records;
    for (int id = 1; id <= kRecords; id++)
        records.push_back(StyleRecord(id, "Famiglia", "Stile " + std::to_string(id)));
    return records;
}

std::vector<std::string> NewRecords()
{
    std::vector<std::string> records;
    for (int id = 1; id <= kRecords; id++)
        records.push_back(SavedRecord(id));
    return records;
}

enum class Outcome { Old, New, Either };

struct KillCase
{
    std::string name;
    int stop;          // the step at which the save waits for its kill; 0: it does not
                       // wait, the kill comes delay_ms after step kCommitting; below 0:
                       // the save ends there without committing or closing
    int delay_ms;
    Outcome outcome;
    bool watcher;      // this process has the file open throughout
};

std::vector<KillCase> KillCases()
{
    std::vector<KillCase> cases = {
        {"after begin", kBegun, 0, Outcome::Old, true},
        {"after the first delete", kBegun + 1, 0, Outcome::Old, false},
        {"in the middle of the deletes", kBegun + kRecords / 2, 0, Outcome::Old, true},
        {"between the deletes and the inserts", kDeleted, 0, Outcome::Old, false},
        {"after the first insert", kDeleted + 1, 0, Outcome::Old, true},
        {"in the middle of the inserts", kDeleted + kRecords / 2, 0, Outcome::Old, false},
        {"after the last insert", kInserted, 0, Outcome::Old, true},
        {"just before the commit", kCommitting, 0, Outcome::Old, false},
        {"as the commit starts", 0, 0, Outcome::Either, true},
        {"2 ms into the commit", 0, 2, Outcome::Either, false},
        {"5 ms into the commit", 0, 5, Outcome::Either, true},
        {"10 ms into the commit", 0, 10, Outcome::Either, false},
        {"15 ms into the commit", 0, 15, Outcome::Either, true},
        {"20 ms into the commit", 0, 20, Outcome::Either, false},
        {"30 ms into the commit", 0, 30, Outcome::Either, true},
        {"50 ms into the commit", 0, 50, Outcome::Either, false},
        {"just after the commit", kCommitted, 0, Outcome::New, true},
        {"after the close", kClosed, 0, Outcome::New, false},
        {"ending without a commit", -kInserted, 0, Outcome::Old, true},
    };
    // A few more at points drawn at random (with fixed seeds, so that a
    // failure comes again) from the whole transaction before the commit.
    for (unsigned seed = 1; seed <= 3; seed++) {
        std::mt19937 random(seed);
        int step = std::uniform_int_distribution<int>(kBegun, kCommitting)(random);
        cases.push_back({"at step " + std::to_string(step), step, 0, Outcome::Old, seed % 2 == 1});
    }
    return cases;
}

void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::string> WalkFile(const std::string& path)
{
    int handle = Open(path, 2);
    EXPECT_GE(handle, 1) << path;
    std::vector<std::string> records = Walk(handle, 1);
    EXPECT_EQ(Close(handle), 0);
    return records;
}

// The main file alone, copied beside it while the programs have it open.
std::vector<std::string> WalkCopyOfTheMainFile(const std::string& path)
{
    TempFolder copies;
    std::string copy = copies.File("copia.dat");
    std::filesystem::copy_file(path, copy);
    return WalkFile(copy);
}

class SaveKillTest : public ::testing::TestWithParam<KillCase>
{
protected:
    // The style file of the old records, closed: one file, no log.
    static void SetUpTestSuite()
    {
        original_ = new TempFolder();
        std::string path = original_->File("Stili.dat");
        ASSERT_EQ(Create(path, StyleDefinition()), 0);
        int handle = Open(path, 1);
        ASSERT_EQ(Request(ISAM_OP_BEGIN, handle), 0);
        for (const std::string& r : OldRecords())
            ASSERT_EQ(Insert(handle, r), 0);
        ASSERT_EQ(Request(ISAM_OP_COMMIT, handle), 0);
        ASSERT_EQ(Close(handle), 0);
    }
    static void TearDownTestSuite()
    {
        delete original_;
        original_ = nullptr;
    }
    void SetUp() override
    {
        path = dir.File("Stili.dat");
        std::filesystem::copy_file(original_->File("Stili.dat"), path);
    }
    void TearDown() override { isam_CloseAll(); }

    static TempFolder* original_;
    TempFolder dir;
    std::string path;
};

TempFolder* SaveKillTest::original_ = nullptr;

TEST_P(SaveKillTest, LeavesTheOldRecordsOrTheNewOnes)
{
    const KillCase& c = GetParam();
    const std::vector<std::string> old_records = OldRecords(), new_records = NewRecords();
    int watcher = 0;
    if (c.watcher) {
        watcher = Open(path, 2);
        ASSERT_GE(watcher, 1);
        ASSERT_EQ(Count(watcher), kRecords);
    }
    Child save({ISAM_TEST_WRITER, "--save", path, std::to_string(kRecords), std::to_string(c.stop)});
    ASSERT_TRUE(save.started());
    if (c.stop > 0) {
        ASSERT_EQ(save.ReadUntil(c.stop), c.stop);
        // The save stands still at its step: what others see of the file.
        const std::vector<std::string>& seen = c.stop >= kCommitted ? new_records : old_records;
        if (c.watcher) {
            EXPECT_TRUE(SameRecords(Walk(watcher, 1), seen)) << "seen by an open handle";
        }
        EXPECT_TRUE(SameRecords(WalkCopyOfTheMainFile(path), seen)) << "in the main file alone";
        save.Kill();
    } else if (c.stop == 0) {
        ASSERT_GE(save.ReadUntil(kCommitting), kCommitting);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delay_ms));
        save.Kill();
    } else {
        ASSERT_EQ(save.ReadUntil(-c.stop), -c.stop);
    }
    int reached = save.Drain();
    int status = save.Wait();
    if (c.stop < 0) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else if (c.stop > 0) {
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
    }

    std::vector<std::string> records = WalkFile(path);
    Outcome outcome = c.outcome;
    if (outcome == Outcome::Either && reached >= kCommitted)
        outcome = Outcome::New; // the commit returned before the kill came
    if (outcome == Outcome::Either) {
        EXPECT_TRUE(records == old_records || records == new_records)
            << SameRecords(records, old_records).message() << "; "
            << SameRecords(records, new_records).message();
    } else {
        EXPECT_TRUE(SameRecords(records, outcome == Outcome::New ? new_records : old_records));
    }
    if (c.watcher) {
        EXPECT_TRUE(SameRecords(Walk(watcher, 1), records)) << "seen by the open handle";
    }
    RecordProperty("outcome", records == new_records ? "new" : records == old_records ? "old" : "neither");
    RecordProperty("reached", reached);

    // The file is sound, walks by another key, and takes a new transaction.
    Bytes p(path);
    EXPECT_EQ(isam_Integrity(p.get()), 0);
    int handle = Open(path, 1);
    ASSERT_GE(handle, 1);
    EXPECT_EQ(Walk(handle, 3).size(), static_cast<size_t>(kRecords));
    EXPECT_EQ(Request(ISAM_OP_BEGIN, handle), 0);
    EXPECT_EQ(Insert(handle, StyleRecord(kRecords + 1, "F", "N")), 0);
    EXPECT_EQ(Request(ISAM_OP_COMMIT, handle), 0);
    EXPECT_EQ(Count(handle), kRecords + 1);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SaveKillTest, ::testing::ValuesIn(KillCases()),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                             return TestName(info.param.name);
                         });

// A save of a few records, far from the size at which SQLite folds its log
// by itself: after its commit, while this process holds the file open (as
// the main program holds its style files), the main file alone holds them.
TEST(SaveFoldTest, TheMainFileAloneHoldsTheSavedRecords)
{
    TempFolder dir;
    std::string path = dir.File("Stili.dat");
    ASSERT_EQ(Create(path, StyleDefinition()), 0);
    int watcher = Open(path, 2);
    ASSERT_GE(watcher, 1);
    std::vector<std::string> old_records = OldRecords();
    old_records.resize(40);
    int writer = Open(path, 1);
    for (const std::string& r : old_records)
        ASSERT_EQ(Insert(writer, r), 0);
    ASSERT_EQ(Close(writer), 0);
    EXPECT_TRUE(SameRecords(Walk(watcher, 1), old_records));

    const int saved = 30, committed = 3 + 40 + saved;
    Child save({ISAM_TEST_WRITER, "--save", path, std::to_string(saved), std::to_string(committed)});
    ASSERT_TRUE(save.started());
    ASSERT_EQ(save.ReadUntil(committed), committed);
    std::vector<std::string> new_records = NewRecords();
    new_records.resize(saved);
    EXPECT_TRUE(SameRecords(WalkCopyOfTheMainFile(path), new_records));
    EXPECT_TRUE(SameRecords(Walk(watcher, 1), new_records));
    isam_CloseAll();
}

// Writers of this process wait for the other process's transaction up to
// the time-out, then give 99; after its end they write again.
TEST(SaveLockTest, OtherWritersWaitForTheTimeOut)
{
    TempFolder dir;
    std::string path = dir.File("Stili.dat");
    ASSERT_EQ(Create(path, StyleDefinition()), 0);
    int handle = Open(path, 1);
    ASSERT_EQ(Insert(handle, StyleRecord(1, "F", "N")), 0);
    int seconds = 1;
    ASSERT_EQ(isam_TimeOut(&seconds), 0);

    Child save({ISAM_TEST_WRITER, "--save", path, "3", std::to_string(kBegun + 1)});
    ASSERT_TRUE(save.started());
    ASSERT_EQ(save.ReadUntil(kBegun + 1), kBegun + 1); // begun, and the one record deleted
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Insert(handle, StyleRecord(2, "F", "N")), 99);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(Request(ISAM_OP_BEGIN, handle), 99);
    EXPECT_EQ(Create(path, RecipeDefinition()), 99);
    // Reading does not wait.
    EXPECT_EQ(Ids(Walk(handle, 1)), (std::vector<int32_t>{1}));

    save.Kill();
    save.Wait();
    EXPECT_EQ(Insert(handle, StyleRecord(2, "F", "N")), 0);
    EXPECT_EQ(Ids(Walk(handle, 1)), (std::vector<int32_t>{1, 2}));
    seconds = 5;
    isam_TimeOut(&seconds);
    isam_CloseAll();
}

} // namespace
