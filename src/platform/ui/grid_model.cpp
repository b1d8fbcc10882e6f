/*
 * Keeps a grid's cells, sizes and attributes and works out what a cell contains and how it looks.
 * A content write outside the headers is first normalised for the cell's type, then the touched
 * rectangle is reported through cellsChanged; changes of rows, columns or sizes go to the
 * structure hooks instead. Attributes are stamped slots on four levels (sheet, column, row, cell),
 * and a read takes the slot with the highest stamp drawn from the shared counter stamp_. Rows can
 * also be marked as waiting, and code that touches their cells has to call fillWaiting first so
 * that the row fill writes them.
 */
#include "platform/ui/grid_model.h"

#include <algorithm>
#include <string_view>

#include "platform/text/cp932.h"
#include "platform/ui/grid_number.h"
#include "platform/vb/math.h"

namespace ui {

namespace {

// For columns that setMaxCols adds; column 0 starts with kStandardHeaderColWidth instead.
constexpr double kDefaultColWidth = 9.0;

// A text in the variant gives 0 instead of an exception, so a setting of the wrong kind reads as
// zero or off.
std::int64_t asInt(const AttrValue& v) {
    if (auto p = std::get_if<std::int64_t>(&v)) return *p;
    // cut: a grid attribute, a whole number
    if (auto d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    return 0;
}
double asDouble(const AttrValue& v) {
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
    return 0;
}
std::string asString(const AttrValue& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    return {};
}

// Copies one winning slot into its style field. Decimals are clamped on this side only: a stored 9
// shows as 5 while the slot keeps the 9.
void applyAttr(CellStyle& st, Attr a, const AttrValue& v) {
    switch (a) {
    case Attr::Type: st.type = static_cast<CellType>(asInt(v)); break;
    case Attr::MaxLen: st.maxLen = static_cast<int>(asInt(v)); break;
    case Attr::MultiLine: st.multiLine = asInt(v) != 0; break;
    case Attr::Decimals: st.decimals = std::clamp(static_cast<int>(asInt(v)), 0, 5); break;
    case Attr::NumMin: st.numMin = asString(v); break;
    case Attr::NumMax: st.numMax = asString(v); break;
    case Attr::Separator: st.separator = asInt(v) != 0; break;
    case Attr::ComboList: st.comboList = asString(v); break;
    case Attr::ButtonText: st.buttonText = asString(v); break;
    case Attr::ButtonTextColor: st.buttonTextColor = static_cast<GridColor>(asInt(v)); break;
    case Attr::ButtonColor: st.buttonColor = static_cast<GridColor>(asInt(v)); break;
    case Attr::Align: st.align = static_cast<HAlign>(asInt(v)); break;
    case Attr::Lock: st.lock = asInt(v) != 0; break;
    case Attr::BackColor: st.backColor = static_cast<GridColor>(asInt(v)); break;
    case Attr::ForeColor: st.foreColor = static_cast<GridColor>(asInt(v)); break;
    case Attr::FontName: st.fontName = asString(v); break;
    case Attr::FontSize: st.fontSize = asDouble(v); break;
    case Attr::EditReplace: st.editReplace = asInt(v) != 0; break;
    case Attr::Underline: st.underline = asInt(v) != 0; break;
    case Attr::Border: st.border = static_cast<int>(asInt(v)); break;
    case Attr::Figures: st.figures = static_cast<int>(asInt(v)); break;
    case Attr::Count: break;
    }
}

// An empty item between two tabs counts, but nothing is added after a closing tab: "A\t\tB" gives
// three items with B at index 2, and "A\tB\t" gives two.
std::vector<std::string> splitTabs(const std::string& s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    size_t start = 0;
    for (;;) {
        auto p = s.find('\t', start);
        if (p == std::string::npos) {
            if (start < s.size()) out.push_back(s.substr(start));
            break;
        }
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
    return out;
}

}  // namespace

// Index 0 is the header row or column, so rows_, colAttrs_ and colWidths_ each hold one entry more
// than maxRows_ or maxCols_.
GridModel::GridModel() {
    rows_.push_back(makeRow());
    colAttrs_.resize(1);
    colWidths_.push_back(kStandardHeaderColWidth);
}

GridModel::~GridModel() = default;

GridModel::RowData GridModel::makeRow() const {
    RowData r;
    r.height = defaultRowHeight_;  // the cells come with the first content or setting
    return r;
}

// Creates the row's cells on first use, so a row that was never written holds none. The indexes
// must already be valid, and a waiting row must be filled before, because neither is checked here.
GridModel::Cell& GridModel::cellAt(int col, int row) {
    RowData& r = rows_[static_cast<size_t>(row)];
    if (r.cells.empty()) r.cells.resize(static_cast<size_t>(maxCols_) + 1);
    return r.cells[static_cast<size_t>(col)];
}

// Null means that the row has no cells yet, which callers read as empty text without cell
// attributes. Unlike cellAt it allocates nothing.
const GridModel::Cell* GridModel::cellIf(int col, int row) const {
    const RowData& r = rows_[static_cast<size_t>(row)];
    return r.cells.empty() ? nullptr : &r.cells[static_cast<size_t>(col)];
}

double GridModel::defaultRowHeight() const { return defaultRowHeight_; }

void GridModel::setMaxRows(int n) {
    n = std::max(0, n);
    if (n == maxRows_) return;
    if (n < maxRows_) {
        rows_.resize(static_cast<size_t>(n) + 1);
        // Marks of dropped rows go too, and waiting_ is counted again: fillWaiting uses that
        // number to decide whether anything is left to do.
        if (waitingRows_.size() > static_cast<size_t>(n) + 1) {
            waitingRows_.resize(static_cast<size_t>(n) + 1);
            waiting_ = static_cast<int>(std::count(waitingRows_.begin(), waitingRows_.end(), true));
        }
        maxRows_ = n;
        structureChanged();
    } else {
        int old = maxRows_;
        for (int i = old; i < n; ++i) rows_.push_back(makeRow());
        // The new count is in place before the hook runs, so an override that reads the grid sees
        // the added rows. Growing from 10 to 13 reports 11 and 13.
        maxRows_ = n;
        rowsAppended(old + 1, n);
    }
}

void GridModel::setMaxCols(int n) {
    n = std::max(0, n);
    if (n == maxCols_) return;
    maxCols_ = n;
    // Rows without cells need no resizing; cellAt gives them the new width when they are first
    // written.
    for (auto& r : rows_)
        if (!r.cells.empty()) r.cells.resize(static_cast<size_t>(n) + 1);
    colAttrs_.resize(static_cast<size_t>(n) + 1);
    colWidths_.resize(static_cast<size_t>(n) + 1, kDefaultColWidth);
    structureChanged();
}

bool GridModel::validCell(int col, int row) const {
    return col >= 0 && row >= 0 && col <= maxCols_ && row <= maxRows_;
}

// The block's corners may come in any order. A negative value in either corner makes the whole
// dimension -1: col_ 3 with col2_ -1 has the minimum -1, so c1 and c2 both become -1.
GridModel::Range GridModel::currentRange() const {
    Range r{col_, row_, col_, row_};
    if (blockMode_) {
        r.c1 = std::min(col_, col2_);
        r.c2 = std::max(col_, col2_);
        r.r1 = std::min(row_, row2_);
        r.r2 = std::max(row_, row2_);
    }
    if (r.c1 < 0) r.c1 = r.c2 = -1;
    if (r.r1 < 0) r.r1 = r.r2 = -1;
    return r;
}

// ---- content ---------------------------------------------------------------

std::string GridModel::numberText(double v) { return gridNumberValue(v); }
std::string GridModel::numberText(float v) { return gridNumberValue(v); }

// Brings a text into the form the cell type stores. Number and Currency text that does not parse
// becomes empty, and a check box gets "1" only for a number other than zero. The remaining types,
// Date and Combo among them, keep the text unchanged.
std::string GridModel::normalise(CellType type, const std::string& text) {
    switch (type) {
    case CellType::Number:
    case CellType::Currency: {
        auto n = parseGridNumber(text);
        return n ? gridNumberValue(*n) : std::string();
    }
    case CellType::Check: {
        auto n = parseGridNumber(text);
        return (n && *n != 0) ? "1" : "0";
    }
    default:
        return text;
    }
}

// The static empty string gives callers a valid reference for cells that are out of range or not
// created yet. Otherwise the reference points into the cell itself, so a later write to that cell
// changes what the caller holds.
const std::string& GridModel::rawAt(int col, int row) const {
    static const std::string empty;
    if (!validCell(col, row)) return empty;
    fillWaiting(row, row);
    const Cell* cell = cellIf(col, row);
    return cell ? cell->raw : empty;
}

// kept is the Single that the text was written from, so it is dropped once the text differs.
// Writing an equal text leaves it, which is why userEdit resets it itself.
void GridModel::putRaw(Cell& cell, std::string raw) {
    if (raw != cell.raw) cell.kept.reset();
    cell.raw = std::move(raw);
}

// Stores the text as it comes; callers have normalised it for the cell's type beforehand.
void GridModel::storeCell(int col, int row, const std::string& raw) {
    if (!validCell(col, row)) return;
    fillWaiting(row, row);
    putRaw(cellAt(col, row), raw);
    cellsChanged(col, row, col, row);
}

// Writes one text to the current cell or the whole block. A dimension of -1 runs from 1 to the
// last row or column and so leaves the headers alone, and a block reaching past the sheet is cut:
// columns 2 to 9 on a sheet of 5 become 2 to 5.
void GridModel::writeContent(const std::string& v, std::optional<vb::Single> kept) {
    Range r = currentRange();
    int c1 = r.c1 < 0 ? 1 : r.c1, c2 = r.c1 < 0 ? maxCols_ : std::min(r.c2, maxCols_);
    int r1 = r.r1 < 0 ? 1 : r.r1, r2 = r.r1 < 0 ? maxRows_ : std::min(r.r2, maxRows_);
    if (c1 > c2 || r1 > r2) return;
    // Has to come before the writes; a fill running afterwards could put its own text over the new
    // one.
    fillWaiting(r1, r2);
    for (int rr = r1; rr <= r2; ++rr)
        for (int cc = c1; cc <= c2; ++cc) {
            const bool header = rr == 0 || cc == 0;
            Cell& cell = cellAt(cc, rr);
            putRaw(cell, header ? v : normalise(typeAt(cc, rr), v));
            // Set after putRaw, which would clear it again when the text changes.
            if (kept && !header) cell.kept = kept;
        }
    cellsChanged(c1, r1, c2, r2);
}

void GridModel::setText(const std::string& v) { writeContent(v); }
void GridModel::setValue(const std::string& v) { writeContent(v); }

// The cell gets the text of the shown value, while kept holds the Single itself, so single() can
// return exactly what was written instead of a figure parsed back from text.
void GridModel::setValue(vb::Single v) { writeContent(numberText(vb::ShownValue(v)), v); }

std::optional<vb::Single> GridModel::single(int col, int row) const {
    if (!validCell(col, row)) return std::nullopt;
    // Read first because rawAt writes a waiting row; looking for the cell before that would miss
    // it or its kept value.
    const std::string& raw = rawAt(col, row);
    const Cell* cell = cellIf(col, row);
    if (cell && cell->kept) return cell->kept;
    const std::optional<double> n = parseGridNumber(raw);
    if (!n) return std::nullopt;
    return vb::Single(vb::toSingle(*n));  // cut: a typed figure for a Single field, as its field holds it
}

void GridModel::setText(int col, int row, const std::string& v) {
    if (!validCell(col, row)) return;
    bool header = row == 0 || col == 0;
    storeCell(col, row, header ? v : normalise(typeAt(col, row), v));
}

std::string GridModel::getText(int col, int row) const {
    if (!validCell(col, row)) return {};
    const std::string& raw = rawAt(col, row);
    if (row == 0 || col == 0) return raw;
    CellStyle st = styleAt(col, row);
    if (st.type == CellType::Number || st.type == CellType::Currency) {
        auto n = parseGridNumber(raw);
        // Changing a cell's type does not rewrite its stored text, so a number cell can still hold
        // something that is not a number. It then shows as empty.
        if (!n) return {};
        std::string t = formatGridNumber(*n, st.decimals, st.separator);
        return st.type == CellType::Currency ? "¥" + t : t;
    }
    // Only the length and the digits are tested, not whether month and day exist: "12345678" shows
    // as 1234/56/78. A text of another shape is shown as stored.
    if (st.type == CellType::Date && raw.size() == 8 &&
        raw.find_first_not_of("0123456789") == std::string::npos)
        return raw.substr(0, 4) + "/" + raw.substr(4, 2) + "/" + raw.substr(6, 2);
    return raw;
}

// Gives the content without the display format: no fixed decimals, separator, yen sign or date
// slashes.
std::string GridModel::getValue(int col, int row) const {
    if (!validCell(col, row)) return {};
    const std::string& raw = rawAt(col, row);
    if (row == 0 || col == 0) return raw;
    CellType t = styleAt(col, row).type;
    if (t == CellType::Number || t == CellType::Currency) {
        auto n = parseGridNumber(raw);
        return n ? gridNumberValue(*n) : std::string();
    }
    return raw;
}

// With duplicate items the first match counts. -1 stands for content that is not in the list as
// well as for header cells.
int GridModel::comboIndex(int col, int row) const {
    if (!validCell(col, row) || row == 0 || col == 0) return -1;
    auto items = splitTabs(styleAt(col, row).comboList);
    const std::string& raw = rawAt(col, row);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == raw) return static_cast<int>(i);
    return -1;
}

void GridModel::setTypeComboBoxCurSel(int index) {
    Range r = currentRange();
    int c1 = r.c1 < 0 ? 1 : r.c1, c2 = r.c1 < 0 ? maxCols_ : std::min(r.c2, maxCols_);
    int r1 = r.r1 < 0 ? 1 : r.r1, r2 = r.r1 < 0 ? maxRows_ : std::min(r.r2, maxRows_);
    if (c1 > c2 || r1 > r2) return;
    fillWaiting(r1, r2);
    for (int rr = r1; rr <= r2; ++rr)
        for (int cc = c1; cc <= c2; ++cc) {
            // Looked up per cell because the lists may differ within a block, so one index can
            // give different texts. An index outside a cell's list empties that cell.
            auto items = splitTabs(styleAt(cc, rr).comboList);
            std::string v = (index >= 0 && index < static_cast<int>(items.size()))
                                ? items[static_cast<size_t>(index)]
                                : std::string();
            putRaw(cellAt(cc, rr), v);
        }
    cellsChanged(c1, r1, c2, r2);
}

std::vector<std::string> GridModel::comboItems(int col, int row) const {
    return splitTabs(styleAt(col, row).comboList);
}

// Clears texts and leaves attributes in place. A negative col2 or row2 limits that dimension to
// the first value: clearRange(3, 2, -1, 5) empties column 3 in rows 2 to 5. A negative col or row
// takes everything from 1 on.
void GridModel::clearRange(int col, int row, int col2, int row2) {
    int c1 = col < 0 ? 1 : std::min(col, col2 < 0 ? col : col2);
    int c2 = col < 0 ? maxCols_ : std::max(col, col2);
    int r1 = row < 0 ? 1 : std::min(row, row2 < 0 ? row : row2);
    int r2 = row < 0 ? maxRows_ : std::max(row, row2);
    c2 = std::min(c2, maxCols_);
    r2 = std::min(r2, maxRows_);
    if (c1 > c2 || r1 > r2) return;
    fillWaiting(r1, r2);
    for (int rr = r1; rr <= r2; ++rr) {
        if (rows_[static_cast<size_t>(rr)].cells.empty()) continue;  // nothing written in the row
        for (int cc = c1; cc <= c2; ++cc) putRaw(cellAt(cc, rr), {});
    }
    cellsChanged(c1, r1, c2, r2);
}

// Writes a run of cells with a single change notice. Views past the last column are dropped: 5
// views from column 3 on a sheet of 6 columns fill columns 3 to 6. An empty span makes last
// smaller than firstCol and changes nothing.
void GridModel::writeRow(int row, std::span<const GridCellView> cells, int firstCol) {
    if (row < 0 || row > maxRows_ || firstCol < 0 || firstCol > maxCols_) return;
    const int last = std::min(maxCols_, firstCol + static_cast<int>(cells.size()) - 1);
    if (last < firstCol) return;
    fillWaiting(row, row);
    for (int c = firstCol; c <= last; ++c) {
        const GridCellView& v = cells[static_cast<size_t>(c - firstCol)];
        Cell& cell = cellAt(c, row);
        // A fresh stamp makes the cell's own setting win over whatever the sheet, column or row
        // was given before.
        if (v.foreColor) putSlot(cell.attrs, Attr::ForeColor, ++stamp_, std::int64_t{*v.foreColor});
        if (v.backColor) putSlot(cell.attrs, Attr::BackColor, ++stamp_, std::int64_t{*v.backColor});
        if (v.decimals) putSlot(cell.attrs, Attr::Decimals, ++stamp_, std::int64_t{*v.decimals});
        if (!v.keepText) putRaw(cell, row == 0 || c == 0 ? v.text : normalise(typeAt(c, row), v.text));
    }
    cellsChanged(firstCol, row, last, row);
}

// ---- attributes ------------------------------------------------------------

void GridModel::putSlot(Slots& s, Attr a, std::uint64_t stamp, const AttrValue& v) {
    // Each level holds at most one slot per attribute: a repeated setting replaces value and
    // stamp, so the list cannot outgrow the number of attributes.
    for (auto& slot : s)
        if (slot.attr == a) {
            slot.stamp = stamp;
            slot.value = v;
            return;
        }
    s.push_back(Slot{a, stamp, v});
}

const GridModel::Slot* GridModel::findSlot(const Slots& s, Attr a) {
    for (auto& slot : s)
        if (slot.attr == a) return &slot;
    return nullptr;
}

void GridModel::setAttrAt(int col, int row, Attr a, AttrValue v) {
    Range r{col, row, col, row};
    if (r.c1 < 0) r.c1 = r.c2 = -1;
    if (r.r1 < 0) r.r1 = r.r2 = -1;
    setAttrIn(r, a, std::move(v));
}

// The negative dimensions pick the level: both negative set the sheet, a negative row sets columns
// c1 to c2, a negative column sets rows r1 to r2, and otherwise each cell gets its own slot.
void GridModel::setAttrIn(Range r, Attr a, AttrValue v) {
    // A row written later by its fill would be newer than a column or
    // sheet setting made now: those rows are written first.
    if (r.r1 < 0) fillAllWaiting();
    else fillWaiting(r.r1, r.r2);
    // Taken after the fills above, which may raise stamp_ themselves; an earlier stamp would let
    // what they wrote beat this setting.
    std::uint64_t stamp = ++stamp_;
    if (r.c1 < 0 && r.r1 < 0) {
        putSlot(sheetAttrs_, a, stamp, v);
        notifyAll();
        return;
    }
    if (r.r1 < 0) {
        int c2 = std::min(r.c2, maxCols_);
        for (int c = r.c1; c <= c2; ++c) putSlot(colAttrs_[static_cast<size_t>(c)], a, stamp, v);
        // Starts at row 0 because header cells resolve their style through the column level too.
        if (r.c1 <= c2) cellsChanged(r.c1, 0, c2, maxRows_);
        return;
    }
    if (r.c1 < 0) {
        int r2 = std::min(r.r2, maxRows_);
        for (int rr = r.r1; rr <= r2; ++rr) putSlot(rows_[static_cast<size_t>(rr)].attrs, a, stamp, v);
        // The row labels show their text only: a row's attributes change
        // what its cells show (a highlighted row is not a header change,
        // which would make the view lay out all its rows again).
        if (r.r1 <= r2) cellsChanged(1, r.r1, maxCols_, r2);
        return;
    }
    int c2 = std::min(r.c2, maxCols_), r2 = std::min(r.r2, maxRows_);
    for (int rr = r.r1; rr <= r2; ++rr)
        for (int c = r.c1; c <= c2; ++c)
            putSlot(cellAt(c, rr).attrs, a, stamp, v);
    if (r.r1 <= r2 && r.c1 <= c2) cellsChanged(r.c1, r.r1, c2, r2);
}

// Collects the slot lists that apply at a position, with null for a level that does not. An index
// out of range only leaves out its own level, so (-1, 4) still gives the sheet and row 4. The
// order says nothing about precedence; the stamps decide.
std::array<const GridModel::Slots*, 4> GridModel::levelsAt(int col, int row) const {
    std::array<const Slots*, 4> levels = {&sheetAttrs_, nullptr, nullptr, nullptr};
    if (col >= 0 && col <= maxCols_) levels[1] = &colAttrs_[static_cast<size_t>(col)];
    if (row >= 0 && row <= maxRows_) {
        // The fill may create the row's cells, so it runs before cellIf looks for them.
        fillWaiting(row, row);
        levels[2] = &rows_[static_cast<size_t>(row)].attrs;
    }
    if (levels[1] && levels[2])
        if (const Cell* cell = cellIf(col, row)) levels[3] = &cell->attrs;
    return levels;
}

CellStyle GridModel::styleAt(int col, int row) const {
    CellStyle st;
    // Each attribute from the level that set it last: one pass over the
    // few settings each level holds.
    const Slot* best[static_cast<std::size_t>(Attr::Count)] = {};
    for (const Slots* lv : levelsAt(col, row)) {
        if (!lv) continue;
        for (const Slot& s : *lv) {
            const Slot*& b = best[static_cast<std::size_t>(s.attr)];
            // Level gives no priority: a cell colour with stamp 3 loses to a column colour set
            // later with stamp 5.
            if (!b || s.stamp > b->stamp) b = &s;
        }
    }
    // Attributes without a slot on any level keep the defaults of CellStyle.
    for (std::size_t a = 0; a < static_cast<std::size_t>(Attr::Count); ++a)
        if (best[a]) applyAttr(st, static_cast<Attr>(a), best[a]->value);
    return st;
}

// The rule of styleAt for the type alone, without building a whole style and its strings for every
// cell written.
CellType GridModel::typeAt(int col, int row) const {
    const Slot* best = nullptr;
    for (const Slots* lv : levelsAt(col, row)) {
        if (!lv) continue;
        for (const Slot& s : *lv)
            if (s.attr == Attr::Type && (!best || s.stamp > best->stamp)) best = &s;
    }
    // Taken from CellStyle so that an unset type reads the same here as in styleAt.
    static const CellType unset = CellStyle{}.type;
    return best ? static_cast<CellType>(asInt(best->value)) : unset;
}

void GridModel::setProtect(bool on) {
    protect_ = on;
    notifyAll();
}

// The lock counts only while the sheet is protected, whereas headers and Static cells refuse
// editing in either state. Button and Check cells are not excluded by their type.
bool GridModel::isEditable(int col, int row) const {
    if (row < 1 || col < 1 || !validCell(col, row)) return false;
    CellStyle st = styleAt(col, row);
    if (st.type == CellType::Static) return false;
    return !(st.lock && protect_);
}

// The corners may come in any order and are cut to the sheet without its headers, so an outline
// reaching past the edge closes at the last row or column.
void GridModel::setOutline(int col, int row, int col2, int row2) {
    int c1 = std::max(1, std::min(col, col2)), c2 = std::min(maxCols_, std::max(col, col2));
    int r1 = std::max(1, std::min(row, row2)), r2 = std::min(maxRows_, std::max(row, row2));
    if (c1 > c2 || r1 > r2) return;
    fillWaiting(r1, r2);
    std::uint64_t stamp = ++stamp_;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            // For columns 2 to 4 and rows 1 to 3, cell (2, 1) gets left and top, 1 | 2 = 3, and
            // the inner cell (3, 2) gets 0 and is skipped.
            int bits = (c == c1 ? kBorderLeft : 0) | (c == c2 ? kBorderRight : 0) | (r == r1 ? kBorderTop : 0) |
                       (r == r2 ? kBorderBottom : 0);
            if (!bits) continue;
            auto& cellAttrs = cellAt(c, r).attrs;
            const Slot* had = findSlot(cellAttrs, Attr::Border);
            int old = had ? static_cast<int>(asInt(had->value)) : 0;
            // Adds to the edges already in the cell's own slot, so outlines of neighbouring or
            // overlapping blocks do not erase each other.
            putSlot(cellAttrs, Attr::Border, stamp, std::int64_t{old | bits});
        }
    cellsChanged(c1, r1, c2, r2);
}

// ---- sizes -----------------------------------------------------------------

double GridModel::colWidth(int col) const {
    if (col < 0 || col > maxCols_) return 0;
    return colWidths_[static_cast<size_t>(col)];
}

// A negative column means columns 1 and up, and the row-header column keeps its width. A column
// past the last one is ignored without a notice, and a negative width becomes 0.
void GridModel::setColWidth(int col, double chars) {
    chars = std::max(0.0, chars);
    if (col < 0) {
        for (int c = 1; c <= maxCols_; ++c) colWidths_[static_cast<size_t>(c)] = chars;
    } else if (col <= maxCols_) {
        colWidths_[static_cast<size_t>(col)] = chars;
    } else {
        return;
    }
    structureChanged();
}

double GridModel::rowHeight(int row) const {
    if (row < 0 || row > maxRows_) return 0;
    return rows_[static_cast<size_t>(row)].height;
}

void GridModel::setRowHeight(int row, double points) {
    points = std::max(0.0, points);
    if (row < 0) {
        // Becomes the height of rows added or inserted later as well; the header row keeps its
        // own.
        defaultRowHeight_ = points;
        for (int r = 1; r <= maxRows_; ++r) rows_[static_cast<size_t>(r)].height = points;
    } else if (row <= maxRows_) {
        rows_[static_cast<size_t>(row)].height = points;
        // One row's height goes out as rowResized, so the general structure notice is kept for
        // changes to all rows.
        rowResized(row);
        return;
    } else {
        return;
    }
    structureChanged();
}

void GridModel::setColsFrozen(int n) {
    colsFrozen_ = std::max(0, n);
    structureChanged();
}

// ---- structure ---------------------------------------------------------------

void GridModel::insertRows(int row, int count) {
    if (row < 1 || row > maxRows_ || count < 1) return;
    // Waiting marks go by row number, so these rows are written before any row shifts; a mark left
    // behind would point at a different row.
    fillAllWaiting();
    count = std::min(count, maxRows_ - row + 1);
    std::vector<RowData> fresh;
    for (int i = 0; i < count; ++i) fresh.push_back(makeRow());
    rows_.insert(rows_.begin() + row, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    // The row count stays the same and the surplus falls off the end: inserting 2 rows at row 3 of
    // 10 drops the former rows 9 and 10.
    rows_.resize(static_cast<size_t>(maxRows_) + 1);
    structureChanged();
}

void GridModel::deleteRows(int row, int count) {
    if (row < 1 || row > maxRows_ || count < 1) return;
    fillAllWaiting();
    int last = row + count - 1;
    // In block mode a block that starts at this row widens the deletion: row 4 with count 1 and a
    // block over rows 4 to 7 deletes 4 to 7. A block over whole columns deletes down to the last
    // row.
    if (blockMode_) {
        Range b = currentRange();
        if (b.r1 < 0) {
            last = maxRows_;
        } else if (b.r1 == row) {
            last = std::max(last, b.r2);
        }
    }
    last = std::min(last, maxRows_);
    // One row at a time from the bottom up: the table's row numbers stay
    // valid, and when the table refuses a row the grid still shows exactly
    // the rows the table kept.
    const bool writes = source_ && source_->writable();
    // The destructor sends the notice also when deleteRow throws, so the view learns of the rows
    // already removed.
    struct Notify {
        GridModel* m;
        ~Notify() { m->structureChanged(); }
    } notify{this};
    for (int r = last; r >= row; --r) {
        // Rows beyond sourceRows_ exist in the grid only. For the others the source goes first, so
        // a throw leaves this row and the count untouched. Source rows count from 0, grid rows
        // from 1.
        if (writes && r <= sourceRows_) {
            source_->deleteRow(r - 1);
            --sourceRows_;
        }
        rows_.erase(rows_.begin() + r);
        // An empty row at the end keeps rows_ at maxRows_ + 1 entries.
        rows_.push_back(makeRow());
    }
}

// Sorts ascending by up to four columns, the first one leading. Columns out of range and those
// after the fourth are ignored, and the header row stays on top.
void GridModel::sortRows(const std::vector<int>& keyCols) {
    std::vector<int> keys;
    for (int k : keyCols)
        if (k >= 0 && k <= maxCols_ && keys.size() < 4) keys.push_back(k);
    if (keys.empty() || maxRows_ < 2) return;
    fillAllWaiting();
    // Texts compare by their CP932 bytes, the order the stored files and the
    // original lists use (kanji by reading, not by code point).
    struct Key {
        std::optional<double> number;
        std::string bytes;
    };
    // Parsed and converted once per row, so the comparisons during the sort do not repeat that
    // work.
    std::vector<std::vector<Key>> rowKeys(static_cast<size_t>(maxRows_) + 1);
    for (int r = 1; r <= maxRows_; ++r)
        for (int k : keys) {
            const Cell* cell = cellIf(k, r);
            const std::string raw = cell ? cell->raw : std::string();
            rowKeys[static_cast<size_t>(r)].push_back(Key{parseGridNumber(raw), text::toCp932(raw)});
        }
    auto cmp = [](const Key& a, const Key& b) {
        if (a.number && b.number) return *a.number < *b.number ? -1 : (*a.number > *b.number ? 1 : 0);
        int c = std::string_view(a.bytes).compare(b.bytes);  // char_traits<char> compares as unsigned
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    std::vector<int> order;
    for (int r = 1; r <= maxRows_; ++r) order.push_back(r);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const auto& kx = rowKeys[static_cast<size_t>(x)];
        const auto& ky = rowKeys[static_cast<size_t>(y)];
        for (size_t i = 0; i < kx.size(); ++i) {
            int c = cmp(kx[i], ky[i]);
            if (c != 0) return c < 0;
        }
        // Rows equal in every key keep their present order, thanks to stable_sort.
        return false;
    });
    std::vector<RowData> sorted;
    sorted.reserve(rows_.size());
    sorted.push_back(std::move(rows_[0]));
    // Rows move whole, so height, attributes and kept values travel with the text.
    for (int r : order) sorted.push_back(std::move(rows_[static_cast<size_t>(r)]));
    rows_ = std::move(sorted);
    structureChanged();
}

// ---- binding -----------------------------------------------------------------

void GridModel::bindRows(GridRowSource* source) {
    source_ = nullptr;  // no write-back while the grid is filled
    sourceRows_ = 0;
    if (!source) return;
    auto names = source->fieldNames();
    int n = source->rowCount();
    // Field c - 1 of the source goes to column c and record r - 1 to row r, since index 0 is the
    // header on the grid's side.
    setMaxCols(static_cast<int>(names.size()));
    setMaxRows(n);
    // Rows that were there before keep their cells when the sheet is resized, so their old texts
    // are removed here.
    clearRange(-1, -1, -1, -1);
    for (int c = 1; c <= maxCols_; ++c) setText(c, 0, names[static_cast<size_t>(c - 1)]);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= maxCols_; ++c) setText(c, r, source->cell(r - 1, c - 1));
    // Bound only after every cell is in, so an exception from the source leaves the grid unbound.
    // The pointer is not owned: the source has to live until another bindRows call replaces it or
    // passes null.
    source_ = source;
    sourceRows_ = n;
}

