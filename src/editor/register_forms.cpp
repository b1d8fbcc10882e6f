// The windows of the breakdown and detail-sheet editors, by their names.
#include "editor/koumokuz.h"
#include "editor/shokei.h"
#include "editor/uchi.h"
#include "platform/ui/form_registry.h"

namespace editor {

void registerForms() {
    ui::forms().add<uchi>("uchi");
    ui::forms().add<SHOKEI>("SHOKEI");
    ui::forms().add<KOUMOKUZ>("KOUMOKUZ");
}

}  // namespace editor
