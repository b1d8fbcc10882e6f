// Group 13: Earthworks and farmland development (second group).
#include "calc/groups/group13_engine.h"
#include "calc/groups/group13_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup13() {
    GroupDefinition g;
    g.number = 13;
    g.formName = shell::form::CAL13_1;
    g.engine = CalcGroup13;
    g.sheet = group13::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
