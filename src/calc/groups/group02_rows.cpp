/*
 * Turns group 2's computed rows into what a made sheet stores: rounded quantities, the 諸雑費 amount,
 * a price per unit of work and the sheet's lines. The functions keep no state; most choose their
 * case by item number. MadeLines builds the lines, asking HasMiscRow whether the last row is the
 * 諸雑費 row and LineFlags which rows it is based on.
 */
#include "calc/groups/group02_rows.h"

#include <cmath>

#include "calc/groups/group02_lines.h"
#include "calc/round_step.h"
#include "calc/per_unit.h"
#include "store/uchi_store.h"

namespace calc::group2 {

bool HasQuantityRule(int item) {
    return item >= 3 && item <= 20 && item != 5 && item != 10 && item != 14;
}

double RoundRowQty(int item, double q) {
    if (item == 17) return std::floor(q * 1000 + 0.5001) / 1000;
    if (q >= 1) return std::floor(q * 10 + 0.5001) / 10;
    return std::floor(q * 100 + 0.5001) / 100;
}

bool HasMiscRow(int item) {
    switch (item) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 11: return true;
        default: return false;
    }
}

// Rows count from 1. Item 4's row 5 and item 11's row 4 stay out: their quantities come from a
// code and a fixed 10, not from the daily output.
bool IsMiscBaseRow(int item, int row) {
    switch (item) {
        case 1: case 2: case 5: case 6: case 8: return row >= 1 && row <= 6;
        case 3: return row >= 1 && row <= 4;
        case 4: return row >= 1 && row <= 10 && row != 5;
        case 11: return row == 1 || row == 2 || row == 3 || row == 5 || row == 6;
        default: return false;
    }
}

double MiscCostAmount(double percent, double base) { return store::AmountOf(percent / 100, base); }

double UnitPriceOf(int item, double total) {
    if (item >= 13 && item <= 20) return total;
    if (item == 7 || item == 12) total += CalcRoundStep(total);
    return SignedPerUnit(total, 10);
}

// Has to agree with UnitPriceOf, which divides by 10 for the same items.
int16_t SheetQty(int item) { return item >= 13 && item <= 20 ? int16_t{1} : int16_t{10}; }

std::string ZappiMode(int item) { return item == 7 || item == 9 || item == 12 ? "1" : ""; }

bool StoresEngineResult(int item) {
    switch (item) {
        case 3: case 4: case 6: case 7: case 8: case 11: return true;
        default: return false;
    }
}

std::array<std::string, 2> LineFlags(int item, int row) {
    // The base rows of the 諸雑費 row carry the second flag.
    return {std::string{}, IsMiscBaseRow(item, row) ? std::string{"1"} : std::string{}};
}

std::vector<MadeSheet::Line> MadeLines(int item, std::span<const int32_t> lines, std::span<const int32_t> codes,
                                       std::span<const double> qty, bool jobSheet) {
    std::vector<MadeSheet::Line> made;
    const int rows = RowCount(item);
    auto at = [](auto span, int r) { return static_cast<std::size_t>(r) < span.size() ? span[static_cast<std::size_t>(r)] : 0; };
    for (int r = 0; r < rows; ++r) {
        const double q = at(qty, r);
        const int32_t code = at(codes, r);
        const bool misc = HasMiscRow(item) && r == rows - 1;
        // Written as !(q > 0) so that a NaN is dropped too. A row past the end of `qty` reads as 0
        // and gets no line.
        if (!(q > 0) || (code <= 0 && !misc)) continue;
        int32_t component = code;
        if (code <= 0) component = jobSheet ? kMiscRowMark : at(lines, r);
        made.push_back(MadeSheet::Line{component, q, LineFlags(item, r + 1)});
    }
    return made;
}

}  // namespace calc::group2
