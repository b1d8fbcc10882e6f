#pragma once
// Group 4's resource rows and prices: which resource line each row prices,
// the row quantities and their rounding, the price of the made item, and
// the fields of the sheet it makes. Reads the engine's slots.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/box_range.h"
#include "calc/calculation.h"

namespace calc::group4 {

// The number of resource rows of an item (0 for items 2 to 6).
int RowCount(int item);

// The resource line of each row (0 = none): item 1 lines 1 to 3; items 7
// and 9 row 1 by the service days (1-90, 91-180, 181-360, 361-720 → lines
// 1 to 4), row 2 by box 0's option (1 → 5, 2 → 6); item 8 lines 1 to 6.
std::vector<int32_t> RowLines(int item, double serviceDays, double box0);

// The row quantities per round unit from the calculation the engine made,
// each rounded half up to two decimals. Item 1 takes its table's quantities
// at condition 0 (0 for an answer outside the table).
std::vector<double> RowQuantities(const Calculation& calc);
double RoundRowQty(double q);

// The units the price is for: 100 for item 1, the length L for items 7 and
// 9, 1 otherwise.
double RoundUnit(const Calculation& calc);

// The price of the made item from Σ, the sum of the priced rows' amounts:
// item 7 multiplies by the mass, item 9 raises by the rounding step; then
// per round unit, keeping the sign of the total; 0 without a round unit.
double PriceOf(int item, double sum, double mass, double roundUnit);

// The caption of item 7's mass line ("質量=4.33"); "" for other items.
std::string ResultText(int item, double mass);

// Why OK refuses a calculation (nothing: it stores): items 2 to 6 have no
// rules; item 8 needs its six results; items 1, 7 and 9 need condition 0;
// items 7 and 9 a length above 0; item 7 a mass (the engine's result).
std::optional<Refusal> StoreRefusal(const Calculation& calc);
// The values the rental rules of items 7 and 9 take in box `cond`, given
// the other boxes' values: the depth (condition 3) down to the deepest
// class, 4.5 m; the length (condition 1), at `decimals` decimals, that makes
// 1 to 720 service days at the depth answered (at any depth class while the
// depth is 0; nothing for a depth without a class), however long: what the
// box and its code hold is the box's bound (RangeTaken). Nothing for another
// box or item.
std::optional<ValueRange> AnswerRangeOf(int item, int cond, std::span<const double> boxes, int decimals);
// Which answer keeps items 7 and 9 from a rental class (nothing where they
// have one): the depth below the deepest class; the depth left unanswered
// where the length makes a class at another depth (`unanswered`); else the
// length.
struct RentalFault {
    int cond = 0;
    bool unanswered = false;
};
std::optional<RentalFault> RentalFaultOf(const Calculation& calc);

// Store rules of a made sheet: sheet quantity and conversion value from the
// round unit (a whole number is the quantity, otherwise the conversion),
// the rounding option and the multiplier (item 7: the mass).
struct Scale {
    int16_t sheetQty = 1;
    double unitBase = 1;
};
Scale ScaleOf(double roundUnit);
std::string ZappiMode(int item);
float Multiplier(int item, double mass);

}  // namespace calc::group4
