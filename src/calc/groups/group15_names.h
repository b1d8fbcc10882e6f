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

// The entries of the option list of focused condition `focus` from its
// options, by the answers c0 and c1 (option numbers): an option the answers
// do not allow is a blank " " holding its place (so entry index + 1 stays
// the option number) or, at the end of items 1 and 2's lengths, left out.
std::vector<std::string> OptionEntries(int item, int focus, int c0, int c1, const std::vector<std::string>& options);

}  // namespace calc::group15
