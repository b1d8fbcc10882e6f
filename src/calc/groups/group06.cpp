// Group 6: Ground improvement and pipe jacking.
#include "calc/groups/group06_engine.h"
#include "calc/groups/group06_rows.h"
#include "calc/groups/group06_sheet.h"
#include "calc/groups/group06_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup6() {
    GroupDefinition g;
    g.number = 6;
    g.formName = shell::form::CAL6_1;
    // Items 5 and 10 have no rules, item 6 no factor for its second length:
    // OK refuses them.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        t.storeRefusal = group6::StoreRefusal(item);
        return t;
    };
    // Counts of holes and percentages are whole numbers typed in.
    g.form.wholeNumberAtCountZero = true;
    g.engine = CalcGroup6;
    // The made price is for one unit of work.
    g.store.sheetQty = [](const Calculation&) { return int16_t{1}; };
    g.store.unitBase = [](const Calculation& c) {
        WorkSlots w = c.result.work;
        return group6::UnitBase(c.input.item, group6::JackingLength(w).number());
    };
    g.store.zappiMode = [](const Calculation& c) {
        WorkSlots w = c.result.work;
        return group6::ZappiMode(c.input.item, group6::WorkClass(w));
    };
    g.store.storesEngineResult = [](const Calculation& c) { return group6::StoresDailyOutput(c.input.item); };
    g.store.lineFlags = [](const Calculation& c, int row) {
        WorkSlots w = c.result.work;
        return group6::LineFlags(c.input.item, row, group6::WorkClass(w));
    };
    g.sheet = group6::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
