/*
 * Carries simulated keys to the widget with the focus, and sets how Esc, Tab and the input method
 * behave in windows and panels. A key goes through the installed sender, or the Qt one when none
 * is installed. The Qt sender waits for the event loop and looks for its target only on delivery,
 * so a focus change made in between counts. The Esc and Tab helpers are children of the form or
 * panel they serve and end with it.
 */
#include "platform/ui/keys.h"

#include "platform/ui/form.h"
#include "platform/ui/command_name.h"
#include "platform/ui/unhandled_error.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace ui {

namespace {

// Gives 0 for a key that has no entry here, and deliver() then drops the key.
int qtKey(int vk) {
    switch (vk) {
    case kKeyReturn: return Qt::Key_Return;
    case kKeyHome: return Qt::Key_Home;
    case kKeyEnd: return Qt::Key_End;
    case kKeyRight: return Qt::Key_Right;
    default: return 0;
    }
}

// The form the key would reach: the window holding the focus, else the
// active form.
Form* targetForm() {
    if (QWidget* focus = QApplication::focusWidget())
        if (auto* f = qobject_cast<Form*>(focus->window())) return f;
    if (auto* f = qobject_cast<Form*>(QApplication::activeWindow())) return f;
    return activeForm();
}

// With no focus widget in the application, falls back to the one the active form remembers, then
// to the form itself.
QWidget* targetWidget() {
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    if (Form* f = activeForm()) return f->focusWidget() ? f->focusWidget() : f;
    return nullptr;
}

// Alt+Q is settled first because it calls the close action directly and needs no Qt key.
void deliver(int key, int secondKey) {
    if (key == kKeyAlt && secondKey == kKeyQ) {
        if (Form* f = targetForm()) f->runCloseAction();
        return;
    }
    int k = qtKey(key);
    QWidget* w = targetWidget();
    if (!k || !w) return;
    // A handler of the press may destroy the widget; the guard then turns null and no release is
    // sent to it.
    QPointer<QWidget> guard(w);
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    if (!guard) return;
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class QtKeySender : public KeySender {
public:
    void send(int key, int secondKey) override {
        // Without an application object there is no event loop to run the timer, so the key is
        // dropped.
        if (!QCoreApplication::instance()) return;
        // A zero-time timer runs after the current handler, in the order posted.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [key, secondKey] { runGuarded([&] { deliver(key, secondKey); }); });
    }
};

// Returned by reference so that installKeySender() can write the pointer. It doesn't own the
// sender, which must outlive its installation.
KeySender*& installedSender() {
    static KeySender* sender = nullptr;
    return sender;
}

}  // namespace

KeySender& qtKeySender() {
    static QtKeySender sender;
    return sender;
}

KeySender& keySender() { return installedSender() ? *installedSender() : qtKeySender(); }

// A null result means the Qt sender was in use; passing it back in restores that state.
KeySender* installKeySender(KeySender* sender) {
    KeySender* previous = installedSender();
    installedSender() = sender;
    return previous;
}

// The shortcut is a child of the form, so the reference captured here is not used after the form
// is gone.
void closeOnEscape(Form& form) {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &form);
    QObject::connect(esc, &QShortcut::activated, &form, [&form] {
        runGuarded([&form] { form.runCloseAction(); }, [&form] { return closingNameOf(&form); });
    });
}

namespace {

// Takes an Esc that a control of the panel let through to the panel.
class PanelEscape : public QObject {
public:
    // The filter sits on the panel, not on its controls: it sees an Esc only when the panel has
    // the focus or a control ignored the key and Qt passed it up.
    PanelEscape(QWidget& panel, std::function<void()> close) : QObject(&panel), close_(std::move(close)) {
        panel.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Esc with a modifier, such as Shift+Esc, goes on to the panel untouched.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        auto* panel = static_cast<QWidget*>(watched);
        if (!panel->isVisible()) return false;
        // `close` runs inside this child of the panel, so it may hide the panel but must not
        // delete it on the spot. Returning true then keeps the Esc from reaching the window
        // behind.
        runGuarded([this] { close_(); });
        return true;
    }

private:
    std::function<void()> close_;
};

}  // namespace

