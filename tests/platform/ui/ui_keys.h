#pragma once
// Driving controls from the tests as a person would: a shown, active window
// to hold them, and key presses sent to the widget that has the focus.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace uitest {

// A top-level window, shown and active, so that focus changes happen.
class Window : public QWidget {
public:
    Window() {
        resize(600, 400);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
    }
};

inline QWidget* focusTarget(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f ? f : w;
}

// Presses and releases one key on the focused widget (or w).
inline void key(QWidget* w, int k, const QString& text = {}, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(focusTarget(w), &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(focusTarget(w), &release);
}

inline void enter(QWidget* w) { key(w, Qt::Key_Return, QStringLiteral("\r")); }

// Types each character of the text as one key.
inline void type(QWidget* w, const QString& s) {
    for (const QChar c : s) {
        int k = 0;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) k = Qt::Key_0 + (c.unicode() - '0');
        else if (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z')) k = Qt::Key_A + (c.toUpper().unicode() - 'A');
        else if (c == QLatin1Char('.')) k = Qt::Key_Period;
        else if (c == QLatin1Char('-')) k = Qt::Key_Minus;
        else if (c == QLatin1Char(' ')) k = Qt::Key_Space;
        key(w, k, QString(c));
    }
}

}  // namespace uitest
