#pragma once
// What a change of a condition box of group 8's form does, without the
// window: whether the rows are picked again, whether the change ends early
// (no recomputation), the side labels rewritten, the lines shown or hidden,
// and the name and specification of the made unit price.
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace calc::group8 {

struct ChangeOutcome {
    bool pickRows = false;
    // The change ends without recomputing.
    bool leave = false;
    // An option number outside the option table: the change ends with the
    // bad-number message.
    bool badNumber = false;
    std::string name, spec;
    std::vector<std::pair<int, std::string>> labels;   // side label of box k, in the order written
    std::vector<std::pair<int, bool>> lines;           // line k shown or hidden
};

// The rules of `item` for a change of box `index`: `texts` are the boxes'
// texts, `labels` the side labels as they stand before the change, `options`
// the option texts of each condition, `optionCounts` their counts.
ChangeOutcome ConditionChanged(int item, int index, std::span<const std::string> texts,
                               std::span<const std::string> labels,
                               const std::vector<std::vector<std::string>>& options,
                               std::span<const int16_t> optionCounts);

}  // namespace calc::group8
