#pragma once
// A list that takes the focus by Tab or Shift+Tab chooses nothing. Qt makes
// the first entry of a list view current when the view takes the focus with
// no entry current, unless a click brought the focus; the program's lists
// take a new current entry as the user's pick, so passing through a list
// with Tab wrote its first entry into the box it serves. The arrows, a click
// and code still choose as before.
#include <functional>

class QAbstractItemView;
class QFocusEvent;

namespace ui {

// Runs `handle` (the list's own focus-in handling) for `event`. When the
// focus came by Tab or Shift+Tab with no entry current, the list's signals
// are held meanwhile and the entry Qt made current is taken back.
void focusInChoosingNothingByTab(QAbstractItemView& list, QFocusEvent* event, const std::function<void()>& handle);

}  // namespace ui
