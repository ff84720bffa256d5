// Walks of record files: key orders, duplicates, deletes during a walk,
// several handles, records longer than their keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "IsamTestSupport.h"

using namespace isamtest;

namespace {

class StyleFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.File("Stili.dat");
        // A fatal failure in SetUp makes googletest skip the test body. A handle below 1 counts as
        // a failed open.
        ASSERT_EQ(Create(path, StyleDefinition()), 0);
        handle = Open(path, 1);
        ASSERT_GE(handle, 1);
    }
    void TearDown() override { isam_CloseAll(); }

    // Every record gets the same family, and the second member of each pair goes in the name field
    // that key 3 orders. An ASSERT inside this void helper returns only from the helper, not from
    // the calling test.
    void InsertStyles(std::initializer_list<std::pair<int32_t, const char*>> styles)
    {
        for (const auto& s : styles)
            ASSERT_EQ(Insert(handle, StyleRecord(s.first, "Famiglia", s.second)), 0);
    }

    TempFolder dir;
    std::string path;
    int handle = 0;
};

TEST_F(StyleFileTest, IntegerKeyWalksInNumericOrderNotByteOrder)
{
    // 256 is 00 01 00 00 and 1 is 01 00 00 00: byte order would put 256 first,
    // and every negative number last.
    const std::vector<int32_t> ids = {5, -3, 0, 256, -256, 1, INT_MAX, INT_MIN, 3, 255, -1};
    for (int32_t id : ids)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "F", "N")), 0);

    // The expected order is signed numeric: INT_MIN, -256, -3, -1, 0, 1, 3, 5, 255, 256, INT_MAX.
    std::vector<int32_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Ids(Walk(handle, 1)), sorted);
    EXPECT_EQ(Count(handle), static_cast<int>(ids.size()));
}

TEST_F(StyleFileTest, TextKeyWalksInByteOrderWithDuplicatesInInsertionOrder)
{
    // "\xC8" is a Windows-1252 capital E grave: above every ASCII letter.
    InsertStyles({{1, "Pils"},
                  {2, "Bock"},
                  {3, "Pils"},
                  {4, "Alt"},
                  {5, "bock"},
                  {6, "Pils"},
                  {7, "Pilsner"},
                  {8, "\xC8xport"},
                  {9, "Bock"}});
    std::vector<std::string> names;
    auto records = Walk(handle, 3);
    // The name sits at offset 104, 100 bytes long.
    for (const std::string& r : records)
        names.push_back(GetText(r, 104, 100));
    // Shorter prefixes come first ("Pils" before "Pilsner"). Lowercase "bock" follows "Pilsner"
    // because 'b' (0x62) is above 'P' (0x50). Equal names stay in insertion order: Bock as 2 then
    // 9, Pils as 1, 3, 6.
    EXPECT_EQ(names, (std::vector<std::string>{"Alt", "Bock", "Bock", "Pils", "Pils", "Pils",
                                               "Pilsner", "bock", "\xC8xport"}));
    EXPECT_EQ(Ids(records), (std::vector<int32_t>{4, 2, 9, 1, 3, 6, 7, 5, 8}));
}

TEST_F(StyleFileTest, KeyWithOneValueForAllRecordsKeepsInsertionOrder)
{
    // Every record has the same family (key 2): the walk is the insertion order.
    const std::vector<int32_t> ids = {40, -7, 12, 3, 99, 0, 18};
    for (int32_t id : ids)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "Lager", "N")), 0);
    // Because every record has the same family key, the walk returns the ids unsorted (40 before
    // -7), exactly as they were inserted.
    EXPECT_EQ(Ids(Walk(handle, 2)), ids);
}

TEST_F(StyleFileTest, EmptyFileHasNoFirstRecord)
{
    // Both calls fail, and only isam_Result tells the two failures apart: 9 after First on the
    // empty file, 8 after Next following it.
    EXPECT_EQ(Count(handle), 0);
    EXPECT_FALSE(First(handle, 1));
    EXPECT_EQ(isam_Result(), 9);
    EXPECT_FALSE(Next(handle));
    EXPECT_EQ(isam_Result(), 8);
}

