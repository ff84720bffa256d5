// Conversions between a style record and the 14 texts of its grid row.
#include "StyleCells.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "RecordText.h"

namespace dedez
{

const wchar_t* const kColumnLabels[kStyleColumns] = {
    L"ID",
    L"Stile",
    L"Nome",
    L"OG minimo",
    L"OG massimo",
    L"FG minimo",
    L"FG massimo",
    L"Alcool minimo (%vol)",
    L"Alcool massimo (%vol)",
    L"IBU minimo",
    L"IBU massimo",
    L"Colore minimo (°Lovibond)",
    L"Colore massimo (°Lovibond)",
    L"Corpo",
};

namespace
{
constexpr int kNumbers = kColLastNumber - kColFirstNumber + 1;

// Record offsets of the ten float fields, in the order of the columns 3 to
// 12 (the record's order: bitterness before colour).
const size_t kNumberOffsets[kNumbers] = {
    offsetof(StyleRecord, OG_min),  offsetof(StyleRecord, OG_max),
    offsetof(StyleRecord, FG_min),  offsetof(StyleRecord, FG_max),
    offsetof(StyleRecord, ALC_min), offsetof(StyleRecord, ALC_max),
    offsetof(StyleRecord, IBU_min), offsetof(StyleRecord, IBU_max),
    offsetof(StyleRecord, COL_min), offsetof(StyleRecord, COL_max),
};

// Width of each of the three text fields.
constexpr size_t kTextWidth = sizeof(StyleRecord::Stile);

// Blanks as the C library's number parsers skip them.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text as ASCII bytes; false when it holds any other character, which
// no number can contain.
bool ToAscii(const wxString& text, std::string* ascii)
{
    ascii->clear();
    ascii->reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 code = (*it).GetValue();
        if (code == 0 || code > 0x7F)
            return false;
        ascii->push_back(static_cast<char>(code));
    }
    return true;
}

// Skips leading blanks and reads an optional sign; returns the position of
// what follows.
size_t SkipBlanksAndSign(const std::string& s, bool* negative)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    *negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        *negative = s[i] == '-';
        ++i;
    }
    return i;
}

// True when s from begin to its end is digits with at most one decimal point
// (at least one digit), then optionally e or E, an optional sign and digits.
bool IsDecimalNumber(const std::string& s, size_t begin)
{
    size_t i = begin;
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

// A text field: present in full, cut by the end of the bytes, or missing.
wxString TextCell(const char* bytes, size_t len, size_t offset, size_t width)
{
    if (offset >= len)
        return wxString();
    const size_t available = len - offset < width ? len - offset : width;
    return ReadRecordText(bytes + offset, available);
}

// A number field shows only when all its bytes were received.
bool HasField(size_t len, size_t offset, size_t width)
{
    return offset + width <= len;
}

// A text cell fits its field when its Windows-1252 bytes leave room for the NUL.
bool FitsTextField(const wxString& text, size_t width)
{
    return !text.empty() && ToCp1252(text).size() < width;
}
} // namespace

bool ParseStyleId(const wxString& text, int32_t* id)
{
    std::string s;
    if (!ToAscii(text, &s))
        return false;
    bool negative = false;
    size_t i = SkipBlanksAndSign(s, &negative);
    if (i == s.size())
        return false;
    // Accumulate as a magnitude; stop as soon as it leaves the 32-bit range,
    // so that any number of digits is safe.
    const int64_t limit = negative ? int64_t(1) << 31 : (int64_t(1) << 31) - 1;
    int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i]))
            return false;
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > limit)
            return false;
    }
    *id = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool ParseStyleFloat(const wxString& text, float* value)
{
    std::string s;
    if (!ToAscii(text, &s))
        return false;
    bool negative = false;
    const size_t begin = SkipBlanksAndSign(s, &negative);
    if (!IsDecimalNumber(s, begin))
        return false;
    double parsed = 0.0;
    const char* first = s.data() + begin;
    const char* last = s.data() + s.size();
    const std::from_chars_result result = std::from_chars(first, last, parsed);
    if (result.ec != std::errc() || result.ptr != last)
        return false;
    if (!std::isfinite(parsed) || std::fabs(parsed) > std::numeric_limits<float>::max())
        return false;
    *value = static_cast<float>(negative ? -parsed : parsed);
    return true;
}

StyleCells CellsFromRecord(const char* bytes, size_t len)
{
    StyleCells row;
    if (!bytes)
        return row;
    // Bytes beyond the record's 344 carry nothing that the grid shows.
    if (len > sizeof(StyleRecord))
        len = sizeof(StyleRecord);

    if (HasField(len, offsetof(StyleRecord, ID), sizeof(int32_t))) {
        int32_t id = 0;
        std::memcpy(&id, bytes + offsetof(StyleRecord, ID), sizeof id);
        row.cell[kColID] = wxString::Format("%d", static_cast<int>(id));
    }
    row.cell[kColStile] = TextCell(bytes, len, offsetof(StyleRecord, Stile), kTextWidth);
    row.cell[kColNome] = TextCell(bytes, len, offsetof(StyleRecord, Nome), kTextWidth);
    for (int i = 0; i < kNumbers; ++i) {
        if (HasField(len, kNumberOffsets[i], sizeof(float))) {
            float value = 0.0f;
            std::memcpy(&value, bytes + kNumberOffsets[i], sizeof value);
            row.cell[kColFirstNumber + i] = FormatStyleFloat(value);
        }
    }
    row.cell[kColCorpo] = TextCell(bytes, len, offsetof(StyleRecord, Corpo), kTextWidth);
    return row;
}

bool IsEmptyRow(const StyleCells& row)
{
    for (const wxString& text : row.cell) {
        if (!text.empty())
            return false;
    }
    return true;
}

bool RecordFromCells(const StyleCells& row, StyleRecord* record)
{
    // The checks in this order: the ID, the three texts, then the numbers.
    std::memset(record, 0, sizeof *record);
    int32_t id = 0;
    if (!ParseStyleId(row.cell[kColID], &id))
        return false;
    if (!FitsTextField(row.cell[kColStile], sizeof record->Stile))
        return false;
    if (!FitsTextField(row.cell[kColNome], sizeof record->Nome))
        return false;
    if (!FitsTextField(row.cell[kColCorpo], sizeof record->Corpo))
        return false;
    float numbers[kNumbers];
    for (int i = 0; i < kNumbers; ++i) {
        if (!ParseStyleFloat(row.cell[kColFirstNumber + i], &numbers[i]))
            return false;
    }

    record->ID = id;
    WriteRecordText(record->Stile, sizeof record->Stile, row.cell[kColStile]);
    WriteRecordText(record->Nome, sizeof record->Nome, row.cell[kColNome]);
    char* bytes = reinterpret_cast<char*>(record);
    for (int i = 0; i < kNumbers; ++i)
        std::memcpy(bytes + kNumberOffsets[i], &numbers[i], sizeof numbers[i]);
    WriteRecordText(record->Corpo, sizeof record->Corpo, row.cell[kColCorpo]);
    return true;
}

wxString FormatStyleFloat(float value)
{
    // "%f" the C way whatever the locale; to_chars is also far quicker than a
    // stream, which counts when thousands of records are listed.
    char text[400]; // the longest "%f" of a float, -FLT_MAX, takes 47
    const std::to_chars_result result = std::to_chars(
        text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 6);
    return wxString::FromAscii(text, static_cast<size_t>(result.ptr - text));
}

} // namespace dedez
