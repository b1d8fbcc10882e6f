/*
 * Keeps the cells as a vector of rows, each as wide as widths_, with heights_ resized in step with
 * rows_. Callers count rows and columns from 1; the accessors subtract one and go through at(), so
 * row 0 wraps to a huge index and throws like a row past the end. The constructor fixes the column
 * count, while a row has to exist through setRowCount before its cells can be written. The value
 * setters replace a cell's kind and content but leave its font and edges as they were.
 */
#include "platform/sheet/grid.h"

#include <algorithm>
#include <stdexcept>

#include "platform/vb/math.h"
#include "platform/vb/single.h"

namespace sheet {

Grid::Grid(int columns)
    : widths_(static_cast<size_t>(std::max(columns, 1)), 8.43),
      numberColumns_(static_cast<size_t>(std::max(columns, 1))) {}

// Shrinking discards the cells and heights of the dropped rows; growing again brings empty cells
// and the default height, marked by -1.
void Grid::setRowCount(int n) {
    n = std::max(n, 0);
    rows_.resize(static_cast<size_t>(n), std::vector<Cell>(widths_.size()));
    heights_.resize(static_cast<size_t>(n), -1);
}

double Grid::rowHeight(int row) const {
    const double h = heights_.at(static_cast<size_t>(row - 1));
    return h < 0 ? defaultRowHeight_ : h;
}
// Clamped at 0, because a stored negative would mean the default height and show a row that was to
// be hidden.
void Grid::setRowHeight(int row, double points) { heights_.at(static_cast<size_t>(row - 1)) = std::max(points, 0.0); }

double Grid::columnWidth(int col) const { return widths_.at(static_cast<size_t>(col - 1)); }
void Grid::setColumnWidth(int col, double characters) {
    widths_.at(static_cast<size_t>(col - 1)) = std::max(characters, 0.0);
}
NumberColumn& Grid::numberColumn(int col) { return numberColumns_.at(static_cast<size_t>(col - 1)); }
const NumberColumn& Grid::numberColumn(int col) const { return numberColumns_.at(static_cast<size_t>(col - 1)); }

void Grid::setFont(const std::string& name, double size) {
    font_.name = name;
    font_.size = size;
}

Cell& Grid::cell(int row, int col) {
    return rows_.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(col - 1));
}
const Cell& Grid::cell(int row, int col) const {
    return rows_.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(col - 1));
}

void Grid::setText(int row, int col, const std::string& text) {
    Cell& c = cell(row, col);
    c.kind = text.empty() ? CellKind::Empty : CellKind::Text;
    c.text = text;
    c.number = 0;
}

void Grid::setNumber(int row, int col, double value, int decimals) {
    Cell& c = cell(row, col);
    c.kind = CellKind::Number;
    c.number = value;
    c.text.clear();
    c.decimals = decimals;
}

void Grid::setNumber(int row, int col, vb::Single value, int decimals) {
    setNumber(row, col, vb::ShownValue(value), decimals);
}

// The text is stored unchecked; saveXlsx writes it as plain text unless it is eight digits.
void Grid::setDate(int row, int col, const std::string& yyyymmdd) {
    Cell& c = cell(row, col);
    c.kind = CellKind::Date;
    c.text = yyyymmdd;
}

void Grid::setCurrency(int row, int col, double value) {
    Cell& c = cell(row, col);
    c.kind = CellKind::Currency;
    c.number = value;
    c.text.clear();
}

void Grid::setCellFont(int row, int col, const Font& font) { cell(row, col).font = font; }

std::string Grid::textOf(int row, int col) const {
    const Cell& c = cell(row, col);
    switch (c.kind) {
        case CellKind::Empty: return {};
        case CellKind::Text:
        case CellKind::Date: return c.text;
        case CellKind::Number:
        case CellKind::Currency: return vb::NumText(c.number);
    }
    return {};
}

// Edges are added to those already there, so outlines may overlap. outline(2, 1, 3, 2) gives cell
// (2, 1) top and left, 1 + 4 = 5, and cell (3, 2) bottom and right, 2 + 8 = 10. A reversed range
// draws nothing.
void Grid::outline(int r1, int c1, int r2, int c2) {
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            Cell& x = cell(r, c);
            if (r == r1) x.edges |= kTop;
            if (r == r2) x.edges |= kBottom;
            if (c == c1) x.edges |= kLeft;
            if (c == c2) x.edges |= kRight;
        }
    }
}

}  // namespace sheet