TEST_F(StyleFileTest, DeleteDuringWalkYieldsTheFollower)
{
    InsertStyles({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}});
    ASSERT_EQ(GetInt(*First(handle, 1), 0), 1);
    ASSERT_EQ(GetInt(*Next(handle), 0), 2);
    // Deleting the current record (2) keeps the walk's place, so Next returns 3 rather than
    // skipping it or repeating 1.
    EXPECT_EQ(Delete(handle), 0);
    EXPECT_EQ(GetInt(*Next(handle), 0), 3);
    EXPECT_EQ(GetInt(*Next(handle), 0), 4);
    EXPECT_EQ(Delete(handle), 0);
    EXPECT_EQ(GetInt(*Next(handle), 0), 5);
    EXPECT_FALSE(Next(handle));
    EXPECT_EQ(Ids(Walk(handle, 1)), (std::vector<int32_t>{1, 3, 5}));
}

TEST_F(StyleFileTest, DeleteAmongDuplicatesYieldsTheNextDuplicate)
{
    InsertStyles({{1, "Pils"}, {2, "Pils"}, {3, "Pils"}, {4, "Alt"}, {5, "Zwickel"}});
    // In key 3 order the records are Alt (4), then the three Pils in insertion order (1, 2, 3),
    // then Zwickel (5).
    ASSERT_EQ(GetInt(*First(handle, 3), 0), 4);
    ASSERT_EQ(GetInt(*Next(handle), 0), 1);
    ASSERT_EQ(GetInt(*Next(handle), 0), 2);
    // Deleting Pils 2 between its duplicates makes Next return Pils 3, not Pils 1 again.
    EXPECT_EQ(Delete(handle), 0);
    EXPECT_EQ(GetInt(*Next(handle), 0), 3);
    EXPECT_EQ(Delete(handle), 0);
    EXPECT_EQ(GetInt(*Next(handle), 0), 5);
}

TEST_F(StyleFileTest, DeleteTwiceWithoutMovingHasNoCurrentRecord)
{
    InsertStyles({{1, "A"}, {2, "B"}});
    ASSERT_TRUE(First(handle, 1));
    EXPECT_EQ(Delete(handle), 0);
    // The second Delete returns 8, and Count stays at 1, so only the first call removed a record.
    EXPECT_EQ(Delete(handle), 8);
    EXPECT_EQ(Count(handle), 1);
}

TEST_F(StyleFileTest, DeleteEveryRecordByCountAsTheStyleEditorDoes)
{
    // Inserting 12 down to 1 makes key 1 order the reverse of the insertion order.
    for (int32_t id = 12; id >= 1; id--)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "F", "Stile " + std::to_string(id))), 0);
    int count = Count(handle);
    ASSERT_EQ(count, 12);

    std::vector<int32_t> deleted;
    auto record = First(handle, 1);
    // The loop bound is the count taken before any delete. Each pass deletes the current record
    // and moves on with Next.
    for (int i = 0; i < count; i++) {
        ASSERT_TRUE(record) << "step " << i;
        deleted.push_back(GetInt(*record, 0));
        EXPECT_EQ(Delete(handle), 0);
        record = Next(handle);
    }
    EXPECT_FALSE(record);
    // After the last delete, Next fails with 9, the same code First gives on an empty file.
    EXPECT_EQ(isam_Result(), 9);
    EXPECT_EQ(deleted, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Count(handle), 0);
    EXPECT_FALSE(First(handle, 1));

    // The file takes new records afterwards, as the rewrite does.
    ASSERT_EQ(Insert(handle, StyleRecord(7, "F", "Nuovo")), 0);
    EXPECT_EQ(Ids(Walk(handle, 1)), (std::vector<int32_t>{7}));
}

TEST_F(StyleFileTest, WalkRestartsAtAnyTime)
{
    // The names A, B, C belong to ids 1, 2, 3, so key 3 also starts at id 1.
    InsertStyles({{3, "C"}, {1, "A"}, {2, "B"}});
    ASSERT_EQ(GetInt(*First(handle, 1), 0), 1);
    ASSERT_EQ(GetInt(*Next(handle), 0), 2);
    // First restarts the walk from the top, whether it uses another key or the same one.
    EXPECT_EQ(GetInt(*First(handle, 3), 0), 1);
    EXPECT_EQ(GetInt(*First(handle, 1), 0), 1);
    EXPECT_EQ(GetInt(*Next(handle), 0), 2);
    EXPECT_EQ(GetInt(*Next(handle), 0), 3);
}

