// The toolkit's automatic sizing measures every cell with the text layout
// engine, about 10 microseconds a text: seconds for a grid of 5,000 rows of
// 14 columns. Here a text's width is first estimated from the widths of its
// characters, measured once each; only the texts that may be the widest of
// their column are then measured whole. All cells share one font, so every
// one-line row has the same height.
#include "GridSizing.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/grid.h>
#include <wx/tokenzr.h>

namespace dedez
{
namespace
{
// The toolkit's space around a text in an automatically sized column and row.
constexpr int kColumnMargin = 10;
constexpr int kRowMargin = 6;

// Texts measured whole per column: those with the largest estimates. Texts
// beyond these have estimates so close to the largest that their real widths
// differ at most by the font's kerning, a pixel or two.
constexpr size_t kMeasuredPerColumn = 32;

class TextMeasure
{
public:
    TextMeasure(wxWindow* window, const wxFont& font) : m_window(window), m_font(font) {}

    wxSize Exact(const wxString& text)
    {
        int width = 0, height = 0;
        m_window->GetTextExtent(text, &width, &height, nullptr, nullptr, &m_font);
        return wxSize(width, height);
    }

    // The sum of the characters' own widths.
    int Estimate(const wxString& text)
    {
        int width = 0;
        for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
            const wxUint32 code = (*it).GetValue();
            auto found = m_advance.find(code);
            if (found == m_advance.end())
                found = m_advance.emplace(code, Exact(wxString(*it)).x).first;
            width += found->second;
        }
        return width;
    }

private:
    wxWindow* m_window;
    wxFont m_font;
    std::unordered_map<wxUint32, int> m_advance;
};

// The lines of a cell's text, as the grid draws them.
wxArrayString Lines(const wxString& text)
{
    return wxStringTokenize(text, "\n", wxTOKEN_RET_EMPTY_ALL);
}
} // namespace

void SizeGridToContents(wxGrid* grid)
{
    const int rows = grid->GetNumberRows();
    const int columns = grid->GetNumberCols();
    wxWindow* window = grid->GetGridWindow();
    TextMeasure cells(window, grid->GetDefaultCellFont());
    TextMeasure labels(window, grid->GetLabelFont());
    const int lineHeight = cells.Exact("W").y;
    std::vector<int> rowLines(static_cast<size_t>(rows), 1);

    wxGridUpdateLocker noRedraw(grid);
    for (int col = 0; col < columns; ++col) {
        // Every distinct line of the column with its estimated width.
        std::unordered_map<wxString, int> estimates;
        for (int row = 0; row < rows; ++row) {
            const wxString text = grid->GetCellValue(row, col);
            if (text.empty())
                continue;
            const wxArrayString lines = Lines(text);
            int& rowMost = rowLines[static_cast<size_t>(row)];
            rowMost = std::max(rowMost, static_cast<int>(lines.size()));
            for (const wxString& line : lines) {
                if (!line.empty() && estimates.find(line) == estimates.end())
                    estimates.emplace(line, cells.Estimate(line));
            }
        }
        std::vector<std::pair<int, wxString>> widest;
        widest.reserve(estimates.size());
        for (const auto& entry : estimates)
            widest.emplace_back(entry.second, entry.first);
        const size_t measured = std::min(widest.size(), kMeasuredPerColumn);
        std::partial_sort(widest.begin(), widest.begin() + measured, widest.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });

        int width = labels.Exact(grid->GetColLabelValue(col)).x;
        for (size_t i = 0; i < measured; ++i)
            width = std::max(width, cells.Exact(widest[i].second).x);
        grid->SetColSize(col, width > 0 ? width + kColumnMargin : grid->GetDefaultColSize());
    }

    // One-line rows all take the height of a line, or of a row label when
    // that is taller; rows with more lines are set one by one.
    const int labelHeight = labels.Exact("W").y;
    const int oneLine = std::max(lineHeight, labelHeight) + kRowMargin;
    grid->SetDefaultRowSize(oneLine, true);
    for (int row = 0; row < rows; ++row) {
        const int lines = rowLines[static_cast<size_t>(row)];
        if (lines > 1)
            grid->SetRowSize(row, std::max(lines * lineHeight, labelHeight) + kRowMargin);
    }
}

} // namespace dedez
