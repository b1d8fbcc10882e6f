#pragma once
// The calculation a rules test left in calc::state(), as the value the rows
// and store rules take, for one item of the state's group.
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/calculation.h"

namespace calctest {

inline calc::Calculation stateItem(int item) {
    calc::Calculation c = calc::CalculationOfState();
    c.input.item = static_cast<int16_t>(item);
    return c;
}

// The same with the answers the result stands on given.
inline calc::Calculation stateItem(int item, std::vector<int16_t> answers) {
    calc::Calculation c = stateItem(item);
    c.result.answers = std::move(answers);
    return c;
}

}  // namespace calctest
