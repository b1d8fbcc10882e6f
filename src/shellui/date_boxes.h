#pragma once
// The date boxes of a form in the current date mode (shell/era.h).
#include <initializer_list>

namespace ui {
class ImDate;
}

namespace shell {

// Sets the display, edit and calendar-title formats of the current DateMode
// on a form's date boxes (null entries are skipped).
void ApplyDateFormats(std::initializer_list<ui::ImDate*> boxes);

}  // namespace shell