void GridModel::userEdit(int col, int row, const std::string& text) {
    if (!validCell(col, row) || row == 0 || col == 0) return;
    const std::string raw = normalise(typeAt(col, row), text);
    const bool writes = source_ && source_->writable();
    // The table first: when it refuses the change, the cell keeps what the table holds.
    if (writes && row <= sourceRows_) source_->updateCell(row - 1, col - 1, raw);
    storeCell(col, row, raw);
    // A typed figure is the figure typed, even where the text reads as the
    // one shown.
    if (validCell(col, row)) cellAt(col, row).kept.reset();
    // An edit in the row just below the bound ones creates a record: with 5 source rows, typing in
    // row 6 appends it, while row 7 stays in the grid only. It follows storeCell so that the
    // collected texts include the new one.
    if (writes && row == sourceRows_ + 1) {
        std::vector<std::string> texts;
        for (int c = 1; c <= maxCols_; ++c) texts.push_back(getValue(c, row));
        source_->appendRow(texts);
        ++sourceRows_;
    }
}

void GridModel::notifyAll() { cellsChanged(0, 0, maxCols_, maxRows_); }

// ---- rows written when first needed ------------------------------------------

void GridModel::setRowFill(RowFill fill) {
    // Rows still waiting belong to the old fill, which has to write them before it is replaced.
    fillAllWaiting();
    fill_ = std::move(fill);
}

