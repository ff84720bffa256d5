// Windows-1252 conversions for the texts that records and text files carry.
#include "RecordText.h"

#include <cstring>

namespace
{
// Code points of the bytes 0x80 to 0x9F; 0 where the code page has no character.
const wchar_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Bytes below 0x80 and from 0xA0 up decode to the same code point, as in Latin-1; only 0x80 to
// 0x9F go through the table, so 0x80 gives 0x20AC.
wchar_t DecodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) {
        wchar_t mapped = kHighControls[byte - 0x80];
        // The five undefined bytes keep their C1 code points so that nothing is lost.
        return mapped != 0 ? mapped : static_cast<wchar_t>(byte);
    }
    return static_cast<wchar_t>(byte);
}

char EncodeChar(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    // A code point below 0x80 or in 0xA0 to 0xFF is its own byte.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    // Otherwise the table is searched from code point back to byte: 0x2013 sits at index 22 and
    // gives byte 0x96, and a C1 code point kept for an undefined slot returns to its own byte.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && static_cast<wxUint32>(kHighControls[i]) == code)
            return static_cast<char>(0x80 + i);
        if (kHighControls[i] == 0 && code == static_cast<wxUint32>(0x80 + i))
            return static_cast<char>(code);
    }
    // Any other code point becomes '?', so decoding the result need not give back the input.
    return '?';
}
} // namespace

wxString FromCp1252(const char* bytes, size_t len)
{
    wxString text;
    // Each byte decodes to exactly one character, so len is the final length.
    text.reserve(len);
    for (size_t i = 0; i < len; ++i)
        text += DecodeByte(static_cast<unsigned char>(bytes[i]));
    return text;
}

wxString FromCp1252(std::string_view bytes)
{
    return FromCp1252(bytes.data(), bytes.size());
}

std::string ToCp1252(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        bytes += EncodeChar(*it);
    return bytes;
}

wxString ReadRecordText(const char* field, size_t width)
{
    const void* nul = std::memchr(field, '\0', width);
    // With no NUL inside the field, the text is all width bytes.
    const size_t len = nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : width;
    return FromCp1252(field, len);
}

bool WriteRecordText(char* field, size_t width, const wxString& text)
{
    // A zero-width field has no room even for the NUL, so only an empty text fits.
    if (width == 0)
        return text.empty();
    const std::string bytes = ToCp1252(text);
    // One byte is kept for the NUL: with width 5, a 7-byte text keeps 4 bytes, and so does a
    // 5-byte one, which also returns false.
    const size_t len = bytes.size() < width ? bytes.size() : width - 1;
    std::memcpy(field, bytes.data(), len);
    // Zeroes the rest of the field so that no bytes of an older text remain behind the new one.
    std::memset(field + len, 0, width - len);
    return len == bytes.size();
}

std::string RecordPath(const wxString& path)
{
    const wxScopedCharBuffer bytes = path.fn_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}
