/*
 * Creates one C locale for the whole program and reads a token's leading decimal integer through
 * it, clamped to the int32 range.
 */
#include "CNumbers.h"

#include <cstdlib>

locale_t CLocale()
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c_locale;
}

int32_t ToInt32(const std::string& token)
{
    const long value = strtol_l(token.c_str(), nullptr, 10, CLocale());
    // Where long is wider than 32 bits, out-of-range values saturate here instead of wrapping in
    // the cast below.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