// Marks rows for the row fill to write on first access; without a fill nothing is marked. A row
// already marked is skipped so that waiting_ counts it once: marking 3 to 6 and then 5 to 8 gives
// 6.
void GridModel::rowsFilledWhenNeeded(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, maxRows_);
    if (first > last || !fill_) return;
    if (waitingRows_.size() < static_cast<size_t>(maxRows_) + 1) waitingRows_.resize(static_cast<size_t>(maxRows_) + 1);
    for (int r = first; r <= last; ++r) {
        if (waitingRows_[static_cast<size_t>(r)]) continue;
        waitingRows_[static_cast<size_t>(r)] = true;
        ++waiting_;
    }
}

void GridModel::fillWaiting(int r1, int r2) const {
    if (waiting_ == 0) return;
    r1 = std::max(r1, 1);
    // Rows past the end of waitingRows_ were never marked, so the range is cut to its size.
    r2 = std::min(r2, static_cast<int>(waitingRows_.size()) - 1);
    auto* self = const_cast<GridModel*>(this);  // reading a row writes it first
    // A fill may read other waiting rows and so enter this function again. If that inner run
    // writes the last one, it clears waitingRows_, and the test of waiting_ ends this loop before
    // it indexes the empty vector.
    for (int r = r1; r <= r2 && waiting_ > 0; ++r) {
        if (!waitingRows_[static_cast<size_t>(r)]) continue;
        // Marked written before the fill runs: the fill writes this very row.
        waitingRows_[static_cast<size_t>(r)] = false;
        --waiting_;
        ++filling_;
        // Lowers the nesting count also when the fill throws.
        struct Done {
            int& n;
            ~Done() { --n; }
        } done{filling_};
        self->runRowFill(fill_, r);
    }
    if (waiting_ == 0) waitingRows_.clear();
}

}  // namespace ui
