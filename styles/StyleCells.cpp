// Conversions between a style record and the 14 texts of its grid row.
#include "StyleCells.h"

#include <cstring>

#include "NumberText.h"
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
    return ParseWholeNumberText(text, *id);
}

bool ParseStyleFloat(const wxString& text, float* value)
{
    double parsed = 0.0;
    if (!ParseNumberText(text, parsed, NumberRange::Float))
        return false;
    *value = static_cast<float>(parsed);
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
        row.cell[kColID] = FormatText("%d", static_cast<int>(id));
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
    return FixedText(value);
}

} // namespace dedez
