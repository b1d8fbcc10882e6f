/*
 * Ties refused input in number boxes and grid cells to the range message, through callbacks the
 * controls keep.
 */
#include "shellui/bounded_numbers.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_number.h"
#include "platform/ui/im_number.h"

namespace shell {

void BoundNumberBox(ui::ImNumber& box, const ValueRange& r, const std::string& title) {
    box.setMinValue(r.low);
    box.setMaxValue(r.high);
    box.setRefusalTitle(title);
    // The range and title are copied, but the box is held by reference and must outlive its
    // handler.
    box.onInvalidInput = [&box, r, title] {
        RefuseOutOfRange(r, title);
        box.setFocus();
    };
}

void SayRefusedGridNumbers(ui::Grid& grid, const std::string& title) {
    grid.onEditRefused = [&grid, title](int c, int r) {
        const ui::CellStyle st = grid.styleAt(c, r);
        // Limits are read at the refusal; one that does not parse counts as 0.
        const ValueRange limits{ui::parseGridNumber(st.numMin).value_or(0), ui::parseGridNumber(st.numMax).value_or(0)};
        ui::msgBox(RangeMessage(limits), ui::vbOKOnly, title);
    };
}

}  // namespace shell
