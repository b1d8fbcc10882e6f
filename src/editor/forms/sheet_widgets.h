#pragma once
// Pieces that the two detail-sheet windows (the job's MEI_b and the basic
// MEI_MAS) share: the columns of their 22-column grid, the layout of
// their header, the word list of the name boxes over the text database, the
// unit list and the remembered words of the search panel.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ui/grid_columns.h"

class QGridLayout;
class QWidget;

namespace ui {
class CommandButton;
class Grid;
class ImText;
class Label;
class ListBox;
}  // namespace ui

namespace editor {

inline constexpr int kSheetCols = 22;
// The quantity a line of a sheet or of the breakdown takes.
inline constexpr const char* kLineQtyMin = "-9999999.999";
inline constexpr const char* kLineQtyMax = "9999999.999";
using SheetColumnTable = std::array<ui::GridColumn, kSheetCols + 1>;

// The 22 columns of a sheet grid as both sheet windows have them (element 0
// the row numbers); each window then gives its own amount, cost and memo
// columns. Every cell is locked but the entry columns 2, 3, 6 and 13; the
// code column takes -210..99999, the second code replaces what is typed on
// it and is shown only with second codes, the name holds two lines of 61
// characters, the quantity three decimals, the note 8 characters; the
// headers of the base marks are the names of rate lines -2 and -4.
SheetColumnTable SheetColumns();
// A number column of amounts or prices: grouped, right aligned, no decimals.
ui::GridColumn SheetAmountColumn(const char* header, double width);

// The grid of a sheet with `lineCount` lines: `columns` applied, columns
// 1..4 kept in view, every row `rowHeight` points, every cell empty until
// the sheet's lines are shown.
void LayoutSheetColumns(ui::Grid& grid, const SheetColumnTable& columns, int32_t lineCount, double rowHeight);

// Enter pressed in a sheet grid of `lineCount` lines, before the active cell
// is committed: below the entry row the cursor goes back to the entry row's
// code cell; an empty code cell takes no Enter (a beep). True when the
// active cell is to be committed.
bool SheetEnterGoesOn(ui::Grid& grid, int32_t lineCount);

// A change typed into the note column of a line or of the entry row is
// stored as it is typed through `store`; a note it refuses is emptied.
void SheetNoteTyped(ui::Grid& grid, int32_t lineCount, const std::function<bool(int row, const std::string&)>& store);

// A rate button: rate line -2-index goes into the code cell of the active
// row and is committed through the grid's ENTER(0).
void TypeRateCode(ui::Grid& grid, ui::CommandButton& commitCode, int index);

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
