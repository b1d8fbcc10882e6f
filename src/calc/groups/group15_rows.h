#pragma once
// Group 15's row quantities as plain values, from the engine's slots and
// the answered conditions.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "calc/slots_and_tables.h"

namespace calc::group15 {

// Sets the quantities (index 0 = row 1) of the item's rows from the slots
// and the conditions; rows a rule leaves as they were keep what `q` holds
// (the vector grows to the rows the item sets). `row7Line` is item 3's
// class line of row 7 (0: none). Item 4's row 11 is its miscellaneous-cost
// percentage.
void SetRowQuantities(int item, const WorkSlots& w, std::span<const int16_t> cond, int32_t row7Line,
                      std::vector<double>& q);

// The nKI line of each row 1..RowCount (index 0 = row 1; 0 = none, item
// 4's row 11 is the percentage row -2) from the boxes' option numbers.
// Item 4's rows 5 and 6 follow box 5 as it stands.
std::vector<int32_t> RowLines(int item, std::span<const int> boxes);
// The conditions whose answers choose row `row`'s line (row 1: the kind and
// length, and the diameter or grade); none for the other rows.
std::vector<int> RowChoosers(int item, int row);

// Each of the three totals per pile (`divisor`: 50 for item 1, the day's
// output for the others): Int(|total| / divisor + 0.0001) with the total's
// sign, so a deduction stays one.
std::array<double, 3> PerPile(std::array<double, 3> sums, double divisor);

}  // namespace calc::group15
