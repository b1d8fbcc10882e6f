#pragma once
// Group 5's rules on a change of a condition box, as functions of the box
// texts: whether the rows are chosen again, whether the item is recomputed,
// the name and specification of the made price, the side labels, and the
// boxes and lines an item's rule sets (item 2's lines 1 to 4, the "無" that
// items 4 and 6 force).
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace calc::group5 {

struct ChangeOutcome {
    // Choose the rows again first.
    bool pickRows = false;
    // Recompute; false when the changed box was emptied (the calculation is
    // then invalid until the next change).
    bool recompute = true;
    // Rewrite the header with the name and specification. A stop on an
    // emptied box of items 1, 4 and 6 leaves the header as it shows; item 2
    // shows its emptied name and items 8 to 21 their bare item name.
    bool showHeader = true;
    // An option number beyond the option table: a bad number is reported
    // and the calculation is invalid.
    bool badNumber = false;
    // Name and specification as composed, blanks kept.
    std::string name, spec;
    // Side labels: condition line, caption.
    std::vector<std::pair<int, std::string>> labels;
    // Boxes the rule writes without running their change, in order.
    std::vector<std::pair<int, std::string>> boxes;
    // Lines whose box and side label the rule shows or hides.
    std::vector<std::pair<int, bool>> shown;
};

// `boxes` are the texts of the condition boxes 0..the last condition, `options`
// the option texts of each condition.
ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> boxes,
                               const std::vector<std::vector<std::string>>& options);

// The guidance of item 2 on the finished thickness of a layer; nothing for
// every other item, whose guidance box is hidden.
std::optional<std::string> LayerGuide(int item);

}  // namespace calc::group5
