#pragma once
// The keys a control saw go down.  A control raises KeyUp only for a key it
// saw pressed: the release of the Enter that closed a message box, or of a
// key pressed in another window or control, reaches the control that has the
// focus afterwards, and acting on it there would run that control's key
// action a second time (a question answered with Enter would be asked again).
#include <QKeyEvent>
#include <set>

namespace ui {

class HeldKeys {
public:
    void pressed(const QKeyEvent& e) { keys_.insert(e.key()); }
    // True when the release ends a press this control saw; the releases the
    // window system sends between auto-repeated presses end nothing.
    bool released(const QKeyEvent& e) {
        if (e.isAutoRepeat()) return false;
        return keys_.erase(e.key()) > 0;
    }
    // The focus went elsewhere: whatever is held now is released there.
    void clear() { keys_.clear(); }

private:
    std::set<int> keys_;
};

}  // namespace ui
