// The texts of result codes and the names of operation codes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EntryTable.h"
#include "Isam.h"

namespace
{
// One expected row, a numeric code and its text; both tables below use it.
struct Row
{
    int code;
    const char* text;
};

// The expected CIsam::Results, row for row in the table's order. The codes jump (15 to 20, 22 to
// 30, 50 to 99, 99 to 18000), and the unknown-code test draws its values from these gaps.
const Row kResults[] = {
    {0, "Successful"},
    {1, "Not an ISAM file"},
    {2, "I/O error"},
    {3, "File not open"},
    {4, "Key not found"},
    {5, "Duplicate key"},
    {6, "Invalid key"},
    {7, "File corrupt"},
    {8, "No current position"},
    {9, "End of file"},
    {10, "Invalid page size"},
    {11, "Invalid number of key segments"},
    {12, "Invalid file definition string"},
    {13, "Invalid key segment position"},
    {14, "Invalid key segment length"},
    {15, "Inconsistent key segment definitions"},
    {20, "Invalid record length"},
    {21, "Invalid record address"},
    {22, "Lost record position"},
    {30, "Access denied"},
    {31, "File already exists"},
    {32, "No more file handles"},
    {33, "Max files open"},
    {40, "Accelerated access denied"},
    {41, "Acceleration cache error"},
    {46, "Access to file denied"},
    {50, "Data buffer too small"},
    {99, "Time-out"},
    {18000, "ISAM library not loaded"},
    {18001, "Operation canceled"},
};

// The expected CIsam::Operations in the table's own order, which is not numeric (26, 32, 37, …). A
// row moved in the real table fails the row-by-row test even when its code and name still match.
const Row kOperations[] = {
    {26, "Version"},     {32, "Accelerate"},    {37, "Integrity"},         {38, "Rebuild"},
    {39, "Recover"},     {31, "TimeOut"},       {29, "Flush"},             {28, "CloseAll"},
    {14, "Create"},      {0, "Open"},           {16, "FileIsOpen"},        {17, "Count"},
    {36, "GetFileDef"},  {18, "FileSize"},      {25, "GetFileVer"},        {1, "Close"},
    {2, "Insert"},       {3, "Update"},         {4, "Delete"},             {33, "StepFirst"},
    {34, "StepLast"},    {24, "StepNext"},      {35, "StepPrev"},          {30, "SetKeyPath"},
    {12, "GetFirst"},    {13, "GetLast"},       {6, "GetNext"},            {7, "GetPrev"},
    {5, "GetEqual"},     {8, "GetGreater"},     {9, "GetEqualOrGreater"},  {10, "GetLess"},
    {11, "GetEqualOrLess"}, {22, "GetPosition"}, {23, "GetDirect"},        {44, "GetByKeyPos"},
    {45, "CurrKeyPos"},     {60, "Begin"},       {61, "Commit"},           {62, "Rollback"},
    {63, "Build"},          {64, "PutInPlace"},  {65, "RemoveAbandonedBuilds"}, {66, "Remove"},
};
} // namespace

TEST(ResultTable, HoldsEveryRowInOrder)
{
    // ASSERT and not EXPECT: on a size mismatch the test stops here, before the loop indexes
    // CIsam::Results past its end.
    ASSERT_EQ(sizeof CIsam::Results / sizeof CIsam::Results[0], sizeof kResults / sizeof kResults[0]);
    for (size_t i = 0; i < sizeof kResults / sizeof kResults[0]; ++i) {
        EXPECT_EQ(CIsam::Results[i].Code, kResults[i].code) << "row " << i;
        EXPECT_STREQ(CIsam::Results[i].Text, kResults[i].text) << "row " << i;
        // The lookup by code must also reach each row, for example GetResult(18000) gives "ISAM
        // library not loaded", not only the row at index i.
        EXPECT_STREQ(CIsam::GetResult(kResults[i].code), kResults[i].text);
    }
}

// 16 and 19 fall in gaps of the table; 100, 17999 and 18002 lie just beside its ends; -4, -1 and
// -18000 are negated known codes.
TEST(ResultTable, CodesOutsideTheTableAreUnknown)
{
    // Callers negate the minus-a-code results first; a negative code is unknown.
    for (int code : {16, -4, -1, 19, 100, 17999, 18002, -18000})
        EXPECT_STREQ(CIsam::GetResult(code), "Unknown result code") << code;
}

TEST(OperationTable, HoldsEveryRowInOrder)
{
    // Stops on a size mismatch so the loop cannot read past the shorter array.
    ASSERT_EQ(sizeof CIsam::Operations / sizeof CIsam::Operations[0],
              sizeof kOperations / sizeof kOperations[0]);
    for (size_t i = 0; i < sizeof kOperations / sizeof kOperations[0]; ++i) {
        EXPECT_EQ(CIsam::Operations[i].Code, kOperations[i].code) << "row " << i;
        EXPECT_STREQ(CIsam::Operations[i].Name, kOperations[i].text) << "row " << i;
        EXPECT_STREQ(CIsam::GetOperation(kOperations[i].code), kOperations[i].text);
    }
}

TEST(OperationTable, CodesOutsideTheTableAreUnknown)
{
    // 15, 19, 20 and 27 fall in gaps; 59 and 67 bracket the run 60 to 66. 46 and 18000 are valid
    // result codes, which shows the operation lookup does not fall back on the result table.
    for (int code : {15, 19, 20, 27, 46, 59, 67, -1, 18000})
        EXPECT_STREQ(CIsam::GetOperation(code), "Unknown operation code") << code;
}

// Each operation below the request entry's own (begin and after) is one entry
// member without "isam_"; only isam_udt, isam and isam_Result have no
// operation code.
TEST(OperationTable, NamesTheEntriesButThreeOnce)
{
    // Every entry name the binding knows, as a set, so a duplicate in kEntryMembers collapses and
    // the count below compares distinct names.
    std::set<std::string> members;
    for (const EntryMember& entry : kEntryMembers)
        members.insert(entry.name);
    std::set<std::string> named;
    for (const CIsam::OperationName& row : CIsam::Operations) {
        if (row.Code >= ISAM_OP_BEGIN)
            continue;
        // For example, the row Name "GetEqual" must match the member "isam_GetEqual".
        const std::string member = std::string("isam_") + row.Name;
        EXPECT_TRUE(members.count(member)) << member;
        // insert() reports false for a name already collected, so an operation listed twice is
        // caught here.
        EXPECT_TRUE(named.insert(member).second) << member << " twice";
    }
    for (const char* left : {"isam_udt", "isam", "isam_Result"})
        EXPECT_FALSE(named.count(left)) << left;
    // The three code-less members account for the difference. Equal sizes mean every other member
    // is named by exactly one operation row: one unnamed extra member would leave the sizes off by
    // one.
    EXPECT_EQ(named.size() + 3, members.size());
}
