#pragma once
// The 出力範囲 band of the basic master's lists (the price list and the
// where-used list): two code boxes that make a range of price codes.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/entry_chain.h"

namespace ui {
class ImNumber;
class Label;
}  // namespace ui

namespace lists {

// Captions of the band and the limits of its boxes (0 to the last code).
void SetUpRangeBoxes(ui::Label& caption, ui::ImNumber& first, ui::Label& between, ui::ImNumber& last);

// The two boxes' entries of the window's entry chain: Enter in the first box
// takes its code as `from` (a code of 0 beeps), Enter in the last checks it
// against `from` (below it beeps, 0 does nothing) and calls `entered`.
std::vector<ui::Entry> RangeBoxEntries(ui::ImNumber& first, ui::ImNumber& last, int32_t& from,
                                       std::function<void()> entered);

}  // namespace lists
