// Group 15: Piles and sheet piles driven by hand or drop hammer.
#include "calc/groups/group15_engine.h"
#include "calc/groups/group15_sheet.h"
#include "calc/groups/groups.h"
#include "calc/groups/works_store.h"
#include "calc/registry.h"
#include "calc/works_frame.h"
#include "shell/form_names.h"

namespace calc {

namespace {

// Item 1 for 50 piles; items 2 to 6 for one day's output at the daily
// capacity cut to hundredths; the others keep the header as it is.
WorksSheetFields SheetFields(int16_t item, double, float s26, int16_t) {
    WorksSheetFields f;
    if (item == 1) {
        f.sheetQty = 50;
        f.unitBase = 1.0;
    } else if (item >= 2 && item <= 6) {
        f.sheetQty = 1;
        f.unitBase = CapacityToHundredths(s26);
    }
    return f;
}

}  // namespace

void registerGroup15() {
    GroupDefinition g;
    g.number = 15;
    g.formName = shell::form::CAL15_1;
    // A condition with option count 0 is a whole number (item 4's times).
    g.form.wholeNumberAtCountZero = true;
    // The made sheet: item 1 for 50 piles, the others for one day's output
    // at the daily capacity. The row quantities keep two decimals; OK stores
    // item 4's percentage row (row 11) whatever its quantity, its base rows
    // 2 to 5 marked.
    g.works.rounding = RowRounding::Hundredths;
    g.works.sheetFields = SheetFields;
    StoreWorksHeader(g);
    g.works.rowStored = [](int16_t item, int row, double qty, bool hasPrice, int32_t) {
        return StoredByQuantity(qty, hasPrice) || (item == 4 && row == 11);
    };
    g.works.rowMarked = [](int16_t item, int row) { return item == 4 && row >= 2 && row <= 5; };
    g.engine = CalcGroup15;
    g.sheet = group15::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
