#pragma once
// Group 9's breakdown rows and prices: the resource line of each row from
// the condition boxes, the rows' quantities from the engine's result, their
// rounding, the three totals (a 諸雑費 row taking its percentage of the rows
// above it) and item 1's reduction from 100 m3 to one, and what OK stores:
// the rows written, their base flags and the made sheet's fields.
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

namespace calc::group9 {

// The rate-line code of the 諸雑費 row of items 2 and 3.
inline constexpr int32_t kSundriesLine = -2;

// Rows of the item (2, 9, 6; 0 outside 1..3).
int RowCount(int item);
// Units the item's price is made for (item 1: 100 m3), its unit text.
int16_t RoundUnit(int item);
std::string UnitText(int item);

// Whether row `row` (1-based) is the item's 諸雑費 row (the last of items 2 and 3).
bool IsSundriesRow(int item, int row);

// The nKI line of each row (element r - 1 for row r) from the boxes' values:
// item 1 by boxes 0 and 1, item 2 by the well class in box 0, item 3 fixed;
// the 諸雑費 row carries kSundriesLine.
std::vector<int32_t> RowLines(int item, std::span<const double> boxes);

// The rows' quantities from the engine's result d before rounding: item 1
// row 2 = 100 / d (nothing when d is 0), items 2 and 3 by the well class
// c0, their 諸雑費 row the percentage (14, 15).
std::vector<double> RowQuantities(int item, double d, int16_t c0);

// One decimal from 1 up, two below (half up with the guard 0.5001).
double RoundRowQty(double q);
// Rounds every row but the 諸雑費 row, which keeps its percentage.
void RoundRows(int item, std::vector<double>& qty);

// Unit price, secondary-product price and execution-budget price of a row's
// resource; the three totals.
using RowPrices = PlacingRowPrices;
using Totals = PlacingTotals;
// The totals of the rows: a row with a quantity above 0 and a price adds
// its amount at each price kind; the 諸雑費 row adds its percentage of the
// rows above it (items 2: rows 1 to 4; 3: rows 1 to 5), cut to the yen.
Totals PriceRows(int item, std::span<const double> qty, std::span<const std::optional<RowPrices>> prices);
// Item 1's totals for 100 m3 raised by the rounding step and divided to one
// m3 (Int(|S| / 100 + 0.001)); items 2 and 3 are priced per well as they are.
Totals PerUnit(int item, const Totals& totals);

// Label3 after a computation ("投入量=" or "施工日数=" and the result).
std::string ResultText(int item, double d);

// What OK stores: a row with a quantity above 0 and a unit price, and the
// 諸雑費 row whatever its quantity; flag 2 on its base rows; quantity 100 for
// item 1 and 1 otherwise, the 諸雑費 option "1" for item 1, the result kept
// in a job header.
const PlacingStoreTable& StoreTable();
// The base flags of the row's line (flag 2 "1" on the rows the 諸雑費 row
// takes its percentage of).
std::array<std::string, 2> LineFlags(int item, int row);
// The made sheet's lines: each stored row with its resource's code (the
// rate-line code on the 諸雑費 row), its quantity and flags.
std::vector<MadeSheet::Line> MadeLines(int item, std::span<const int32_t> codes, std::span<const double> qty);

// The made sheet of a calculation with these lines; nothing when its
// conditions cannot be stored.
std::optional<MadeSheet> MadeSheetOfCalc(const Calculation& calc, const std::string& name, const std::string& spec,
                                         const std::string& unit, std::span<const int32_t> codes,
                                         std::span<const double> qty);

// The made sheet's fields: quantity 100 for item 1 and 1 otherwise, the
// 諸雑費 option "1" for item 1, the result kept in a job header.
StorePolicy Store();

}  // namespace calc::group9
