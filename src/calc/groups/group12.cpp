// Group 12: Earthworks and hauling.
#include "calc/groups/group12_engine.h"
#include "calc/groups/group12_rows.h"
#include "calc/groups/group12_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/works_frame.h"
#include "shell/form_names.h"

namespace calc {

namespace {

// Items 1 and 4 have no formula: nothing they show could be stored.
constexpr const char* kNoFormula = "この項目は計算式が決まっていないため、単価を作成できません。";

WorksSheetFields fieldsOf(int16_t item) {
    const State& s = state();
    return WorksSheetFieldsOf(12, item, s.CalcResult, 0, group12::RoundUnit(item));
}

}  // namespace

void registerGroup12() {
    GroupDefinition g;
    g.number = 12;
    g.recomputedFromItsFiles = true;
    g.formName = shell::form::CAL12_1;
    // Items 5 to 18 except 7 and 14 keep bare tables; 1 to 4, 7, 14 and
    // above 18 headed ones, which the coefficient editor edits.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        const bool bare = item >= 5 && item <= 18 && item != 7 && item != 14;
        t.tables = bare ? TableLayout::Bare : TableLayout::Headed;
        if (item == 1 || item == 4) t.storeRefusal = kNoFormula;
        return t;
    };
    g.form.pickerMenuCaption = "運転費の設定(&K)";
    g.form.hasCoefficientEditor = true;
    g.form.numericScale = [](int16_t item, int16_t) { return group12::NumericScale(item); };
    // The made sheet: per item its sheet quantity and conversion value, the
    // engine's result as the job sheet's work quantity, and each row's line
    // at the quantity the computation priced it with.
    g.store.sheetQty = [](int16_t item, std::span<const int16_t>) { return fieldsOf(item).sheetQty.value_or(1); };
    g.store.unitBase = [](int16_t item, std::span<const int16_t>) { return fieldsOf(item).unitBase.value_or(1.0); };
    g.store.storesEngineResult = [](int16_t item) { return fieldsOf(item).sekouQty != 0; };
    g.store.lineQuantity = [](int16_t item, int row, double result) {
        const State& s = state();
        const int16_t cond4 = s.CalcCond.size() > 4 ? s.CalcCond[4] : int16_t{0};
        const auto q = group12::RowQuantities(item, result, s.CalcWork.S(1), cond4);
        return q && row >= 1 && row <= static_cast<int>(q->size()) ? (*q)[static_cast<std::size_t>(row - 1)] : 0.0;
    };
    g.engine = CalcGroup12;
    g.sheet = group12::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
