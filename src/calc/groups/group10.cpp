// Group 10: manual concrete placing.
#include "calc/groups/group10_engine.h"
#include "calc/groups/group10_rows.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup10() {
    GroupDefinition g;
    g.number = 10;
    g.formName = shell::form::CAL10_1;
    // The group has no calculation sheet.
    g.itemTraits = [](int16_t) {
        ItemTraits t;
        t.sheetPrinted = false;
        return t;
    };
    g.engine = CalcGroup10;
    g.store = group10::Store();
    registerGroup(std::move(g));
}

}  // namespace calc
