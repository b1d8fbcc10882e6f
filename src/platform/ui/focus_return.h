#pragma once
// A window's control with the keys, kept through what Qt takes it away for.
//
// Qt clears the focused control of a window it disables (also of a window
// that is not active) and may clear it when it hides the window; it gives
// nothing back when the window is enabled or shown again, and the window's
// next activation hands the keys to its first control (a sheet's name box,
// where the code typed next would be added to the name). A window follows
// the control that last had the focus in it, and that control has it again.
// The menu bar is left out: it holds the keys only while one of its menus is
// open, for the control it took them from.
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ui {

class KeptControl {
public:
    KeptControl() = default;
    ~KeptControl();
    KeptControl(const KeptControl&) = delete;
    KeptControl& operator=(const KeptControl&) = delete;

    // Follows the focus inside `window` from now on; called each time the
    // window shows (it has a window-system window only from its first showing).
    void follow(QWidget& window);
    // The control that last had the focus in the window.
    QWidget* control() const { return control_.data(); }
    // Gives the kept control the focus when `window` has no focused control
    // that can take the keys.
    void restore(QWidget& window) const;
    // Keeps no control any more (the window unloaded).
    void forget() { control_ = nullptr; }

private:
    QPointer<QWindow> followed_;
    QPointer<QWidget> control_;
    QMetaObject::Connection connection_;
};

// A menu bar, which has the keys only while one of its menus is open.
bool isMenuBar(const QWidget* w);

// Whether `control` is a control of `window` that can take the focus now
// (shown and enabled).
bool canTakeFocusIn(const QWidget& window, const QWidget* control);

}  // namespace ui
