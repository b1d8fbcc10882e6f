// Group 14: Pipe laying and trench sheeting.
#include "calc/groups/group14_engine.h"
#include "calc/groups/group14_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/state.h"
#include "calc/works_frame.h"
#include "shell/form_names.h"

namespace calc {

namespace {

// Items 2 and 3 have no formula: nothing they show could be stored.
constexpr const char* kNoFormula = "この項目は計算式が決まっていないため、単価を作成できません。";

WorksSheetFields fieldsOf(int16_t item) { return WorksSheetFieldsOf(14, item, state().CalcResult, 0, 1); }

}  // namespace

void registerGroup14() {
    GroupDefinition g;
    g.number = 14;
    g.recomputedFromItsFiles = true;
    g.formName = shell::form::CAL14_1;
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        if (item == 2 || item == 3) t.storeRefusal = kNoFormula;
        return t;
    };
    // The made sheet: items 1, 4 and 5 for one unit of the engine's result,
    // item 6 for 10 m.
    g.store.sheetQty = [](int16_t item, std::span<const int16_t>) { return fieldsOf(item).sheetQty.value_or(1); };
    g.store.unitBase = [](int16_t item, std::span<const int16_t>) { return fieldsOf(item).unitBase.value_or(1.0); };
    g.store.storesEngineResult = [](int16_t item) { return fieldsOf(item).sekouQty != 0; };
    g.engine = CalcGroup14;
    g.sheet = group14::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
