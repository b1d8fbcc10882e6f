#pragma once
// Group 2's quantities and prices: the rounding of a breakdown row's
// quantity, the 諸雑費 row's amount, the reduction of a total to the price
// of one unit of work, and the store rules of a made sheet.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "calc/store_result.h"

namespace calc::group2 {

// Items whose rows have no quantity rule yet: OK refuses them.
bool HasQuantityRule(int item);

// A row quantity as the grid shows and the sheet stores it: item 17 to three
// decimals; any other item to one decimal from 1 up and two below 1; a
// remainder of .4999 of the last digit or more rounds up.
double RoundRowQty(int item, double q);

// Whether the item's last row is its 諸雑費 row, a percentage of the base
// rows' amounts; and whether row r counts in that base.
bool HasMiscRow(int item);
bool IsMiscBaseRow(int item, int row);
// The amount of a 諸雑費 row of `percent` on `base`, cut to whole yen.
double MiscCostAmount(double percent, double base);

// The price of one unit of work from a total of the item's rows: items 7 and
// 12 raise the total to the next step of its rounding grid first; items 1 to
// 12 then divide by 10 (their rows are for 10 units) and cut to whole yen,
// keeping the total's sign; items 13 to 20 keep the total.
double UnitPriceOf(int item, double total);

// Store rules: the units the made sheet is for, its 諸雑費 rounding option,
// whether a job sheet keeps the engine's result, and the base flags
// (Base1Flag, Base2Flag) of the line of row r.
int16_t SheetQty(int item);
std::string ZappiMode(int item);
bool StoresEngineResult(int item);
std::array<std::string, 2> LineFlags(int item, int row);

// The lines of the made sheet from the rows: one line per row with a
// quantity above 0 that has a unit price (its component code) or is the
// item's 諸雑費 row, which a job sheet stores as -2 and a basic sheet as its
// row mark (`lines`, -2 or -3); later rows move up. Element 0 is row 1.
std::vector<MadeSheet::Line> MadeLines(int item, std::span<const int32_t> lines, std::span<const int32_t> codes,
                                       std::span<const double> qty, bool jobSheet);

}  // namespace calc::group2
