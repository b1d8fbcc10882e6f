#pragma once
// Number boxes and grid number cells held to the range their value may take
// (shell/value_range.h): what the user types outside it is refused with a
// beep and the range message, and never reaches the form's store.
#include <string>

#include "shell/value_range.h"

namespace ui {
class Grid;
class ImNumber;
}  // namespace ui

namespace shell {

// The box takes values within `r` only. A typed value outside (or a minus in
// a box that cannot go below 0) is refused by the box when the user commits
// it (Enter, leaving it, or ImNumber::acceptTyped for a menu command): the box
// goes back to its value, beeps, shows the range message under `title` and
// keeps the focus.
void BoundNumberBox(ui::ImNumber& box, const ValueRange& r, const std::string& title);

// A number the grid refuses (no number, or outside its cell's limits) gets
// the message of the cell's limits under `title`; the grid has beeped.
void SayRefusedGridNumbers(ui::Grid& grid, const std::string& title);

}  // namespace shell
