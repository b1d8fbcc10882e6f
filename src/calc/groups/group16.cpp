// Group 16: monorail erection and transport, cable-crane transport and
// collecting.
#include "calc/groups/group16_engine.h"
#include "calc/groups/group16_rows.h"
#include "calc/groups/group16_sheet.h"
#include "calc/groups/groups.h"
#include "calc/refusal_text.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup16() {
    GroupDefinition g;
    g.number = 16;
    g.formName = shell::form::CAL16_1;
    // Item 4 computes nothing and has no rows.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        if (group16::RowCount(item) == 0) t.storeRefusal = kNoRulesRefusal;
        return t;
    };
    g.engine = CalcGroup16;
    g.store = group16::Store();
    g.sheet = group16::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
