#pragma once
// Group 4's rules on a change of a condition box, as functions of the box
// values: whether the rows are picked again, the name and specification of
// the made price, the side labels of the condition lines, the boxes item 8
// empties so that the engine derives them again, and the depth guidance.
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace calc::group4 {

// What the form does after box `changed` changed.
struct ChangeOutcome {
    // Run the row choice first.
    bool pickRows = false;
    // Compose and recompute; when false the calculation is invalid (item 1
    // with the changed box at 0, or a bad option number).
    bool recompute = true;
    // An option number beyond the option table: the form reports a bad
    // number and the calculation is invalid.
    bool badNumber = false;
    // The name and specification; nothing for items 2 to 6, which keep
    // what they showed.
    std::optional<std::pair<std::string, std::string>> nameSpec;
    // Side labels: condition line, caption.
    std::vector<std::pair<int, std::string>> labels;
    // Item 8: boxes emptied (their codes set to 0) before the computation.
    std::vector<int> emptied;
};

// `boxes` are the texts of the condition boxes, `options` the option texts
// of each condition.
ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> boxes,
                               const std::vector<std::vector<std::string>>& options);

// The guidance on how the depth decides the service days (items 7, 8 and
// 9); nothing for the other items, whose guidance box is hidden.
std::optional<std::string> DepthGuide(int item);

}  // namespace calc::group4
