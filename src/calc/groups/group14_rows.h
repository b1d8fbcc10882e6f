#pragma once
// Group 14's per-item set-up and breakdown rows as plain values: the rows
// and unit each item opens with, the nKI line each row takes, the row
// quantities from the engine's result, the three totals made prices, the
// result line's caption, and the name and specification of the made price.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace calc::group14 {

// Breakdown rows of the item: 4, 0, 0, 5, 7, 4 for items 1 to 6.
int16_t RowCount(int item);
// The unit box's text at opening ("" for items 2 and 3).
std::string UnitText(int item);
// The caption before the engine's result in the result line; an invalid
// computation shows "据付量=" alone for every item.
std::string ResultCaption(int item);
inline constexpr const char* kInvalidCaption = "据付量=";

// What the rows are chosen from: the boxes 0 and 1 as numbers, item 1's
// pipe code, joint code and line of row 4 (V4, V49, V48), and item 4's
// class (the table's cell at the answered codes; 0 when it cannot be read).
struct RowChoice {
    double box0 = 0, box1 = 0;
    double pipe = 0, joint = 0, jointLine = 0;
    double steelClass = 0;
};
// The nKI line of each row 1..RowCount (index 0 = row 1; 0 = none).
std::vector<int32_t> RowLines(int item, const RowChoice& choice);

// The quantity of each row from the engine's result, condition 1 and the
// item's slots (item 1: V46 and V47, item 6: the divisor V1); nothing for
// items 2 and 3, or for item 6 with a zero divisor.
std::optional<std::vector<double>> RowQuantities(int item, double result, int16_t cond1, double row1,
                                                 double row2, double divisor);

// The three summed row amounts (unit, secondary product, budget) made
// prices: items 1, 4 and 5 all three per unit of the result
// (Int(sum / result + 0.0001)), item 6 all three per 10 m from the
// absolute sum (Int(|sum| / 10 + 0.5001)).
std::array<double, 3> Prices(int item, std::array<double, 3> sums, double result);

// The name and specification of the made price, from the boxes as numbers
// and their side labels as they stand after the change.
struct Naming {
    std::string name, spec;
};
Naming NameOf(int item, std::span<const double> boxes, std::span<const std::string> labels);

}  // namespace calc::group14
