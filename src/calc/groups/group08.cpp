// Group 8: Pile foundations.
#include "calc/groups/group08_engine.h"
#include "calc/groups/group08_rows.h"
#include "calc/groups/group08_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup8() {
    GroupDefinition g;
    g.number = 8;
    g.formName = shell::form::CAL8_1;
    // In the continuous print every sheet but item 7's starts a new page.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        t.sheetStartsPage = item != 7;
        return t;
    };
    g.engine = CalcGroup8;
    g.sheet = group8::Sheet();
    // Item 3 has sixteen conditions: 12..15 are stored two to an element.
    g.store.packsConditions = [](int16_t item) { return item == 3; };
    g.store.sheetQty = [](const Calculation& c) { return group8::RoundUnit(c.input.item); };
    // A job sheet keeps the engine's result, item 5 (whose rows take the
    // operating days instead) a 0.
    g.store.storesEngineResult = [](const Calculation& c) {
        const int16_t item = c.input.item;
        return item >= 1 && item <= 10 && item != 5;
    };
    // The lines take the rows' rounded quantities (the percentage of a rate row).
    g.store.lineQuantity = [](const Calculation& c, int row) {
        const auto q = group8::RowQuantities(c);
        return q && row >= 1 && static_cast<std::size_t>(row) <= q->size() ? (*q)[static_cast<std::size_t>(row) - 1] : 0.0;
    };
    g.store.lineFlags = [](const Calculation& c, int row) {
        const auto& cond = c.result.answers;
        return group8::LineFlags(c.input.item, row, cond.empty() ? int16_t{0} : cond.front());
    };
    g.store.keepsReusedLines = [](int16_t) { return true; };
    registerGroup(std::move(g));
}

}  // namespace calc
