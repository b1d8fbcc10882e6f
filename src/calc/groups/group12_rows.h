#pragma once
// Group 12's per-item set-up and its breakdown rows as plain values: the
// rows, scale and unit each item opens with, the limits and formats of its
// condition boxes, the nKI line each row takes from the answers, the row
// quantities from the engine's result, and the price of the priced rows.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/box_range.h"

namespace calc::group12 {

// Breakdown rows of the item (1 to 4).
int16_t RowCount(int item);
// Work units the made price is for: 100 for item 5, 10 for items 6, 8 and
// 10, else 1.
int16_t RoundUnit(int item);
// The unit box's text at opening: "ｍ" for item 2, else "ｍ3".
std::string UnitText(int item);
// The reference memo item 9 shows (nothing for the other items).
std::optional<std::string> MemoText(int item);

// The scale of a numeric condition's code: items 9 and 18 hundredths,
// items 3, 7 and 11 whole numbers, the others tenths.
int NumericScale(int item);

// How box `cond` of the item is limited and shown, from its option count n,
// and the step its values go in (item 7's haul distance).
struct BoxLimits {
    bool option = true;
    double max = 0;
    std::string format;
    std::optional<BoxStep> step = std::nullopt;
};
BoxLimits BoxLimitsOf(int item, int cond, int16_t n);

// The nKI line of each row 1..RowCount (index 0 = row 1) from the box texts:
// rows no rule of the item touches keep `previous`; negative lines become 0.
// `tabA2` gives the factor at (1, 2, n) that items 5 and 6 choose by (it
// may raise when n lies outside the table).
std::vector<int32_t> PickRowLines(int item, std::span<const std::string> boxes, std::vector<int32_t> previous,
                                  const std::function<float(int n)>& tabA2);

// The conditions whose answers choose the line of row `row` (1-based) of the
// item, as PickRowLines reads them (none for a row whose line is fixed).
std::vector<int> RowChoosers(int item, int row);

// The quantity of each row (index 0 = row 1) from the engine's result, S1
// and condition 4; nothing for items 1 and 4, which have no computation.
std::optional<std::vector<double>> RowQuantities(int item, double result, double s1, int16_t cond4);
// What the summed row amounts are divided by: the scale for items 5, 6, 8
// and 10, the engine's result for the others.
double Divisor(int item, double result);
// A price from its summed row amounts: Int(sum / divisor + 0.0001).
double PriceOf(double sum, double divisor);
// The caption before the engine's result in the result line.
std::string ResultCaption(int item);

}  // namespace calc::group12
