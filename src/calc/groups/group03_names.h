#pragma once
// Group 3's rules on a change of a condition box, as functions of the box
// texts: the row choice to run, the name and specification of the made
// price, the side texts of the condition lines, the lines shown or hidden
// with the answers forced into hidden ones, and item 3's decimals.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace calc::group3 {

inline constexpr const char* kBadNumberMessage = "不正な数値が入りました。";
inline constexpr const char* kBadNumberTitle = "入力しなおしてください。";

// What the form does after box `changed` changed.
struct ChangeOutcome {
    // Run the row choice first.
    bool pickRows = false;
    // Compose the header and recompute; false when the changed box holds 0
    // (nothing is recomputed and the previous figures stay).
    bool recompute = true;
    // Rewrite the header with the name and specification: items 1 to 3
    // always, the others only when they recompute.
    bool showHeader = true;
    // An option the boxes name is not in its list: the form shows
    // kBadNumberMessage and the calculation is invalid.
    bool badNumber = false;
    std::string name, spec;
    // Side texts of the condition lines: (condition, text).
    std::vector<std::pair<int, std::string>> labels;
    // Condition lines shown (true) or hidden (false).
    std::vector<std::pair<int, bool>> lines;
    // Box texts forced by the rules ("" empties the box); the answer of the
    // condition takes the text's value (0 for "").
    std::vector<std::pair<int, std::string>> forced;
    // Item 8's box 3 rewritten without a nested change.
    std::optional<std::string> quietBox3;
};

// `boxes` are the texts of the condition boxes, `options` the option texts
// of each condition, `optOffset` item 6's option window of condition 1 and
// `focused` the box that has the focus.
ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> boxes,
                               const std::vector<std::vector<std::string>>& options, int optOffset, int focused);

// Item 3's boxes 1 and 2: decimals by the answer of condition 3 (two with
// option 2, else three), their upper limit and their format.
int Item3Decimals(double cond3);
const char* Item3Limit(int decimals);
const char* Item3Format(int decimals);

}  // namespace calc::group3
