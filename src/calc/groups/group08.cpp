// Group 8: Pile foundations.
#include "calc/groups/group08_engine.h"
#include "calc/groups/group08_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup8() {
    GroupDefinition g;
    g.number = 8;
    g.formName = shell::form::CAL8_1;
    g.engine = CalcGroup8;
    g.sheet = group8::Sheet();
    // Item 3 has sixteen conditions: 12..15 are stored two to an element.
    g.store.packsConditions = [](int16_t item) { return item == 3; };
    registerGroup(std::move(g));
}

}  // namespace calc
