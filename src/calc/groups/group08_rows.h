#pragma once
// Group 8's breakdown rows without the window: the resource line of every
// row from the answers as typed, the quantities from the engine's result and
// slots, their rounding, the 諸雑費 and ﾋﾞｯﾄ等損耗費 percentage rows with
// their base rows, the made prices per unit of work, the rows OK stores and
// the base flags of their lines, and the result line of the form.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/calculation.h"

namespace calc::group8 {

// The rate-line codes of the percentage rows (their line in place of a
// resource line): 諸雑費, and ﾋﾞｯﾄ等損耗費 (cost item 200).
inline constexpr int32_t kMiscLine = -2;
inline constexpr int32_t kBitLine = -201;

// Rows of the item (0 outside 1 to 10) and the units of work its price is
// made for (10 or 1; 10 outside 1 to 10).
int RowCount(int item);
int16_t RoundUnit(int item);

// A row quantity rounded: one decimal from 1 up, two below 1 and for items
// 3 and 4 (half up, with the bias .5001).
double RoundRowQty(int item, double q);

// The line of every row 1..RowCount (element 0 = row 1) from the boxes'
// values as typed (b[k] for box k; a box past the list reads 0). A row no
// rule gives a line has none (0).
std::vector<int32_t> RowLines(int item, std::span<const double> b);

// The quantity of every row (element 0 = row 1) from the calculation the
// engine made: its answers, result and slots; the percentage rows
// hold their percentage. A row no rule gives a quantity has 0. Nothing when
// a quantity cannot be formed (item 10 without its working hours). `rounded`
// applies RoundRowQty.
std::optional<std::vector<double>> RowQuantities(const Calculation& calc, bool rounded = true);

// The 諸雑費 row (item 10: three before the last; items 1 to 9: the last;
// 0 outside) and the ﾋﾞｯﾄ等損耗費 row (item 9: one before the last; else 0).
int MiscRow(int item);
int BitRow(int item);
// The two percentage-base marks of row `row`: the first counts it into the
// base of the ﾋﾞｯﾄ等損耗費 row (item 9), the second into that of the 諸雑費
// row. The lines OK stores carry them, and the sheet prices its rate lines
// over the lines so marked; the form sums its percentage rows over the same
// rows, so the price it shows is the price the stored sheet gives. Item 1's
// 諸雑費 is of rows 1 to 8; item 3 leaves row 12 out when condition 0 is 2.
struct BaseMarks {
    bool bit = false, misc = false;
};
BaseMarks BaseMarksOf(int item, int row, int16_t cond0);

// The three prices of a unit price used by a row.
struct UnitPrices {
    double price = 0, secondary = 0, budget = 0;
};
// The made unit price at the three prices: the row amounts (whole yen,
// floored) of the priced rows with a quantity, the percentage rows of their
// bases (BaseMarksOf, by condition 0 `cond0`); items 1, 2, 3, 6 and 7 per
// unit of work, cut to whole yen and keeping the sign of the total.
UnitPrices MadeSums(int item, int16_t cond0, std::span<const double> qty,
                    std::span<const std::optional<UnitPrices>> prices);
// A total per unit of work: Int(|total| / unit + 0.001) with the total's sign.
double PerUnit(double total, int unit);

// Whether row `row` becomes a line of the made sheet (`priced`: the row has
// a unit price).
bool IsStoredRow(int item, int row, bool priced, double qty);
// The two percentage-base flags of the line of row `row` ("1" or blank), as
// BaseMarksOf gives them.
std::array<std::string, 2> LineFlags(int item, int row, int16_t cond0);

// The line under the price after a computation of the calculation.
std::string ResultText(const Calculation& calc);

// Item 5's guidance on the classes of excavation length and pile diameter.
std::string ReverseGuide();

}  // namespace calc::group8
