// What every entry answers to bad arguments: null pointers, unknown handles
// and keys, short records, bad definitions and modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "IsamTestSupport.h"

using namespace isamtest;

namespace {

// An open style file (one record), a read-only handle on it, a closed handle.
struct Env
{
    TempFolder dir;
    std::string path;
    // handle is a mode 1 handle on the file that holds the one record. reader is a mode 2 handle
    // on the same file. closed holds a number that was once issued and then closed.
    int handle = 0;
    int reader = 0;
    int closed = 0;
};

// The code of a record-returning call: it must return NULL.
int RecordCode(BSTR record)
{
    // A record returned where NULL was due is freed and mapped to -1000, a value no case expects.
    // The test then fails instead of leaking the string.
    if (record != nullptr) {
        SysFreeString(record);
        return -1000;
    }
    return isam_Result();
}

struct FailureCase
{
    const char* name;
    // Each call builds its own arguments and returns the entry's answer. The entries that return a
    // record go through RecordCode.
    std::function<int(Env&)> call;
    int code; // as the entry returns it: minus a code for open and count
};

// Open answers with minus the code, so its cases carry -2 and -30, while the other entries return
// the code itself. Paths and records are tried both as a null BSTR pointer and as a pointer to a
// null BSTR. The path with an embedded NUL must be refused even though the text before the NUL
// names the existing file. Key 15 is past the style file's 14 keys. The 343-byte record is one
// byte short of a style record.
const FailureCase kFailures[] = {
    // Open
    {"open null path pointer", [](Env&) { int m = 1; return isam_Open(nullptr, &m); }, -2},
    {"open null path string",
     [](Env&) { BSTR p = nullptr; int m = 1; return isam_Open(&p, &m); }, -2},
    {"open empty path", [](Env&) { return Open("", 1); }, -2},
    {"open path with a NUL", [](Env& e) { return Open(e.path + std::string(1, '\0') + "x", 1); },
     -2},
    {"open null mode", [](Env& e) { Bytes p(e.path); return isam_Open(p.get(), nullptr); }, -30},
    {"open mode 3", [](Env& e) { return Open(e.path, 3); }, -30},
    {"open mode -1", [](Env& e) { return Open(e.path, -1); }, -30},
    // Handles
    {"close null handle", [](Env&) { return isam_Close(nullptr); }, 3},
    {"close handle 0", [](Env&) { return Close(0); }, 3},
    {"close handle -1", [](Env&) { return Close(-1); }, 3},
    {"close never opened", [](Env&) { return Close(12345); }, 3},
    {"close closed", [](Env& e) { return Close(e.closed); }, 3},
    {"count null handle", [](Env&) { return isam_Count(nullptr); }, -3},
    {"count closed", [](Env& e) { return Count(e.closed); }, -3},
    {"insert null handle",
     [](Env&) { Bytes r(StyleRecord(1, "F", "N")); return isam_Insert(nullptr, r.get()); }, 3},
    {"insert closed", [](Env& e) { return Insert(e.closed, StyleRecord(1, "F", "N")); }, 3},
    {"get-first null handle", [](Env&) { int k = 1; return RecordCode(isam_GetFirst(nullptr, &k)); },
     3},
    {"get-first closed",
     [](Env& e) { int k = 1; return RecordCode(isam_GetFirst(&e.closed, &k)); }, 3},
    {"get-next null handle", [](Env&) { return RecordCode(isam_GetNext(nullptr)); }, 3},
    {"get-next closed", [](Env& e) { return RecordCode(isam_GetNext(&e.closed)); }, 3},
    {"delete null handle", [](Env&) { return isam_Delete(nullptr); }, 3},
    {"delete closed", [](Env& e) { return Delete(e.closed); }, 3},
    // Keys
    {"get-first null key", [](Env& e) { return RecordCode(isam_GetFirst(&e.handle, nullptr)); }, 6},
    {"get-first key 0", [](Env& e) { int k = 0; return RecordCode(isam_GetFirst(&e.handle, &k)); },
     6},
    {"get-first key 15 of 14",
     [](Env& e) { int k = 15; return RecordCode(isam_GetFirst(&e.handle, &k)); }, 6},
    {"get-first key -1",
     [](Env& e) { int k = -1; return RecordCode(isam_GetFirst(&e.handle, &k)); }, 6},
    // Positions
    {"get-next before any walk", [](Env& e) { return RecordCode(isam_GetNext(&e.handle)); }, 8},
    {"delete before any walk", [](Env& e) { return Delete(e.handle); }, 8},
    // Records
    {"insert null record pointer", [](Env& e) { return isam_Insert(&e.handle, nullptr); }, 20},
    {"insert null record",
     [](Env& e) { BSTR r = nullptr; return isam_Insert(&e.handle, &r); }, 20},
    {"insert empty record", [](Env& e) { return Insert(e.handle, ""); }, 20},
    {"insert record one byte short",
     [](Env& e) { return Insert(e.handle, StyleRecord(1, "F", "N").substr(0, 343)); }, 20},
    {"insert through mode 2", [](Env& e) { return Insert(e.reader, StyleRecord(2, "F", "N")); },
     30},
    {"delete through mode 2",
     [](Env& e) {
         // Positioning the reader first makes the refusal come from its mode. Without a current
         // record, delete would give 8, as the "delete before any walk" case shows.
         First(e.reader, 1);
         return Delete(e.reader);
     },
     30},
    // Requests
    {"request null", [](Env&) { return isam_udt(nullptr); }, 30},
    {"request get-first (12)",
     [](Env&) { isam_request r = {12, 0, nullptr, 0, nullptr, 0, 0}; return isam_udt(&r); }, 30},
    {"request unknown (99)",
     [](Env&) { isam_request r = {99, 0, nullptr, 0, nullptr, 0, 0}; return isam_udt(&r); }, 30},
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case runs against its own fresh file, which holds one record and has three handles.
class FailureTest : public ::testing::TestWithParam<FailureCase>
{
protected:
    void SetUp() override
    {
        env.path = env.dir.File("Stili.dat");
        ASSERT_EQ(Create(env.path, StyleDefinition()), 0);
        env.handle = Open(env.path, 1);
        env.reader = Open(env.path, 2);
        // closed is opened and then closed, so its number was really issued once. The assertions
        // that follow check that all three opens worked.
        env.closed = Open(env.path, 1);
        ASSERT_GE(env.handle, 1);
        ASSERT_GE(env.reader, 1);
        ASSERT_EQ(Close(env.closed), 0);
        // This one record is what the final count checks. A count of 1 after each case shows that
        // no failing call wrote or removed anything and that handle still works.
        ASSERT_EQ(Insert(env.handle, StyleRecord(1, "F", "N")), 0);
    }
    void TearDown() override { isam_CloseAll(); }
    Env env;
};

TEST_P(FailureTest, AnswersWithItsCode)
{
    const FailureCase& c = GetParam();
    int answer = c.call(env);
    EXPECT_EQ(answer, c.code);
    // isam_Result tells the code of the last call.
    EXPECT_EQ(isam_Result(), c.code < 0 ? -c.code : c.code);
    // Nothing was written and the file still answers.
    EXPECT_EQ(Count(env.handle), 1);
}

// gtest accepts only letters, digits and underscores in parameter names, so each case's spaced
// name goes through TestName.
INSTANTIATE_TEST_SUITE_P(Entries, FailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return TestName(info.param.name);
                         });

// ---- Definitions --------------------------------------------------------

struct DefinitionCase
{
    const char* name;
    std::string definition;
    int code;
};

// The definition is taken by value, so the shared style definition stays whole for the other
// cases.
std::string WithByte(std::string def, size_t offset, int value)
{
    def[offset] = static_cast<char>(value);
    return def;
}

// Offsets inside segment s (from 0) of a definition.
size_t Seg(int s, size_t field)
{
    // A definition is a 3-byte head followed by 30-byte segments. For example, Seg(2, kKey) is 3 +
    // 60 + 25 = 88. The style file's 14 segments make 3 + 420 = 423 bytes, which is why both 422
    // and 424 bytes are refused.
    return 3 + 30 * static_cast<size_t>(s) + field;
}

// These are the field offsets inside one segment: the key number, the low and high bytes of the
// position, the length, and the flags.
const size_t kKey = 25, kPosLow = 26, kPosHigh = 27, kLength = 28, kFlags = 29;

std::vector<DefinitionCase> DefinitionCases()
{
    const std::string style = StyleDefinition();
    std::string max_keys;
    {
        // The head is the bytes 1 and 1, followed by the segment count, which is 128 here.
        max_keys = std::string("\x01\x01", 2) + static_cast<char>(128);
        for (int k = 1; k <= 128; k++) {
            // Segment k is a one-byte key numbered k at position k, and the rest of the segment
            // stays zero. The 128 segments fill 3 + 128 × 30 = 3843 bytes.
            char entry[30] = {};
            entry[25] = static_cast<char>(k);
            entry[26] = static_cast<char>(k);
            entry[28] = 1;
            max_keys.append(entry, 30);
        }
    }
    // A count of 0 or 129 gives 11, so 128 segments is the most allowed. A head byte other than 1,
    // or a length that disagrees with the count, gives 12. Key numbers must start at 1 and may
    // neither skip nor go back (15). Position 0 gives 13. A length that does not fit its type
    // gives 14: the first segment, the 4-byte integer, refuses length 2, and the 100-byte name
    // refuses integer flags.
    return {
        {"recipe file", RecipeDefinition(), 0},
        {"style file", style, 0},
        {"128 keys", max_keys, 0},
        {"empty", "", 12},
        {"two bytes", std::string("\x01\x01", 2), 12},
        {"no segments", std::string("\x01\x01\x00", 3), 11},
        {"129 segments", WithByte(max_keys + std::string(30, '\0'), 2, 129), 11},
        {"one byte short", style.substr(0, 422), 12},
        {"one byte long", style + std::string(1, '\0'), 12},
        {"count says 13 of 14", WithByte(style, 2, 13), 12},
        {"first head byte 2", WithByte(style, 0, 2), 12},
        {"second head byte 0", WithByte(style, 1, 0), 12},
        {"first key numbered 2", WithByte(style, Seg(0, kKey), 2), 15},
        {"first key numbered 0", WithByte(style, Seg(0, kKey), 0), 15},
        {"a key number skipped", WithByte(style, Seg(2, kKey), 4), 15},
        {"key numbers going back", WithByte(style, Seg(3, kKey), 2), 15},
        {"position 0", WithByte(style, Seg(2, kPosLow), 0), 13},
        {"length 0", WithByte(style, Seg(1, kLength), 0), 14},
        {"integer of 2 bytes", WithByte(style, Seg(0, kLength), 2), 14},
        {"integer flags on 100 bytes", WithByte(style, Seg(1, kFlags), 0x0F), 14},
        {"position beyond 255", WithByte(style, Seg(13, kPosHigh), 1), 0},
        {"a key of two segments", WithByte(style, Seg(2, kKey), 2), 15},
    };
}

TEST(DefinitionTest, CreateChecksTheDefinition)
{
    TempFolder dir;
    int n = 0;
    // Each case writes to a new file name, so an accepted case cannot turn a later one into a
    // create over an existing file.
    for (const DefinitionCase& c : DefinitionCases()) {
        std::string path = dir.File("file" + std::to_string(n++));
        EXPECT_EQ(Create(path, c.definition), c.code) << c.name;
        // A refused definition leaves no file behind, and an accepted one must also open.
        EXPECT_EQ(std::filesystem::exists(path), c.code == 0) << c.name;
        if (c.code == 0) {
            int handle = Open(path, 1);
            EXPECT_GE(handle, 1) << c.name;
            EXPECT_EQ(Close(handle), 0);
        }
    }
}

TEST(DefinitionTest, KeyOfSeveralSegmentsIsAccepted)
{
    // Segments 2 and 3 (Stile, Nome) both of key 2; the keys after shift down.
    std::string def = StyleDefinition();
    // Each segment s from 2 on gets key s. Segments 1 and 2 then share key 2, and the numbers
    // after them still rise by one. Setting segment 2 alone, as the "a key of two segments" case
    // does, leaves a skipped number and is refused with 15.
    for (int s = 2; s < 14; s++)
        def[Seg(s, kKey)] = static_cast<char>(s);
    TempFolder dir;
    EXPECT_EQ(Create(dir.File("joined.dat"), def), 0);
}

struct CreateArgumentCase
{
    const char* name;
    std::function<int(const std::string& path)> call;
    int code;
};

// A null path and a missing folder give 2, and a null definition pointer or null definition gives
// 12. A null mode gives 30, and so does mode 2.
const CreateArgumentCase kCreateArguments[] = {
    {"null path",
     [](const std::string&) {
         Bytes d(StyleDefinition());
         int m = 1;
         return isam_Create(nullptr, d.get(), &m);
     },
     2},
    {"null definition pointer",
     [](const std::string& p) {
         Bytes path(p);
         int m = 1;
         return isam_Create(path.get(), nullptr, &m);
     },
     12},
    {"null definition",
     [](const std::string& p) {
         Bytes path(p);
         BSTR d = nullptr;
         int m = 1;
         return isam_Create(path.get(), &d, &m);
     },
     12},
    {"null mode",
     [](const std::string& p) {
         Bytes path(p), d(StyleDefinition());
         return isam_Create(path.get(), d.get(), nullptr);
     },
     30},
    {"mode 2", [](const std::string& p) { return Create(p, StyleDefinition(), 2); }, 30},
    {"missing folder",
     [](const std::string& p) { return Create(p + "-missing/x.dat", StyleDefinition()); }, 2},
};

TEST(DefinitionTest, CreateChecksItsOtherArguments)
{
    for (const CreateArgumentCase& c : kCreateArguments) {
        // A new folder per case lets is_empty prove that the refused create left nothing there.
        TempFolder dir;
        std::string path = dir.File("x.dat");
        EXPECT_EQ(c.call(path), c.code) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << c.name;
    }
}

} // namespace
