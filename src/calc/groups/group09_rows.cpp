/*
 * Turns the engine's result for one item into breakdown rows: resource lines and quantities are
 * built separately, the quantities are rounded, then priced into three totals, and item 1's totals
 * are brought down to one unit. The vectors are joined only by position, element r - 1 being row
 * r, so lines, quantities and prices must keep the same row order. The same two row tests serve
 * pricing and storing, which keeps the stored base flags in step with the rows the percentage was
 * taken of.
 */
#include "calc/groups/group09_rows.h"

#include <cmath>
#include <cstddef>

#include "calc/round_step.h"
#include "calc/per_unit.h"
#include "platform/vb/math.h"

namespace calc::group9 {

namespace {

// An index outside the span reads as zero, so a missing box is treated like an unanswered one.
template <typename T>
T at(std::span<const T> v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// Whether row `row` is in the base of the 諸雑費 row.
bool inSundriesBase(int item, int row) { return (item == 2 && row <= 4) || (item == 3 && row <= 5); }

}  // namespace

int RowCount(int item) {
    switch (item) {
        case 1: return 2;
        case 2: return 9;
        case 3: return 6;
        default: return 0;
    }
}

int16_t RoundUnit(int item) { return item == 1 ? 100 : 1; }

std::string UnitText(int item) { return item == 1 ? "ｍ3 " : "基　"; }

// The row is found as the last one, so changing RowCount moves it too, and the fixed indexes in
// RowLines and RowQuantities must follow.
bool IsSundriesRow(int item, int row) { return (item == 2 || item == 3) && row == RowCount(item); }

std::vector<int32_t> RowLines(int item, std::span<const double> boxes) {
    std::vector<int32_t> lines(static_cast<std::size_t>(RowCount(item)), 0);
    if (item == 1) {
        lines[0] = 25;
        const long line = std::lround((at(boxes, 1) - 1) * 8 + at(boxes, 0));
        lines[1] = line > 0 ? static_cast<int32_t>(line) : 0;
    } else if (item == 2) {
        const long k = std::lround(at(boxes, 0));
        for (int r = 1; r <= 4; ++r) lines[static_cast<std::size_t>(r - 1)] = r;
        // Rows 5 to 8 by the well class: the class's machines.
        static const int32_t byClass[3][4] = {{5, 6, 0, 0}, {0, 7, 8, 0}, {0, 0, 9, 10}};
        // A class outside 1..3 leaves rows 5 to 8 without a line. The filled cells must match the
        // class tests in RowQuantities: class 2 fills rows 6 and 7 in both.
        if (k >= 1 && k <= 3)
            for (int r = 0; r < 4; ++r) lines[static_cast<std::size_t>(4 + r)] = byClass[k - 1][r];
        lines[8] = kSundriesLine;
    } else if (item == 3) {
        for (int r = 1; r <= 5; ++r) lines[static_cast<std::size_t>(r - 1)] = r;
        lines[5] = kSundriesLine;
    }
    return lines;
}

std::vector<double> RowQuantities(int item, double d, int16_t c0) {
    std::vector<double> q(static_cast<std::size_t>(RowCount(item)), 0.0);
    if (item == 1) {
        // Hours for 100 m3: an output of 8 per hour gives 12.5. The test avoids dividing by zero,
        // and row 1 stays at 0 here.
        if (d != 0) q[1] = 100 / d;
    } else if (item == 2) {
        q[0] = q[2] = q[3] = d;
        q[1] = 3 * d;
        q[4] = c0 == 1 ? d : 0;
        q[5] = c0 == 1 || c0 == 2 ? d : 0;
        q[6] = c0 == 2 || c0 == 3 ? d : 0;
        q[7] = c0 == 3 ? d : 0;
        // A percentage, not a quantity, as is the 15 of item 3; neither depends on d.
        q[8] = 14;
    } else if (item == 3) {
        q[0] = q[2] = q[3] = q[4] = d;
        q[1] = 2 * d;
        q[5] = 15;
    }
    return q;
}

// The step changes at 1: 1.25 becomes floor(13.0001) / 10 = 1.3, while 0.333 becomes
// floor(33.8001) / 100 = 0.33. The extra 0.0001 carries up halves that binary fractions hold
// slightly too low.
double RoundRowQty(double q) {
    if (q >= 1) return std::floor(q * 10 + 0.5001) / 10;
    return std::floor(q * 100 + 0.5001) / 100;
}

void RoundRows(int item, std::vector<double>& qty) {
    for (std::size_t i = 0; i < qty.size(); ++i)
        if (!IsSundriesRow(item, static_cast<int>(i) + 1)) qty[i] = RoundRowQty(qty[i]);
}

Totals PriceRows(int item, std::span<const double> qty, std::span<const std::optional<RowPrices>> prices) {
    return PriceRateRows(RowCount(item), qty, prices, [item](int row) { return IsSundriesRow(item, row); },
                         [item](int row) { return inSundriesBase(item, row); });
}

// The step is added to the total for 100 m3 before the division; adding it afterwards would give
// another unit price. The divisor must agree with RoundUnit and with the 100 in RowQuantities.
Totals PerUnit(int item, const Totals& totals) {
    if (item != 1) return totals;
    Totals t{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double raised = totals[k] + CalcRoundStep(totals[k]);
        t[k] = SignedPerUnit(raised, 100);
    }
    return t;
}

// A non-negative number gets a space where the minus sign would stand.
std::string ResultText(int item, double d) {
    const std::string number = (d >= 0 ? " " : "") + vb::NumText(d);
    return (item == 1 ? "投入量=" : "施工日数=") + number;
}

// Built once on the first call and shared by reference afterwards; its functions capture nothing
// and take the item as an argument.
const PlacingStoreTable& StoreTable() {
    static const PlacingStoreTable t{
        .pricedRowNeedsQuantity = true,
        .rateRow = [](int16_t item, int row) { return IsSundriesRow(item, row); },
        .rateLine = kSundriesLine,
        .baseRow = [](int16_t item, int row) { return inSundriesBase(item, row); },
        .sheetQty = [](int16_t item) -> int16_t { return item == 1 ? 100 : 1; },
        .zappiMode = [](int16_t item) { return std::string(item == 1 ? "1" : ""); },
        .keepsResult = [](int16_t item) { return item >= 1 && item <= 3; },
        .rateLineOf = {},
        .unitBase = {},
    };
    return t;
}

std::array<std::string, 2> LineFlags(int item, int row) { return {"", inSundriesBase(item, row) ? "1" : ""}; }

std::vector<MadeSheet::Line> MadeLines(int item, std::span<const int32_t> codes, std::span<const double> qty) {
    return PlacingLines(StoreTable(), static_cast<int16_t>(item), RowCount(item), codes, qty);
}

std::optional<MadeSheet> MadeSheetOfCalc(const Calculation& calc, const std::string& name, const std::string& spec,
                                         const std::string& unit, std::span<const int32_t> codes,
                                         std::span<const double> qty) {
    return PlacingMadeSheet(calc, StoreTable(), RowCount(calc.input.item), name, spec, unit, codes, qty);
}

StorePolicy Store() { return PlacingStorePolicy(StoreTable()); }

}  // namespace calc::group9
