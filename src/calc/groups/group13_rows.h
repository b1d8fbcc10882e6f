#pragma once
// Group 13's breakdown rows as plain rules: the resource line each row
// stands for, and each row's quantity from the engine's results, before the
// form's row rounding.
#include <optional>
#include <vector>

namespace calc::group13 {

// The item's resource lines by row (0: the row keeps its earlier line; -2:
// item 1's miscellaneous percentage row); `v0` is box 0's value. Nothing
// for items 2 and 10.
std::optional<std::vector<int>> RowLines(int item, double v0);

// The rows' quantities from CalcResult, the engine's slots, condition 0 and
// the item's first table; nothing for items 2 and 10 (and unknown items).
// Item 1's last row is its percentage, 0.2.
std::optional<std::vector<double>> RowQuantities(int item);

}  // namespace calc::group13
