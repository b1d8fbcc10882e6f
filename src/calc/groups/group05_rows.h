#pragma once
// Group 5's breakdown rows and prices: how many rows an item has, which line
// of the item's resource list (nKI) feeds each row or that the row is one of
// the two percentage rows (諸雑費 -2, 砂散布費 -3), the row quantities from the
// engine's results and their rounding, the price of one unit of work, and
// the store rules of a made sheet. Everything reads the calculation it is
// handed (the answers, the tables, the result and the slots).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/calculation.h"

namespace calc::group5 {

inline constexpr int32_t kMiscRow = -2;  // 諸雑費: a percentage of the base rows
inline constexpr int32_t kSandRow = -3;  // 砂散布費: a percentage of the same base

// Items 5 and 7 have no rules: their rows are never chosen or computed.
bool HasRules(int item);

// The item's number of breakdown rows (0 for item 5 and numbers past 21).
int RowCount(int item);

// The line of each row 1..RowCount(item) (element 0 is row 1) from the
// condition values (value k at index k; a missing one reads 0): k >= 1 for
// line k, 0 for none, kMiscRow or kSandRow for the percentage rows. A row
// whose rule has no case for the values at hand gets no line.
std::vector<int32_t> RowLines(int item, std::span<const double> values);

// Whether row `row` is one of the item's percentage rows (the last row, and
// for items 3 to 6 the row before it), and whether it counts in their base.
bool IsPercentRow(int item, int row);
bool IsBaseRow(int item, int row);

// The rounding of a row's quantity: items 1 to 9 two decimals; item 15 from
// row 6 and item 16 from row 5 three; every other row of items 10 to 21 one
// decimal from 1 up and two below 1 (a remainder of .4999 of the last digit
// or more rounds up; .49999 for three decimals).
double RoundRowQty(int item, int row, double q);

// The rounded quantity of each row from the calculation the engine made
// (element 0 is row 1). A division by a zero daily output or a zero table
// cell raises the runtime's error.
std::vector<double> RowQuantities(const Calculation& calc);

// The amount of a percentage row of `percent` on `base`, cut to whole yen.
double PercentAmount(double percent, double base);

// The price of one unit of work from the sum of the rows' amounts: items 1
// to 9 and 17 to 21 are computed for 100 units, items 10 to 16 for one;
// cut to whole yen, keeping the sum's sign.
double UnitPrice(int item, double sum);

// The conditions OK needs answered; the first unanswered one, or nothing.
// Item 9 needs condition 6, which counts its TD term.
std::optional<int> MissingCondition(int item, std::span<const int16_t> cond, int condCount);

// Store rules: the units the made sheet is for, the daily output a job sheet
// keeps, the base flags of row `row`'s line, and the component code of a
// percentage row that is stored (0 for a row stored only by its unit price).
int16_t SheetQty(int item);
float DailyOutput(const Calculation& calc);
std::array<std::string, 2> LineFlags(int item, int row);
int32_t PercentLine(const Calculation& calc, int row);

}  // namespace calc::group5
