// Group 13: Earthworks and farmland development (second group).
#include <array>
#include <cstddef>
#include <string>

#include "calc/groups/group13_engine.h"
#include "calc/groups/group13_names.h"
#include "calc/groups/group13_rows.h"
#include "calc/groups/group13_sheet.h"
#include "calc/groups/groups.h"
#include "calc/groups/works_store.h"
#include "calc/registry.h"
#include "calc/works_frame.h"
#include "shell/form_names.h"

namespace calc {

namespace {

// Every item for its price scale (the round unit); items 1 to 17 at
// conversion value 1, the others keeping the 諸雑費 option.
WorksSheetFields SheetFields(int16_t item, double, float, int16_t roundUnit) {
    WorksSheetFields f;
    f.sheetQty = roundUnit;
    if (item >= 1 && item <= 17) f.unitBase = 1.0;
    else f.keepsZappi = true;
    return f;
}

// Item 1's percentage row (line -2) and its base, rows 1 to 4.
bool IsRateRow(int16_t item, int32_t line) { return item == 1 && line == -2; }
bool IsMarkedRow(int16_t item, int row) { return item == 1 && row >= 1 && row <= 4; }

}  // namespace

void registerGroup13() {
    GroupDefinition g;
    g.number = 13;
    g.formName = shell::form::CAL13_1;
    // A numeric box is coded by its decimals (x 10^|n|); n = -9 and below
    // is a whole number stored as typed.
    g.form.numericScale = [](int16_t, int16_t n) {
        if (n <= -9) return 1;
        int scale = 1;
        for (int d = 0; d < -n; ++d) scale *= 10;
        return scale;
    };
    // The made sheet: for the item's price scale, each row's line at its
    // rounded quantity (item 1's percentage row at its rate), rows 1 to 4
    // of item 1 marked as the base of that percentage.
    g.store.lineQuantity = [](const Calculation& c, int row) {
        const auto q = group13::RowQuantities(c);
        if (!q || row < 1 || row > static_cast<int>(q->size())) return 0.0;
        return RoundRowQty(RowRounding::TenthsOrThousandths, (*q)[static_cast<std::size_t>(row - 1)]);
    };
    g.store.lineFlags = [](const Calculation& c, int row) {
        return std::array<std::string, 2>{"", IsMarkedRow(c.input.item, row) ? "1" : ""};
    };
    // The row quantities keep one decimal from 1 up and three below; OK
    // stores item 1's percentage row whatever its quantity.
    g.works.rounding = RowRounding::TenthsOrThousandths;
    g.works.sheetFields = SheetFields;
    StoreWorksHeader(g, [](int16_t item) { return group13::ItemSetupOf(item).roundUnit; });
    g.works.rowStored = [](int16_t item, int, double qty, bool hasPrice, int32_t line) {
        return StoredByQuantity(qty, hasPrice) || IsRateRow(item, line);
    };
    g.works.rowMarked = IsMarkedRow;
    g.engine = CalcGroup13;
    g.sheet = group13::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
