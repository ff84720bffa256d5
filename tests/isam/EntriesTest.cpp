// The entries that no program calls: backward walks, searches by key value,
// positions, address order, update, and the file-level entries.
#include <gtest/gtest.h>

#include "IsamTestSupport.h"

using namespace isamtest;

namespace {

// Five styles. Key 1 order: 1 2 3 4 5. Key 3 (Nome) order: Alt(4) Bock(2)
// Pils(1) Pils(3) Weizen(5).
class EntriesTest : public ::testing::Test
{
protected:
    // Mode 1 is the mode through which these tests insert, update and delete. The five inserts set
    // up the orders that the class comment lists, and inside key 3 the two Pils records (IDs 1 and
    // 3) keep their insertion order.
    void SetUp() override
    {
        path = dir.File("Stili.dat");
        ASSERT_EQ(Create(path, StyleDefinition()), 0);
        handle = Open(path, 1);
        ASSERT_GE(handle, 1);
        for (auto [id, name] : {std::pair<int, const char*>{1, "Pils"}, {2, "Bock"}, {3, "Pils"},
                                {4, "Alt"}, {5, "Weizen"}})
            ASSERT_EQ(Insert(handle, StyleRecord(id, "F", name)), 0);
    }
    // isam_CloseAll runs after every test, so no handle opened in one test stays open into the
    // next one or outlives the test's TempFolder.
    void TearDown() override { isam_CloseAll(); }

    // The ID of a returned record, or minus isam_Result for NULL.
    static int IdOr(BSTR record)
    {
        // GetInt at offset 0 reads the ID field. A NULL return becomes minus the current code, so
        // a failed search for Porter that leaves code 4 gives -4. Expected values can then hold
        // IDs and codes in one column, because IDs are positive.
        auto r = Take(record);
        return r ? GetInt(*r, 0) : -isam_Result();
    }
    // The key number is copied into a local variable because the entries take it by pointer. The
    // handle is passed by address for the same reason.
    int Last(int key) { return IdOr(isam_GetLast(&handle, &key)); }
    int Prev() { return IdOr(isam_GetPrev(&handle)); }
    int NextId() { return IdOr(isam_GetNext(&handle)); }
    int FirstId(int key) { return IdOr(isam_GetFirst(&handle, &key)); }

    TempFolder dir;
    std::string path;
    int handle = 0;
};

TEST_F(EntriesTest, GetLastAndGetPrevWalkBackwards)
{
    std::vector<int> ids;
    // The loop stops at the first NULL, whose IdOr value is negative. Stepping back past the first
    // record leaves code 9.
    for (int id = Last(1); id > 0; id = Prev())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(isam_Result(), 9);

    ids.clear();
    // Key 3 walked backwards gives Weizen(5), then the two Pils with 3 before 1, which reverses
    // their forward order, then Bock(2) and finally Alt(4).
    for (int id = Last(3); id > 0; id = Prev())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{5, 3, 1, 2, 4}));

    // Backwards and forwards from the same place.
    EXPECT_EQ(Last(3), 5);
    // Two Prev steps from 5 reach 1. Turning round from there gives 3, not 1 again, because the
    // next step moves on from the current record.
    EXPECT_EQ(Prev(), 3);
    EXPECT_EQ(Prev(), 1);
    EXPECT_EQ(NextId(), 3);
}

struct SearchCase
{
    const char* name;
    // This is any of the five search entries. All of them take the handle, the key number and the
    // key value by pointer.
    BSTR (*entry)(int*, int*, BSTR*);
    int key;
    std::string value;
    int expected; // an ID, or minus the code
};

std::string Name(const char* text)
{
    // A search value must be exactly as long as its key: 100 zero-filled bytes for the name key.
    // The "value too short" case passes a bare 4-byte "Pils" and gets -14.
    std::string value(100, '\0');
    PutText(value, 0, 100, text);
    return value;
}

std::string Number(int32_t n)
{
    // Key 1 takes a value of exactly four bytes. The "value too long" case appends a fifth byte
    // and is refused with -14.
    std::string value(4, '\0');
    PutInt(value, 0, n);
    return value;
}

