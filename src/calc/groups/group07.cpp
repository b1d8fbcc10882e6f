// Group 7: Market unit prices.
#include "calc/groups/group07_engine.h"
#include "calc/groups/group07_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup7() {
    GroupDefinition g;
    g.number = 7;
    g.formName = shell::form::CAL7_1;
    g.engine = CalcGroup7;
    g.sheet = group7::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
