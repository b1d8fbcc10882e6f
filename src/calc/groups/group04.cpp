// Group 4: Trench shoring and well points.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup4() {
    GroupDefinition g;
    g.number = 4;
    g.formName = shell::form::CAL4_1;
    // Items 1 to 3 read their files but run no engine.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        t.runsEngine = item >= 4;
        return t;
    };
    registerGroup(std::move(g));
}

}  // namespace calc
