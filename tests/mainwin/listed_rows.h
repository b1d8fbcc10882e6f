#pragma once
// A listed code picked in a list window's grid as the user picks it: its
// row made active.
#include <cstdint>

#include "platform/ui/grid.h"
#include "platform/vb/math.h"

namespace mainwintest {

// The row whose column `col` holds `code` made active; false when the code
// is not listed.
inline bool selectListedCode(ui::Grid& g, int col, int32_t code) {
    for (int r = 1; r <= g.maxRows(); ++r)
        if (vb::Val(g.getText(col, r)) == code) {
            g.setActiveCell(3, r);
            return true;
        }
    return false;
}

}  // namespace mainwintest
