// Group 10: One of the concrete-placing, cable-crane and monorail groups.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup10() {
    GroupDefinition g;
    g.number = 10;
    g.formName = shell::form::CAL10_1;
    registerGroup(std::move(g));
}

}  // namespace calc
