#pragma once
// The content and layout of a grid without any window: cells with their text
// and attributes, row and column sizes, the current cell through which code
// reads and writes, block mode, and the structural operations (insert, delete,
// clear, sort). The window class ui::Grid builds on it and adds the active
// cell, editing and events.
//
// Addressing: rows 1..maxRows() and columns 1..maxCols() hold data; row 0 is
// the header row and column 0 the row-header column. Code selects the current
// cell with setRow/setCol and then reads or writes text, value and attributes.
// Row -1 means every row and column -1 every column (both: the whole sheet).
// In block mode the current range is (col,row)-(col2,row2) instead.
//
// Attributes resolve per cell from the cell, its row, its column and the
// sheet: whichever of those was set last wins, so "the whole column, then
// this one cell" and "this cell, then the whole row" both do what they say.
//
// Windows write by address rather than through the current cell: the
// (col, row) setters below, a row's cells in one call (writeRow), and the
// columns from a table (grid_columns.h). None of them moves the current cell.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/grid_cell.h"
#include "platform/ui/grid_row_source.h"
#include "platform/vb/single.h"

namespace ui {

class GridModel {
public:
    GridModel();
    virtual ~GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    // Size. Raising adds empty rows or columns at the end; lowering drops them.
    int maxRows() const { return maxRows_; }
    void setMaxRows(int n);
    int maxCols() const { return maxCols_; }
    void setMaxCols(int n);

    // Current cell (and block corner 1), block corner 2, block mode.
    int row() const { return row_; }
    void setRow(int r) { row_ = r; }
    int col() const { return col_; }
    void setCol(int c) { col_ = c; }
    int row2() const { return row2_; }
    void setRow2(int r) { row2_ = r; }
    int col2() const { return col2_; }
    void setCol2(int c) { col2_ = c; }
    bool blockMode() const { return blockMode_; }
    void setBlockMode(bool on) { blockMode_ = on; }

    // Content of the current cell (or of every cell of the current range when writing).
    // Text is what the cell shows; Value is the unformatted content (a number
    // without separators, empty when the cell is empty).
    std::string text() const { return getText(col_, row_); }
    void setText(const std::string& v);
    std::string value() const { return getValue(col_, row_); }
    void setValue(const std::string& v);
    void setValue(double v) { setValue(numberText(v)); }
    // A Single is written from its own digits (1.2f as "1.2"), and the cell
    // keeps the Single itself until its text changes (single() below).
    void setValue(float v) { setValue(vb::Single(v)); }
    void setValue(vb::Single v);
    template <std::integral T>
    void setValue(T v) {
        setValue(static_cast<double>(v));
    }

    std::string getText(int col, int row) const;
    void setText(int col, int row, const std::string& v);
    std::string getValue(int col, int row) const;
    // The cell's figure for a Single field: the Single code gave it
    // (setValue) for as long as its text is what that wrote and the user
    // has not edited it, so a field shown and stored again keeps its bytes
    // (1/3 is not narrowed to the 0.3333333 it shows); else the number its
    // text holds made a Single. Nothing for a cell without a number.
    std::optional<vb::Single> single(int col, int row) const;

    // Combo cells: index of the selected item in the current cell, -1 = none.
    int typeComboBoxCurSel() const { return comboIndex(col_, row_); }
    void setTypeComboBoxCurSel(int index);
    int comboIndex(int col, int row) const;
    std::vector<std::string> comboItems(int col, int row) const;

