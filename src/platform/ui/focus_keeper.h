#pragma once
// The keys go back where the user left them when a box, a list or a panel
// closes: the window that opened it is active again and the control that had
// the focus has it again.
//
// - Message boxes, input boxes and the common dialogs: `FocusReturn` keeps
//   the active window and its focused control while the box is open and
//   gives both back when it closes (qt_dialogs.cpp). The control takes the
//   focus at once, so that the window hands it on whenever the window manager
//   makes it active, and the window asks to be made active.
// - A panel or pick list inside a window (a frame or list shown and hidden
//   by code): when it hides with the focus inside it, the control that had
//   the focus before it showed takes it again, instead of Qt's next control
//   in the tab order (often the window's first box).
// - A window hidden while the window manager was still activating it: Qt
//   takes the echo of its own activation request for the window (even one
//   hidden meanwhile) as the focus coming in, and from then on sends every
//   key to that hidden window, while the window manager keeps the one the
//   user sees active. On X11 such an echo for a hidden window is dropped
//   before Qt sees it; a focus that still lands on a hidden window is taken
//   back at once: the window the program had active asks for it again.
#include <QPointer>
#include <QWidget>

namespace ui {

// Installs the panel and hidden-window rules for the whole program (once).
void installFocusReturn();

class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> control_;
};

}  // namespace ui
