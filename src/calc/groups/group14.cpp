// Group 14: One of the pipe-laying, trench-sheeting and drop-hammer piling groups.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup14() {
    GroupDefinition g;
    g.number = 14;
    g.formName = shell::form::CAL14_1;
    registerGroup(std::move(g));
}

}  // namespace calc
