#include "platform/ui/focus_keeper.h"

#include "platform/ui/form.h"
#include "platform/ui/window_activation.h"

#include <qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {

bool inside(const QWidget* w, const QWidget* panel) {
    for (; w; w = w->parentWidget())
        if (w == panel) return true;
    return false;
}

bool canTakeFocus(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// The window that should have the keys while Qt has put them on a hidden
// window: an open modal box, else the form the program made active last.
QWidget* windowToActivate() {
    if (QWidget* modal = QApplication::activeModalWidget(); canTakeFocus(modal)) return modal;
    if (Form* form = activeForm(); canTakeFocus(form)) return form;
    return nullptr;
}

// The window system's id of the atom `name` (XCB_NONE off X11).
xcb_atom_t x11Atom(const char* name) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return XCB_NONE;
    xcb_connection_t* c = x11->connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// Qt reads the echo of its own activation request (_NET_ACTIVE_WINDOW) as
// the focus coming into that window. An echo for a window hidden since the
// request was sent is dropped here: it would put the keys on the hidden
// window while the window manager keeps the visible one active.
class StaleActivationFilter : public QAbstractNativeEventFilter {
public:
    StaleActivationFilter() : activeWindow_(x11Atom("_NET_ACTIVE_WINDOW")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (activeWindow_ == XCB_NONE || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (request->type != activeWindow_) return false;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->handle() && w->winId() == request->window) return !w->isVisible();
        return false;
    }

private:
    xcb_atom_t activeWindow_;
};

class FocusReturnRules : public QObject {
public:
    FocusReturnRules() : QObject(qApp) {
        qApp->installEventFilter(this);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) qApp->installNativeEventFilter(&staleActivation_);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
            if (w && !w->isVisible()) QTimer::singleShot(0, this, [] { takeFocusFromHiddenWindow(); });
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType() || event->spontaneous())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() || !isPanel(w)) return false;
        if (type == QEvent::Show)
            panelShown(w);
        else
            panelHidden(w);
        return false;
    }

private:
    // A frame of controls, or a list, that code shows and hides inside a window.
    static bool isPanel(const QWidget* w) {
        return qobject_cast<const QGroupBox*>(w) != nullptr || qobject_cast<const QAbstractItemView*>(w) != nullptr;
    }

    void panelShown(QWidget* panel) {
        QWidget* focus = QApplication::focusWidget();
        if (!panel->window()->isVisible() || !focus || focus->window() != panel->window() || inside(focus, panel))
            return;
        if (!watched_.contains(panel)) {
            watched_.insert(panel);
            connect(panel, &QObject::destroyed, this, [this, panel] {
                watched_.remove(panel);
                cameFrom_.remove(panel);
            });
        }
        cameFrom_.insert(panel, focus);
    }

    // Called before Qt moves the focus out of the hidden panel: the control
    // taking it here leaves Qt nothing to move.
    void panelHidden(QWidget* panel) {
        const QPointer<QWidget> back = cameFrom_.take(panel);
        QWidget* focus = panel->window()->focusWidget();
        if (!focus || !inside(focus, panel) || !back || back->window() != panel->window() || inside(back, panel) ||
            !canTakeFocus(back))
            return;
        back->setFocus(Qt::OtherFocusReason);
    }

    static void takeFocusFromHiddenWindow() {
        QWindow* focus = QGuiApplication::focusWindow();
        if (!focus || focus->isVisible()) return;
        if (QWidget* target = windowToActivate())
            askToActivate(*target);
    }

    QHash<QWidget*, QPointer<QWidget>> cameFrom_;  // panel shown: the control that had the focus
    QSet<QWidget*> watched_;                       // panels whose end is watched
    StaleActivationFilter staleActivation_;
};

}  // namespace

void installFocusReturn() {
    static FocusReturnRules* rules = nullptr;
    if (!rules && qApp) rules = new FocusReturnRules;
}

FocusReturn::FocusReturn() {
    QWidget* active = QApplication::activeWindow();
    if (!active) active = activeForm();
    window_ = active;
    control_ = active ? active->focusWidget() : nullptr;
}

FocusReturn::~FocusReturn() {
    QWidget* window = window_.data();
    if (!window || !canTakeFocus(window)) return;
    if (QWidget* control = control_.data(); control && control->window() == window && canTakeFocus(control))
        control->setFocus(Qt::OtherFocusReason);
    askToActivate(*window);
}

}  // namespace ui
