// The reader of the text tables and text recipes: text-mode line ends, tokens,
// lines and rows at their limits, numbers that do not fit their type, NUL bytes.
#include "TokenFile.h"

#include <gtest/gtest.h>

#include "CaseNames.h"
#include "TempFolder.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Expected values for the real reads that do not fit a float; NaN is compared with ExpectSameReal.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A file of the given bytes in a folder of the test's own.
class FileOfBytes
{
public:
    // m_folder is declared before m_path, so it is built first and File can be called in m_path's
    // initialiser; swapping the declarations would call File on an unbuilt folder.
    explicit FileOfBytes(const std::string& bytes) : m_path(m_folder.File("table.txt"))
    {
        // The temporary stream is closed at the end of this statement, so every byte is on disk
        // before a TokenFile opens it. Binary mode writes "\r\n" and NUL bytes exactly as given.
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    const char* Path() const { return m_path.c_str(); }

private:
    testsupport::TempFolder m_folder;
    std::string m_path;
};

// What one kind of read gives, call after call, until it reports the end.
enum class Read
{
    Tokens,
    Lines,
    Rows,
};

std::vector<std::string> ReadAll(const std::string& bytes, Read read, size_t limit)
{
    const FileOfBytes file(bytes);
    // The second constructor argument is the most characters kept of a token. Lines and rows take
    // their limit per call instead, so the file gets 63 for them.
    TokenFile text(file.Path(), read == Read::Tokens ? limit : 63);
    EXPECT_TRUE(text.IsOpen());
    std::vector<std::string> pieces;
    std::string piece;
    for (;;) {
        const bool got = read == Read::Tokens  ? text.NextToken(piece)
                         : read == Read::Lines ? text.NextLine(piece, limit)
                                               : text.NextRow(piece, limit);
        if (!got)
            break;
        pieces.push_back(piece);
        // Each successful read uses up at least one byte (an empty line still uses its line feed),
        // so more than size plus one pieces means the reads never end; stopping keeps the test
        // from looping forever.
        if (pieces.size() > bytes.size() + 1) {
            ADD_FAILURE() << "the reads do not come to an end";
            break;
        }
    }
    // The read that reports the end must also clear piece.
    EXPECT_TRUE(piece.empty()) << "the read that finds the end leaves nothing behind";
    return pieces;
}

struct PieceCase
{
    const char* name;
    Read read;
    std::string bytes;
    size_t limit; // the characters kept of a token or row, read of a line
    std::vector<std::string> pieces;
};

void PrintTo(const PieceCase& c, std::ostream* os)
{
    *os << c.name;
}

class TokenFilePieces : public testing::TestWithParam<PieceCase>
{
};

TEST_P(TokenFilePieces, AreReadAsTextMode)
{
    const PieceCase& c = GetParam();
    EXPECT_EQ(ReadAll(c.bytes, c.read, c.limit), c.pieces);
}

// The lengths sit around the limits below. 98 letters plus CR LF fill a 99-character line read,
// 511 is the row length kept, and 600 passes it.
const std::string k98(98, 'n');
const std::string k511(511, 'r');
const std::string k600(600, 'y');

// Tokens treat a lone CR as a separator, but lines keep it as a character, and rows drop a CR only
// right before the line feed or at the very end. In the long-line case, the first read takes 99 L
// and keeps 98; the next takes the remaining 21 and the line feed. So 98 + 21 = 119 of the 120
// letters come back, and the 99th is lost.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenFilePieces,
    testing::Values(
        PieceCase{"EmptyFileHasNoToken", Read::Tokens, "", 63, {}},
        PieceCase{"EmptyFileHasNoLine", Read::Lines, "", 99, {}},
        PieceCase{"EmptyFileHasNoRow", Read::Rows, "", 511, {}},
        PieceCase{"TokensAcrossCrLf", Read::Tokens, "1\r\n2\r3\r\n", 63, {"1", "2", "3"}},
        PieceCase{"LastTokenWithoutLineFeed", Read::Tokens, "12 34", 63, {"12", "34"}},
        PieceCase{"LongTokenKeepsItsFirstCharacters", Read::Tokens, std::string(70, '7') + " 8", 63,
                  {std::string(63, '7'), "8"}},
        PieceCase{"TableTokenOf1024", Read::Tokens, std::string(1030, '5') + "\n6", 1024,
                  {std::string(1024, '5'), "6"}},

        PieceCase{"LineLosesItsLineFeed", Read::Lines, "abc\ndef\n", 99, {"abc", "def"}},
        PieceCase{"LineLosesItsCrLf", Read::Lines, "abc\r\ndef", 99, {"abc", "de"}},
        PieceCase{"LastLineWithoutLineFeedLosesItsLastLetter", Read::Lines, "abc", 99, {"ab"}},
        PieceCase{"LoneCarriageReturnIsACharacter", Read::Lines, "a\rb\n", 99, {"a\rb"}},
        // The line reader reads 99 characters and drops the last one read; the
        // rest of the line is the next read.
        PieceCase{"LongLineIsCutAndGoesOn", Read::Lines, std::string(120, 'L') + "\n", 99,
                  {std::string(98, 'L'), std::string(21, 'L')}},
        // A CR LF pair is one character, so 98 letters and CR LF fill the 99.
        PieceCase{"CrLfCountsAsOneCharacterOfTheLine", Read::Lines, k98 + "\r\nx\n", 99, {k98, "x"}},
        PieceCase{"EmptyLines", Read::Lines, "\n\r\n", 99, {"", ""}},

        PieceCase{"RowLosesItsLineFeed", Read::Rows, "abc\n", 511, {"abc"}},
        PieceCase{"RowLosesItsCrLf", Read::Rows, "abc\r\ndef\r\n", 511, {"abc", "def"}},
        PieceCase{"LastRowWithoutLineFeedLosesItsLastLetter", Read::Rows, "abc\ndef", 511,
                  {"abc", "de"}},
        PieceCase{"LastRowEndingInACarriageReturnLosesIt", Read::Rows, "abc\r", 511, {"abc"}},
        PieceCase{"OnlyTheCarriageReturnBeforeTheLineFeedGoes", Read::Rows, "x\r\r\n", 511, {"x\r"}},
        PieceCase{"EmptyRows", Read::Rows, "\n\r\n", 511, {"", ""}},
        PieceCase{"RowOfExactlyTheKeptLength", Read::Rows, k511 + "\r\nz\n", 511, {k511, "z"}},
        // A longer line is still one row, cut to what is kept.
        PieceCase{"LongRowIsCutAndItsRestDropped", Read::Rows, k600 + "\nabc\n", 511,
                  {k600.substr(0, 511), "abc"}},
        PieceCase{"LongLastRowKeepsWhatIsKept", Read::Rows, k600, 511, {k600.substr(0, 511)}},
        PieceCase{"LastRowOneLongerThanKeptKeepsWhatIsKept", Read::Rows, k511 + "r", 511, {k511}}),
    testsupport::CaseName());

