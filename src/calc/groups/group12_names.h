#pragma once
// What a change of one of group 12's condition boxes decides, as values:
// item 1's refused combination, whether the breakdown rows are chosen
// again, the name and specification of the made unit price, the side
// labels written, the box that depends on the changed one (items 12 to
// 15) and item 15's unit. The form applies the outcome.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace calc::group12 {

// Item 1 refuses soil classes 8 to 17 with condition 2 at 4, and
// condition 3 at 1 with condition 2 above 4.
bool RefusesCombination(int item, std::span<const std::string> boxes);

// A box that depends on the changed one: shown, or hidden with the text,
// side label and condition code it then takes.
struct DependentBox {
    int box = 0;
    bool shown = false;
    std::string text, label;
    int16_t code = 0;
};

struct ChangeOutcome {
    bool pickRows = false;    // choose the rows again (before any stop)
    bool named = false;       // the name and specification were composed
    bool stopped = false;     // ends without recomputing
    bool failed = false;      // an option looked up outside the options
    std::string name, spec;
    std::vector<std::pair<int, std::string>> labels;  // side labels written, in order
    std::optional<DependentBox> dependent;
    std::optional<std::string> unit;
};

// The change of box k of `item`, with the boxes' texts, the side labels as
// they stand and the item's option texts.
ChangeOutcome ConditionChanged(int item, int k, std::span<const std::string> boxes,
                               std::span<const std::string> labels,
                               const std::vector<std::vector<std::string>>& options);

}  // namespace calc::group12
