#pragma once
// Group 6's rules on a change of a condition box, as functions of the
// numbers the boxes hold: the name and specification of the made price and
// the side label of the changed box; and what the form shows at load (the
// unit, the units beside the numeric conditions, the limits of the boxes).
// The rows are chosen again on every change of items 1 to 4, 6 to 9, 11 and
// 12 (group06_rows.h).
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace calc::group6 {

struct ChangeOutcome {
    // An option number past the option table (71 texts) in a box whose text
    // the rules read: the form reports a bad number, the calculation is
    // invalid and nothing is computed.
    bool badNumber = false;
    // The name and specification (the bare fixed texts after a bad number);
    // nothing for items 5 and 10, which keep what they showed.
    std::optional<std::pair<std::string, std::string>> nameSpec;
    // The new caption beside the changed box; nothing leaves it alone.
    std::optional<std::string> label;
};

// `boxes` are the numbers the condition boxes hold, `options` the option
// texts of each condition.
ChangeOutcome ConditionChanged(int item, int changed, std::span<const double> boxes,
                               const std::vector<std::vector<std::string>>& options);

// The unit of the made price ("本　", "ｍ　"); nothing for items 5 and 10.
std::optional<std::string> UnitText(int item);
// The captions the load writes beside the numeric conditions.
std::vector<std::pair<int, std::string>> LoadLabels(int item);
// The largest number box `cond` accepts from its option count n (> 0:
// options 0..n; 0: a whole number; < 0: |n| decimals).
double BoxMaximum(int item, int cond, int n);

}  // namespace calc::group6
