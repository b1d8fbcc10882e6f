// Group 1: Earthworks.
#include "calc/groups/group01_engine.h"
#include "calc/groups/group01_rows.h"
#include "calc/groups/group01_sheet.h"
#include "calc/groups/group01_slots.h"
#include "calc/groups/groups.h"
#include "calc/refusal_text.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

namespace {

int16_t firstCode(const Calculation& c) { return c.result.answers.empty() ? int16_t{0} : c.result.answers[0]; }

}  // namespace

void registerGroup1() {
    GroupDefinition g;
    g.number = 1;
    g.formName = shell::form::CAL1_1;
    // The part picker gives the focus back to the form when it closes.
    g.form.pickerRefocuses = true;
    // Items 5, 6, 7, 12 and 14 keep bare tables; the others headed ones,
    // which the coefficient editor edits. Items 3 and 15 are priced by the
    // coefficient rule, the haulage and daily-output items by the scaled one.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        const bool bare = item == 5 || item == 6 || item == 7 || item == 12 || item == 14;
        t.tables = bare ? TableLayout::Bare : TableLayout::Headed;
        if (const auto p = group1::PricingOf(item, 0)) t.pricing = p->rule;
        else t.pricing = PricingRule::Coefficient;
        // Items 13 and 14 compute, but no resource line prices them; items
        // 1, 2, 4, 8, 9 and 10 check their answers but have no formula.
        if (item == 13 || item == 14) t.storeRefusal = kNoOperatingLineRefusal;
        if (!group1::HasFormula(item)) t.storeRefusal = kNoFormulaRefusal;
        return t;
    };
    g.form.pickerMenuCaption = "運転費の設定(&K)";
    g.form.hasCoefficientEditor = true;
    // Numeric answers carry one decimal.
    g.form.numericScale = [](int16_t, int16_t) { return 10; };
    g.engine = CalcGroup1;
    g.store.sheetQty = [](const Calculation& c) { return group1::SheetQty(c.input.item, firstCode(c)); };
    g.store.zappiMode = [](const Calculation& c) { return group1::ZappiMode(c.input.item); };
    g.store.storesEngineResult = [](const Calculation& c) { return group1::StoresEngineResult(c.input.item); };
    g.store.lineQuantity = [](const Calculation& c, int row) {
        WorkSlots w = c.result.work;
        return group1::LineQuantity(c.input.item, row, c.result.value, group1::WorkerFactor(w).number());
    };
    g.sheet = group1::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
