// Numbers printed and read the C way.
#include "CNumbers.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <vector>

namespace
{
// Blanks as the C library's number readers skip them.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips leading blanks; returns the position of what follows.
size_t SkipBlanks(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return i;
}

// True when s from begin to its end is an optional sign, then digits with at
// most one decimal point (at least one digit), then optionally e or E, an
// optional sign and digits. Only such texts reach strtod, which would also take
// hexadecimal numbers, "inf" and "nan", none of which is a quantity.
bool IsDecimalNumber(std::string_view s, size_t begin)
{
    size_t i = begin;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == s.size();
}
} // namespace

locale_t CLocale()
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c_locale;
}

std::string FormatC(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = VFormatC(format, args);
    va_end(args);
    return text;
}

std::string VFormatC(const char* format, va_list args)
{
    const locale_t previous = CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(0);
    char small[256];
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    std::string text;
    if (length >= static_cast<int>(sizeof small)) {
        std::vector<char> large(static_cast<size_t>(length) + 1);
        std::vsnprintf(large.data(), large.size(), format, again);
        text.assign(large.data(), static_cast<size_t>(length));
    } else if (length > 0) {
        text.assign(small, static_cast<size_t>(length));
    }
    va_end(again);
    if (previous)
        uselocale(previous);
    return text;
}

std::string FixedC(double value)
{
    // to_chars rounds exactly as printf does and never looks at a locale.
    char text[400]; // the longest "%f" of a double, -DBL_MAX, takes 317
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, static_cast<size_t>(result.ptr - text));
}

bool ParseNumber(std::string_view text, double& value, NumberRange range)
{
    const size_t begin = SkipBlanks(text);
    if (!IsDecimalNumber(text, begin))
        return false;
    const std::string number(text.substr(begin));
    errno = 0;
    const double parsed = strtod_l(number.c_str(), nullptr, CLocale());
    const bool outOfRange = errno == ERANGE;
    if (!std::isfinite(parsed))
        return false;
    switch (range) {
    case NumberRange::Double:
        if (outOfRange)
            return false;
        break;
    case NumberRange::Float:
        // Only a value that vanished altogether is lost; a tiny one is kept.
        if ((outOfRange && parsed == 0.0) || std::fabs(parsed) > FLT_MAX)
            return false;
        break;
    }
    value = parsed;
    return true;
}

bool ParseWholeNumber(std::string_view text, int32_t& value)
{
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return false;
    // Accumulate as a magnitude; stop as soon as it leaves the 32-bit range,
    // so that any number of digits is safe.
    const int64_t limit = negative ? int64_t(1) << 31 : (int64_t(1) << 31) - 1;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

int32_t ToInt32(const std::string& token)
{
    const long value = strtol_l(token.c_str(), nullptr, 10, CLocale());
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

double ToDouble(const std::string& token)
{
    return strtod_l(token.c_str(), nullptr, CLocale());
}

float ToFloat(const std::string& token)
{
    const double value = ToDouble(token);
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