TEST_F(StyleFileTest, GetNextAfterTheLastRecordFindsRecordsAddedLater)
{
    InsertStyles({{1, "A"}, {2, "B"}});
    // The walk ends past the last record.
    Walk(handle, 1);
    EXPECT_FALSE(Next(handle));
    EXPECT_EQ(isam_Result(), 9);
    InsertStyles({{3, "C"}});
    // The position past the end still lies before a key inserted later (3), so Next reaches it.
    EXPECT_EQ(GetInt(*Next(handle), 0), 3);
}

TEST_F(StyleFileTest, WalksOnTwoHandlesAreIndependent)
{
    // The names run opposite to the ids, so key 3 on other walks ids 4, 3, 2, 1 while handle walks
    // 1, 2, 3, 4.
    InsertStyles({{1, "D"}, {2, "C"}, {3, "B"}, {4, "A"}});
    int other = Open(path, 1);
    ASSERT_GE(other, 1);
    ASSERT_NE(other, handle);

    EXPECT_EQ(GetInt(*First(handle, 1), 0), 1);
    EXPECT_EQ(GetInt(*First(other, 3), 0), 4);
    EXPECT_EQ(GetInt(*Next(handle), 0), 2);
    EXPECT_EQ(GetInt(*Next(other), 0), 3);
    EXPECT_EQ(GetInt(*Next(other), 0), 2);
    EXPECT_EQ(GetInt(*Next(handle), 0), 3);

    // A delete on one handle keeps the other's position.
    EXPECT_EQ(Delete(other), 0); // ID 2
    // Handle was at 3, and other's delete of 2 does not move it, so its Next gives 4. Other, left
    // at the deleted 2, goes on to 1.
    EXPECT_EQ(GetInt(*Next(handle), 0), 4);
    EXPECT_EQ(GetInt(*Next(other), 0), 1);
}

TEST_F(StyleFileTest, RecordInsertedOnOneHandleIsSeenByTheOthersWalk)
{
    InsertStyles({{1, "A"}, {3, "C"}});
    int other = Open(path, 1);
    ASSERT_GE(other, 1);
    EXPECT_EQ(Ids(Walk(other, 1)), (std::vector<int32_t>{1, 3}));

    // Mid-walk: a record that sorts after the position is reached by get-next.
    ASSERT_EQ(GetInt(*First(other, 1), 0), 1);
    ASSERT_EQ(Insert(handle, StyleRecord(2, "F", "B")), 0);
    ASSERT_EQ(Insert(handle, StyleRecord(0, "F", "Z")), 0);
    EXPECT_EQ(GetInt(*Next(other), 0), 2);
    EXPECT_EQ(GetInt(*Next(other), 0), 3);
    EXPECT_EQ(Ids(Walk(other, 1)), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(Count(other), 4);
}

TEST_F(StyleFileTest, LongWalkSeesChangesMadeMeanwhileInThisProcess)
{
    // Long enough for the walk to read ahead of its position several times.
    for (int32_t id = 1; id <= 300; id++)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "F", "N")), 0);
    int other = Open(path, 1);
    ASSERT_GE(other, 1);
    ASSERT_EQ(GetInt(*First(handle, 1), 0), 1);
    ASSERT_EQ(GetInt(*Next(handle), 0), 2);

    // Another handle deletes records just ahead and far ahead, and adds some.
    auto delete_id = [&](int32_t id) {
        for (auto r = First(other, 1); r; r = Next(other))
            if (GetInt(*r, 0) == id) {
                ASSERT_EQ(Delete(other), 0);
                return;
            }
        FAIL() << "no record " << id;
    };
    delete_id(3);
    delete_id(150);
    // Key 1 accepts a second record with id 4.
    ASSERT_EQ(Insert(other, StyleRecord(4, "F", "Doppio")), 0);
    ASSERT_EQ(Insert(other, StyleRecord(301, "F", "N")), 0);
    // This handle adds one that follows its current record.
    ASSERT_EQ(Insert(handle, StyleRecord(2, "F", "Doppio")), 0);

    // The total is 300 - 2 deleted + 3 inserted = 301 records.
    std::vector<std::string> rest;
    for (auto r = Next(handle); r; r = Next(handle))
        rest.push_back(*r);
    std::vector<std::string> all = Walk(other, 1);
    ASSERT_EQ(all.size(), 301u);
    // The full walk begins with ids 1 and 2, the records handle has already passed. The rest must
    // match everything after those two, including the deletes and inserts done through the other
    // handle.
    EXPECT_EQ(rest, std::vector<std::string>(all.begin() + 2, all.end()));
    // The new id-2 record follows the original id 2 because of insertion order, so it is the first
    // record after handle's position.
    EXPECT_EQ(GetText(rest[0], 104, 100), "Doppio");
}

