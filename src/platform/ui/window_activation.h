#pragma once
// Asking the window manager to make a window of the program active.
//
// On X11 Qt holds the request for a window that is not mapped yet and sends
// it when the window manager has mapped the window. Windows shown together
// in one step (a dialog and the window it opens over itself) are mapped in
// one go, and the held request of the first one then reaches the window
// manager after the last one was made active: the keys go to the window
// underneath, and a busy window manager may leave them there. A request for
// a window not yet on the screen is therefore kept here and sent once the
// window is on the screen, and only when no other window the program asked
// for since is in sight.
#include <QWidget>

namespace ui {

void askToActivate(QWidget& window);

}  // namespace ui
