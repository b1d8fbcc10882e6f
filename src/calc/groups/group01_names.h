#pragma once
// Group 1's rules on a change of a condition box, as functions of the box
// values: item 1's refused combination, the dependent condition lines, the
// row choice to run, and the name and specification of the made price.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace calc::group1 {

// What the form does after box `changed` changed.
struct ChangeOutcome {
    // Item 1's refused combination: the form says so naming the changed
    // box, clears it and marks the calculation invalid; nothing else.
    bool refused = false;
    // Run the row choice (PickRowParts) first.
    bool pickRows = false;
    // Compose and recompute; when false the calculation is invalid (the
    // changed box was cleared, or a haulage distance is beyond 60).
    bool recompute = true;
    // A text the name needs is missing (items 5 to 7 without condition 0):
    // the form reports a bad number and the calculation is invalid.
    bool badNumber = false;
    std::string name, spec;
    // Condition lines shown (true) or hidden (false).
    std::vector<std::pair<int, bool>> lines;
    // Codes set by the rule: answer i := code.
    std::vector<std::pair<int, int16_t>> codes;
    // The side label of condition 1 (items 5 to 7).
    std::optional<std::string> distanceLabel;
    // Resource rows of item 12 (1 or 2).
    std::optional<int> rowCount;
};

// `boxes` are the texts of the condition boxes, `options` the option texts
// of each condition.
ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> boxes,
                               const std::vector<std::vector<std::string>>& options);

// Whether the item's name and specification are composed.
bool ComposesName(int item);

// The distance (condition 1) above which items 5 to 7 are not computed.
inline constexpr double kMaxHaulDistance = 60;

}  // namespace calc::group1
