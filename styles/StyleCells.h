// The grid row of a style record: the 14 cell texts of a record, and the
// record that a row of cell texts makes when every cell is valid.
#ifndef TAVROLIX_STYLES_STYLECELLS_H
#define TAVROLIX_STYLES_STYLECELLS_H

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

#include "StyleRecord.h"

namespace dedez
{

// Columns of the grid, in the record's field order.
enum StyleColumn
{
    kColID = 0,
    kColStile = 1,
    kColNome = 2,
    kColFirstNumber = 3, // OG_min
    kColLastNumber = 12, // COL_max
    kColCorpo = 13,
    kStyleColumns = 14,
};

// The labels of the 14 columns.
extern const wchar_t* const kColumnLabels[kStyleColumns];

// One grid row of texts.
struct StyleCells
{
    wxString cell[kStyleColumns];
};

// Cell 0: optional leading blanks, an optional sign and at least one decimal
// digit, nothing else, within the signed 32-bit range (ParseWholeNumberText).
bool ParseStyleId(const wxString& text, int32_t* id);

// Cells 3 to 12: a whole decimal number, read the C way whatever the locale
// (ParseNumberText), within the range of a 32-bit float.
bool ParseStyleFloat(const wxString& text, float* value);

// The cells of a record received from the record manager. Only the len bytes
// received are read: a field that lies beyond them shows as an empty cell, a
// text cut by the end shows the bytes that are there.
StyleCells CellsFromRecord(const char* bytes, size_t len);

// True when every cell of the row is an empty text.
bool IsEmptyRow(const StyleCells& row);

// Builds the record of a row. Returns false, leaving the record unspecified,
// when the row is bad: cell 0 not an ID, cell 1, 2 or 13 empty or longer than
// its field holds (99 Windows-1252 bytes), or a number cell not a number.
bool RecordFromCells(const StyleCells& row, StyleRecord* record);

// The cell text of a stored float: "%f" of the value widened to double, the C way.
wxString FormatStyleFloat(float value);

} // namespace dedez

#endif
