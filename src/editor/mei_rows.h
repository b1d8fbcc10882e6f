#pragma once
// What one detail-sheet row shows, as data: the window writes these cells
// into its grid (columns 1..22). Amounts are computed for display only; the
// stored line is not changed.
#include <array>
#include <cstdint>

#include "editor/mei_entry.h"
#include "editor/uchi_rows.h"

namespace editor {

struct MeiRowView {
    int32_t code = 0;
    bool unregistered = false;  // the code is no unit price: the window beeps
    std::array<UchiCell, 23> cells{};  // index = column; 0 unused
};

// Grid row `row` of `sheet` (which must hold a line). A unit-price row leaves
// its code in LineCode and its price in LineTankaRec. group1 and group2 are
// the base sums of the rate lines -4, -200..-210 and -2, -3, -5..-199.
MeiRowView ShowMeiRow(MeiSheet& sheet, int32_t row, const MeiBaseSums& group1, const MeiBaseSums& group2);

}  // namespace editor
