// Group 9: concrete placed by cable crane and collecting wells.
#include "calc/groups/group09_engine.h"
#include "calc/groups/group09_rows.h"
#include "calc/groups/group09_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup9() {
    GroupDefinition g;
    g.number = 9;
    g.formName = shell::form::CAL9_1;
    // In the continuous print every sheet but item 1's starts a new page.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        t.sheetStartsPage = item != 1;
        return t;
    };
    g.engine = CalcGroup9;
    g.store = group9::Store();
    g.sheet = group9::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
