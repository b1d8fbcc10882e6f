// Group 2: Sheet piling and temporary-material rental.
#include "calc/groups/group02_engine.h"
#include "calc/groups/group02_rows.h"
#include "calc/groups/group02_sheet.h"
#include "calc/groups/groups.h"
#include "calc/refusal_text.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup2() {
    GroupDefinition g;
    g.number = 2;
    g.formName = shell::form::CAL2_1;
    // The part picker gives the focus back to the form when it closes.
    g.form.pickerRefocuses = true;
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        t.tables = TableLayout::Bare;
        // Items whose rows have no quantity rule cannot make a sheet.
        if (!group2::HasQuantityRule(item)) t.storeRefusal = kNoQuantityRuleRefusal;
        return t;
    };
    g.engine = CalcGroup2;
    g.store.sheetQty = [](const Calculation& c) { return group2::SheetQty(c.input.item); };
    g.store.zappiMode = [](const Calculation& c) { return group2::ZappiMode(c.input.item); };
    g.store.storesEngineResult = [](const Calculation& c) { return group2::StoresEngineResult(c.input.item); };
    g.store.lineFlags = [](const Calculation& c, int row) { return group2::LineFlags(c.input.item, row); };
    g.sheet = group2::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