    // Attributes of the current range.
    void setCellType(CellType t) { setAttr(Attr::Type, static_cast<std::int64_t>(t)); }
    CellType cellType() const { return typeAt(col_, row_); }
    void setTypeMaxEditLen(int n) { setAttr(Attr::MaxLen, std::int64_t{n}); }
    void setTypeEditMultiLine(bool on) { setAttr(Attr::MultiLine, std::int64_t{on}); }
    void setTypeNumberDecPlaces(int n) { setAttr(Attr::Decimals, std::int64_t{n}); }
    int typeNumberDecPlaces() const { return styleAt(col_, row_).decimals; }
    void setTypeNumberMin(const std::string& v) { setAttr(Attr::NumMin, v); }
    void setTypeNumberMax(const std::string& v) { setAttr(Attr::NumMax, v); }
    void setTypeNumberShowSep(bool on) { setAttr(Attr::Separator, std::int64_t{on}); }
    void setTypeComboBoxList(const std::string& tabJoined) { setAttr(Attr::ComboList, tabJoined); }
    void setTypeButtonText(const std::string& v) { setAttr(Attr::ButtonText, v); }
    void setTypeButtonTextColor(GridColor c) { setAttr(Attr::ButtonTextColor, std::int64_t{c}); }
    void setTypeButtonColor(GridColor c) { setAttr(Attr::ButtonColor, std::int64_t{c}); }
    void setTypeHAlign(HAlign a) { setAttr(Attr::Align, static_cast<std::int64_t>(a)); }
    void setLock(bool on) { setAttr(Attr::Lock, std::int64_t{on}); }
    bool lock() const { return styleAt(col_, row_).lock; }
    void setBackColor(GridColor c) { setAttr(Attr::BackColor, std::int64_t{c}); }
    GridColor backColor() const { return styleAt(col_, row_).backColor; }
    void setForeColor(GridColor c) { setAttr(Attr::ForeColor, std::int64_t{c}); }
    GridColor foreColor() const { return styleAt(col_, row_).foreColor; }
    void setFontName(const std::string& v) { setAttr(Attr::FontName, v); }
    void setFontSize(double v) { setAttr(Attr::FontSize, v); }
    void setEditModeReplace(bool on) { setAttr(Attr::EditReplace, std::int64_t{on}); }
    void setFontUnderline(bool on) { setAttr(Attr::Underline, std::int64_t{on}); }
    // A thin black outline around the block (col,row)-(col2,row2), no inner
    // lines; outlines of neighbouring blocks add up.
    void setOutline(int col, int row, int col2, int row2);

    // The same attributes addressed directly: one cell, a whole column (row
    // -1), a whole row (col -1) or the sheet (both -1). The current cell stays.
    void setCellType(int col, int row, CellType t) { setAttrAt(col, row, Attr::Type, static_cast<std::int64_t>(t)); }
    void setTypeMaxEditLen(int col, int row, int n) { setAttrAt(col, row, Attr::MaxLen, std::int64_t{n}); }
    void setTypeEditMultiLine(int col, int row, bool on) { setAttrAt(col, row, Attr::MultiLine, std::int64_t{on}); }
    void setTypeNumberDecPlaces(int col, int row, int n) { setAttrAt(col, row, Attr::Decimals, std::int64_t{n}); }
    void setTypeNumberMin(int col, int row, const std::string& v) { setAttrAt(col, row, Attr::NumMin, v); }
    void setTypeNumberMax(int col, int row, const std::string& v) { setAttrAt(col, row, Attr::NumMax, v); }
    void setTypeNumberShowSep(int col, int row, bool on) { setAttrAt(col, row, Attr::Separator, std::int64_t{on}); }
    void setTypeHAlign(int col, int row, HAlign a) { setAttrAt(col, row, Attr::Align, static_cast<std::int64_t>(a)); }
    void setLock(int col, int row, bool on) { setAttrAt(col, row, Attr::Lock, std::int64_t{on}); }
    void setBackColor(int col, int row, GridColor c) { setAttrAt(col, row, Attr::BackColor, std::int64_t{c}); }
    void setForeColor(int col, int row, GridColor c) { setAttrAt(col, row, Attr::ForeColor, std::int64_t{c}); }
    void setFontName(int col, int row, const std::string& v) { setAttrAt(col, row, Attr::FontName, v); }
    void setFontSize(int col, int row, double v) { setAttrAt(col, row, Attr::FontSize, v); }
    void setEditModeReplace(int col, int row, bool on) { setAttrAt(col, row, Attr::EditReplace, std::int64_t{on}); }
    // A text cell that takes figures (codes): what is typed into it, by keys
    // or an input method, is read as the figures it stands for (narrowTyped).
    void setTypeFigures(int col, int row, int figures) { setAttrAt(col, row, Attr::Figures, std::int64_t{figures}); }