// --- Numbers ----------------------------------------------------------------------------

struct NumberCase
{
    const char* name;
    std::string token;
    int32_t asInt;    // with OutOfRange::Saturate
    bool intFits;     // else OutOfRange::Refuse reads 0 and remembers it
    double asReal;    // with OutOfRange::Saturate
    bool realFits;
    // The token begins with an integer, a real; else it reads as 0, however it
    // is read, and the file remembers that it met no number.
    bool intNumber = true;
    bool realNumber = true;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class TokenFileNumbers : public testing::TestWithParam<NumberCase>
{
};

// NaN never equals itself, so EXPECT_EQ would fail even on a correct NaN result; a NaN expectation
// is checked with isnan instead.
void ExpectSameReal(double value, double expected)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(value, expected);
    }
}

TEST_P(TokenFileNumbers, ThatDoNotFitTheirTypeReadAsTheCallerAsks)
{
    const NumberCase& c = GetParam();
    // The token appears four times, ended by LF, CR LF and a space, then "5". The four reads below
    // each see the same token, in a fixed order: integer then real with Saturate, then integer
    // then real with Refuse.
    const FileOfBytes file(c.token + "\n" + c.token + "\r\n" + c.token + " " + c.token + " 5");
    TokenFile text(file.Path(), 63);
    ASSERT_TRUE(text.IsOpen());

    EXPECT_EQ(text.NextInt(OutOfRange::Saturate), c.asInt);
    // MetNoNumber is sticky: after the real read it stays true if either read found no number.
    EXPECT_EQ(text.MetNoNumber(), !c.intNumber);
    ExpectSameReal(text.NextReal(OutOfRange::Saturate), c.asReal);
    EXPECT_EQ(text.MetNoNumber(), !(c.intNumber && c.realNumber));
    // Saturate clamps without setting MetOutOfRange, so the later Refuse reads start with the flag
    // clear.
    EXPECT_FALSE(text.MetOutOfRange()) << "a saturated number is no refusal";

    // With Refuse, a value that does not fit reads as 0 and sets MetOutOfRange.
    EXPECT_EQ(text.NextInt(OutOfRange::Refuse), c.intFits ? c.asInt : 0);
    EXPECT_EQ(text.MetOutOfRange(), !c.intFits);
    ExpectSameReal(text.NextReal(OutOfRange::Refuse), c.realFits ? c.asReal : 0.0);
    // The flag collects over reads: one refusal by either the integer or the real read leaves it
    // true.
    EXPECT_EQ(text.MetOutOfRange(), !(c.intFits && c.realFits));

    EXPECT_EQ(text.NextInt(OutOfRange::Refuse), 5) << "a refusal does not stop the reading";
    EXPECT_EQ(text.MetOutOfRange(), !(c.intFits && c.realFits)) << "and is not forgotten";
    EXPECT_EQ(text.MetNoNumber(), !(c.intNumber && c.realNumber)) << "nor is a token without one";
}

