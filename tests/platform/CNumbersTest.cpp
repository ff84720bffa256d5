// Numbers the C way: the printer, the reader of a whole text, the token
// conversions and the token reader shared by the text tables and the text
// recipes.
#include "CNumbers.h"

#include <gtest/gtest.h>

#include "CaseNames.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// All tokens that NextToken reads from text, keeping at most maxChars of each.
std::vector<std::string> Tokens(const std::string& text, size_t maxChars)
{
    size_t next = 0;
    // next is the read position shared with the lambda. get returns each byte as an unsigned char
    // value from 0 to 255, so a byte such as 0xE8 cannot come out negative and be mistaken for
    // EOF. Once every byte has been handed out, get returns EOF.
    const auto get = [&]() -> int {
        return next < text.size() ? static_cast<unsigned char>(text[next++]) : EOF;
    };
    std::vector<std::string> tokens;
    std::string token;
    // Each successful NextToken call leaves one token in token, and the loop ends on the first
    // call that returns false.
    while (NextToken(get, token, maxChars))
        tokens.push_back(token);
    // The failing call must clear token; otherwise the caller could take the last token's text for
    // a new one.
    EXPECT_TRUE(token.empty()) << "the last, failed call leaves no token behind";
    return tokens;
}

// One parameterised case: its name, the text to split, the most characters kept of each token, and
// the tokens expected in order.
struct TokenCase
{
    const char* name;
    std::string text;
    size_t maxChars;
    std::vector<std::string> tokens;
};

// Printing only the name keeps gtest listings free of the case's raw bytes, such as the non-ASCII
// bytes below.
void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class TokenReader : public testing::TestWithParam<TokenCase>
{
};

TEST_P(TokenReader, SplitsAtCWhiteSpaceAndKeepsAtMostMaxChars)
{
    const TokenCase& c = GetParam();
    EXPECT_EQ(Tokens(c.text, c.maxChars), c.tokens);
}

// Whitespace follows the C set (space, tab, CR, LF, VT, FF), and a run of it such as "\r\n" is one
// separator, so no empty tokens appear.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenReader,
    testing::Values(
        TokenCase{"Empty", "", 4, {}},
        TokenCase{"OnlyWhiteSpace", " \t\r\n\v\f", 4, {}},
        TokenCase{"EveryKindOfWhiteSpaceSeparates", " 1\t2\n3\v4\f5\r6\r\n7 ", 4,
                  {"1", "2", "3", "4", "5", "6", "7"}},
        TokenCase{"LastTokenEndsAtTheEnd", "12 345", 4, {"12", "345"}},
        TokenCase{"TokenOfExactlyMaxCharsIsWhole", "1234 5", 4, {"1234", "5"}},
        // The dropped tail is not taken for a token of its own.
        TokenCase{"LongerTokenIsCutAndItsRestSkipped", "123456789 5", 4, {"1234", "5"}},
        TokenCase{"NonAsciiBytesBelongToTheToken", "\xe8\xa0x y", 4, {"\xe8\xa0x", "y"}}),
    testsupport::CaseName());

struct IntCase
{
    const char* name;
    const char* token;
    int32_t value;
};

void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeNumberToken : public testing::TestWithParam<IntCase>
{
};

TEST_P(WholeNumberToken, IsTheLeadingNumberHeldToInt32)
{
    const IntCase& c = GetParam();
    // ToInt32 reads only the leading number and holds it to the int32_t range. "2147483648" is one
    // past INT32_MAX and gives INT32_MAX; a value far beyond even 64 bits still gives INT32_MIN.
    // Text with no leading number gives 0.
    EXPECT_EQ(ToInt32(c.token), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, WholeNumberToken,
    testing::Values(IntCase{"Plain", "42", 42}, IntCase{"Negative", "-7", -7},
                    IntCase{"StopsAtTheDecimalPoint", "2.5", 2},
                    IntCase{"NotANumber", "abc", 0}, IntCase{"Empty", "", 0},
                    IntCase{"Largest", "2147483647", INT32_MAX},
                    IntCase{"Smallest", "-2147483648", INT32_MIN},
                    IntCase{"AboveTheRange", "2147483648", INT32_MAX},
                    IntCase{"BelowTheRange", "-2147483649", INT32_MIN},
                    IntCase{"FarBelowTheRange", "-99999999999999999999999", INT32_MIN}),
    testsupport::CaseName());

// --- Printing -------------------------------------------------------------------------

TEST(CPrinter, PrintsWithADecimalPointAndAnyLength)
{
    // "%f" always prints six decimals, so 1012.5 becomes "1012.500000".
    EXPECT_EQ(FormatC("%f", 1012.5), "1012.500000");
    // "%c" given '%' inserts a plain percent sign, separate from the conversions around it.
    EXPECT_EQ(FormatC("Alcool in %c volume: %f\n", '%', 5.479676), "Alcool in % volume: 5.479676\n");
    EXPECT_EQ(FormatC("%d %s", -7, "gr."), "-7 gr.");
    EXPECT_EQ(FormatC("%s", ""), "");
    // Longer than the printer's first buffer.
    const std::string name(300, 'x');
    // The result must be the whole 300-character name, with no cut at any buffer size.
    EXPECT_EQ(FormatC("Nome: %s %f", name.c_str(), 1.0), "Nome: " + name + " 1.000000");
}

// The quick "%f" of the grid cells prints what printf prints.
TEST(CPrinter, FixedIsPercentF)
{
    // The values sit at the edges of "%f": binary near-ties at the sixth decimal, floats widened
    // to double, values with hundreds of integer digits (DBL_MAX), the smallest subnormal (which
    // prints as zeros), negative zero and infinity.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.5,
                             0.0000005,  // a tie at the sixth decimal
                             0.0000015,
                             2.5e-7,
                             1234.5678,
                             static_cast<double>(1234.5678f),
                             static_cast<double>(999.9f),
                             1e20,
                             static_cast<double>(FLT_MAX),
                             -static_cast<double>(FLT_MAX),
                             DBL_MAX,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity()};
    // On a mismatch the value is also shown in "%a" hex-float form, so the exact bits of a failing
    // value are visible.
    for (double value : values)
        EXPECT_EQ(FixedC(value), FormatC("%f", value)) << FormatC("%a", value);
}

