// Group 13: Earthworks and farmland development (second group).
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup13() {
    GroupDefinition g;
    g.number = 13;
    g.formName = shell::form::CAL13_1;
    registerGroup(std::move(g));
}

}  // namespace calc
