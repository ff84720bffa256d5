// The C-locale integer conversion and the token reader shared by the text
// tables and the text recipes.
#include "CNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// All tokens that NextToken reads from text, keeping at most maxChars of each.
std::vector<std::string> Tokens(const std::string& text, size_t maxChars)
{
    // Reads text byte by byte in the getc manner. Bytes go through unsigned char so a byte such as
    // 0xe8 stays positive and is not mistaken for EOF.
    size_t next = 0;
    const auto get = [&]() -> int {
        return next < text.size() ? static_cast<unsigned char>(text[next++]) : EOF;
    };
    std::vector<std::string> tokens;
    std::string token;
    // NextToken returns false once no token is left, which ends the collection.
    while (NextToken(get, token, maxChars))
        tokens.push_back(token);
    EXPECT_TRUE(token.empty()) << "the last, failed call leaves no token behind";
    return tokens;
}

// One case: its name, the input text, the per-token limit and the tokens expected.
struct TokenCase
{
    const char* name;
    std::string text;
    size_t maxChars;
    std::vector<std::string> tokens;
};

// Makes gtest print a failing case by its name rather than by the raw bytes of its fields.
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

// Each case's name becomes the test's suffix, so names must keep to letters, digits and
// underscores. In the cut case, "123456789" with limit 4 yields "1234", the rest "56789" is
// skipped, and the next token is "5".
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
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(ToInt32(c.token), c.value);
}

// ToInt32 reads the leading whole number and clamps to int32. "2147483648" gives INT32_MAX,
// "-2147483649" gives INT32_MIN, "2.5" gives 2, and "abc" or "" gives 0.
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
    [](const testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

} // namespace
