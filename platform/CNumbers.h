// Numbers printed and read the C way, a decimal point whatever the process
// locale, for both programs and their tools: the one printer, the one reader
// of a whole text as a number, and the token readers of the text files.
// Nothing here uses the toolkit; NumberText.h carries these to wxString.
#ifndef TAVROLIX_PLATFORM_CNUMBERS_H
#define TAVROLIX_PLATFORM_CNUMBERS_H

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <string>
#include <string_view>

// The C locale, created on first use and kept for the life of the program;
// (locale_t)0 if it could not be created.
locale_t CLocale();

// --- Printing ---------------------------------------------------------------------

// printf in the C locale: "%f" prints six decimals after a point, "%d" an int,
// "%c" a character, "%s" the bytes of a text, whatever the process locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatC(const char* format, va_list args);

// Exactly FormatC("%f", value), made without the printf machinery: the cells of
// a grid print thousands of these.
std::string FixedC(double value);

// --- Reading a whole text -----------------------------------------------------------

// The range a number read from a text must lie in.
enum class NumberRange
{
    // A double that the reading neither overflows nor underflows: 1e999 and
    // 1e-310 (below the normal doubles) are refused.
    Double,
    // A float: at most FLT_MAX in magnitude, so 1e39 is refused; a value too
    // small for a float reads as a tiny float or 0, and only one that a double
    // cannot hold either (1e-400) is refused.
    Float,
};

// Reads text as one decimal number: optional leading C white space (blank,
// tab, line feed, vertical tab, form feed, carriage return), an optional sign,
// digits with an optional decimal point (at least one digit), an optional
// exponent (e or E, an optional sign, digits), and nothing after it. Returns
// false, leaving value alone, for an empty text, anything else after the
// number, a decimal comma, hexadecimal, infinities, NaN, bytes outside ASCII,
// and a number outside the range.
bool ParseNumber(std::string_view text, double& value, NumberRange range = NumberRange::Double);

// Reads text as one whole decimal number: optional leading C white space, an
// optional sign, at least one digit, nothing else, within the signed 32-bit
// range. Returns false, leaving value alone, otherwise.
bool ParseWholeNumber(std::string_view text, int32_t& value);

// --- Tokens of the text tables and text recipes -------------------------------------

// The longest leading decimal integer of token, as strtol reads it in the C
// locale, held to the int32 range; 0 for a token that does not begin with a
// number.
int32_t ToInt32(const std::string& token);

// The longest leading decimal number of token, as strtod reads it in the C
// locale (an overflow gives the infinity of its sign); 0 for a token that does
// not begin with a number.
double ToDouble(const std::string& token);

// ToDouble as a float: NaN stays NaN, a value beyond the float range becomes
// the infinity of its sign.
float ToFloat(const std::string& token);

// True for the C white space that separates tokens: space, tab, line feed,
// vertical tab, form feed, carriage return, whatever the locale.
inline bool IsCSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the next token separated by C white space from the characters that
// get() returns, an int each, EOF at the end. At most maxChars characters are
// kept in token; the rest of a longer token is read and dropped, so the next
// call starts after it. Returns false, with token empty, when only white space
// or nothing was left.
template <class GetChar>
bool NextToken(GetChar get, std::string& token, size_t maxChars)
{
    token.clear();
    int c;
    do
        c = get();
    while (c != EOF && IsCSpace(c));
    if (c == EOF)
        return false;
    do {
        if (token.size() < maxChars)
            token += static_cast<char>(c);
        c = get();
    } while (c != EOF && !IsCSpace(c));
    return true;
}

// --- Whole numbers from reals -------------------------------------------------------

// A number cut toward zero into the int range, as the program does for the
// fermentation temperature and the logo's size; NaN gives 0.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::trunc(value));
}

#endif
