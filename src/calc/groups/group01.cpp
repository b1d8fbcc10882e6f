// Group 1: Earthworks.
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

void registerGroup1() {
    GroupDefinition g;
    g.number = 1;
    g.formName = shell::form::CAL1_1;
    // Items 5, 6, 7, 12 and 14 keep bare tables; the others headed ones,
    // which the coefficient editor edits.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        const bool bare = item == 5 || item == 6 || item == 7 || item == 12 || item == 14;
        t.tables = bare ? TableLayout::Bare : TableLayout::Headed;
        return t;
    };
    g.form.pickerMenuCaption = "運転費の設定(&K)";
    g.form.hasCoefficientEditor = true;
    // Numeric answers carry one decimal.
    g.form.numericScale = [](int16_t, int16_t) { return 10; };
    registerGroup(std::move(g));
}

}  // namespace calc
