// Group 9: One of the concrete-placing, cable-crane and monorail groups.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup9() {
    GroupDefinition g;
    g.number = 9;
    g.formName = shell::form::CAL9_1;
    registerGroup(std::move(g));
}

}  // namespace calc
