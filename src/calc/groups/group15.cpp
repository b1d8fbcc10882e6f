// Group 15: Piles and sheet piles driven by hand or drop hammer.
#include "calc/groups/group15_engine.h"
#include "calc/groups/group15_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/state.h"
#include "calc/works_frame.h"
#include "shell/form_names.h"

namespace calc {

namespace {

WorksSheetFields fieldsOf(int16_t item) {
    const State& s = state();
    return WorksSheetFieldsOf(15, item, s.CalcResult, s.CalcWork.S(26), 1);
}

}  // namespace

void registerGroup15() {
    GroupDefinition g;
    g.number = 15;
    g.recomputedFromItsFiles = true;
    g.formName = shell::form::CAL15_1;
    // A condition with option count 0 is a whole number (item 4's times).
    g.form.wholeNumberAtCountZero = true;
    // The made sheet: item 1 for 50 piles, the others for one day's output
    // at the daily capacity.
    g.store.sheetQty = [](int16_t item, std::span<const int16_t>) { return fieldsOf(item).sheetQty.value_or(1); };
    g.store.unitBase = [](int16_t item, std::span<const int16_t>) { return fieldsOf(item).unitBase.value_or(1.0); };
    g.engine = CalcGroup15;
    g.sheet = group15::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