// Reals are held to the float range: "1e39" reads as 1 as an integer (stopping at 'e') but as
// infinity with Saturate and 0 with Refuse. "1e-50" is below the floats yet fits and keeps 1e-50.
// "inf" and "NAN" are no integer (intNumber false) but are a real that does not fit.
INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenFileNumbers,
    testing::Values(
        NumberCase{"Plain", "12", 12, true, 12.0, true},
        NumberCase{"LeadingNumber", "2.5e1x", 2, true, 25.0, true},
        NumberCase{"DecimalComma", "2,5", 2, true, 2.0, true},
        NumberCase{"NotANumber", "abc", 0, true, 0.0, true, false, false},
        NumberCase{"SignAlone", "-", 0, true, 0.0, true, false, false},
        NumberCase{"PointFirstIsNoInteger", ".5", 0, true, 0.5, true, false, true},
        NumberCase{"LargestInt", "2147483647", INT32_MAX, true, 2147483647.0, true},
        NumberCase{"SmallestInt", "-2147483648", INT32_MIN, true, -2147483648.0, true},
        NumberCase{"JustAboveTheInts", "2147483648", INT32_MAX, false, 2147483648.0, true},
        NumberCase{"JustBelowTheInts", "-2147483649", INT32_MIN, false, -2147483649.0, true},
        NumberCase{"BeyondTheLongs", "99999999999999999999", INT32_MAX, false, 1e20, true},
        NumberCase{"LargestFloat", "3.4e38", 3, true, 3.4e38, true},
        NumberCase{"ExactlyTheLargestFloat", "3.4028234663852886e38", 3, true, FLT_MAX, true},
        // Just past FLT_MAX, where a float would round back down to it.
        NumberCase{"JustBeyondTheLargestFloat", "3.4028235e38", 3, true, kInf, false},
        NumberCase{"BeyondTheFloats", "1e39", 1, true, kInf, false},
        NumberCase{"NegativeBeyondTheFloats", "-1e308", -1, true, -kInf, false},
        NumberCase{"BeyondTheDoubles", "1e999", 1, true, kInf, false},
        // Too small for a float, it is a tiny value and keeps its double.
        NumberCase{"BelowTheFloats", "1e-50", 1, true, 1e-50, true},
        NumberCase{"Infinity", "inf", 0, true, kInf, false, false},
        NumberCase{"MinusInfinity", "-infinity", 0, true, -kInf, false, false},
        NumberCase{"NaN", "NAN", 0, true, kNaN, false, false}),
    testsupport::CaseName());

// The loop runs once for each reader, each time with a new file and a new TokenFile.
TEST(TokenFile, NumbersPastTheEndAreZeroAndNoRefusalButNoNumber)
{
    for (const bool integer : {true, false}) {
        SCOPED_TRACE(integer ? "NextInt" : "NextReal");
        const FileOfBytes file(" 7 \r\n");
        TokenFile text(file.Path(), 63);
        // After 7, only " \r\n" is left, so the next number read meets the end of the file.
        EXPECT_EQ(text.NextInt(OutOfRange::Refuse), 7);
        EXPECT_FALSE(text.MetNoNumber());
        if (integer) {
            EXPECT_EQ(text.NextInt(OutOfRange::Refuse), 0);
        } else {
            EXPECT_EQ(text.NextReal(OutOfRange::Refuse), 0.0);
        }
        // At the end, the read gives 0 and counts as no number, not as a refusal; MetOutOfRange
        // stays false.
        EXPECT_TRUE(text.MetNoNumber()) << "the end of the file holds no number";
        EXPECT_FALSE(text.MetOutOfRange());
    }
}

