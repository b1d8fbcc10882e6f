#include "platform/ui/window_activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace ui {

namespace {

// The window the program asked to be made active last.
QPointer<QWidget>& lastAsked() {
    static QPointer<QWidget> window;
    return window;
}

// Qt holds the request for a window not mapped yet only on X11.
bool heldUntilMapped() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

const char kWaitName[] = "activation waiting for the window";

// Waits for the window's first exposure (Qt has then seen it mapped) and
// sends the request then, when it is still the one asked for last.
class ActivationWhenOnScreen : public QObject {
public:
    ActivationWhenOnScreen(QWindow& handle, QWidget& window) : QObject(&handle), window_(&window) {
        setObjectName(QLatin1String(kWaitName));
        handle.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed()) return false;
        watched->removeEventFilter(this);
        deleteLater();
        // A window asked for since, and still in sight, is the one the keys
        // belong to; one hidden again meanwhile leaves them to this one.
        QWidget* window = window_.data();
        const QWidget* last = lastAsked().data();
        if (window && (last == window || !last || !last->isVisible()) && window->isVisible() && window->isEnabled())
            window->activateWindow();
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void askToActivate(QWidget& widget) {
    QWidget& window = *widget.window();
    lastAsked() = &window;
    QWindow* handle = window.windowHandle();
    if (!heldUntilMapped() || !handle || handle->isExposed() || !window.isVisible()) {
        window.activateWindow();
        return;
    }
    if (!handle->findChild<QObject*>(QLatin1String(kWaitName), Qt::FindDirectChildrenOnly))
        new ActivationWhenOnScreen(*handle, window);
}

}  // namespace ui
