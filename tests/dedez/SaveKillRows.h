// The grid rows that the save of the kill tests writes: the child process
// types them into its grid, the test knows the records they make.
#ifndef TAVROLIX_TESTS_DEDEZ_SAVEKILLROWS_H
#define TAVROLIX_TESTS_DEDEZ_SAVEKILLROWS_H

#include <vector>

#include <wx/string.h>

#include "StyleCells.h"

namespace dedez_test
{

// The cells of new row i (from 0): IDs from 1001 on, names that sort in
// another order than the IDs, numbers that differ from row to row.
inline dedez::StyleCells SaveKillRow(int i)
{
    dedez::StyleCells row;
    const wxString texts[dedez::kStyleColumns] = {
        wxString::Format("%d", 1001 + i), "Nuova famiglia", wxString::Format("Nuovo %04d", (i * 37) % 1000),
        wxString::Format("%d", 1030 + i % 20), "1060", "1005", "1015", "3.5", "6.25",
        wxString::Format("%d", 10 + i % 50), "70", "2", "40", "Corpo nuovo"};
    for (int col = 0; col < dedez::kStyleColumns; ++col)
        row.cell[col] = texts[col];
    return row;
}

} // namespace dedez_test

#endif