    // Writes the cells of one row from `firstCol` on in one call: each cell's
    // look as given, then its text as setText(col, row, text) would store it.
    // Cells past the last column are left out; one notice for the row.
    void writeRow(int row, std::span<const GridCellView> cells, int firstCol = 1);

    // Every attribute of one cell; -1 reads the row, column or sheet setting.
    CellStyle styleAt(int col, int row) const;
    // The type of one cell, as styleAt gives it, without the rest of its style.
    CellType typeAt(int col, int row) const;

    // Sheet protection: a locked cell is read-only only while this is on.
    bool protect() const { return protect_; }
    void setProtect(bool on);
    // Whether the user may change the cell (header cells and static cells never).
    bool isEditable(int col, int row) const;

    // Column widths in characters of the grid font (fractions allowed, 0 hides
    // the column); row heights in points (0 hides the row). -1 sets all.
    double colWidth(int col) const;
    void setColWidth(int col, double chars);
    double rowHeight(int row) const;
    void setRowHeight(int row, double points);
    // The height every row has before code sets one. Windows that size their
    // rows from it take it from here, not from a row that may already carry
    // the size they gave it when the window was open before.
    static constexpr double kStandardRowHeight = 12.0;
    // The width of the row-header column before code sets one (characters).
    static constexpr double kStandardHeaderColWidth = 5.0;
    bool isColHidden(int col) const { return colWidth(col) <= 0; }
    bool isRowHidden(int row) const { return rowHeight(row) <= 0; }

    // Leading data columns that stay in view when the grid scrolls sideways.
    int colsFrozen() const { return colsFrozen_; }
    void setColsFrozen(int n);

    // Structure. Insert: empty rows at `row`, the rows below move down and the
    // last rows fall off (the row count stays). Delete: the rows below move up
    // and empty rows fill the end. In block mode, a delete at the first row of
    // the block removes every row of the block.
    void insertRows(int row, int count);
    void deleteRows(int row, int count);
    // Empties the cells of a range (-1 = all); attributes stay.
    void clearRange(int col, int row, int col2, int row2);
    // Sorts rows 1..maxRows ascending on up to four key columns. Rows stay
    // whole (content, attributes, height); equal keys keep their order; two
    // cells that both read as numbers compare as numbers.
    void sortRows(const std::vector<int>& keyCols);

    // Binding: the grid shows the source (field names in the header row, one
    // row per record, maxRows = record count) and, when the source is
    // writable, passes user edits, a typed new last row and deleted rows back.
    // The source must outlive the binding; bind nullptr to unbind.
    void bindRows(GridRowSource* source);
    GridRowSource* boundRows() const { return source_; }

    // Rows written when first needed: a long list costs only the rows that are
    // looked at. The fill writes one row the way code writes it (writeRow,
    // setText and the attribute setters of that row); rowsFilledWhenNeeded
    // marks rows first..last (already in the grid) as not written yet, and the
    // fill runs for such a row the first time anything reads or writes it
    // (a cell, the row, the view drawing it). Column- and sheet-wide writes,
    // clears, sorts, inserts and deletes fill the rows still waiting first, so
    // that the result is the same as writing every row at once. A new fill
    // first writes the rows still waiting for the old one.
    using RowFill = std::function<void(int row)>;
    void setRowFill(RowFill fill);
    void rowsFilledWhenNeeded(int first, int last);
    // Rows not written yet (for the tests and the benchmarks).
    int rowsWaiting() const { return waiting_; }

    // A change made by the user (the window calls this when an edit ends):
    // stores the text like a code write and passes it on to a writable binding.
    void userEdit(int col, int row, const std::string& text);

