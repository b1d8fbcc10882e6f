#pragma once
// Pieces that the two detail-sheet windows (the job's MEI_b and the basic
// MEI_MAS) share: the common set-up of their 22-column grid, the layout of
// their header, the word list of the name boxes over the text database, the
// unit list and the remembered words of the search panel.
#include <cstdint>
#include <initializer_list>

#include "platform/ui/grid_cell.h"

class QGridLayout;
class QWidget;

namespace ui {
class Grid;
class ImText;
class Label;
class ListBox;
}  // namespace ui

namespace editor {

// One column of a sheet grid as designed: its header, width in characters
// (0 hides it) and cell kind.
struct SheetColumn {
    const char* header;
    double width;
    ui::CellType type;
};

// The grid of a sheet with `lineCount` lines: 22 columns as `columns`
// (element 0 the row numbers), every cell locked but the entry columns 2, 3,
// 6 and 13, columns 1..4 kept in view, every row `rowHeight` points; the code
// column takes -210..99999, the name two lines of 61 characters, the
// quantity three decimals, the note 8 characters; the headers of the base
// marks are the names of rate lines -2 and -4.
void LayoutSheetColumns(ui::Grid& grid, const SheetColumn (&columns)[23], int32_t lineCount, double rowHeight);

// The header of a sheet window laid out row by row in a grid: each control
// (a child of `window`) after its caption, when it has one.
class SheetHeaderRows {
public:
    SheetHeaderRows(QWidget& window, QGridLayout& grid) : window_(window), grid_(grid) {}
    void place(QWidget& control, const char* caption, int span = 1);
    void nextRow();

private:
    QWidget& window_;
    QGridLayout& grid_;
    int row_ = 0, col_ = 0;
};

// The sheet's amounts: right aligned in a sunken panel.
void ShowAsAmounts(std::initializer_list<ui::Label*> labels);

// Key released in a name box: the words of the text database that hold the
// typed text fill `list` (shown when any); an empty box hides it; blank,
// paging and cursor keys list nothing. A failing query shows its error and
// empties the box.
void ListNameWords(ui::ImText& box, ui::ListBox& list, int16_t key);
// Enter in a name box: its text becomes a word of the text database unless
// it is one (while words are added automatically); the list is hidden. A
// failing query shows its error.
void AddNameWord(ui::ImText& box, ui::ListBox& list);

// The unit names of tani.MAS into `list` (read errors end the list).
void LoadUnitNames(ui::ListBox& list);

// The remembered search words into the search panel's word list.
void FillSearchWords(ui::ListBox& list);

}  // namespace editor
