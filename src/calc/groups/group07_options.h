#pragma once
// Group 7's option windows: several option lists of one condition stand side
// by side in its option texts, and the answers to earlier conditions decide
// which of them the form offers. A stored answer is a position in the window
// offered, so the form's list, its rules and the calculation sheet all map
// it back through the one table here.
#include <cstdint>
#include <optional>
#include <span>

namespace calc::group7 {

// Which first option a window's start is kept as (the form composes names
// from it): none, the first base, or the second base (items 17 and 18).
enum class OptionBase { None, First, Second };

// The options offered, first to last (0-based option indexes).
struct OptionWindow {
    int16_t first = 0;
    int16_t last = 0;
    OptionBase base = OptionBase::None;
};

// The window of condition `cond` of `item` under the answers in `codes`;
// the whole list 0..lastOption where no window applies.
OptionWindow OptionWindowOf(int item, int cond, std::span<const int16_t> codes, int16_t lastOption);

// The option index a stored answer `code` (1 or more) of condition `cond`
// stands for on the calculation sheet: its position in the window the form
// offered; nothing where the sheet gives the condition no answer.
std::optional<int> AnsweredOption(int item, int cond, std::span<const int16_t> codes, int16_t code);

}  // namespace calc::group7
