#pragma once
// Group 16's breakdown rows and prices: the resource line of each row from
// the boxes, the quantities from the engine's slots, the three totals with
// the 諸雑費 rows (item 1 row 4 on rows 1 to 3, item 3 row 5 on row 4) and
// their reduction to the unit of work, the name, specification, side labels
// and unit of the made price, OK's check and what it stores.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/groups/placing_rows.h"
#include "calc/groups/placing_store.h"
#include "calc/registry.h"
#include "calc/store_result.h"

namespace calc::group16 {

inline constexpr int32_t kErectionRateLine = -2;
inline constexpr int32_t kCraneRateLine = -35;

int RowCount(int item);
// Whether row `row` of the item is its 諸雑費 row, and whether it is one of
// that row's base rows.
bool IsRateRow(int item, int row);
bool IsBaseRow(int item, int row);

// The resource line of each row (element r - 1) from the boxes' values;
// row 6 of item 3 keeps `previous`'s line for a kind outside 1..12.
std::vector<int32_t> RowLines(int item, std::span<const double> boxes, std::span<const int32_t> previous);
// The rows' quantities from the calculation's result, rounded to three
// decimals.
std::vector<double> RowQuantities(const Calculation& calc);

using RowPrices = PlacingRowPrices;
using Totals = PlacingTotals;
// The three totals per unit of work: the rows with a quantity above 0 and a
// price, the 諸雑費 row its percentage of its base rows; items 2 and 3 per
// unit of the daily amount (0 without one), item 5 per unit of ten, each
// cut to the yen.
Totals PriceRows(int item, double result, std::span<const double> qty,
                 std::span<const std::optional<RowPrices>> prices);

// The side label a changed box gives its line, nothing for a box without one.
std::optional<std::string> SideLabel(int item, int index, const std::string& boxText);
struct NameSpec {
    std::string name, spec;
};
// Name and specification from the boxes, the side labels as they stand and
// the option lists.
NameSpec NameOf(int item, std::span<const double> boxes, std::span<const std::string> labels,
                const std::vector<std::vector<std::string>>& options);
// The unit the boxes give, nothing when it stays as it is.
std::optional<std::string> UnitOf(int item, std::span<const double> boxes);
// Item 2 hides condition 3 when condition 1 is 3.
bool HidesCondition3(int item, std::span<const double> boxes);

// Whether OK may store: a computation that ended invalid, an unanswered
// condition (item 2 excepted), item 3 without a daily amount and item 4,
// which computes nothing, are refused.
bool OkAllows(int item, bool computedValid, std::span<const int16_t> cond, int count, double result);
// Why OK refuses a computed calculation of the item: the first condition
// left unanswered, or the reason of the other refusals above; nothing when
// it stores.
std::optional<Refusal> StoreRefusal(int item, std::span<const int16_t> cond, int count, double result);

const PlacingStoreTable& StoreTable();
std::vector<MadeSheet::Line> MadeLines(int16_t item, std::span<const int32_t> codes, std::span<const double> qty);
std::optional<MadeSheet> MadeSheetOfCalc(const Calculation& calc, const std::string& name, const std::string& spec,
                                         const std::string& unit, std::span<const int32_t> codes,
                                         std::span<const double> qty);
StorePolicy Store();

}  // namespace calc::group16