    // The text a number takes when code writes it as a Value.
    static std::string numberText(double v);
    static std::string numberText(float v);
    template <std::integral T>
    static std::string numberText(T v) {
        return numberText(static_cast<double>(v));
    }

protected:
    // Notifications for the window: cells whose look changed, and changes of
    // the row/column structure or sizes.
    virtual void cellsChanged(int col, int row, int col2, int row2) {}
    virtual void structureChanged() {}
    // Cheaper notices for the two changes forms make row by row.
    virtual void rowsAppended(int first, int last) { structureChanged(); }
    virtual void rowResized(int row) { structureChanged(); }
    // Writes one cell's raw content as a user edit would (no range, no mode).
    void storeCell(int col, int row, const std::string& raw);
    // The stored content of a cell (the unformatted value).
    const std::string& rawAt(int col, int row) const;
    // The content a cell of this type takes from a written text.
    static std::string normalise(CellType type, const std::string& text);
    // The height new rows take (points).
    double defaultRowHeight() const;
    // True while a row is written by the fill of rowsFilledWhenNeeded: what it
    // writes is what is about to be read, so the window needs no notice.
    bool fillingRow() const { return filling_ > 0; }
    // Runs the fill for one row; the window wraps it so that a failure is
    // reported outside the drawing that asked for the row.
    virtual void runRowFill(const RowFill& fill, int row) { fill(row); }

private:
    struct Slot {
        Attr attr;
        std::uint64_t stamp;
        AttrValue value;
    };
    using Slots = std::vector<Slot>;
    struct Cell {
        std::string raw;
        Slots attrs;
        std::optional<vb::Single> kept;  // the Single the text was written from
    };
    // The cell's content := raw; a Single it was written from is let go
    // when the content changes.
    static void putRaw(Cell& cell, std::string raw);
    struct RowData {
        std::vector<Cell> cells;  // columns 0..maxCols; empty until a cell is written
        Slots attrs;
        double height;
    };
    struct Range {
        int c1, r1, c2, r2;  // -1 in c1 or r1 = the whole dimension
    };

    Range currentRange() const;
    void setAttr(Attr a, AttrValue v) { setAttrIn(currentRange(), a, std::move(v)); }
    void setAttrAt(int col, int row, Attr a, AttrValue v);
    void setAttrIn(Range r, Attr a, AttrValue v);
    static void putSlot(Slots& s, Attr a, std::uint64_t stamp, const AttrValue& v);
    static const Slot* findSlot(const Slots& s, Attr a);
    // The attribute levels of a cell, each setting newer than the ones
    // before it overriding them: sheet, column, row, cell (null where none).
    std::array<const Slots*, 4> levelsAt(int col, int row) const;
    // Writes `v` into the current range; with `kept`, its value cells keep
    // that Single until their text changes.
    void writeContent(const std::string& v, std::optional<vb::Single> kept = std::nullopt);
    bool validCell(int col, int row) const;
    RowData makeRow() const;
    // A cell to write (the row's cells made on its first write), or to read
    // (nullptr while nothing was written in the row).
    Cell& cellAt(int col, int row);
    const Cell* cellIf(int col, int row) const;
    void notifyAll();
    // Writes the rows r1..r2 (clamped) still waiting for the fill.
    void fillWaiting(int r1, int r2) const;
    void fillAllWaiting() const { fillWaiting(1, maxRows_); }

    int maxRows_ = 0;
    int maxCols_ = 0;
    int row_ = 0, col_ = 0, row2_ = 0, col2_ = 0;
    bool blockMode_ = false;
    bool protect_ = true;
    GridRowSource* source_ = nullptr;
    int sourceRows_ = 0;  // records the grid rows 1..sourceRows_ stand for
    int colsFrozen_ = 0;
    double defaultRowHeight_ = kStandardRowHeight;  // points, given to new rows
    std::uint64_t stamp_ = 0;
    std::vector<RowData> rows_;  // rows 0..maxRows
    std::vector<Slots> colAttrs_;  // columns 0..maxCols
    std::vector<double> colWidths_;
    Slots sheetAttrs_;
    // Rows not written yet (indexed by row; empty when none waits).
    RowFill fill_;
    mutable std::vector<bool> waitingRows_;
    mutable int waiting_ = 0;
    mutable int filling_ = 0;
};

}  // namespace ui
