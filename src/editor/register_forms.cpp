// The windows of the breakdown and detail-sheet editors, by their names.
#include "editor/koumokuz.h"
#include "editor/mei_b.h"
#include "editor/shokei.h"
#include "editor/uchi.h"
#include "editor/yakan.h"
#include "platform/ui/form_registry.h"

namespace editor {

void registerForms() {
    ui::forms().add<uchi>("uchi");
    ui::forms().add<SHOKEI>("SHOKEI");
    ui::forms().add<KOUMOKUZ>("KOUMOKUZ");
    ui::forms().add<MEI_b>("MEI_b");  // the instances live in the slot table
    ui::forms().add<yakan>("yakan");
}

}  // namespace editor