TEST_F(StyleFileTest, UpdateOnAnotherHandleReachesTheWalk)
{
    for (int32_t id = 1; id <= 20; id++)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "F", "N")), 0);
    int other = Open(path, 1);
    ASSERT_EQ(GetInt(*First(handle, 1), 0), 1);
    ASSERT_EQ(GetInt(*First(other, 1), 0), 1);
    ASSERT_EQ(GetInt(*Next(other), 0), 2);
    Bytes changed(StyleRecord(2, "F", "Nuovo"));
    // Other is positioned on id 2, and the update through it is what handle's next record, also id
    // 2, then shows.
    ASSERT_EQ(isam_Update(&other, changed.get()), 0);
    EXPECT_EQ(GetText(*Next(handle), 104, 100), "Nuovo");
}

TEST_F(StyleFileTest, StyleEditorRewriteOfALongFile)
{
    // Inserting in descending order makes each delete hit the current lowest id. The check
    // confirms the walk keeps ascending order over 300 records.
    for (int32_t id = 300; id >= 1; id--)
        ASSERT_EQ(Insert(handle, StyleRecord(id, "F", "N")), 0);
    int count = Count(handle);
    auto record = First(handle, 1);
    int32_t expected = 1;
    for (int i = 0; i < count; i++) {
        ASSERT_TRUE(record) << "step " << i;
        EXPECT_EQ(GetInt(*record, 0), expected++);
        ASSERT_EQ(Delete(handle), 0);
        record = Next(handle);
    }
    EXPECT_FALSE(record);
    EXPECT_EQ(Count(handle), 0);
}

TEST(RecipeFileTest, RecordsComeBackByIdWithTheHeaderFirst)
{
    TempFolder dir;
    std::string path = dir.File("ricetta.qzx");
    ASSERT_EQ(Create(path, RecipeDefinition()), 0);
    int handle = Open(path, 0);
    ASSERT_GE(handle, 1);
    // Written out of order on purpose: the reader relies on key 1, not on
    // the order of writing.
    const int32_t ids[] = {2, 25, 1, 13, 7, 19, 3, 11, 4, 24, 5, 6, 8, 9, 10, 12, 14, 15, 16,
                           17, 18, 20, 21, 22, 23};
    for (int32_t id : ids)
        ASSERT_EQ(Insert(handle, RecipeRecord(id, id == 1 ? 7 : 3, "Ricetta", id, 1.5f)), 0);
    EXPECT_EQ(Count(handle), 25);
    // Closing and reopening checks that key 1 order comes from the file on disk, not from this
    // handle.
    ASSERT_EQ(Close(handle), 0);

    handle = Open(path, 0);
    ASSERT_GE(handle, 1);
    auto records = Walk(handle, 1);
    ASSERT_EQ(records.size(), 25u);
    for (size_t i = 0; i < records.size(); i++) {
        EXPECT_EQ(GetInt(records[i], 0), static_cast<int32_t>(i + 1));
        // Each record must come back identical to the one written for its id.
        EXPECT_EQ(records[i], RecipeRecord(static_cast<int32_t>(i + 1), i == 0 ? 7 : 3, "Ricetta",
                                           static_cast<int32_t>(i + 1), 1.5f));
    }
    EXPECT_EQ(Close(handle), 0);
}

