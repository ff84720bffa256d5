// The byte layouts of the file definition and its key segments, and the style
// file definition built from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "StyleRecord.h"
#include "Isam.h"

namespace
{
// Views any object as its raw bytes, so the tests check where fields sit rather than what the
// members hold.
const unsigned char* BytesOf(const void* object)
{
    return static_cast<const unsigned char*>(object);
}

// Returns the index of the first non-zero byte in [from, to), or to when every byte there is zero;
// with from 3 and to 3843, a result of 3843 means bytes 3 to 3842 are all zero.
size_t FirstNonZero(const unsigned char* bytes, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (bytes[i] != 0)
            return i;
    return to;
}
} // namespace

TEST(FileDefinition, DefaultIsHeadOneOneOneAndZeroedSegments)
{
    // Over dirty memory, so that the constructor's zeroing shows.
    alignas(CIsam::FileDefinition) unsigned char storage[sizeof(CIsam::FileDefinition)];
    // The 0xA5 fill makes any byte the constructor leaves unset show up as non-zero.
    std::memset(storage, 0xA5, sizeof storage);
    const CIsam::FileDefinition* definition = new (storage) CIsam::FileDefinition();

    // The size is a 3-byte head plus 128 segments of 30 bytes each: 3 + 128 * 30 = 3843.
    ASSERT_EQ(sizeof storage, 3843u);
    EXPECT_EQ(storage[0], 1);
    EXPECT_EQ(storage[1], 1);
    EXPECT_EQ(storage[2], 1);
    // Every byte after the three head bytes, including all 128 segments, must be zero.
    EXPECT_EQ(FirstNonZero(storage, 3, sizeof storage), sizeof storage);
    // The default head's third byte is 1, so one segment is counted: 3 + 1 * 30 = 33.
    EXPECT_EQ(definition->Length(), 33u);
}

TEST(FileDefinition, LengthCoversTheHeadAndTheSegmentsInUse)
{
    struct Case
    {
        uint8_t segments;
        size_t length;
    };
    // Above 128 segments the length stops at the definition's own size, so a
    // builder never sends bytes from behind it.
    const Case cases[] = {{0, 3}, {1, 33}, {8, 243}, {14, 423}, {128, 3843}, {129, 3843}, {255, 3843}};
    // Each expected length is 3 + 30 * segments; for example, 8 segments give 243 and 14 give 423.
    for (const Case& c : cases) {
        CIsam::FileDefinition definition;
        // Only the segment count changes, so Length can depend on nothing else.
        definition.Spec.NumKeySegments = c.segments;
        EXPECT_EQ(definition.Length(), c.length) << int(c.segments) << " segments";
    }
}

TEST(FileDefinition, SegmentKStartsAtThreePlusThirtyTimesKMinusOne)
{
    CIsam::FileDefinition definition;
    const unsigned char* bytes = BytesOf(&definition);
    // Segment k, counted from 1, starts after the head and k - 1 whole segments: k = 2 starts at
    // byte 33, and k = 128 at byte 3813.
    for (size_t k = 1; k <= 128; ++k)
        EXPECT_EQ(BytesOf(&definition.Segments[k - 1]) - bytes, static_cast<ptrdiff_t>(3 + 30 * (k - 1)));
}

TEST(KeySegmentSpec, DefaultIsAllZero)
{
    alignas(CIsam::KeySegmentSpec) unsigned char storage[sizeof(CIsam::KeySegmentSpec)];
    std::memset(storage, 0xA5, sizeof storage);
    new (storage) CIsam::KeySegmentSpec();
    // The default segment must clear all 30 bytes, the name included, over the dirty fill.
    EXPECT_EQ(FirstNonZero(storage, 0, sizeof storage), sizeof storage);
}

TEST(KeySegmentSpec, FieldsSitAtTheirBytes)
{
    CIsam::KeySegmentSpec segment;
    segment.KeyNumber = 3;
    segment.Position = 0x1234;
    segment.Length = 100;
    segment.Flags = 0x0F;
    const unsigned char* bytes = BytesOf(&segment);
    // The layout is the name in bytes 0 to 24, then the key number at 25, the position at 26 and
    // 27, the length at 28 and the flags at 29.
    EXPECT_EQ(bytes[25], 3);
    // The position 0x1234 is stored as 0x34 then 0x12.
    EXPECT_EQ(bytes[26], 0x34); // little-endian
    EXPECT_EQ(bytes[27], 0x12);
    EXPECT_EQ(bytes[28], 100);
    EXPECT_EQ(bytes[29], 0x0F);
}

