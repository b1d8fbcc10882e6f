// Group 2: Sheet piling and temporary-material rental.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup2() {
    GroupDefinition g;
    g.number = 2;
    g.formName = shell::form::CAL2_1;
    registerGroup(std::move(g));
}

}  // namespace calc