TEST(LongRecordTest, RecordsLongerThanTheirKeysComeBackByteForByte)
{
    TempFolder dir;
    std::string path = dir.File("Luppoli.dat");
    ASSERT_EQ(Create(path, ReferenceDefinition()), 0);
    int handle = Open(path, 1);
    ASSERT_GE(handle, 1);

    // Hop-like records: fixed fields, then a last text that runs to the end
    // of the record, some without a NUL, one with bytes of every value.
    std::vector<std::string> records;
    // The length 54 is the 4-byte id plus the 50-byte name at offset 4. Every longer record
    // carries extra bytes beyond both keys.
    const size_t lengths[] = {54, 173, 174, 300, 4000};
    int32_t id = 10;
    char letter = 'A';
    for (size_t length : lengths) {
        std::string r(length, '\0');
        PutInt(r, 0, id);
        PutText(r, 4, 50, std::string("Luppolo ") + letter++);
        for (size_t i = 54; i < length; i++)
            r[i] = static_cast<char>(length == 4000 ? i % 256 : 'a' + i % 26);
        records.push_back(r);
        ASSERT_EQ(Insert(handle, r), 0) << length;
        // Ids fall from 10 to 6 while letters rise from A to E, so key 1 walks the reverse of
        // insertion order and key 2 walks insertion order.
        id--;
    }
    std::vector<std::string> by_id = Walk(handle, 1);
    std::reverse(by_id.begin(), by_id.end());
    EXPECT_EQ(by_id, records);
    EXPECT_EQ(Walk(handle, 2), records);

    // One byte short of the name field is too short for the keys.
    EXPECT_EQ(Insert(handle, std::string(53, 'x')), 20);
    EXPECT_EQ(Count(handle), 5);
    isam_CloseAll();
}

TEST(MultiSegmentKeyTest, JoinedKeyOrdersByEachSegmentInTurn)
{
    // Key 1: an integer segment then two bytes; key 2: two byte segments in
    // the reverse of record order.
    TempFolder dir;
    std::string path = dir.File("multi.dat");
    // Positions count from 1: Numero at position 1 is record byte 0. Key 2 lists B (byte 7) before
    // A (byte 6), so B is compared first.
    ASSERT_EQ(Create(path, MakeDefinition({{"Numero", 1, 1, 4, 0x0F},
                                           {"Sigla", 1, 5, 2, 0},
                                           {"B", 2, 8, 1, 0},
                                           {"A", 2, 7, 1, 0}})),
              0);
    int handle = Open(path, 1);
    ASSERT_GE(handle, 1);
    auto rec = [](int32_t n, const char* sigla, char a, char b) {
        std::string r(8, '\0');
        PutInt(r, 0, n);
        r[4] = sigla[0];
        r[5] = sigla[1];
        r[6] = a;
        r[7] = b;
        return r;
    };
    const std::string r1 = rec(2, "AA", 'x', '1'), r2 = rec(-5, "ZZ", 'a', '2'),
                      r3 = rec(2, "AB", 'b', '1'), r4 = rec(-5, "AA", 'c', '2'),
                      r5 = rec(300, "AA", 'a', '0');
    for (const std::string* r : {&r1, &r2, &r3, &r4, &r5})
        ASSERT_EQ(Insert(handle, *r), 0);
    // Key 1 orders by number first (-5, 2, 300), then by Sigla, so "AA" comes before "ZZ" and
    // "AB".
    EXPECT_EQ(Walk(handle, 1), (std::vector<std::string>{r4, r2, r1, r3, r5}));
    // Key 2 orders by byte 7 first ('0', '1', '1', '2', '2'), then breaks ties with byte 6 ('b'
    // before 'x', 'a' before 'c').
    EXPECT_EQ(Walk(handle, 2), (std::vector<std::string>{r5, r3, r1, r2, r4}));

    // A key value is given as the record holds it: the segments side by side.
    std::string value(6, '\0');
    PutInt(value, 0, 2);
    value[4] = 'A';
    value[5] = 'B';
    Bytes v(value);
    int key = 1;
    EXPECT_EQ(Take(isam_GetEqual(&handle, &key, v.get())), r3);
    isam_CloseAll();
}

} // namespace
