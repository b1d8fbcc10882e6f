// Group 11: A group listed in the menu without a form of its own.
#include "calc/groups/groups.h"
#include "calc/registry.h"

namespace calc {

void registerGroup11() {
    GroupDefinition g;
    g.number = 11;
    g.readsItemFiles = false;
    registerGroup(std::move(g));
}

}  // namespace calc
