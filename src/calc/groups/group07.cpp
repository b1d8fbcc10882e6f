// Group 7: Market unit prices.
#include "calc/groups/group07_engine.h"
#include "calc/groups/group07_rows.h"
#include "calc/groups/group07_sheet.h"
#include "calc/groups/group07_store.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup7() {
    GroupDefinition g;
    g.number = 7;
    g.formName = shell::form::CAL7_1;
    // The part picker gives the focus back to the form when it closes.
    g.form.pickerRefocuses = true;
    // The menu lists items 2, 13, 15, 19, 26 and 29 in red.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        for (const int16_t marked : {2, 13, 15, 19, 26, 29})
            if (item == marked) t.markedInMenu = true;
        return t;
    };
    g.engine = CalcGroup7;
    g.sheet = group7::Sheet();
    g.store.sheetQty = [](const Calculation& c) { return group7::SheetQty(c.input.item, c.result.answers); };
    g.store.zappiMode = [](const Calculation& c) { return group7::ZappiMode(c.input.item, c.result.answers); };
    g.store.lineFlags = [](const Calculation& c, int row) {
        return group7::LineFlags(c.input.item, row, group7::RowCount(c.input.item));
    };
    registerGroup(std::move(g));
}

}  // namespace calc