TEST(KeySegmentSpec, SetNameCopiesAtMostTwentyFiveBytesAndPadsWithNul)
{
    struct Case
    {
        const char* name;
        size_t stored; // bytes of the name kept; the rest of the 25 are NUL
    };
    const Case cases[] = {
        {"", 0},
        {"ID", 2},
        {"ALC_min", 7},
        {"abcdefghijklmnopqrstuvwx", 24},        // 24: one NUL left
        {"abcdefghijklmnopqrstuvwxy", 25},       // 25: no NUL
        {"abcdefghijklmnopqrstuvwxyz0123", 25},  // longer: its first 25
    };
    for (const Case& c : cases) {
        CIsam::KeySegmentSpec segment;
        // A longer name first, so that padding over old bytes shows.
        segment.SetName("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ");
        // The key number is set between the two names, so a copy running past byte 24 would change
        // it.
        segment.KeyNumber = 9;
        segment.SetName(c.name);
        const unsigned char* bytes = BytesOf(&segment);
        EXPECT_EQ(std::memcmp(bytes, c.name, c.stored), 0) << c.name;
        // Every name byte after the kept part must be NUL; with 25 bytes kept, the range is empty.
        EXPECT_EQ(FirstNonZero(bytes, c.stored, 25), 25u) << c.name;
        EXPECT_EQ(segment.KeyNumber, 9) << c.name << ": the name stays in its 25 bytes";
    }

    CIsam::KeySegmentSpec segment;
    segment.SetName("ID");
    // A null name clears all 25 name bytes.
    segment.SetName(nullptr);
    EXPECT_EQ(FirstNonZero(BytesOf(&segment), 0, 25), 25u);
}

TEST(StyleFileDefinition, IsFourteenSingleSegmentKeys)
{
    struct Segment
    {
        const char* name;
        uint8_t key;
        uint16_t position;
        uint8_t length;
        uint8_t flags;
    };
    // The positions run 1, 5, 105, 205 and so on by field size, but the IBU bytes (229, 233) come
    // before the COL bytes (237, 241), while keys 10 to 13 list COL first.
    const Segment expected[] = {
        {"ID", 1, 1, 4, 0x0F},     {"Stile", 2, 5, 100, 0},    {"Nome", 3, 105, 100, 0},
        {"OG_min", 4, 205, 4, 0},  {"OG_max", 5, 209, 4, 0},   {"FG_min", 6, 213, 4, 0},
        {"FG_max", 7, 217, 4, 0},  {"ALC_min", 8, 221, 4, 0},  {"ALC_max", 9, 225, 4, 0},
        {"COL_min", 10, 237, 4, 0}, {"COL_max", 11, 241, 4, 0}, {"IBU_min", 12, 229, 4, 0},
        {"IBU_max", 13, 233, 4, 0}, {"Corpo", 14, 245, 100, 0},
    };

    const CIsam::FileDefinition definition = StyleFileDefinition();
    ASSERT_EQ(definition.Length(), 423u);
    const unsigned char* bytes = BytesOf(&definition);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 1);
    // The third head byte is the segment count; 14 segments give the length of 3 + 14 * 30 = 423
    // checked above.
    EXPECT_EQ(bytes[2], 14);

    for (size_t i = 0; i < 14; ++i) {
        const Segment& e = expected[i];
        // Segment i, counted from 0, starts at byte 3 + 30 * i.
        const unsigned char* s = bytes + 3 + 30 * i;
        const size_t nameLength = std::strlen(e.name);
        EXPECT_EQ(std::memcmp(s, e.name, nameLength), 0) << e.name;
        EXPECT_EQ(FirstNonZero(s, nameLength, 25), 25u) << e.name << ": name padded with NUL";
        EXPECT_EQ(s[25], e.key) << e.name;
        // Rebuilds the two-byte little-endian position from bytes 26 and 27.
        EXPECT_EQ(s[26] | s[27] << 8, e.position) << e.name;
        EXPECT_EQ(s[28], e.length) << e.name;
        EXPECT_EQ(s[29], e.flags) << e.name;
    }
    // The 114 unused segments after byte 423 must stay zero.
    EXPECT_EQ(FirstNonZero(bytes, 423, sizeof definition), sizeof definition);
}
