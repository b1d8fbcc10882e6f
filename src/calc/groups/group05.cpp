// Group 5: Paving and road maintenance.
#include "calc/groups/group05_engine.h"
#include "calc/groups/group05_rows.h"
#include "calc/groups/group05_sheet.h"
#include "calc/groups/groups.h"
#include "calc/refusal_text.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup5() {
    GroupDefinition g;
    g.number = 5;
    g.formName = shell::form::CAL5_1;
    // Items 5, 7 and 8 run no engine (item 8 prices from its tables).
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        t.runsEngine = item != 5 && item != 7 && item != 8;
        // Items 5 and 7 have no rows and no price rule.
        if (!group5::HasRules(item)) t.storeRefusal = kNoRulesRefusal;
        return t;
    };
    g.engine = CalcGroup5;
    g.store.sheetQty = [](const Calculation& c) { return group5::SheetQty(c.input.item); };
    g.store.zappiMode = [](const Calculation&) { return std::string{}; };
    g.store.dailyOutput = group5::DailyOutput;
    g.store.lineQuantity = [](const Calculation& c, int row) {
        const auto q = group5::RowQuantities(c);
        return row >= 1 && static_cast<std::size_t>(row) <= q.size() ? q[static_cast<std::size_t>(row) - 1] : 0.0;
    };
    g.store.lineFlags = [](const Calculation& c, int row) { return group5::LineFlags(c.input.item, row); };
    g.store.costLine = group5::PercentLine;
    g.sheet = group5::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
