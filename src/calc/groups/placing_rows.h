#pragma once
// What the concrete-placing groups (9, 10 and 16) share when they price
// their breakdown rows: the three totals of rows whose rate row is a
// percentage of its base rows, and the rounding of a quantity to three
// decimals.
#include <array>
#include <functional>
#include <optional>
#include <span>

namespace calc {

using PlacingRowPrices = std::array<double, 3>;
using PlacingTotals = std::array<double, 3>;

// Rows 1..rows: a rate row adds its quantity's percentage of the amounts of
// the base rows before it; any other row with a quantity above 0 and a
// price adds its three amounts (store::AmountOf), to the base too when it
// is a base row.
PlacingTotals PriceRateRows(int rows, std::span<const double> qty,
                            std::span<const std::optional<PlacingRowPrices>> prices,
                            const std::function<bool(int row)>& isRateRow, const std::function<bool(int row)>& isBaseRow);

// Three decimals, half up with the guard 0.5001.
double RoundToThousandths(double q);

}  // namespace calc