void closeOnEscape(QWidget& panel, std::function<void()> close) { new PanelEscape(panel, std::move(close)); }

namespace {

// Takes Tab and Shift+Tab in the controls of a shown panel and moves the
// focus to the panel's next (previous) control in the window's tab order,
// from the last back to the first.
class PanelTabRing : public QObject {
public:
    // Unlike the Esc filter, this one sits on the controls, because Tab has to be caught before a
    // control handles it. A control added later gets no filter.
    explicit PanelTabRing(QWidget& panel) : QObject(&panel), panel_(panel) {
        for (QWidget* w : panel.findChildren<QWidget*>()) w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        QWidget* from = QApplication::focusWidget();
        if (!panel_.isVisible() || from == nullptr || !panel_.isAncestorOf(from)) return false;
        // Going back can arrive as Backtab or as Tab with Shift.
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        // The focus chain is a ring through the whole window. With panel controls A and B followed
        // by an outside box X, Tab from B skips X and lands on A. If no other control qualifies,
        // the walk ends back at `from` and the focus stays.
        for (QWidget* w = step(from, back); w != from; w = step(w, back)) {
            if (takesTab(*w)) {
                w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        }
        // Taken even when the focus did not move, or Qt would carry it out of the panel.
        return true;
    }

private:
    static QWidget* step(QWidget* w, bool back) { return back ? w->previousInFocusChain() : w->nextInFocusChain(); }
    bool takesTab(QWidget& w) const {
        // A widget with a focus proxy is passed over, as the focus would go to the proxy instead.
        return panel_.isAncestorOf(&w) && (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
               w.focusProxy() == nullptr && w.isVisible() && w.isEnabled();
    }
    QWidget& panel_;
};

}  // namespace

void keepTabInside(QWidget& panel) { new PanelTabRing(panel); }

void SendKeyPress(int16_t key, int secondKey) {
    // Only the low byte counts: 269 (0x10D) is sent as 13.
    keySender().send(key & 0xFF, secondKey & 0xFF);
}

void SetImeOpen(QWidget* window, int32_t open) {
    if (!window) return;
    const Qt::InputMethodHints latin = Qt::ImhPreferLatin | Qt::ImhLatinOnly;
    auto apply = [&](QWidget* w) {
        w->setAttribute(Qt::WA_InputMethodEnabled, open != 0);
        // Only the two Latin hints change; other hints set on the widget stay.
        w->setInputMethodHints(open ? (w->inputMethodHints() & ~latin) : (w->inputMethodHints() | latin));
    };
    apply(window);
    // In a compound box the proxy is the widget that really holds the focus, so it needs the same
    // settings.
    if (QWidget* proxy = window->focusProxy()) apply(proxy);
    // The input method is told at once only if the window or its proxy has the focus.
    if (window->hasFocus() || (window->focusProxy() && window->focusProxy()->hasFocus()))
        if (auto* im = QGuiApplication::inputMethod()) im->update(Qt::ImEnabled | Qt::ImHints);
}

RecordingKeys::RecordingKeys(bool passOn) : passOn_(passOn), previous_(installKeySender(this)) {}

// Puts back the sender found at construction, so nested recorders must be destroyed in reverse
// order.
RecordingKeys::~RecordingKeys() { installKeySender(previous_); }

void RecordingKeys::send(int key, int secondKey) {
    keys_.push_back({key, secondKey});
    // Passing on goes to the sender that was installed before, so an outer recorder sees the key
    // too.
    if (passOn_) (previous_ ? *previous_ : qtKeySender()).send(key, secondKey);
}

}  // namespace ui
