// Group 15: One of the pipe-laying, trench-sheeting and drop-hammer piling groups.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup15() {
    GroupDefinition g;
    g.number = 15;
    g.formName = shell::form::CAL15_1;
    registerGroup(std::move(g));
}

}  // namespace calc
