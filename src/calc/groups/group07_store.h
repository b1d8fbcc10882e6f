#pragma once
// Group 7's store rules (market unit prices): the codes OK clears before
// checking, whether every shown condition is answered, the made sheet's
// quantity and rounding option, which rows become sheet lines and the base
// flags of each line.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/store_result.h"

namespace calc::group7 {

// Sets to 0 a dependent condition's code above the largest code its
// deciding condition allows (items 5, 6, 7, 11, 12, 13, 16, 17, 18, 25, 30,
// 33; items 17 and 18 also clear a condition their first answer excludes).
void ClearCodes(int item, std::span<int16_t> cond);

// The first shown condition (0-based) without a code, which keeps the item
// from being stored; item 22 may leave its last condition open. Nothing
// when every shown condition has one.
std::optional<int> FirstUnanswered(int item, std::span<const int16_t> cond, const std::vector<bool>& shown,
                                   int condCount);

// The made sheet's quantity: 1000 for items 2, 3, 19, 20 and item 1 with
// condition 9 at 2; item 29 10 or 100 by condition 8; 1 otherwise.
int16_t SheetQty(int item, std::span<const int16_t> cond);
// The 諸雑費 rounding option: "1", except items 2 and 19 ("1" only with
// condition 2 at 6 and at 4).
std::string ZappiMode(int item, std::span<const int16_t> cond);
// The base flags {Base1Flag, Base2Flag} ("1" or blank) of the line of row
// `row` (1-based) of an item with `rowCount` rows.
std::array<std::string, 2> LineFlags(int item, int row, int rowCount);

// The sheet lines of the rows 1..n: a row with a unit price (`codes`[r-1] >
// 0) under its code, a row without one only when it carries a rate-line code
// (a negative line) and a quantity; the flags follow the row's number.
std::vector<MadeSheet::Line> MadeLines(int item, std::span<const int32_t> codes, std::span<const int32_t> lines,
                                       std::span<const double> qty);

}  // namespace calc::group7
