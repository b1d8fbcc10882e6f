#pragma once
// Group 13's items as the form sets them up: the made unit price's name,
// the number of breakdown rows, the unit text and the price scale
// (CalcRoundUnit); item 1's name follows the option of condition 0.
#include <cstdint>
#include <string>

namespace calc::group13 {

struct ItemSetup {
    std::string name;  // empty: the item makes no unit price (2, 10)
    int rows = 0;
    std::string unit;  // with its trailing blanks
    int16_t roundUnit = 1;
};
ItemSetup ItemSetupOf(int item);

// Item 1's name by the option of condition 0.
std::string PaddyName(int option);

}  // namespace calc::group13
