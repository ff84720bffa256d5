// Sizing the style grid's columns and rows to their contents, fast enough
// for files of thousands of records.
#ifndef TAVROLIX_STYLES_GRIDSIZING_H
#define TAVROLIX_STYLES_GRIDSIZING_H

class wxGrid;

namespace dedez
{

// Gives every column the width of its widest text (cells and label) and
// every row the height of its tallest text, with the toolkit's margins
// around the text, as its own automatic sizing does.
void SizeGridToContents(wxGrid* grid);

} // namespace dedez

#endif
