#pragma once
// Group 15's per-item set-up and naming as plain values: each item's name,
// rows and unit, which conditions choose rows, the side label a changed
// box writes, and the specification composed from the side labels.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace calc::group15 {

std::string ItemName(int item);
int16_t RowCount(int item);
std::string UnitText(int item);
// Whether a change of box `cond` chooses the rows again.
bool ChoosesRows(int item, int cond);
// The side label box `cond` writes for `value` (an option's text, or the
// measure with its suffix); nothing for a box without a rule of its own.
// An option outside the list is nothing as well and `failed` is set.
std::optional<std::string> SideLabel(int item, int cond, double value, const std::vector<std::string>& options,
                                     bool& failed);
// The specification from the boxes' values and their side labels.
std::string SpecOf(int item, std::span<const double> boxes, std::span<const std::string> labels);

}  // namespace calc::group15
