// Numbers written the C way.
#include "FixedText.h"

#include <cstdio>
#include <locale.h>

#include "CNumbers.h"

wxString FixedText(double value)
{
    // The process locale may use a decimal comma: print in the C locale.
    const locale_t previous = CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(0);
    // "%f" of the largest double takes 316 characters.
    char text[320];
    const int length = std::snprintf(text, sizeof text, "%f", value);
    if (previous)
        uselocale(previous);
    return length < 0 ? wxString() : wxString::FromAscii(text);
}
