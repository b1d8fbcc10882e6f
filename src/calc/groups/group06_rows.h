#pragma once
// Group 6's resource rows and prices: which resource line fills each row,
// the row quantities from the engine's slots and their rounding, the made
// price with its 諸雑費 (miscellaneous-cost) row and item 11's division, and
// the fields and lines of the sheet it makes. Vectors hold row 1 first.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/store_result.h"

namespace calc::group6 {

// The line of the 諸雑費 row, a percentage line of the made sheet.
inline constexpr int32_t kMiscLine = -2;

// The rows of an item (0 for items 5 and 10).
int RowCount(int item);

// The row choice from the numbers the condition boxes hold and S14 as the
// engine set it for those boxes. Rows the item's rule does not name keep
// their line from `previous`.
struct RowChoice {
    std::vector<int32_t> lines;
    // A row the calculation needs has no line (item 6's row 4 without a
    // pump class): the calculation stays invalid.
    bool incomplete = false;
};
RowChoice PickRowParts(int item, std::span<const double> boxes, float s14, std::span<const int32_t> previous);

// The row quantities from the calculation the engine made (its answers,
// result and slots); rows the item's rule leaves alone keep their quantity
// from `previous`. Unrounded.
std::vector<double> RowQuantities(const Calculation& calc, std::span<const double> previous);
// Rounded half up per row: three decimals in the item's fine rows, two in
// the others, every decimal kept in item 12.
std::vector<double> RoundRowQty(int item, std::vector<double> q);

// Whether row `row` enters the base of the 諸雑費 percentage (items 7 to 9
// only with S14 = 1.0).
bool IsBaseRow(int item, int row, float s14);
// Whether the last row is the 諸雑費 row that adds a percentage of the base
// (item 12's last row is a resource).
bool HasMiscRow(int item);

// One row's prices at the current district, when it has a unit price.
struct RowPrice {
    bool priced = false;
    double price = 0, secondary = 0, budget = 0;
};
struct ItemPrices {
    double price = 0, secondary = 0, budget = 0;
    double basePrice = 0, baseSecondary = 0, baseBudget = 0;
};
// The made price: each priced row with a quantity adds its floored amounts;
// the 諸雑費 row adds its percentage of the base; item 11 then divides by
// the jacking length (per metre).
ItemPrices PriceOf(int item, std::span<const double> qty, std::span<const RowPrice> prices, float s14,
                  double jackingLength);

// The caption of the result line ("施工本数=", ...); "" for items that show
// none (5, 10, 12).
std::string ResultCaption(int item);

// Store rules of a made sheet: the conversion value (item 11: the jacking
// length), the rounding option ("1" for items 7 to 9 when S14 is 2.0),
// whether the job sheet keeps the daily output, the base flags of a row.
double UnitBase(int item, double jackingLength);
std::string ZappiMode(int item, float s14);
bool StoresDailyOutput(int item);
std::array<std::string, 2> LineFlags(int item, int row, float s14);

// The lines of the made sheet: one per row with a unit price (its code, any
// quantity), and the 諸雑費 row when its quantity is above 0 (its line, -2).
std::vector<MadeSheet::Line> MadeLines(int item, std::span<const int32_t> lines, std::span<const int32_t> codes,
                                       std::span<const double> qty, float s14);

// The made sheet of a calculation by the group's store rules, with the
// lines of its rows (MadeLines); nothing when the item is refused.
std::optional<MadeSheet> MadeSheetOf(const Calculation& calc, const std::string& name, const std::string& spec,
                                     const std::string& unit, std::span<const int32_t> lines,
                                     std::span<const int32_t> codes, std::span<const double> qty);

// Why OK refuses the item ("" = it stores): items 5 and 10 have no rules,
// item 6 lacks the factor of its second length.
std::string StoreRefusal(int item);

}  // namespace calc::group6
