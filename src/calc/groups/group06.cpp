// Group 6: Ground improvement and pipe jacking.
#include "calc/groups/group06_engine.h"
#include "calc/groups/group06_rows.h"
#include "calc/groups/group06_sheet.h"
#include "calc/groups/group06_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/state.h"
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
        t.storeRefusal = group6::Refusal(item);
        return t;
    };
    // Counts of holes and percentages are whole numbers typed in.
    g.form.wholeNumberAtCountZero = true;
    g.engine = CalcGroup6;
    // The made price is for one unit of work.
    g.store.sheetQty = [](int16_t, std::span<const int16_t>) { return int16_t{1}; };
    g.store.unitBase = [](int16_t item, std::span<const int16_t>) {
        return group6::UnitBase(item, group6::JackingLength(state().CalcWork).number());
    };
    g.store.zappiMode = [](int16_t item, std::span<const int16_t>) {
        return group6::ZappiMode(item, group6::WorkClass(state().CalcWork));
    };
    g.store.storesEngineResult = [](int16_t item) { return group6::StoresDailyOutput(item); };
    g.store.lineFlags = [](int16_t item, int row) {
        return group6::LineFlags(item, row, group6::WorkClass(state().CalcWork));
    };
    g.sheet = group6::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