TEST_F(EntriesTest, SearchesByKeyValue)
{
    // Among the duplicates, equal, equal-or-greater and equal-or-less on Pils all give the first
    // Pils (ID 1). Greater skips both Pils to reach Weizen(5), and less goes back to Bock(2).
    // Porter sorts between Pils and Weizen, so equal-or-greater gives 5 and equal-or-less gives
    // the last Pils, 3. Number(-100) finds 1 and less -1 finds nothing, which shows that the
    // integer key compares signed.
    const SearchCase cases[] = {
        {"equal Pils", isam_GetEqual, 3, Name("Pils"), 1},
        {"equal Porter", isam_GetEqual, 3, Name("Porter"), -4},
        {"equal or greater Pils", isam_GetEqualOrGreater, 3, Name("Pils"), 1},
        {"equal or greater Porter", isam_GetEqualOrGreater, 3, Name("Porter"), 5},
        {"greater Pils", isam_GetGreater, 3, Name("Pils"), 5},
        {"greater Weizen", isam_GetGreater, 3, Name("Weizen"), -4},
        {"less Pils", isam_GetLess, 3, Name("Pils"), 2},
        {"less Alt", isam_GetLess, 3, Name("Alt"), -4},
        {"equal or less Pils", isam_GetEqualOrLess, 3, Name("Pils"), 1},
        {"equal or less Porter", isam_GetEqualOrLess, 3, Name("Porter"), 3},
        {"equal or less A", isam_GetEqualOrLess, 3, Name("A"), -4},
        {"equal 3", isam_GetEqual, 1, Number(3), 3},
        {"greater 3", isam_GetGreater, 1, Number(3), 4},
        {"less 3", isam_GetLess, 1, Number(3), 2},
        {"less -1", isam_GetLess, 1, Number(-1), -4},
        {"equal or greater 6", isam_GetEqualOrGreater, 1, Number(6), -4},
        {"equal or greater -100", isam_GetEqualOrGreater, 1, Number(-100), 1},
        {"equal or less 10", isam_GetEqualOrLess, 1, Number(10), 5},
        {"value too short", isam_GetEqual, 3, "Pils", -14},
        {"value too long", isam_GetEqual, 1, Number(3) + "x", -14},
    };
    // Each case gets its own key copy and its own value BSTR, because the entries take both by
    // pointer.
    for (const SearchCase& c : cases) {
        int key = c.key;
        Bytes value(c.value);
        EXPECT_EQ(IdOr(c.entry(&handle, &key, value.get())), c.expected) << c.name;
    }
    int key = 3;
    // A null value is refused with the same 14 as a value of the wrong length. Key 0 names no key
    // and gets 6.
    EXPECT_EQ(IdOr(isam_GetEqual(&handle, &key, nullptr)), -14);
    key = 0;
    Bytes pils(Name("Pils"));
    EXPECT_EQ(IdOr(isam_GetEqual(&handle, &key, pils.get())), -6);
}

TEST_F(EntriesTest, SearchSetsThePositionOfTheWalk)
{
    int key = 3;
    Bytes pils(Name("Pils"));
    ASSERT_EQ(IdOr(isam_GetEqual(&handle, &key, pils.get())), 1);
    EXPECT_EQ(NextId(), 3);
    EXPECT_EQ(NextId(), 5);
    // A search that finds nothing leaves the position where it was.
    Bytes porter(Name("Porter"));
    EXPECT_EQ(IdOr(isam_GetEqual(&handle, &key, porter.get())), -4);
    // The failed search left the walk at Weizen(5), so Prev gives 3.
    EXPECT_EQ(Prev(), 3);
}

TEST_F(EntriesTest, KeyPositions)
{
    int key = 3, position = 3;
    // Positions count from 1 in key order: Alt is 1, Bock is 2, and the first Pils is 3.
    EXPECT_EQ(IdOr(isam_GetByKeyPos(&handle, &key, &position)), 1);
    EXPECT_EQ(isam_CurrKeyPos(&handle), 3);
    EXPECT_EQ(NextId(), 3);
    EXPECT_EQ(isam_CurrKeyPos(&handle), 4);
    position = 0;
    // Position 0 gives 21. Position 6, past the five records, gives 9, the same code as a walk
    // that runs off its end.
    EXPECT_EQ(IdOr(isam_GetByKeyPos(&handle, &key, &position)), -21);
    position = 6;
    EXPECT_EQ(IdOr(isam_GetByKeyPos(&handle, &key, &position)), -9);
    // Deleting the current record leaves no key position. CurrKeyPos then answers -8, which is
    // minus the code that a walk entry gives before any position exists.
    EXPECT_EQ(Delete(handle), 0);
    EXPECT_EQ(isam_CurrKeyPos(&handle), -8);
}

