/*
 * Sums priced rows into three totals and rounds quantities. Rows are taken once in ascending
 * order, so a rate row sees only the base rows above it.
 */
#include "calc/groups/placing_rows.h"

#include <cmath>
#include <cstddef>

#include "store/uchi_store.h"

namespace calc {

PlacingTotals PriceRateRows(int rows, std::span<const double> qty,
                            std::span<const std::optional<PlacingRowPrices>> prices,
                            const std::function<bool(int row)>& isRateRow, const std::function<bool(int row)>& isBaseRow) {
    const auto at = [](auto v, int i) {
        using T = typename decltype(v)::value_type;
        return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
    };
    PlacingTotals sum{}, base{};
    for (int row = 1; row <= rows; ++row) {
        const double q = at(qty, row - 1);
        if (isRateRow(row)) {
            // A quantity of 20 adds 0.2 of each base sum; the row's own price is not read.
            for (std::size_t k = 0; k < 3; ++k) sum[k] += store::AmountOf(q / 100, base[k]);
            continue;
        }
        const std::optional<PlacingRowPrices> p = at(prices, row - 1);
        if (!(q > 0) || !p) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const double amount = store::AmountOf(q, (*p)[k]);
            sum[k] += amount;
            if (isBaseRow(row)) base[k] += amount;
        }
    }
    return sum;
}

// The extra 0.0001 lifts products that fall just short of a half: 1.2345 becomes 1234.5, then
// 1.235.
double RoundToThousandths(double q) { return std::floor(q * 1000 + 0.5001) / 1000; }

}  // namespace calc
