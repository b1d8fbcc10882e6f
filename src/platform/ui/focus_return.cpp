#include "platform/ui/focus_return.h"

#include <QMenuBar>

namespace ui {

bool isMenuBar(const QWidget* w) { return qobject_cast<const QMenuBar*>(w) != nullptr; }

bool canTakeFocusIn(const QWidget& window, const QWidget* control) {
    return control && control != &window && control->window() == &window && control->isVisible() &&
           control->isEnabled();
}

KeptControl::~KeptControl() { QObject::disconnect(connection_); }

void KeptControl::follow(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || handle == followed_.data()) return;
    QObject::disconnect(connection_);
    followed_ = handle;
    const auto note = [this, &window](QObject* object) {
        auto* w = qobject_cast<QWidget*>(object);
        // A cleared focus names the window itself: the control last focused
        // stays kept. What Qt focuses in a window out of sight or disabled
        // (its first control, when a late activation reaches a hidden
        // window) is no control the user left.
        if (w && w != &window && w->window() == &window && !isMenuBar(w) && window.isVisible() &&
            window.isEnabled())
            control_ = w;
    };
    connection_ = QObject::connect(handle, &QWindow::focusObjectChanged, &window, note);
    note(window.focusWidget());
}

void KeptControl::restore(QWidget& window) const {
    QWidget* focus = window.focusWidget();
    if (focus && !isMenuBar(focus) && canTakeFocusIn(window, focus)) return;
    if (QWidget* control = control_.data(); canTakeFocusIn(window, control)) control->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
