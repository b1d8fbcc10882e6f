// Group 14: Pipe laying and trench sheeting.
#include "calc/groups/group14_engine.h"
#include "calc/groups/group14_sheet.h"
#include "calc/groups/groups.h"
#include "calc/groups/works_store.h"
#include "calc/refusal_text.h"
#include "calc/registry.h"
#include "calc/works_frame.h"
#include "shell/form_names.h"

namespace calc {

namespace {

// Items 1, 4 and 5 for one unit of the engine's result, kept as the work
// quantity; item 6 for 10 m; the others at conversion value 1.
WorksSheetFields SheetFields(int16_t item, double result, float, int16_t) {
    WorksSheetFields f;
    if (item == 1 || item == 4 || item == 5) {
        f.sheetQty = 1;
        f.unitBase = result;
        f.sekouQty = static_cast<float>(result);
        return f;
    }
    if (item == 6) f.sheetQty = 10;
    f.unitBase = 1.0;
    return f;
}

}  // namespace

void registerGroup14() {
    GroupDefinition g;
    g.number = 14;
    g.formName = shell::form::CAL14_1;
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        // Items 2 and 3 have no formula: nothing they show could be stored.
        if (item == 2 || item == 3) t.storeRefusal = kNoFormulaRefusal;
        return t;
    };
    // The made sheet: items 1, 4 and 5 for one unit of the engine's result,
    // item 6 for 10 m; the row quantities keep two decimals.
    g.works.rounding = RowRounding::Hundredths;
    g.works.sheetFields = SheetFields;
    StoreWorksHeader(g);
    g.engine = CalcGroup14;
    g.sheet = group14::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
