// Group 12: Earthworks and hauling.
#include "calc/groups/group12_engine.h"
#include "calc/groups/group12_sheet.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup12() {
    GroupDefinition g;
    g.number = 12;
    g.formName = shell::form::CAL12_1;
    // Items 5 to 18 except 7 and 14 keep bare tables; 1 to 4, 7, 14 and
    // above 18 headed ones, which the coefficient editor edits.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        const bool bare = item >= 5 && item <= 18 && item != 7 && item != 14;
        t.tables = bare ? TableLayout::Bare : TableLayout::Headed;
        return t;
    };
    g.form.pickerMenuCaption = "運転費の設定(&K)";
    g.form.hasCoefficientEditor = true;
    g.engine = CalcGroup12;
    g.sheet = group12::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
