#pragma once
// Group 13's breakdown rows as plain rules: the resource line each row
// stands for, each row's quantity from the engine's results, before the
// form's row rounding, and the made price's three totals over the rows.
#include <optional>
#include <span>
#include <vector>

#include "calc/compute.h"

namespace calc::group13 {

// The item's resource lines by row (0: the row keeps its earlier line; -2:
// item 1's miscellaneous percentage row); `v0` is box 0's value. Nothing
// for items 2 and 10.
std::optional<std::vector<int>> RowLines(int item, double v0);

// The rows' quantities from the calculation's result, slots, condition 0
// and the item's first table; nothing for items 2 and 10 (and unknown
// items). Item 1's last row is its percentage, 0.2.
std::optional<std::vector<double>> RowQuantities(const Calculation& calc);

// The made price at the unit, secondary and budget prices from the rows'
// rounded quantities and the unit prices of the rows that have one: a row
// with a quantity above 0 and a price adds its amounts (each floored to
// whole yen); item 1's last row adds its rate in percent of rows 1 to 4 at
// the same kind of price. Item 9, priced for its ten units, gives each of
// the three totals per unit, Int(total / 10 + 0.5001), when it has a result.
MadePrices PriceOf(int item, std::span<const double> qty, std::span<const std::optional<MadePrices>> prices,
                   double result);

}  // namespace calc::group13
