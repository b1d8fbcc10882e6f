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
    g.store.sheetQty = [](int16_t item, std::span<const int16_t>) { return group3::SheetQty(item); };
    g.store.zappiMode = [](int16_t item, std::span<const int16_t>) { return group3::ZappiMode(item); };
    g.store.storesEngineResult = [](int16_t item) { return group3::StoresEngineResult(item); };
    g.store.lineFlags = [](int16_t item, int row) { return group3::LineFlags(item, row); };
    registerGroup(std::move(g));
}

}  // namespace calc
