#pragma once
// Group 7's breakdown rows and prices (market unit prices): the resource
// line (or rate-line code) of each row from the condition boxes, the rows'
// quantities from the correction factor, the answers and the item's
// tables, the row kinds, the three totals by scheme A (items 2 and 19) or
// scheme B, and their reduction for the items made for 10, 100 or 1000
// units. Compute runs it all on a calculation's input for the form and the
// tests.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/compute.h"
#include "calc/slots_and_tables.h"

namespace calc::group7 {

inline constexpr int kMaxRows = 20;
// Rows 1..20 (element 0 unused).
using RowLines = std::array<int32_t, kMaxRows + 1>;
using RowQuantities = std::array<double, kMaxRows + 1>;

// Rate-line codes a row carries instead of a resource line.
inline constexpr int32_t kSurchargeLine = -199;
inline constexpr int32_t kSundriesLine = -202;
inline constexpr int32_t kSundriesLineItem20 = -2;

// The number of breakdown rows of the item.
int RowCount(int item);

// The line of each row from the condition boxes' values (box k = element
// k; a box the list does not hold reads 0). A row the item's rule does not
// assign keeps its line.
void PickRowLines(int item, std::span<const double> boxes, RowLines& lines);

// The surcharge percentage of a correction factor, cut toward zero at
// three decimals (0 for a factor of exactly 1 or 0) or at five decimals.
double ShortSurcharge(double factor);
double LongSurcharge(double factor);

// The rows' quantities (a percentage for a percentage row) from the
// correction factor, the answers and the item's tables: rows 1..RowCount
// start at 0, row 1 at the factor, then the item's rule fills them. A table
// read outside its table raises the runtime's subscript error.
void FillRowQuantities(int item, std::span<const int16_t> cond, double factor, const Table3& a1, const Table3& a2,
                       RowQuantities& qty);

enum class RowKind { Part, Surcharge, Sundries };
RowKind KindOf(int item, int row);
// The label a percentage row shows beside its percentage ("" for a part row).
std::string RowLabel(RowKind kind);
// Whether the row shows its quantity in the breakdown: a priced part row
// with a quantity above 0 and every percentage row do; the other rows by
// the item's class (the deducted rows of items 1, 5, 6, 7, 10, 22 and 23).
bool ShowsQuantity(int item, int row, const RowQuantities& qty, bool hasPrice);

// The three prices of a row's unit price: of the current district, its
// secondary-product price and the execution-budget price.
using RowPrices = std::array<double, 3>;
using Totals = std::array<double, 3>;
// The three totals of rows 1..rowCount (`prices[r]` is row r's unit price,
// nothing for a row without one): items 2 and 19 by scheme A (row 1 and its
// surcharge, then the further parts and their sundries), the others by
// scheme B (rows in order, a percentage row taking its share of the base
// priced above it).
Totals PriceRows(int item, int rowCount, const RowQuantities& qty, std::span<const std::optional<RowPrices>> prices);

// A total reduced to one unit of work for the items made for 10, 100 or
// 1000 units: Int(|t| / d + 0.001) with the total's sign, so a deduction
// stays one. Other items keep the total.
double ScaledTotal(int item, std::span<const int16_t> cond, double total);

// One row of a computed breakdown.
struct Row {
    int32_t line = 0;
    double quantity = 0;
    RowKind kind = RowKind::Part;
    PricedRow part;  // the part's unit price (rows with a line above 0)
    bool showsQuantity = false;
};
// A computed breakdown: the rows, the three totals per unit of work
// (district price, secondary-product price, execution-budget price) and the
// correction factor it was priced with.
struct Computation {
    // The engine's result; nothing when condition 0 is unanswered and the
    // engine did not run.
    std::optional<CalcResult> result;
    bool valid = false;
    double factor = 0;
    std::vector<Row> rows;  // rows 1..RowCount
    Totals totals{};
};
// The computation of the input's item from its answers and the row lines
// picked before, priced in the input's district: nothing priced (invalid)
// when condition 0 is unanswered, the engine refuses the answers or a
// table read fails; a row whose line holds no unit price adds nothing and
// leaves it invalid.
Computation Compute(const CalcInput& in, const RowLines& lines);

}  // namespace calc::group7