TEST_F(EntriesTest, AddressesFindRecordsAgain)
{
    // Before any walk there is no current record and so no address: the answer is -8.
    EXPECT_EQ(isam_GetPosition(&handle), -8);
    ASSERT_EQ(FirstId(3), 4);
    // This is the address of Alt(4), taken while the handle walks key 3.
    int address = isam_GetPosition(&handle);
    ASSERT_GE(address, 1);
    EXPECT_EQ(NextId(), 2);
    EXPECT_EQ(NextId(), 1);
    // GetDirect reads by address but keeps the key path. The next step therefore goes on from Alt
    // in key 3, to Bock(2).
    EXPECT_EQ(IdOr(isam_GetDirect(&handle, &address)), 4);
    EXPECT_EQ(NextId(), 2); // still in key 3 order
    int missing = 99999, zero = 0;
    // An unused address, address 0 and a null pointer all give 21.
    EXPECT_EQ(IdOr(isam_GetDirect(&handle, &missing)), -21);
    EXPECT_EQ(IdOr(isam_GetDirect(&handle, &zero)), -21);
    EXPECT_EQ(IdOr(isam_GetDirect(&handle, nullptr)), -21);
}

TEST_F(EntriesTest, StepsFollowTheOrderOfInsertion)
{
    std::vector<int> ids;
    // The step entries ignore every key and follow the order in which the records were inserted.
    for (int id = IdOr(isam_StepFirst(&handle)); id > 0; id = IdOr(isam_StepNext(&handle)))
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(IdOr(isam_StepLast(&handle)), 5);
    EXPECT_EQ(IdOr(isam_StepPrev(&handle)), 4);
    EXPECT_EQ(IdOr(isam_StepPrev(&handle)), 3);
    EXPECT_EQ(Delete(handle), 0);
    // After record 3 is deleted, StepPrev still moves from its place to 2. StepNext from 2 then
    // skips the gap and reaches 4.
    EXPECT_EQ(IdOr(isam_StepPrev(&handle)), 2);
    EXPECT_EQ(IdOr(isam_StepNext(&handle)), 4);
}

TEST_F(EntriesTest, SetKeyPathKeepsTheCurrentRecord)
{
    ASSERT_EQ(FirstId(1), 1); // Pils, the first of two in key 3
    int key = 3;
    // Switching from key 1 to key 3 keeps Pils(1) current. The walk then goes on from that
    // record's place in key 3, giving the second Pils (3) and then Weizen (5), not the start of
    // key 3.
    EXPECT_EQ(isam_SetKeyPath(&handle, &key), 0);
    EXPECT_EQ(NextId(), 3);
    EXPECT_EQ(NextId(), 5);
    key = 15;
    // The style file has 14 keys, so key 15 is refused. SetKeyPath returns the code 6 directly,
    // not negated.
    EXPECT_EQ(isam_SetKeyPath(&handle, &key), 6);
}

