// Group 2: Sheet piling and temporary-material rental.
#include "calc/groups/group02_engine.h"
#include "calc/groups/group02_rows.h"
#include "calc/groups/group02_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

namespace {

// Items whose rows have no quantity rule cannot make a sheet.
constexpr const char* kNoQuantityRule = "この項目は数量の決め方が決まっていないため、単価を作成できません。";

}  // namespace

void registerGroup2() {
    GroupDefinition g;
    g.number = 2;
    g.formName = shell::form::CAL2_1;
    // The part picker gives the focus back to the form when it closes.
    g.form.pickerRefocuses = true;
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        t.tables = TableLayout::Bare;
        if (!group2::HasQuantityRule(item)) t.storeRefusal = kNoQuantityRule;
        return t;
    };
    g.engine = CalcGroup2;
    g.store.sheetQty = [](int16_t item, std::span<const int16_t>) { return group2::SheetQty(item); };
    g.store.zappiMode = [](int16_t item, std::span<const int16_t>) { return group2::ZappiMode(item); };
    g.store.storesEngineResult = [](int16_t item) { return group2::StoresEngineResult(item); };
    g.store.lineFlags = [](int16_t item, int row) { return group2::LineFlags(item, row); };
    g.sheet = group2::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
