#pragma once
// Group 3's breakdown rows and prices: which resource line (or rate row)
// each row takes, the rows' quantities from the engine's slots and the
// item's tables, their rounding, the pricing of the three totals and their
// reduction to one unit of work, and the rules by which OK stores the rows.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "calc/calculation.h"

namespace calc::group3 {

inline constexpr int kMaxRows = 20;
// Rows 1..20 (element 0 unused).
using RowLines = std::array<int32_t, kMaxRows + 1>;
using RowQuantities = std::array<double, kMaxRows + 1>;

// The number of breakdown rows of the item (0 for no such item).
int RowCount(int item);

// The line of each row from the condition boxes' values (a positive line of
// the item's resource codes, 0 for none, -c for a rate row named by cost
// item c). A row the item's rule leaves alone keeps its line; items 4 to 9
// with box 0 unanswered change nothing and give false. Item 8 also notes
// boxes 0 and 1 in the calculation's slots V4 and V5 (`work`), which its
// engine reads.
bool PickRowLines(int item, std::span<const double> boxes, RowLines& lines, WorkSlots& work);

// Whether row `row` is priced as a percentage of the base rows above it.
bool IsRateRow(int item, int row, int32_t line);
// Whether row `row` is one of the base rows of the item's rate rows.
bool IsBaseRow(int item, int row);

// The rows' quantities from the calculation the engine made (its answers
// and slots) and the item's tables. A row the item's rule does not assign
// keeps its quantity.
enum class QuantityOutcome {
    Done,
    // Items 4 to 6 without an answer the rule can use: nothing to price.
    NothingToPrice,
    // A table index outside its table: nothing may be priced.
    Failed,
};
QuantityOutcome ComputeRowQuantities(const Calculation& calc, int16_t optOffset, RowQuantities& qty);

// Int(q × 100 + 0.5001) / 100; items 7 and 8 keep their quantities as they are.
double RoundRowQty(int item, double q);

// The three prices of a row's unit price: of the current district, its
// secondary-product price and the execution-budget price.
struct RowPrice {
    std::array<double, 3> prices{};
};
// The three totals of the rows and the base of their rate rows.
struct RowTotals {
    std::array<double, 3> sums{}, bases{};
};
// Prices rows 1..`rowCount` in order: a rate row adds its percentage of the
// base rows priced above it; a row with a price and a quantity above 0 adds
// its amounts (and to the base when it is a base row); others add nothing.
// `prices[r]` is row r's unit price, nothing for a row without one.
RowTotals PriceRows(int item, int rowCount, const RowLines& lines, const RowQuantities& qty,
                    std::span<const std::optional<RowPrice>> prices);

// A total's price per unit of work: raised by the rounding step (items 1,
// 7, 11) or multiplied by the result (item 8), then divided by 10 or 100
// and cut to a whole number. Items 1 to 6 and 9 to 11 give the absolute
// value; items 7 and 8 keep the sign.
double UnitTotal(int item, double total, double result);

// The caption of the work figure under the rows ("" for none).
std::string WorkCaption(int item);

// Whether OK stores row `row` as a line of the made sheet: a priced row
// with a quantity, or a rate row with a non-zero percentage as it was
// priced; on a job sheet also item 8's first surcharge row at 0.
bool RowStored(int item, int row, int32_t line, bool hasPrice, double qty, bool jobSheet);

// Store rules of a made sheet.
int16_t SheetQty(int item);
std::string ZappiMode(int item);
bool StoresEngineResult(int item);
// The two base flags of row `row`'s line: the second marks the base rows.
std::array<std::string, 2> LineFlags(int item, int row);

}  // namespace calc::group3
