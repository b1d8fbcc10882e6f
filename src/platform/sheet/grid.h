#pragma once
// An in-memory spreadsheet grid: rows that grow at the end, row heights in
// points and column widths in characters (0 hides either), text, number,
// date and currency cells with their font, number columns with a format, and
// thin outlines around blocks of cells, and how it prints. Saved as an .xlsx workbook by
// sheet::saveXlsx (xlsx.h). Rows and columns are 1-based.
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/single.h"

namespace sheet {

enum class CellKind { Empty, Text, Number, Date, Currency };

struct Font {
    std::string name;  // empty: the grid's font
    double size = 0;   // 0: the grid's size
    bool underline = false;
    uint32_t color = 0;  // 0x00BBGGRR as ui::qbColor gives it; 0 black
};

// Edges of a cell's thin border.
enum Edge : uint8_t { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };

struct Cell {
    CellKind kind = CellKind::Empty;
    std::string text;   // Text; Date as "yyyymmdd"
    double number = 0;  // Number, Currency
    // A number cell's own decimals (-1: its column's). A text cell in a number
    // column stays text.
    int decimals = -1;
    Font font;
    uint8_t edges = 0;
};

// The number format of a number column: decimals, thousands separator and
// right alignment. A figure is written as it is, whatever its size: a cell
// too narrow for it shows it whole in a smaller font (saveXlsx).
struct NumberColumn {
    bool on = false;
    int decimals = 0;
    bool thousands = false;
    bool alignRight = false;
};

// How the worksheet prints: paper code (9 A4, 12 B4, 13 B5, 8 A3; 0 the
// application's default), orientation, scaled to a number of pages wide
// (0: not scaled), a page break above each row of pageStarts, and the print
// area over every row and column of the grid.
struct PageSetup {
    int paper = 0;
    bool landscape = false;
    int fitWidth = 0;
    std::vector<int> pageStarts;
    bool printArea = false;
};

class Grid {
public:
    explicit Grid(int columns = 12);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Rows are added (empty) or dropped at the end.
    void setRowCount(int n);
    int columnCount() const { return static_cast<int>(widths_.size()); }

    double rowHeight(int row) const;
    void setRowHeight(int row, double points);  // 0 hides the row
    double defaultRowHeight() const { return defaultRowHeight_; }
    double columnWidth(int col) const;
    void setColumnWidth(int col, double characters);  // 0 hides the column
    NumberColumn& numberColumn(int col);
    const NumberColumn& numberColumn(int col) const;

    const Font& font() const { return font_; }
    void setFont(const std::string& name, double size);

    // A text written into a number column makes that one cell a text cell.
    void setText(int row, int col, const std::string& text);
    // A figure goes in as its record holds it: a Double with every digit it
    // has (a whole amount of any size stays whole, 47,603,272 never becomes
    // 47,603,270), never guessed to be a Single because it happens to be
    // one's value.
    void setNumber(int row, int col, double value, int decimals = -1);
    // A Single field is shown by its own 7 significant digits (0.266f as
    // 0.266, not 0.2660000026226044): the caller says so by its type.
    void setNumber(int row, int col, vb::Single value, int decimals = -1);
    void setNumber(int row, int col, float value, int decimals = -1) {
        setNumber(row, col, vb::Single(value), decimals);
    }
    template <std::integral T>
    void setNumber(int row, int col, T value, int decimals = -1) {
        setNumber(row, col, static_cast<double>(value), decimals);
    }
    void setDate(int row, int col, const std::string& yyyymmdd);
    void setCurrency(int row, int col, double value);
    void setCellFont(int row, int col, const Font& font);

    // The cell (rows and columns outside the grid raise std::out_of_range).
    const Cell& cell(int row, int col) const;
    Cell& cell(int row, int col);
    // The cell's content as text: a text as it stands, a number in plain
    // digits, "" when empty.
    std::string textOf(int row, int col) const;

    // A thin outline around rows r1..r2 and columns c1..c2, no inner lines.
    void outline(int r1, int c1, int r2, int c2);

    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }

private:
    std::vector<std::vector<Cell>> rows_;
    std::vector<double> heights_;  // < 0: default
    std::vector<double> widths_;
    std::vector<NumberColumn> numberColumns_;
    double defaultRowHeight_ = 13.5;
    Font font_{"ＭＳ Ｐゴシック", 11, false, 0};
    PageSetup pageSetup_;
};

}  // namespace sheet
