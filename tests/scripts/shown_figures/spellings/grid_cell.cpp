#include "platform/ui/controls.h"
double quantity(ui::Grid& ss, int r) {
    return vb::Val(ss.getText(6, r));  // spelling: Val of a cell's text
}
