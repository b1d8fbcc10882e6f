#pragma once
// Controls that come and go without moving the others. The forms were
// designed with every control at a fixed place, so showing or hiding one
// never shifted its neighbours; laid out by Qt, a hidden control gives its
// room away and the grid under the pointer jumps. Two remedies:
// - keepPlaceWhenHidden: a control in a layout keeps its room while hidden.
// - floatOver: a panel or pick list is taken out of the layouts and shown
//   over the window, placed against an anchor control whenever it shows.
#include <initializer_list>
#include <string>

class QWidget;

namespace ui {

class Label;

void keepPlaceWhenHidden(std::initializer_list<QWidget*> controls);

// Where a floating panel goes against its anchor.
enum class FloatPlace {
    Below,          // under the anchor, left edges aligned
    BelowRight,     // under the anchor, starting at its right edge
    Right,          // right of the anchor, top edges aligned
    InsideTop,      // over the anchor, along its top edge
    InsideTopRight, // over the anchor, in its top right corner
    OverRight,      // over the anchor and as high as it, right edges aligned,
                    // wider than the anchor (to the left) where the panel needs it
};

// The panel (a child of the anchor's window, in no layout) is placed when it
// shows, raised above its neighbours, kept wholly inside the window, and
// painted opaque over what lies below it.
void floatOver(QWidget& panel, QWidget& anchor, FloatPlace where);

// A caption for a value or box: a label (child of the control's parent,
// for the caller's layout) that shows and hides with its control.
Label* captionFor(QWidget& control, const std::string& text);

}  // namespace ui
