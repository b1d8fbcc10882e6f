// Group 3: Blocks, drains, walls, culverts and transport.
#include "calc/groups/group03_engine.h"
#include "calc/groups/group03_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup3() {
    GroupDefinition g;
    g.number = 3;
    g.formName = shell::form::CAL3_1;
    g.engine = CalcGroup3;
    g.sheet = group3::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
