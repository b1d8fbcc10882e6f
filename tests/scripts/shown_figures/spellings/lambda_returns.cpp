#include <string>
#include "platform/ui/controls.h"
double quantity(ui::Grid& ss, int r) {
    auto cell = [&](int c) { return ss.getText(c, r); };
    return vb::Val(cell(6));  // spelling: Val of what a lambda returns
}
