#pragma once
// Group 2's rules on a change of a condition box, as functions of the box
// texts: the row choice to run, the name and specification of the made
// price, side texts, the unit, shown and hidden lines and presets; and the
// guide to the length classes shown beside the conditions.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace calc::group2 {

// What the form does after box `changed` changed.
struct ChangeOutcome {
    // Run the row choice (PickRowParts) first.
    bool pickRows = false;
    // Compose and recompute; when false the calculation is invalid (the
    // changed box of an item that stops was cleared).
    bool recompute = true;
    // An option number past the option table: the form reports a bad number,
    // keeps the head cell and the calculation is invalid.
    bool badNumber = false;
    std::string name, spec;
    // Side texts set: (condition, caption).
    std::vector<std::pair<int, std::string>> sideTexts;
    // The unit written into the unit box (rental items).
    std::optional<std::string> unit;
    // Condition lines shown (true) or hidden (false); a hidden one's code is 0.
    std::vector<std::pair<int, bool>> lines;
    // Box values set by the rule: box i := value (its change runs no rules).
    std::vector<std::pair<int, std::string>> boxes;
};

// `boxes` are the texts of the condition boxes, `sides` their side texts as
// they stand, `options` the option texts of each condition.
ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> boxes,
                               std::span<const std::string> sides,
                               const std::vector<std::vector<std::string>>& options);

// Whether the item's name and specification are composed (items 1, 2, 5
// and 10 keep theirs).
bool ComposesName(int item);

// The guide to the length classes for the item and the codes of conditions
// 0 to 2: its lines, and whether the guide box is shown (nothing: it keeps
// its visibility).
struct Guide {
    std::vector<std::string> lines;
    std::optional<bool> visible;
    // The lines joined by CR LF, without a break after the last.
    std::string text() const;
};
Guide CondGuide(int item, std::span<const int16_t> cond);

// What item 3's condition 0 shows and prints where the engine left its
// length class there (group2::Item3LengthClass): the lengths the class
// stands for, worded as the guide words its classes, never the class read
// as a length. Nothing for a code that is no class.
std::optional<std::string> LengthClassRange(int16_t code);

// The options of condition `cond` (with options 0..n) that its list offers,
// first and last, by the codes of the last computation: some answers leave
// only part of the options open. A box holds the position within this window.
std::pair<int, int> OptionWindow(int item, int cond, int n, std::span<const int16_t> codes);

}  // namespace calc::group2
