// The C-way numbers as the toolkit's texts.
#include "NumberText.h"

#include <cstdarg>
#include <string>

namespace
{
// The text as ASCII bytes; false when it holds a NUL or any character outside
// ASCII, which no number can contain.
bool ToAscii(const wxString& text, std::string& ascii)
{
    ascii.clear();
    ascii.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 code = (*it).GetValue();
        if (code == 0 || code > 0x7F)
            return false;
        ascii.push_back(static_cast<char>(code));
    }
    return true;
}
} // namespace

wxString FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = VFormatC(format, args);
    va_end(args);
    return wxString::FromUTF8(text.data(), text.size());
}

wxString FixedText(double value)
{
    const std::string text = FixedC(value);
    return wxString::FromAscii(text.data(), text.size());
}

bool ParseNumberText(const wxString& text, double& value, NumberRange range)
{
    std::string ascii;
    return ToAscii(text, ascii) && ParseNumber(ascii, value, range);
}

bool ParseWholeNumberText(const wxString& text, int32_t& value)
{
    std::string ascii;
    return ToAscii(text, ascii) && ParseWholeNumber(ascii, value);
}
