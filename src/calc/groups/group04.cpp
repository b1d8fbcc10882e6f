// Group 4: Trench shoring and well points.
#include "calc/groups/group04_engine.h"
#include "calc/groups/group04_rows.h"
#include "calc/groups/group04_sheet.h"
#include "calc/groups/groups.h"
#include "calc/refusal_text.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup4() {
    GroupDefinition g;
    g.number = 4;
    g.formName = shell::form::CAL4_1;
    // The part picker gives the focus back to the form when it closes.
    g.form.pickerRefocuses = true;
    // Items 1 to 3 read their files but run no engine.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        // Items 1 to 3 are not recomputed and print no sheet.
        t.runsEngine = item >= 4;
        t.sheetPrinted = item >= 4;
        // Items 2 to 6 have no rows and no price rule.
        if (item >= 2 && item <= 6) t.storeRefusal = kNoRulesRefusal;
        return t;
    };
    g.engine = CalcGroup4;
    g.store.sheetQty = [](const Calculation& c) { return group4::ScaleOf(group4::RoundUnit(c)).sheetQty; };
    g.store.unitBase = [](const Calculation& c) { return group4::ScaleOf(group4::RoundUnit(c)).unitBase; };
    g.store.multiplier = [](const Calculation& c) { return group4::Multiplier(c.input.item, c.result.value); };
    g.store.zappiMode = [](const Calculation& c) { return group4::ZappiMode(c.input.item); };
    g.store.lineQuantity = [](const Calculation& c, int row) {
        const auto q = group4::RowQuantities(c);
        return row >= 1 && static_cast<std::size_t>(row) <= q.size() ? q[static_cast<std::size_t>(row) - 1] : 0.0;
    };
    g.sheet = group4::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
