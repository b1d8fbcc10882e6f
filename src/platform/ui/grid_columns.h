#pragma once
// A grid's columns declared as a table: each column's caption, width, cell
// kind, number format and limits, alignment, font and whether the user types
// into it. A window lists its columns once and hands the table to
// applyColumns; it writes no column attribute through the current cell.
#include <optional>
#include <span>
#include <string>

#include "platform/ui/grid_cell.h"
#include "platform/ui/typed_figures.h"

namespace ui {

class Grid;

struct GridColumn {
    std::string header{};              // caption in the header row
    double width = 9;                  // characters of the grid font; 0 hides the column
    std::optional<CellType> type{};    // unset: the grid's plain text cell
    int decimals = -1;                 // number cells: 0..5; -1 keeps the grid's default
    bool grouped = false;              // number cells: thousands separator
    std::string min{};                 // number limits as text; empty keeps the default
    std::string max{};
    HAlign align = HAlign::Default;    // Default leaves the kind's own alignment
    bool locked = true;                // false: an entry column the user types into
    bool replace = false;              // a key typed on the cell replaces its content
    TypedFigures figures = TypedFigures::None;  // text cells: full-width figures read as what they stand for
    int maxLen = -1;                   // text cells: most characters; -1 no limit
    bool multiLine = false;            // text cells: the text breaks into lines
    std::string fontName{};            // empty: the grid's font
    double fontSize = 0;               // 0: the grid's size
};

// Lays the grid out as `columns` (element 0 the row-header column, whose
// caption and width alone apply): the column count, each column's width,
// caption and cell attributes, set for the whole column. The sheet is
// protected, so the locked columns are read-only and the others take entry.
// The current cell and the cursor stay; the view catches up once.
void applyColumns(Grid& grid, std::span<const GridColumn> columns);

}  // namespace ui
