// The record layer over the library itself: byte strings that own what they
// hold, the walk over a key, and the calls that carry paths and records.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FileDefinitions.h"
#include "LinkedIsam.h"
#include "TempFolder.h"

namespace
{
std::string Record(int32_t id, const std::string& name)
{
    std::string bytes(54, '\0');
    std::memcpy(&bytes[0], &id, sizeof id);
    bytes.replace(4, name.size(), name);
    return bytes;
}

class RecordFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        path = folder.File("Luppoli.dat");
        ASSERT_EQ(CreateRecordFile(isam, path, ReferenceFileDefinition(), 1), ISAM_OK);
        handle = OpenRecordFile(isam, path, 1);
        ASSERT_GT(handle, 0);
        for (const std::string& record : {Record(3, "Saaz"), Record(1, "Cascade"), Record(2, "Magnum")})
            ASSERT_EQ(InsertRecord(isam, handle, record.data(), record.size()), ISAM_OK);
    }
    void TearDown() override
    {
        if (handle > 0) {
            EXPECT_EQ(CloseRecordFile(isam, handle), ISAM_OK);
        }
    }

    std::vector<int32_t> Ids(int key)
    {
        std::vector<int32_t> ids;
        WalkRecords(isam, handle, key, [&](const ByteString& record) {
            ids.push_back(record.Int(0));
            return false;
        });
        return ids;
    }

    const RecordEntries isam = LinkedIsam();
    testsupport::TempFolder folder{"record-files"};
    std::string path;
    int handle = 0;
};

TEST_F(RecordFiles, AWalkFollowsItsKeyAndStopsWhereItsFunctionSays)
{
    EXPECT_EQ(Ids(1), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Ids(2), (std::vector<int32_t>{1, 2, 3})) << "Cascade, Magnum, Saaz";

    std::vector<std::string> names;
    WalkRecords(isam, handle, 2, [&](const ByteString& record) {
        names.emplace_back(record.Text(4, 50));
        return names.size() == 2;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Cascade", "Magnum"}));

    // The walk hands each record over once; deleting the current one keeps the
    // position, so the whole file can be emptied in one walk.
    WalkRecords(isam, handle, 1, [&](const ByteString&) {
        EXPECT_EQ(isam.Delete(&handle), ISAM_OK);
        return false;
    });
    EXPECT_EQ(isam.Count(&handle), 0);
    EXPECT_TRUE(Ids(1).empty());
}

TEST(RecordFields, AreReadOnlyWithinTheBytesThereAre)
{
    // A record cut short: its ID, then two letters of a text without a NUL.
    const ByteString record(std::string("\x07\x00\x00\x00" "Ab", 6));
    EXPECT_EQ(record.Int(0), 7);
    EXPECT_EQ(record.Int(4), 'A' | 'b' << 8) << "the bytes past the end read as zero";
    EXPECT_EQ(record.Int(6), 0);
    EXPECT_EQ(record.Text(4, 50), "Ab");
    EXPECT_EQ(record.Text(4, 1), "A");
    EXPECT_EQ(record.Tail(5), "b");
    EXPECT_EQ(record.Text(60, 10), "");
    struct Wide
    {
        int32_t id;
        char rest[60];
    };
    const Wide wide = record.As<Wide>();
    EXPECT_EQ(wide.id, 7);
    EXPECT_EQ(std::string(wide.rest, 3), std::string("Ab\0", 3));
}

TEST(RecordFileCalls, WithoutTheEntriesTheBindingSaysNotLoaded)
{
    const RecordEntries none;
    const CIsam::FileDefinition definition = ReferenceFileDefinition();
    EXPECT_EQ(CreateRecordFile(none, "/tmp/x.dat", definition, 1), CIsam::kNotLoaded);
    EXPECT_EQ(OpenRecordFile(none, "/tmp/x.dat", 1), -CIsam::kNotLoaded);
    EXPECT_EQ(InsertRecord(none, 1, "x", 1), CIsam::kNotLoaded);
    EXPECT_EQ(CloseRecordFile(none, 1), CIsam::kNotLoaded);
    bool visited = false;
    WalkRecords(none, 1, 1, [&](const ByteString&) { return visited = true; });
    EXPECT_FALSE(visited);
}

TEST(RecordFileCalls, AMissingFileFailsToOpenWithItsCode)
{
    testsupport::TempFolder folder{"record-files"};
    EXPECT_EQ(OpenRecordFile(LinkedIsam(), folder.File("manca.dat"), 1), -ISAM_IO_ERROR);
}

TEST(ByteStrings, OwnWhatTheyHoldAndHandItOnWhenMoved)
{
    const std::string five("abc\0d", 5);
    ByteString bytes(five);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes.Length(), 5u);
    EXPECT_EQ(SysStringByteLen(*bytes.Address()), 5u);
    EXPECT_EQ(bytes.Bytes(), five);
    EXPECT_EQ(bytes.Text(0, 5), "abc");

    ByteString moved(std::move(bytes));
    EXPECT_FALSE(bytes);
    EXPECT_EQ(bytes.Length(), 0u);
    EXPECT_EQ(moved.Bytes(), five);
    moved = ByteString::Adopt(SysAllocStringByteLen("xy", 2));
    EXPECT_EQ(moved.Bytes(), "xy");
    EXPECT_FALSE(ByteString::Adopt(nullptr));
    EXPECT_EQ(ByteString().Int(0), 0);
    EXPECT_EQ(ByteString(std::string()).Length(), 0u);
    EXPECT_TRUE(ByteString(std::string())) << "an empty string is a string";
}
} // namespace
