/*
 * Turns a grid into a workbook through the libxlsxwriter functions that xlsxLibrary() hands out.
 * saveXlsx creates the workbook at a work file's path, sets the columns, then goes row by row
 * through heights and cells, and applies the page setup last. Each cell written gets its look from
 * Formats, which resolves the cell's font and number pattern against the grid and the column. The
 * chosen file is replaced only after the workbook has closed without error.
 */
#include "platform/sheet/xlsx.h"

#include "platform/sheet/xlsx_library.h"
#include "platform/vb/error.h"
#include "platform/vb/work_file.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace sheet {

namespace {

// The loaded library; saveXlsx makes sure that it loaded before anything
// here calls it.
const XlsxLibrary& lxw() { return *xlsxLibrary(); }

// 0x00BBGGRR → 0xRRGGBB.
lxw_color_t rgbOf(uint32_t bgr) {
    // Swaps the outer two bytes and keeps the green one: 0x00FF8040 becomes 0x4080FF.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Two decimals with thousands give "#,##0.00"; zero or fewer decimals leave out the point as well.
std::string numberPattern(int decimals, bool thousands) {
    std::string p = thousands ? "#,##0" : "0";
    if (decimals > 0) p += "." + std::string(static_cast<size_t>(decimals), '0');
    return p;
}

// One format per distinct look; the workbook owns them.
class Formats {
public:
    Formats(lxw_workbook* wb, const Font& base) : wb_(wb), base_(base) {}

    // Finds or makes the format for a cell. An empty font name or a size of 0 falls back to the
    // grid's font, and the cache is searched by the resolved values, so a cell naming the grid's
    // font outright shares the format of one that leaves it open.
    lxw_format* of(const Cell& c, const NumberColumn& column) {
        const std::string name = c.font.name.empty() ? base_.name : c.font.name;
        const double size = c.font.size > 0 ? c.font.size : base_.size;
        std::string pattern;
        bool right = false;
        if (c.kind == CellKind::Number && column.on) {
            // The cell's own decimals win over the column's, but the separator and alignment still
            // come from the column: 0 decimals in a column of 2 with thousands gives "#,##0".
            pattern = numberPattern(c.decimals >= 0 ? c.decimals : column.decimals, column.thousands);
            right = column.alignRight;
        } else if (c.kind == CellKind::Number && c.decimals >= 0) {
            pattern = numberPattern(c.decimals, false);
        } else if (c.kind == CellKind::Currency) {
            // The quotes make the yen sign literal text. The pattern has no decimals, so 1234.56
            // shows as ¥1,235 while the cell keeps its full value.
            pattern = "\"¥\"#,##0";
        } else if (c.kind == CellKind::Date) {
            pattern = "yyyy/mm/dd";
        }
        // A figure wider than its cell shows whole in a smaller font, never as
        // "###" or cut.
        const bool shrink = c.kind == CellKind::Number || c.kind == CellKind::Currency;
        // The key has to hold everything the calls below depend on. A property set on the format
        // but left out here would leak from the first cell with that key to the others sharing it.
        const auto key = std::make_tuple(name, size, c.font.underline, c.font.color, pattern, right, c.edges, shrink);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        lxw_format* f = lxw().workbook_add_format(wb_);
        lxw().format_set_font_name(f, name.c_str());
        lxw().format_set_font_size(f, size);
        if (c.font.underline) lxw().format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (c.font.color != 0) lxw().format_set_font_color(f, rgbOf(c.font.color));
        if (!pattern.empty()) lxw().format_set_num_format(f, pattern.c_str());
        if (right) lxw().format_set_align(f, LXW_ALIGN_RIGHT);
        if (shrink) lxw().format_set_shrink(f);
        if (c.edges & kTop) lxw().format_set_top(f, LXW_BORDER_THIN);
        if (c.edges & kBottom) lxw().format_set_bottom(f, LXW_BORDER_THIN);
        if (c.edges & kLeft) lxw().format_set_left(f, LXW_BORDER_THIN);
        if (c.edges & kRight) lxw().format_set_right(f, LXW_BORDER_THIN);
        cache_.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* wb_;
    Font base_;
    std::map<std::tuple<std::string, double, bool, uint32_t, std::string, bool, uint8_t, bool>, lxw_format*> cache_;
};

// Splits "20240305" into 2024, 3 and 5. Callers check with isDigits first, since std::stoi throws
// on text that does not start with a number.
lxw_datetime dateOf(const std::string& t) {
    lxw_datetime d{};
    if (t.size() == 8) {
        d.year = std::stoi(t.substr(0, 4));
        d.month = std::stoi(t.substr(4, 2));
        d.day = std::stoi(t.substr(6, 2));
    }
    return d;
}

// The page setup of the grid on the worksheet (rows and columns 0-based
// there; a break is given by the first row of the page below it).
void applyPageSetup(lxw_worksheet* ws, const Grid& grid) {
    const PageSetup& p = grid.pageSetup();
    if (p.paper > 0) lxw().worksheet_set_paper(ws, static_cast<uint8_t>(p.paper));
    if (p.landscape) lxw().worksheet_set_landscape(ws);
    // A height of 0 pages lets the sheet run to as many pages down as it needs; only the width is
    // fitted.
    if (p.fitWidth > 0) lxw().worksheet_fit_to_pages(ws, static_cast<uint16_t>(p.fitWidth), 0);
    std::vector<lxw_row_t> breaks;
    // Row 1 has to be skipped: as a 0-based row it would be 0, which ends the list and would cut
    // off the breaks after it. With 100 rows, starts of 1, 41 and 81 become 40, 80 and the closing
    // 0.
    for (int row : p.pageStarts)
        if (row > 1 && row <= grid.rowCount()) breaks.push_back(static_cast<lxw_row_t>(row - 1));
    if (!breaks.empty()) {
        breaks.push_back(0);  // the end of the list
        lxw().worksheet_set_h_pagebreaks(ws, breaks.data());
    }
    // The area takes the last row and column, not counts, so an empty grid must be kept out: its
    // count minus one would be -1 cast to an unsigned type.
    if (p.printArea && grid.rowCount() > 0 && grid.columnCount() > 0)
        lxw().worksheet_print_area(ws, 0, 0, static_cast<lxw_row_t>(grid.rowCount() - 1),
                             static_cast<lxw_col_t>(grid.columnCount() - 1));
}

bool isDigits(const std::string& t) {
    return t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool saveXlsx(const Grid& grid, const std::string& path, const std::string& sheetName, std::string* why) {
    // Has to come before the first lxw() call, which dereferences this pointer without a check.
    if (xlsxLibrary() == nullptr) return false;
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    // The library writes a work file of its own; the chosen file is put in
    // place whole through the door once the workbook is closed.
    std::optional<vb::WorkFile> work;
    try {
        work.emplace(path, "varnel-export.xlsx");
    } catch (const vb::PlatformError&) {
        return false;
    }
    // outside the door: the library writes the work file made for it (vb::WorkFile)
    lxw_workbook* wb = lxw().workbook_new_opt(work->path().c_str(), &options);
    if (wb == nullptr) return false;
    lxw_worksheet* ws = lxw().workbook_add_worksheet(wb, sheetName.c_str());
    if (ws == nullptr) {
        // Closing is also what frees the workbook, so it is needed on this path too; the work file
        // is not committed.
        lxw().workbook_close(wb);
        return false;
    }
    Formats formats(wb, grid.font());
    // Sets the height for the whole sheet, which lets the row loop below write only the rows that
    // differ from it.
    lxw().worksheet_set_default_row(ws, grid.defaultRowHeight(), LXW_FALSE);

    for (int c = 1; c <= grid.columnCount(); ++c) {
        const double w = grid.columnWidth(c);
        const auto col = static_cast<lxw_col_t>(c - 1);
        // The hidden flag does the hiding, so the width passed along is just the library's
        // default.
        if (w <= 0) {
            lxw_row_col_options hidden{};
            hidden.hidden = 1;
            lxw().worksheet_set_column_opt(ws, col, col, LXW_DEF_COL_WIDTH, nullptr, &hidden);
        } else {
            lxw().worksheet_set_column(ws, col, col, w, nullptr);
        }
    }

    for (int r = 1; r <= grid.rowCount(); ++r) {
        const auto row = static_cast<lxw_row_t>(r - 1);
        const double h = grid.rowHeight(r);
        if (h <= 0) {
            lxw_row_col_options hidden{};
            hidden.hidden = 1;
            lxw().worksheet_set_row_opt(ws, row, LXW_DEF_ROW_HEIGHT, nullptr, &hidden);
        } else if (h != grid.defaultRowHeight()) {
            lxw().worksheet_set_row(ws, row, h, nullptr);
        }
        for (int c = 1; c <= grid.columnCount(); ++c) {
            const Cell& cell = grid.cell(r, c);
            const auto col = static_cast<lxw_col_t>(c - 1);
            // An empty cell with edges still has to be written, as a formatted blank, or an
            // outline around a block would have gaps.
            if (cell.kind == CellKind::Empty && cell.edges == 0) continue;
            lxw_format* f = formats.of(cell, grid.numberColumn(c));
            switch (cell.kind) {
                case CellKind::Empty: lxw().worksheet_write_blank(ws, row, col, f); break;
                case CellKind::Text: lxw().worksheet_write_string(ws, row, col, cell.text.c_str(), f); break;
                case CellKind::Number:
                case CellKind::Currency: lxw().worksheet_write_number(ws, row, col, cell.number, f); break;
                case CellKind::Date:
                    // A date that is not eight digits is kept as the text it holds rather than
                    // lost or made into a wrong date.
                    if (isDigits(cell.text)) {
                        lxw_datetime d = dateOf(cell.text);
                        lxw().worksheet_write_datetime(ws, row, col, &d, f);
                    } else {
                        lxw().worksheet_write_string(ws, row, col, cell.text.c_str(), f);
                    }
                    break;
            }
        }
    }
    applyPageSetup(ws, grid);
    // The order matters: closing writes the file out, and commit runs only if that succeeded. The
    // close frees the workbook with its sheet and formats even when it fails, so none of them may
    // be used after it.
    return lxw().workbook_close(wb) == LXW_NO_ERROR && work->commit(why);
}

}  // namespace sheet
