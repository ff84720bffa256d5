// The texts of a grid row and the style record they make: number parsing the
// C way, text limits, and records of unexpected lengths.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "StyleCells.h"

using namespace dedez;

namespace
{
// One ID text and what ParseStyleId must make of it: accepted with that id, or refused, in which
// case id is not compared.
struct IdCase
{
    const char* text;
    bool accepted;
    int32_t id;
};

// Leading blanks and a single sign are taken, and so is the whole signed 32-bit range from
// -2147483648 to 2147483647. Refused are one past either end, any trailing character (a blank
// included), an empty or blank text, a lone or doubled sign, and decimal, exponent or hex forms.
const IdCase kIdCases[] = {
    {"12", true, 12},
    {"  12", true, 12},
    {"\t7", true, 7},
    {"+5", true, 5},
    {"-5", true, -5},
    {"007", true, 7},
    {"0", true, 0},
    {"2147483647", true, 2147483647},
    {"-2147483648", true, std::numeric_limits<int32_t>::min()},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999999", false, 0},
    {"12a", false, 0},
    {"a12", false, 0},
    {"12 ", false, 0},
    {"1 2", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"+-3", false, 0},
    {"1.0", false, 0},
    {"1e3", false, 0},
    {"0x10", false, 0},
};

TEST(StyleCells, IdCellIsAWholeSigned32BitInteger)
{
    for (const IdCase& c : kIdCases) {
        // -77 is a value no case expects, so an accepted text that left id unwritten still fails
        // the comparison below.
        int32_t id = -77;
        EXPECT_EQ(ParseStyleId(c.text, &id), c.accepted) << "\"" << c.text << "\"";
        if (c.accepted) {
            EXPECT_EQ(id, c.id) << "\"" << c.text << "\"";
        }
    }
}

struct FloatCase
{
    const char* text;
    bool accepted;
    float value;
};

// Decimal and exponent forms are taken, with an optional sign and leading blanks. A comma,
// trailing text, NaN and infinity words, hex floats and any value past the float range are
// refused.
const FloatCase kFloatCases[] = {
    {"1050", true, 1050.0f},
    {"1.045", true, 1.045f},
    {"  1.5", true, 1.5f},
    {"+2.5", true, 2.5f},
    {"-0.5", true, -0.5f},
    {".5", true, 0.5f},
    {"5.", true, 5.0f},
    {"1e3", true, 1000.0f},
    {"2.5E-1", true, 0.25f},
    {"1050.000000", true, 1050.0f},
    {"1,5", false, 0},
    {"1.5 ", false, 0},
    {"1.5x", false, 0},
    {"", false, 0},
    {" ", false, 0},
    {".", false, 0},
    {"e5", false, 0},
    {"1e", false, 0},
    {"1.2.3", false, 0},
    {"nan", false, 0},
    {"inf", false, 0},
    {"-infinity", false, 0},
    {"0x1p3", false, 0},
    {"1e39", false, 0},  // finite as a double, not as a float
    {"1e400", false, 0}, // beyond a double
};

TEST(StyleCells, FloatCellIsAFiniteDecimalNumber)
{
    for (const FloatCase& c : kFloatCases) {
        float value = -77.0f;
        EXPECT_EQ(ParseStyleFloat(c.text, &value), c.accepted) << "\"" << c.text << "\"";
        if (c.accepted) {
            // EXPECT_FLOAT_EQ allows a few units in the last place, so a decimal such as 1.045,
            // which has no exact float, still compares.
            EXPECT_FLOAT_EQ(value, c.value) << "\"" << c.text << "\"";
        }
    }
}

TEST(StyleCells, NonAsciiDigitsAreNotNumbers)
{
    int32_t id = 0;
    float value = 0;
    // Both parsers must refuse text whose digits or separator lie outside ASCII.
    EXPECT_FALSE(ParseStyleId(wxString::FromUTF8("１２"), &id));       // full-width digits
    EXPECT_FALSE(ParseStyleFloat(wxString::FromUTF8("1\xC2\xB7" "5"), &value)); // middle dot
}

// A row that every check accepts. Each test below changes one cell of it, so that cell alone
// decides the result.
StyleCells GoodRow()
{
    StyleCells row;
    const char* texts[kStyleColumns] = {"42",  "Lager", "Pils", "1044", "1050", "1008", "1013",
                                        "4.5", "5.5",   "25",   "45",   "2",    "5",    "Leggero"};
    for (int col = 0; col < kStyleColumns; ++col)
        row.cell[col] = texts[col];
    return row;
}

TEST(StyleCells, RecordFromAGoodRowHoldsEveryField)
{
    StyleRecord record;
    // ASSERT stops the test here, because the field checks below would read a record that was
    // never filled.
    ASSERT_TRUE(RecordFromCells(GoodRow(), &record));
    EXPECT_EQ(record.ID, 42);
    EXPECT_STREQ(record.Stile, "Lager");
    EXPECT_STREQ(record.Nome, "Pils");
    EXPECT_FLOAT_EQ(record.OG_min, 1044.0f);
    EXPECT_FLOAT_EQ(record.FG_max, 1013.0f);
    EXPECT_FLOAT_EQ(record.ALC_min, 4.5f);
    // Columns 9 and 10 are bitterness, 11 and 12 colour, as the record orders them.
    EXPECT_FLOAT_EQ(record.IBU_min, 25.0f);
    EXPECT_FLOAT_EQ(record.IBU_max, 45.0f);
    EXPECT_FLOAT_EQ(record.COL_min, 2.0f);
    EXPECT_FLOAT_EQ(record.COL_max, 5.0f);
    EXPECT_STREQ(record.Corpo, "Leggero");
    // Nothing is left behind a text's NUL.
    for (size_t i = std::strlen(record.Nome); i < sizeof record.Nome; ++i)
        EXPECT_EQ(record.Nome[i], '\0');
}

TEST(StyleCells, TextCellsMustFitTheirFieldInWindows1252Bytes)
{
    // Each text field takes 99 characters but refuses 100 or none: its 100 bytes keep one for the
    // closing NUL.
    for (int col : {kColStile, kColNome, kColCorpo}) {
        StyleRecord record;
        StyleCells row = GoodRow();
        row.cell[col] = wxString(wxUniChar('x'), 99);
        EXPECT_TRUE(RecordFromCells(row, &record)) << col;
        row.cell[col] = wxString(wxUniChar('x'), 100);
        EXPECT_FALSE(RecordFromCells(row, &record)) << col;
        row.cell[col] = "";
        EXPECT_FALSE(RecordFromCells(row, &record)) << col;
    }
    // An accented letter is one byte of the code page: 99 of them fit.
    StyleRecord record;
    StyleCells row = GoodRow();
    // U+00E8 is the single byte 0xE8 in Windows-1252, so 99 of them fill bytes 0 to 98 and the NUL
    // falls at index 99.
    row.cell[kColNome] = wxString(wxUniChar(0xE8), 99);
    ASSERT_TRUE(RecordFromCells(row, &record));
    EXPECT_EQ(static_cast<unsigned char>(record.Nome[98]), 0xE8);
    EXPECT_EQ(record.Nome[99], '\0');
}

TEST(StyleCells, EveryNumberCellIsChecked)
{
    // kColFirstNumber through kColLastNumber covers every number column, so a comma decimal must
    // be refused in each one; no column escapes its check.
    for (int col = kColFirstNumber; col <= kColLastNumber; ++col) {
        StyleRecord record;
        StyleCells row = GoodRow();
        row.cell[col] = "1,5";
        EXPECT_FALSE(RecordFromCells(row, &record)) << col;
    }
}

TEST(StyleCells, RecordShowsAsItsRow)
{
    StyleRecord record;
    ASSERT_TRUE(RecordFromCells(GoodRow(), &record));
    // CellsFromRecord reads raw bytes together with their length; sizeof record is the full-length
    // case.
    const StyleCells row = CellsFromRecord(reinterpret_cast<const char*>(&record), sizeof record);
    EXPECT_EQ(row.cell[kColID], "42");
    EXPECT_EQ(row.cell[kColStile], "Lager");
    // Floats come back as text with six decimals, so 1044 shows as 1044.000000 and column 7, typed
    // as 4.5, as 4.500000.
    EXPECT_EQ(row.cell[kColFirstNumber], "1044.000000");
    EXPECT_EQ(row.cell[7], "4.500000");
    EXPECT_EQ(row.cell[kColCorpo], "Leggero");
}

TEST(StyleCells, FloatsShowWithSixDecimalsOfTheStoredValue)
{
    EXPECT_EQ(FormatStyleFloat(1.045f), "1.045000");
    EXPECT_EQ(FormatStyleFloat(0.1f), "0.100000");
    EXPECT_EQ(FormatStyleFloat(-2.5f), "-2.500000");
    EXPECT_EQ(FormatStyleFloat(1000.0f), "1000.000000");
    // The single-precision value widened: 3.3f is 3.2999999523...
    EXPECT_EQ(FormatStyleFloat(3.3f), "3.300000");
    // 16777217 is above 2^24, where floats step by 2, so the literal is stored as 16777216 and is
    // shown that way.
    EXPECT_EQ(FormatStyleFloat(16777217.0f), "16777216.000000");
    // A damaged record may hold any bits; they still show as text.
    EXPECT_EQ(FormatStyleFloat(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FormatStyleFloat(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(FormatStyleFloat(std::numeric_limits<float>::quiet_NaN()), "nan");
    // The largest float prints every integer digit, because six-decimal fixed notation has no
    // exponent.
    EXPECT_EQ(FormatStyleFloat(-std::numeric_limits<float>::max()),
              "-340282346638528859811704183484516925440.000000");
}

TEST(StyleCells, TextWithoutNulEndsAtItsField)
{
    StyleRecord record;
    // Setting every byte to 'a' leaves no NUL in any text field, so each text must stop at the 100
    // bytes of its field and not run into the next one.
    std::memset(&record, 'a', sizeof record);
    const StyleCells row = CellsFromRecord(reinterpret_cast<const char*>(&record), sizeof record);
    EXPECT_EQ(row.cell[kColStile], wxString(wxUniChar('a'), 100));
    EXPECT_EQ(row.cell[kColCorpo], wxString(wxUniChar('a'), 100));
}

TEST(StyleCells, ARecordOfAnotherLengthIsReadOnlyWithinItsBytes)
{
    StyleRecord record;
    ASSERT_TRUE(RecordFromCells(GoodRow(), &record));
    const char* bytes = reinterpret_cast<const char*>(&record);

    // 88 bytes (a recipe record): the ID and the cut family text; nothing else.
    StyleCells row = CellsFromRecord(bytes, 88);
    EXPECT_EQ(row.cell[kColID], "42");
    EXPECT_EQ(row.cell[kColStile], "Lager");
    // Every cell from Nome on lies past byte 88. Each must be empty rather than read from beyond
    // the length given.
    for (int col = kColNome; col < kStyleColumns; ++col)
        EXPECT_TRUE(row.cell[col].empty()) << col;

    // Cut inside a float: that float and what follows are empty.
    row = CellsFromRecord(bytes, offsetof(StyleRecord, OG_max) + 2);
    // OG_min lies wholly before the cut and still shows. OG_max, of which only 2 bytes are given,
    // is empty, and so is every later cell.
    EXPECT_EQ(row.cell[kColFirstNumber], "1044.000000");
    EXPECT_TRUE(row.cell[kColFirstNumber + 1].empty());
    EXPECT_TRUE(row.cell[kColCorpo].empty());

    // Cut inside a text: the bytes that are there.
    row = CellsFromRecord(bytes, offsetof(StyleRecord, Corpo) + 3);
    // Only the 3 given bytes of Corpo are read; with no NUL among them, the text ends at the cut.
    EXPECT_EQ(row.cell[kColCorpo], "Leg");

    // Shorter than an ID: all empty, so the row counts as empty.
    row = CellsFromRecord(bytes, 3);
    // A null pointer with length 0 must also give an empty row, read as no bytes at all.
    EXPECT_TRUE(IsEmptyRow(row));
    EXPECT_TRUE(IsEmptyRow(CellsFromRecord(nullptr, 0)));

    // Longer: the first 344 bytes.
    char longer[400];
    // The 56 bytes past the record are filled with 'z'. Corpo must still read as its own text,
    // ended by its NUL.
    std::memset(longer, 'z', sizeof longer);
    std::memcpy(longer, bytes, sizeof record);
    row = CellsFromRecord(longer, sizeof longer);
    EXPECT_EQ(row.cell[kColCorpo], "Leggero");
}
} // namespace
