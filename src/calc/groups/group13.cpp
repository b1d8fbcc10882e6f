// Group 13: Earthworks and farmland development (second group).
#include <array>
#include <cstddef>
#include <string>

#include "calc/groups/group13_engine.h"
#include "calc/groups/group13_names.h"
#include "calc/groups/group13_rows.h"
#include "calc/groups/group13_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/works_frame.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup13() {
    GroupDefinition g;
    g.number = 13;
    g.recomputedFromItsFiles = true;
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
    g.store.sheetQty = [](int16_t item, std::span<const int16_t>) {
        return WorksSheetFieldsOf(13, item, 0, 0, group13::ItemSetupOf(item).roundUnit).sheetQty.value_or(1);
    };
    g.store.unitBase = [](int16_t item, std::span<const int16_t>) {
        return WorksSheetFieldsOf(13, item, 0, 0, group13::ItemSetupOf(item).roundUnit).unitBase.value_or(1.0);
    };
    g.store.lineQuantity = [](int16_t item, int row, double) {
        const auto q = group13::RowQuantities(item);
        if (!q || row < 1 || row > static_cast<int>(q->size())) return 0.0;
        return RoundRowQty(RowRounding::TenthsOrThousandths, (*q)[static_cast<std::size_t>(row - 1)]);
    };
    g.store.lineFlags = [](int16_t item, int row) {
        return std::array<std::string, 2>{"", WorksRowMarked(13, item, row) ? "1" : ""};
    };
    g.engine = CalcGroup13;
    g.sheet = group13::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
