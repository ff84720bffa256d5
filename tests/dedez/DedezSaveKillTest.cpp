// Dedez's save killed in the middle: a child process (dedez_save_child) runs
// the real save of a listed grid over a style file and is killed with
// SIGKILL at chosen points of it. Afterwards the file holds exactly its old
// records or exactly the new ones, byte for byte, and is sound; while the
// save stands still, this process reads the old records until the commit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseNames.h"
#include "GuiHarness.h"
#include "Isam.h"
#include "SaveKillPoints.h"
#include "SaveKillRows.h"
#include "StyleFiles.h"

using namespace dedez_test;

namespace
{
const int kOld = 400;
const int kNew = 300;

const testsupport::SaveSteps kSteps{kOld, kNew};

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

class DedezSaveKill : public testing::TestWithParam<testsupport::KillCase>
{
protected:
    gui::TempDir dir;
};
} // namespace

TEST_P(DedezSaveKill, LeavesTheOldRecordsOrTheNewOnes)
{
    const testsupport::KillCase& c = GetParam();
    const std::vector<std::string> oldRecords = OldRecords(), newRecords = NewRecords();
    const wxString path = dir.File("Stili.dat");
    {
        std::vector<StyleRecord> styles;
        for (const std::string& raw : oldRecords)
            styles.push_back(*reinterpret_cast<const StyleRecord*>(raw.data()));
        ASSERT_TRUE(WriteStyleFile(path, styles));
    }

    const int reached = testsupport::KillSave(
        {DEDEZ_SAVE_CHILD_PATH, std::string(path.utf8_str()), std::to_string(kNew), std::to_string(c.stop)},
        c, kSteps, [&] {
            // The save stands still at its step: what another handle reads.
            const std::vector<std::string>& seen = c.stop >= kSteps.Shown() ? newRecords : oldRecords;
            const std::vector<std::string> read = ReadRawRecords(path);
            EXPECT_TRUE(read == seen) << "read while the save stands still: "
                                      << Describe(read, oldRecords, newRecords);
        });
    ASSERT_GE(reached, 0) << "the save did not reach its point";

    const std::vector<std::string> records = ReadRawRecords(path);
    const testsupport::KillOutcome outcome = testsupport::ExpectedOutcome(c, kSteps, reached);
    if (outcome == testsupport::KillOutcome::Either) {
        EXPECT_TRUE(records == oldRecords || records == newRecords)
            << Describe(records, oldRecords, newRecords);
    } else {
        EXPECT_TRUE(records == (outcome == testsupport::KillOutcome::New ? newRecords : oldRecords))
            << Describe(records, oldRecords, newRecords) << " after step " << reached;
    }
    RecordProperty("outcome", Describe(records, oldRecords, newRecords));
    RecordProperty("reached", reached);

    // The file is sound and walks by name as well.
    EXPECT_TRUE(testsupport::FileIsSound(Isam, std::string(path.utf8_str())));
    EXPECT_EQ(ReadRawRecords(path, kStyleKeyNome).size(), records.size());
}

INSTANTIATE_TEST_SUITE_P(KillPoints, DedezSaveKill, testing::ValuesIn(testsupport::KillCases(kSteps)),
                         testsupport::CaseName());
