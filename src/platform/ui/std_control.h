#pragma once
// Focus and key events for any standard control, added around a Qt widget:
// GotFocus/LostFocus between the form's controls (not when the whole window
// is left), KeyDown/KeyPress/KeyUp with the classic codes (KeyUp only for a
// key the control saw pressed, held_keys.h).  A handler that
// sets the key code or character to 0 swallows the key.
// A button's access key (Alt+M for "見積作成(&M)") clicks it at once: Qt
// shows the button pressed and clicks it 100 ms later, so every command
// chosen by its key waited that long, and the keys typed meanwhile went to
// the window the command was about to leave.
#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <cstdint>
#include <type_traits>

#include "platform/ui/command_name.h"
#include "platform/ui/control_event.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/unhandled_error.h"

namespace ui {

template <class Base>
class StdControl : public Base {
public:
    using Base::Base;

    Event<> onGotFocus;
    Event<> onLostFocus;
    Event<int16_t&> onKeyPress;          // keyAscii
    Event<int16_t&, int16_t> onKeyDown;  // keyCode, shift
    Event<int16_t&, int16_t> onKeyUp;    // keyCode, shift

    // How the control last got the focus (Tab, Shift+Tab, a click, code).
    Qt::FocusReason gotFocusBy() const { return gotFocusBy_; }

protected:
    bool event(QEvent* e) override {
        // Delivered by the window system: a handler's runtime error goes to
        // the program's error handler instead of through Qt, and what the
        // handlers do is a road of its own.
        bool taken = true;
        runGuarded([&] { taken = handleEvent(e); }, [this] { return commandNameOf(this); });
        return taken;
    }

private:
    bool handleEvent(QEvent* e) {
        QPointer<QObject> self(this);
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* ke = static_cast<QKeyEvent*>(e);
                held_.pressed(*ke);
                int16_t code = keyCodeOf(*ke);
                if (code != 0) {
                    onKeyDown(code, shiftStateOf(*ke));
                    if (!self) return true;
                    if (code == 0) return true;
                }
                int16_t ascii = keyAsciiOf(*ke);
                if (ascii != 0) {
                    onKeyPress(ascii);
                    if (!self) return true;
                    if (ascii == 0) return true;
                }
                break;
            }
            case QEvent::KeyRelease: {
                auto* ke = static_cast<QKeyEvent*>(e);
                int16_t code = keyCodeOf(*ke);
                if (code != 0 && held_.released(*ke)) onKeyUp(code, shiftStateOf(*ke));
                if (!self) return true;
                break;
            }
            case QEvent::FocusIn: {
                const auto r = static_cast<QFocusEvent*>(e)->reason();
                if (!focused_ || (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)) {
                    if (!focused_) {
                        focused_ = true;
                        gotFocusBy_ = r;
                        onGotFocus();
                        if (!self) return true;
                    }
                }
                break;
            }
            case QEvent::FocusOut: {
                held_.clear();
                const auto r = static_cast<QFocusEvent*>(e)->reason();
                if (focused_ && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                    focused_ = false;
                    onLostFocus();
                    if (!self) return true;
                }
                break;
            }
            case QEvent::Shortcut:
                if constexpr (std::is_base_of_v<QAbstractButton, Base>) {
                    // The button's own access key, the only one in sight
                    // (an ambiguous key only moves the focus, as Qt does).
                    auto* se = static_cast<QShortcutEvent*>(e);
                    if (se->isAmbiguous() || se->key() != this->shortcut()) break;
                    if (this->isEnabled()) {
                        if (this->isCheckable() && (this->focusPolicy() & Qt::ClickFocus)) this->setFocus();
                        this->click();
                    }
                    return true;
                }
                break;
            default: break;
        }
        return Base::event(e);
    }

    bool focused_ = false;
    Qt::FocusReason gotFocusBy_ = Qt::OtherFocusReason;
    HeldKeys held_;  // KeyUp only for a key pressed in the control
};

}  // namespace ui
