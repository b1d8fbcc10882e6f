// Group 3: Blocks, drains, walls, culverts and transport.
#include "calc/groups/group03_engine.h"
#include "calc/groups/group03_rows.h"
#include "calc/groups/group03_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup3() {
    GroupDefinition g;
    g.number = 3;
    g.formName = shell::form::CAL3_1;
    // The part picker gives the focus back to the form when it closes.
    g.form.pickerRefocuses = true;
    g.engine = CalcGroup3;
    g.sheet = group3::Sheet();
    g.store.sheetQty = [](const Calculation& c) { return group3::SheetQty(c.input.item); };
    g.store.zappiMode = [](const Calculation& c) { return group3::ZappiMode(c.input.item); };
    g.store.storesEngineResult = [](const Calculation& c) { return group3::StoresEngineResult(c.input.item); };
    g.store.lineFlags = [](const Calculation& c, int row) { return group3::LineFlags(c.input.item, row); };
    registerGroup(std::move(g));
}

}  // namespace calc
