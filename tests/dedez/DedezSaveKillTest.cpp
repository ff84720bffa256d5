// Dedez's save killed in the middle: a child process (dedez_save_child) runs
// the real save of a listed grid over a style file and is killed with
// SIGKILL at chosen points of it. Afterwards the file holds exactly its old
// records or exactly the new ones, byte for byte, and is sound; while the
// save stands still, this process reads the old records until the commit.
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "CaseNames.h"
#include "ChildProcess.h"
#include "GuiHarness.h"
#include "Isam.h"
#include "SaveKillRows.h"
#include "StyleFiles.h"

using namespace dedez_test;

namespace
{
const int kOld = 400;
const int kNew = 300;

// The steps that the child reports.
const int kBegun = 1;
const int kDeleted = kBegun + kOld;
const int kInserted = kDeleted + kNew;
const int kCommitting = kInserted + 1;
const int kCommitted = kInserted + 2;
const int kSaved = kInserted + 3;

enum class Outcome { Old, New, Either };

struct KillCase
{
    std::string name;
    int stop;     // the step at which the save stands still for its kill; 0: it
                  // runs on, and the kill comes delay_ms after it reported kCommitting
    int delay_ms;
    Outcome outcome;
};

void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<KillCase> KillCases()
{
    std::vector<KillCase> cases = {
        {"AfterTheBegin", kBegun, 0, Outcome::Old},
        {"AfterTheFirstDeletion", kBegun + 1, 0, Outcome::Old},
        {"AmidTheDeletions", kBegun + kOld / 2, 0, Outcome::Old},
        {"AfterTheLastDeletion", kDeleted, 0, Outcome::Old},
        {"AfterTheFirstInsert", kDeleted + 1, 0, Outcome::Old},
        {"AmidTheInserts", kDeleted + kNew / 2, 0, Outcome::Old},
        {"AfterTheLastInsert", kInserted, 0, Outcome::Old},
        {"JustBeforeTheCommit", kCommitting, 0, Outcome::Old},
        {"AsTheCommitStarts", 0, 0, Outcome::Either},
        {"OneMsIntoTheCommit", 0, 1, Outcome::Either},
        {"ThreeMsIntoTheCommit", 0, 3, Outcome::Either},
        {"TenMsIntoTheCommit", 0, 10, Outcome::Either},
        {"JustAfterTheCommit", kCommitted, 0, Outcome::New},
        {"AfterTheSave", kSaved, 0, Outcome::New},
    };
    // A few more at steps drawn at random (fixed seeds, so that a failure
    // comes again) from the whole transaction before the commit.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        const int step = std::uniform_int_distribution<int>(kBegun, kCommitting)(random);
        cases.push_back({"AtStep" + std::to_string(step), step, 0, Outcome::Old});
    }
    return cases;
}

std::vector<std::string> OldRecords()
{
    std::vector<std::string> records;
    for (int id = 1; id <= kOld; ++id)
        records.push_back(RawRecord(MakeStyle(id, "Famiglia", wxString::Format("Stile %04d", id).utf8_str())));
    return records;
}

// The records the new rows make, in ID order.
std::vector<std::string> NewRecords()
{
    std::vector<std::string> records;
    for (int i = 0; i < kNew; ++i) {
        StyleRecord record;
        EXPECT_TRUE(dedez::RecordFromCells(SaveKillRow(i), &record)) << i;
        records.push_back(RawRecord(record));
    }
    return records;
}

const char* Describe(const std::vector<std::string>& records, const std::vector<std::string>& old,
                     const std::vector<std::string>& fresh)
{
    return records == old ? "the old records" : records == fresh ? "the new records" : "neither";
}

class DedezSaveKill : public testing::TestWithParam<KillCase>
{
protected:
    gui::TempDir dir;
};
} // namespace

TEST_P(DedezSaveKill, LeavesTheOldRecordsOrTheNewOnes)
{
    const KillCase& c = GetParam();
    const std::vector<std::string> oldRecords = OldRecords(), newRecords = NewRecords();
    const wxString path = dir.File("Stili.dat");
    {
        std::vector<StyleRecord> styles;
        for (const std::string& raw : oldRecords)
            styles.push_back(*reinterpret_cast<const StyleRecord*>(raw.data()));
        ASSERT_TRUE(WriteStyleFile(path, styles));
    }

    isamtest::Child save({DEDEZ_SAVE_CHILD_PATH, std::string(path.utf8_str()), std::to_string(kNew),
                          std::to_string(c.stop)});
    ASSERT_TRUE(save.started());
    if (c.stop > 0) {
        ASSERT_EQ(save.ReadUntil(c.stop), c.stop);
        // The save stands still at its step: what another handle reads.
        const std::vector<std::string>& seen = c.stop >= kCommitted ? newRecords : oldRecords;
        const std::vector<std::string> read = ReadRawRecords(path);
        EXPECT_TRUE(read == seen) << "read while the save stands still: "
                                  << Describe(read, oldRecords, newRecords);
    } else {
        ASSERT_GE(save.ReadUntil(kCommitting), kCommitting);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delay_ms));
    }
    save.Kill();
    const int reached = save.Drain();
    const int status = save.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

    const std::vector<std::string> records = ReadRawRecords(path);
    Outcome outcome = c.outcome;
    if (outcome == Outcome::Either && reached >= kCommitted)
        outcome = Outcome::New; // the commit returned before the kill came
    if (outcome == Outcome::Either) {
        EXPECT_TRUE(records == oldRecords || records == newRecords)
            << Describe(records, oldRecords, newRecords);
    } else {
        EXPECT_TRUE(records == (outcome == Outcome::New ? newRecords : oldRecords))
            << Describe(records, oldRecords, newRecords) << " after step " << reached;
    }
    RecordProperty("outcome", Describe(records, oldRecords, newRecords));
    RecordProperty("reached", reached);

    // The file is sound and walks by name as well.
    const std::string bytes(path.utf8_str());
    BSTR name = SysAllocStringByteLen(bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_EQ(reinterpret_cast<int (*)(BSTR*)>(Isam.isam_Integrity)(&name), ISAM_OK);
    SysFreeString(name);
    EXPECT_EQ(ReadRawRecords(path, kStyleKeyNome).size(), records.size());
}

INSTANTIATE_TEST_SUITE_P(KillPoints, DedezSaveKill, testing::ValuesIn(KillCases()),
                         testsupport::CaseName());
