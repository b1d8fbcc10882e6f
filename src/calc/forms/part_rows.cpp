/*
 * Looks up the part behind each chosen line and shows it in a rows grid. LookUpRowParts gathers
 * the prices, LayoutQuantityGrid sets up the columns, and ShowPartRow fills one row in that same
 * column order, so the last two must change together.
 */
#include "calc/forms/part_rows.h"

#include "platform/text/fixed_field.h"
#include "platform/ui/grid_columns.h"
#include "platform/vb/interaction.h"
#include "print/layout.h"
#include "shell/format.h"
#include "store/state.h"

namespace calc {

namespace {

constexpr const char* kNoPartMessage = "部材が未設定です";
constexpr const char* kNoPartTitle = "歩掛計算";

}  // namespace

// The result has one entry per line at the same index. The flag is only ever set to 1 here, so the
// caller must clear it before the call.
std::vector<PricedRow> LookUpRowParts(const CalcInput& input, std::span<const int32_t> lines, int16_t& invalid) {
    std::vector<PricedRow> parts(lines.size());
    for (std::size_t r = 0; r < lines.size(); ++r) {
        parts[r].line = lines[r];
        // A line of 0 or below keeps an entry that holds nothing but its line, which keeps later
        // rows at their index.
        if (lines[r] <= 0) continue;
        parts[r] = PriceResourceRow(input, lines[r], 0);
        // A line without a chosen code has no price; a code the master lacks is an error.
        if (parts[r].code > 0 && !parts[r].priced()) {
            invalid = 1;
            vb::MsgBox(kNoPartMessage, vb::vbOKOnly, kNoPartTitle);
        }
    }
    return parts;
}

void LayoutQuantityGrid(ui::Grid& grid, const CalcGridLayout& layout, int decimals) {
    // Kind 2 swaps the hidden column to Code3; ShowPartRow makes the same choice, so heading and
    // content agree.
    const int16_t codeKind = store::state().CodeKind;
    const ui::GridColumn columns[] = {
        {.header = "", .width = layout.headWidth[1]},
        {.header = "ｺｰﾄﾞ", .width = 5, .type = ui::CellType::Number, .decimals = 0, .min = "-210", .max = "99999"},
        {.header = codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2", .width = 0},
        {.header = "種　　別", .width = layout.nameWidth[1], .maxLen = layout.nameMaxLength, .multiLine = true},
        {.header = "単位", .width = 4},
        {.header = "数量", .width = layout.priceWidth, .type = ui::CellType::Number, .decimals = decimals, .grouped = true,
         .align = ui::HAlign::Right},
    };
    ui::applyColumns(grid, columns);
    grid.setText(0, 1, "");
}

std::string QuantityCellText(double q) { return shell::FormatAligned(q, print::GetAmountFormat(), 3); }

void ShowPartRow(ui::Grid& grid, int r, const store::TankaRecordA& p, double q) {
    const int16_t codeKind = store::state().CodeKind;
    const ui::GridCellView cells[] = {
        {.text = shell::FormatAligned(p.Code, "#####", 0)},
        {.text = text::rtrimBlanks(codeKind == 2 ? p.Code3 : p.Code2)},
        {.text = text::rtrimBlanks(p.Name) + " " + text::rtrimBlanks(p.Spec)},
        {.text = text::rtrimBlanks(p.Unit)},
        {.text = q > 0 ? QuantityCellText(q) : std::string{}},
    };
    // The five cells start at column 1, leaving the heading column 0 untouched; the quantity
    // therefore lands in column 5.
    grid.writeRow(r, cells, 1);
}

}  // namespace calc
