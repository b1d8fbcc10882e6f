#pragma once
// Group 2's row quantities: each item's rule turns the engine's result (a
// daily output, item 9's construction time, items 13 to 20's quantity) into
// the quantities of its breakdown rows and the percentage of its 諸雑費 row.
// Items 1 to 12 are for 10 units of work, items 13 to 20 for one.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/calculation.h"

namespace calc::group2 {

struct RowRuleOutcome {
    // False when the rule cannot give every row a quantity: a failed step
    // (an index outside the table, an overflow) or a 諸雑費 percentage the
    // tables do not give. The calculation is then invalid.
    bool valid = true;
    // Item 6: the unit the made price is counted in.
    std::optional<std::string> unit;
};

// Sets the quantities of rows 1..RowCount(item) (qty[0] is row 1) from the
// calculation the engine made (its result, answers and slots, the item's
// second table) and the box values (box k at index k, read before scaling;
// items 3 and 4 test these). A row the rule leaves alone keeps its
// quantity. Items 1, 2, 5, 10 and 14 have no rule and write nothing.
RowRuleOutcome ApplyRowQuantities(const Calculation& calc, std::span<const double> boxes, std::vector<double>& qty);

}  // namespace calc::group2
