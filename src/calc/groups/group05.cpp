// Group 5: Paving and road maintenance.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup5() {
    GroupDefinition g;
    g.number = 5;
    g.formName = shell::form::CAL5_1;
    registerGroup(std::move(g));
}

}  // namespace calc
