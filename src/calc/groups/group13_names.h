#pragma once
// Group 13's items as the form sets them up: the made unit price's name,
// the number of breakdown rows, the unit text and the price scale
// (the form's round unit); item 1's name follows the option of condition 0. And
// what a change of a condition box decides, as values: whether the rows are
// chosen again, the name and specification, the side labels written, and
// whether the change stops before computing.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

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

struct ChangeOutcome {
    bool pickRows = false;  // choose the rows again (before anything else)
    bool named = false;     // the name and specification were composed
    bool stopped = false;   // the box became 0: no label, no computation
    bool failed = false;    // an option number outside the option table
    std::string name, spec;
    std::vector<std::pair<int, std::string>> labels;  // side labels written, in order
};

// The change of box k of `item`, from the boxes' texts as shown, the side
// labels as they stand and the item's option texts. A step
// that fails leaves its label or part of the specification as it was and
// sets `failed`; the other steps still run. Items 2 and 10 (and numbers
// outside 1 to 17) decide nothing and compute at every change.
ChangeOutcome ConditionChanged(int item, int k, std::span<const std::string> boxes,
                               std::span<const std::string> labels,
                               const std::vector<std::vector<std::string>>& options);

}  // namespace calc::group13
