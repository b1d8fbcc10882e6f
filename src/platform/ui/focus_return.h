#pragma once
// A window that is disabled or hidden loses the focus of its control, and
// Qt does not give it back when the window is enabled or shown again: the
// keys typed next would reach nothing. The control that had the focus is
// kept and takes it again.
class QWidget;

namespace ui {

// Gives `control` the focus when `window` has no focused control and the
// control can take it (still in that window, shown and enabled).
void RestoreFocus(QWidget& window, QWidget* control);

}  // namespace ui
