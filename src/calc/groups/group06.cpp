// Group 6: Ground improvement and pipe jacking.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup6() {
    GroupDefinition g;
    g.number = 6;
    g.formName = shell::form::CAL6_1;
    registerGroup(std::move(g));
}

}  // namespace calc