// --- Reading a whole text -------------------------------------------------------------

struct ParseCase
{
    const char* text;
    bool asDouble; // accepted in the double range
    bool asFloat;  // accepted in the float range
    double value;  // what an accepted text reads
};

// The whole text must be one decimal number. Leading whitespace is allowed, but a trailing space,
// comma, hex, inf or nan is not. Ranges differ: "1e39" passes the float maximum (about 3.4e38), so
// only the double range accepts it. "1e-310" is subnormal as a double, so the double range refuses
// it, while the float range accepts it and keeps 1e-310.
const ParseCase kParseCases[] = {
    {"30", true, true, 30.0},
    {"  1.5", true, true, 1.5},
    {"\t\n\v\f\r7", true, true, 7.0},
    {"+2.5", true, true, 2.5},
    {"-0.5e-1", true, true, -0.05},
    {"5.", true, true, 5.0},
    {".5", true, true, 0.5},
    {"1E3", true, true, 1000.0},
    {"0e999", true, true, 0.0},
    {"1e39", true, false, 1e39},       // a double, not a float
    {"1e-46", true, true, 1e-46},      // a float too small for its range reads as 0 or tiny
    {"1e-310", false, true, 1e-310},   // below the normal doubles
    {"1e-400", false, false, 0},       // nothing left of it
    {"1e400", false, false, 0},
    {"", false, false, 0},
    {" ", false, false, 0},
    {"1.5 ", false, false, 0},
    {"1,5", false, false, 0},
    {"1.2.3", false, false, 0},
    {"+-3", false, false, 0},
    {"- 3", false, false, 0},
    {"e5", false, false, 0},
    {"1e", false, false, 0},
    {"1e+", false, false, 0},
    {".", false, false, 0},
    {"0x10", false, false, 0},
    {"0x1p3", false, false, 0},
    {"inf", false, false, 0},
    {"-infinity", false, false, 0},
    {"nan", false, false, 0},
    {"1\xC2\xB7" "5", false, false, 0},
};

TEST(CReader, ReadsAWholeTextAsOneDecimalNumber)
{
    for (const ParseCase& c : kParseCases) {
        for (NumberRange range : {NumberRange::Double, NumberRange::Float}) {
            const bool accepted = range == NumberRange::Double ? c.asDouble : c.asFloat;
            // The -77 sentinel shows whether a call wrote value: an accepted text overwrites it,
            // and a refused one must leave it untouched.
            double value = -77.0;
            EXPECT_EQ(ParseNumber(c.text, value, range), accepted)
                << '"' << c.text << '"' << (range == NumberRange::Double ? " as a double" : " as a float");
            EXPECT_EQ(value, accepted ? c.value : -77.0) << '"' << c.text << '"';
        }
    }
}

TEST(CReader, ANulInsideTheTextIsNoNumber)
{
    double value = -77.0;
    // The view is three bytes long with a NUL in the middle. A reader that stopped at the NUL
    // would see only "1", but both readers must judge all three bytes and refuse them.
    EXPECT_FALSE(ParseNumber(std::string_view("1\0" "5", 3), value));
    int32_t whole = -77;
    EXPECT_FALSE(ParseWholeNumber(std::string_view("1\0" "5", 3), whole));
    EXPECT_EQ(value, -77.0);
    EXPECT_EQ(whole, -77);
}

// --- Tokens ------------------------------------------------------------------------------

TEST(CTokens, RealsAreTheLeadingNumber)
{
    EXPECT_EQ(ToDouble("2,5"), 2.0);
    EXPECT_EQ(ToDouble("1e2x"), 100.0);
    EXPECT_EQ(ToDouble("abc"), 0.0);
    // A magnitude past the double range reads as a signed HUGE_VAL, not as 0.
    EXPECT_EQ(ToDouble("-1e999"), -HUGE_VAL);
    // ToFloat holds values to the float range: 1e300 becomes HUGE_VALF with its sign. Unlike
    // ParseNumber, it accepts "nan".
    EXPECT_EQ(ToFloat("1e300"), HUGE_VALF);
    EXPECT_EQ(ToFloat("-1e300"), -HUGE_VALF);
    EXPECT_TRUE(std::isnan(ToFloat("nan")));
    EXPECT_EQ(ToFloat("2.5"), 2.5f);
}

} // namespace
