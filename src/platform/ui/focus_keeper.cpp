#include "platform/ui/focus_keeper.h"

#include "platform/ui/form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QWindow>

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

class FocusReturnRules : public QObject {
public:
    FocusReturnRules() : QObject(qApp) {
        qApp->installEventFilter(this);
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
            if (QWindow* handle = target->windowHandle()) handle->requestActivate();
    }

    QHash<QWidget*, QPointer<QWidget>> cameFrom_;  // panel shown: the control that had the focus
    QSet<QWidget*> watched_;                       // panels whose end is watched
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
    window->activateWindow();
}

}  // namespace ui
