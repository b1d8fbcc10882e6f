// Group 16: One of the concrete-placing, cable-crane and monorail groups.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup16() {
    GroupDefinition g;
    g.number = 16;
    g.formName = shell::form::CAL16_1;
    registerGroup(std::move(g));
}

}  // namespace calc