TEST_F(EntriesTest, UpdateRewritesTheCurrentRecord)
{
    int key = 1;
    Bytes two(Number(2));
    // Record 2 (Bock) becomes current through key 1.
    ASSERT_EQ(IdOr(isam_GetEqual(&handle, &key, two.get())), 2);
    // The record keeps ID 2 but gets the new name Zwickel and 1050 as the extra argument, so its
    // key 3 value changes from Bock to Zwickel.
    std::string changed = StyleRecord(2, "F", "Zwickel", 1050.0f);
    Bytes record(changed);
    EXPECT_EQ(isam_Update(&handle, record.get()), 0);
    // The key 1 walk continues from record 2, so record 3 comes next.
    EXPECT_EQ(NextId(), 3);

    std::vector<std::string> by_name = Walk(handle, 3);
    // In key 3, Zwickel now sorts last, after Alt, Pils, Pils and Weizen, and the stored bytes
    // equal the bytes that were passed in.
    EXPECT_EQ(Ids(by_name), (std::vector<int32_t>{4, 1, 3, 5, 2}));
    EXPECT_EQ(by_name.back(), changed);

    // The record keeps its place as current, at its new key value.
    ASSERT_EQ(FirstId(3), 4);
    Bytes last(StyleRecord(4, "F", "Zz"));
    EXPECT_EQ(isam_Update(&handle, last.get()), 0);
    // Renamed Zz, Alt moves after Zwickel and stays current. The next step therefore runs off the
    // end (-9), and Prev reaches Zwickel(2).
    EXPECT_EQ(NextId(), -9);
    EXPECT_EQ(Prev(), 2);

    Bytes short_record(changed.substr(0, 300));
    // A 300-byte record, shorter than a style record, is refused with 20, and so is a null
    // pointer. Record 2 stays current after both.
    EXPECT_EQ(isam_Update(&handle, short_record.get()), 20);
    EXPECT_EQ(isam_Update(&handle, nullptr), 20);
    EXPECT_EQ(Delete(handle), 0);
    // After the delete there is no current record to update, so the answer is 8.
    EXPECT_EQ(isam_Update(&handle, record.get()), 8);

    // key still holds 1. A mode 2 handle can read the first record, but its update is refused with
    // 30. The count through handle is 4: the five records less the one deleted.
    int reader = Open(path, 2);
    ASSERT_EQ(IdOr(isam_GetFirst(&reader, &key)), 1);
    EXPECT_EQ(isam_Update(&reader, record.get()), 30);
    EXPECT_EQ(Count(handle), 4);
}

TEST_F(EntriesTest, FileLevelEntries)
{
    // The definition comes back byte for byte as Create received it.
    EXPECT_EQ(Take(isam_GetFileDef(&handle)), StyleDefinition());
    // The file version is 1 << 16, the same value that isam_Version reports.
    EXPECT_EQ(isam_GetFileVer(&handle), 1 << 16);
    EXPECT_GE(isam_FileSize(&handle), 4096);
    EXPECT_EQ(isam_Flush(&handle), 0);

    // manca.dat is never created, so it serves the closed-file and missing-file answers below.
    Bytes p(path), missing(dir.File("manca.dat"));
    EXPECT_EQ(isam_FileIsOpen(p.get()), 1);
    EXPECT_EQ(isam_FileIsOpen(missing.get()), 0);
    EXPECT_EQ(isam_FileIsOpen(nullptr), -2);

    int seconds = 2, negative = -1;
    EXPECT_EQ(isam_TimeOut(&seconds), 0);
    // A negative or null timeout is refused with 99. A valid value given afterwards is accepted
    // again.
    EXPECT_EQ(isam_TimeOut(&negative), 99);
    EXPECT_EQ(isam_TimeOut(nullptr), 99);
    seconds = 5;
    EXPECT_EQ(isam_TimeOut(&seconds), 0);

    int kb = 4096;
    // Accelerate answers with a nonzero code both with a size and with a null pointer.
    EXPECT_EQ(isam_Accelerate(&handle, &kb), 40);
    EXPECT_EQ(isam_Accelerate(&handle, nullptr), 41);

    // Integrity, rebuild and recovery run by path on a file that is open. The open handle still
    // counts all five records afterwards.
    EXPECT_EQ(isam_Integrity(p.get()), 0);
    EXPECT_EQ(isam_Rebuild(p.get()), 0);
    EXPECT_EQ(isam_Recover(p.get()), 0);
    EXPECT_EQ(isam_Integrity(missing.get()), 2);
    EXPECT_EQ(Count(handle), 5); // the handle went on working meanwhile

    // After CloseAll the handle is unknown. Count gives -3, the file no longer reports as open,
    // and GetFileDef returns NULL and leaves code 3.
    EXPECT_EQ(isam_CloseAll(), 0);
    EXPECT_EQ(Count(handle), -3);
    EXPECT_EQ(isam_FileIsOpen(p.get()), 0);
    EXPECT_EQ(isam_GetFileDef(&handle), nullptr);
    EXPECT_EQ(isam_Result(), 3);
}

} // namespace