TEST(TokenFile, AtTheEndWhenOnlyWhiteSpaceIsLeft)
{
    // AtEnd is true when only whitespace is left, including a trailing lone CR, VT and FF.
    const struct
    {
        const char* what;
        std::string bytes;
        bool atEnd;
        const char* next; // the token that follows, when not at the end
    } cases[] = {
        {"empty", "", true, nullptr},
        {"white space and CR LF", " \t\r\n\v\f\r", true, nullptr},
        {"a token after white space", " \r\n2 3", false, "2"},
        {"a token after a lone carriage return", "\r2", false, "2"},
        {"a token at once", "2", false, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileOfBytes file(c.bytes);
        TokenFile text(file.Path(), 63);
        EXPECT_EQ(text.AtEnd(), c.atEnd);
        std::string token;
        EXPECT_EQ(text.NextToken(token), !c.atEnd);
        if (c.next) {
            // Asking AtEnd must not use up the token's bytes: the following NextToken still
            // returns "2" whole.
            EXPECT_EQ(token, c.next) << "the token is left whole";
        }
    }
}

// --- The file itself --------------------------------------------------------------------

TEST(TokenFile, AMissingFileIsNotOpenAndReadsNothing)
{
    testsupport::TempFolder folder;
    // Opening a path that does not exist must not throw; the object is still usable and reports
    // that it is not open.
    TokenFile text(folder.File("missing").c_str(), 63);
    EXPECT_FALSE(text.IsOpen());
    EXPECT_FALSE(text.HoldsNul());
    std::string piece = "x";
    EXPECT_FALSE(text.NextToken(piece));
    // Even on a file that was never opened, a failed read clears the string, here from "x" to "".
    EXPECT_EQ(piece, "");
    EXPECT_FALSE(text.NextRow(piece, 511));
    EXPECT_FALSE(text.NextLine(piece, 99));
    // A file that is not open counts as at its end, and a number read gives 0 without a refusal.
    EXPECT_TRUE(text.AtEnd());
    EXPECT_EQ(text.NextInt(OutOfRange::Refuse), 0);
    EXPECT_FALSE(text.MetOutOfRange());
}

TEST(TokenFile, AClosedFileReadsNothingMore)
{
    const FileOfBytes file("1 2");
    TokenFile text(file.Path(), 63);
    EXPECT_EQ(text.NextInt(OutOfRange::Saturate), 1);
    // After Close, reads fail even though "2" was still unread.
    text.Close();
    EXPECT_FALSE(text.IsOpen());
    std::string token;
    EXPECT_FALSE(text.NextToken(token));
}

TEST(TokenFile, AMovedFileReadsOnWhereItWas)
{
    const FileOfBytes file("1 2");
    TokenFile first(file.Path(), 63);
    EXPECT_EQ(first.NextInt(OutOfRange::Saturate), 1);
    // The move carries the open file and its read position, so second reads on from "2", and first
    // is left not open.
    TokenFile second(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(second.NextInt(OutOfRange::Saturate), 2);
}

TEST(TokenFile, ANulByteAnywhereIsFoundAndTheReadingStartsAgain)
{
    const struct
    {
        const char* what;
        std::string bytes;
        bool nul;
    } cases[] = {
        {"empty", "", false},
        {"text", "Birra\r\n20 0 0\n", false},
        {"a NUL at the start", std::string("\0" "1 2", 4), true},
        {"a NUL at the end", std::string("1 2\0", 4), true},
        // Past the first chunk that the search reads.
        {"a NUL far from the start", "1 2" + std::string(200000, ' ') + std::string(1, '\0'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileOfBytes file(c.bytes);
        TokenFile text(file.Path(), 63);
        // HoldsNul scans the whole file; 200000 spaces put the NUL past the first chunk read.
        EXPECT_EQ(text.HoldsNul(), c.nul);
        std::string token;
        // Only cases that start with a readable token are checked, so empty files and those
        // starting with NUL are skipped.
        if (c.bytes.size() > 1 && c.bytes[0] != '\0') {
            EXPECT_TRUE(text.NextToken(token));
            // The first token must begin with the file's first byte, which shows the reading
            // starts again at byte 0 after the scan.
            EXPECT_EQ(token[0], c.bytes[0]) << "read again from the start";
        }
    }
}

} // namespace
