// A current record that is gone without its handle knowing: another handle
// deleted it, a rollback undid it, or a create over the file took it with
// the old contents. What the entries that tell of the current record, or
// use it, give then; and the order that set-key-path sets after a create.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "IsamTestSupport.h"

using namespace isamtest;

namespace {

// What each entry of a case gave, by name.
using Answers = std::vector<std::pair<std::string, int>>;

const std::string kOneKey = MakeDefinition({{"Sigla", 1, 1, 1, 0}});
const std::string kTwoKeys = MakeDefinition({{"Prima", 1, 1, 1, 0}, {"Seconda", 2, 2, 1, 0}});

// A file at path with the definition and the records, inserted in their order.
void Make(const std::string& path, const std::string& definition,
          const std::vector<std::string>& records)
{
    ASSERT_EQ(Create(path, definition), 0);
    const int handle = Open(path);
    for (const std::string& record : records)
        ASSERT_EQ(Insert(handle, record), 0);
    ASSERT_EQ(Close(handle), 0);
}

// A handle whose current record is "a" of a file that held "a" and "b",
// when a create over the file has emptied it.
int OnAReplacedFile(const std::string& path)
{
    Make(path, kOneKey, {"a", "b"});
    const int handle = Open(path);
    EXPECT_EQ(First(handle, 1), "a");
    EXPECT_EQ(Create(path, kOneKey), 0);
    return handle;
}

int CurrKeyPos(int handle)
{
    return isam_CurrKeyPos(&handle);
}

int Position(int handle)
{
    return isam_GetPosition(&handle);
}

std::optional<std::string> Direct(int handle, int address)
{
    return Take(isam_GetDirect(&handle, &address));
}

int SetKeyPath(int handle, int key)
{
    return isam_SetKeyPath(&handle, &key);
}

int Update(int handle, const std::string& record)
{
    Bytes r(record);
    return isam_Update(&handle, r.get());
}

// The code of a get-next: 0 when it gave a record.
int NextCode(int handle)
{
    Take(isam_GetNext(&handle));
    return isam_Result();
}

struct GoneCase
{
    const char* name;
    std::function<Answers(const std::string& path)> steps;
    Answers answers;
};

const GoneCase kGone[] = {
    {"another handle deletes the current record, the first",
     [](const std::string& path) -> Answers {
         Make(path, kOneKey, {"a", "b"});
         const int h1 = Open(path), h2 = Open(path);
         EXPECT_EQ(First(h1, 1), "a");
         EXPECT_EQ(First(h2, 1), "a");
         EXPECT_EQ(Delete(h2), 0);
         return {{"curr-key-pos", CurrKeyPos(h1)}, {"get-position", Position(h1)}};
     },
     {{"curr-key-pos", -22}, {"get-position", 1}}},
    {"another handle deletes the current record, one after the first",
     [](const std::string& path) -> Answers {
         Make(path, kOneKey, {"a", "b", "c"});
         const int h1 = Open(path), h2 = Open(path);
         EXPECT_EQ(First(h1, 1), "a");
         EXPECT_EQ(Next(h1), "b");
         EXPECT_EQ(First(h2, 1), "a");
         EXPECT_EQ(Next(h2), "b");
         EXPECT_EQ(Delete(h2), 0);
         return {{"curr-key-pos", CurrKeyPos(h1)}};
     },
     {{"curr-key-pos", -22}}},
    {"a rollback undoes the current record",
     [](const std::string& path) -> Answers {
         Make(path, kOneKey, {"a", "b"});
         const int h1 = Open(path);
         EXPECT_EQ(Request(ISAM_OP_BEGIN, h1), 0);
         EXPECT_EQ(Insert(h1, "A"), 0);
         EXPECT_EQ(First(h1, 1), "A");
         EXPECT_EQ(Request(ISAM_OP_ROLLBACK, h1), 0);
         return {{"curr-key-pos", CurrKeyPos(h1)}, {"update", Update(h1, "B")}};
     },
     {{"curr-key-pos", -22}, {"update", 22}}},
    {"a create over the file takes the current record",
     [](const std::string& path) -> Answers {
         const int h = OnAReplacedFile(path);
         // Once the walk has ended with the replace, there is no place.
         return {{"curr-key-pos", CurrKeyPos(h)}, {"curr-key-pos again", CurrKeyPos(h)}};
     },
     {{"curr-key-pos", -22}, {"curr-key-pos again", -8}}},
    {"a create over the file takes the key of the current order",
     [](const std::string& path) -> Answers {
         Make(path, kTwoKeys, {"ab"});
         const int h = Open(path);
         EXPECT_EQ(First(h, 2), "ab");
         EXPECT_EQ(Create(path, kOneKey), 0);
         Bytes p(path);
         return {{"curr-key-pos", CurrKeyPos(h)}, {"integrity", isam_Integrity(p.get())}};
     },
     {{"curr-key-pos", -22}, {"integrity", 0}}},
    {"set-key-path after a create over the file took the current record",
     [](const std::string& path) -> Answers {
         const int h = OnAReplacedFile(path);
         return {{"set-key-path", SetKeyPath(h, 1)}, {"get-next", NextCode(h)}};
     },
     {{"set-key-path", 22}, {"get-next", 8}}},
    {"set-key-path after a create over the file orders get-direct and the walk",
     [](const std::string& path) -> Answers {
         Make(path, kTwoKeys, {});
         const int h = Open(path);
         EXPECT_EQ(Create(path, kOneKey), 0);
         EXPECT_EQ(Insert(h, "b"), 0);
         EXPECT_EQ(Insert(h, "a"), 0);
         // The address of "b", from another handle, which leaves h as it was.
         int reader = Open(path);
         EXPECT_EQ(Take(isam_StepFirst(&reader)), "b");
         const int set = SetKeyPath(h, 1);
         EXPECT_EQ(Direct(h, Position(reader)), "b");
         return {{"set-key-path", set}, {"curr-key-pos", CurrKeyPos(h)}, {"get-next", NextCode(h)}};
     },
     {{"set-key-path", 0}, {"curr-key-pos", 2}, {"get-next", 9}}},
    {"update after a create over the file moved the key",
     [](const std::string& path) -> Answers {
         Make(path, MakeDefinition({{"Settimo", 1, 7, 1, 0}}), {"abcdefg"});
         const int h = Open(path);
         EXPECT_EQ(First(h, 1), "abcdefg");
         EXPECT_EQ(Create(path, MakeDefinition({{"Primo", 1, 1, 1, 0}})), 0);
         return {{"update", Update(h, "xy")}, {"count", Count(h)}};
     },
     {{"update", 22}, {"count", 0}}},
};

TEST(GoneRecordTest, ARecordThatIsGoneHasNoPlaceAndAnOrderSetAfterACreateHolds)
{
    for (const GoneCase& c : kGone) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        EXPECT_EQ(c.steps(dir.File("sigle.dat")), c.answers);
        isam_CloseAll();
    }
}

} // namespace
