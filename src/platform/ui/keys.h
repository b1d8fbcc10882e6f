#pragma once
// Simulated key presses and the input-method switch.
//
// SendKeyPress queues a key for the widget that has the focus when the key is
// handled, after the current handler has returned; keys sent one after the
// other are handled in that order. The keys the program sends are 13 Enter,
// 36 Home, 35 End and 39 Right arrow; 18 with 81 (Alt+Q) runs the close
// action of the active form (Form::setCloseAction, else its menu entry with
// the access key Q), since a synthetic key would not reliably reach a menu
// shortcut.
#include "platform/ui/key_codes.h"

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

class Form;

// Keys sent besides those of key_codes.h: Alt with Q.
inline constexpr int16_t kKeyAlt = 18;
inline constexpr int16_t kKeyQ = 81;

// Esc closes `form` as its 閉じる does (Form::runCloseAction), the way a
// dialog closes: for a picker standing over the window that opened it.
void closeOnEscape(Form& form);

// Esc pressed in a panel shown over a window (a search panel) and taken by
// none of its controls runs `close` (the panel's 中止), instead of closing
// the window behind it.
void closeOnEscape(QWidget& panel, std::function<void()> close);

// Tab and Shift+Tab in a panel shown over a window go round the panel's own
// controls, as in a dialog, so that the panel keeps the focus and its Esc.
// Takes the panel's controls as they are when called.
void keepTabInside(QWidget& panel);

// The key code is taken as a byte, as the system call did.
void SendKeyPress(int16_t key, int secondKey = 0);

// Opens (flag ≠ 0) or closes the input method of a window: closed means no
// input method and Latin input hints, for grids and code boxes. Nothing
// happens for a null window or where the platform has no input method.
void SetImeOpen(QWidget* window, int32_t open);

// Where simulated keys go. The Qt one posts them; tests may record instead.
class KeySender {
public:
    virtual ~KeySender() = default;
    virtual void send(int key, int secondKey) = 0;
};

// Records the keys sent while it is installed, and passes them on to the
// real sender when `passOn` is set.
class RecordingKeys : public KeySender {
public:
    struct Key {
        int key;
        int secondKey;
        bool operator==(const Key&) const = default;
    };
    explicit RecordingKeys(bool passOn = false);
    ~RecordingKeys() override;
    RecordingKeys(const RecordingKeys&) = delete;
    RecordingKeys& operator=(const RecordingKeys&) = delete;

    void send(int key, int secondKey) override;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
    bool passOn_;
    KeySender* previous_;
};

// The sender in use and its replacement (nullptr restores the Qt one).
KeySender& keySender();
KeySender* installKeySender(KeySender* sender);

// The Qt sender: what SendKeyPress does when nothing else is installed.
KeySender& qtKeySender();

}  // namespace ui
