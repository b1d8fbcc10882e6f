/*
 * Turns one Qt key event into the numbers that key handlers compare: a key code, shift bits and a
 * typed character. The functions read only the event and keep nothing, so they can be called in
 * any order.
 */
#include "platform/ui/key_codes.h"

#include <QKeyEvent>

namespace ui {

int16_t keyCodeOf(const QKeyEvent& ev) {
    const int k = ev.key();
    // Qt reports the same key for a small and a capital letter, so both give the capital's code: C
    // gives 65 + 2 = 67.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<int16_t>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        return static_cast<int16_t>('0' + (k - Qt::Key_0));
    }
    // F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<int16_t>(kKeyF1 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Backspace: return kKeyBack;
        // Shift+Tab arrives as Backtab; the code is the same as for Tab, and the shift state tells
        // the two apart.
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyReturn;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return kKeyPageUp;
        case Qt::Key_PageDown: return kKeyPageDown;
        case Qt::Key_End: return kKeyEnd;
        case Qt::Key_Home: return kKeyHome;
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return kKeyDelete;
        case Qt::Key_Comma: return 188;
        case Qt::Key_Minus: return 189;
        case Qt::Key_Period: return 190;
        default: break;
    }
    return 0;
}

int16_t shiftStateOf(const QKeyEvent& ev) {
    int16_t s = 0;
    const auto m = ev.modifiers();
    if (m & Qt::ShiftModifier) s |= kShiftMask;
    if (m & Qt::ControlModifier) s |= kCtrlMask;
    if (m & Qt::AltModifier) s |= kAltMask;
    return s;
}

bool isAltChord(const QKeyEvent& ev) {
    return (ev.modifiers() & Qt::AltModifier) && !(ev.modifiers() & Qt::ControlModifier);
}

int16_t keyAsciiOf(const QKeyEvent& ev) {
    // These keys are settled before the text is looked at, so their result doesn't depend on the
    // text the event carries.
    switch (ev.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyReturn;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Backspace: return kKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 0;
        default: break;
    }
    // Ctrl with Alt goes on, since AltGr can arrive that way and type a character.
    if (isAltChord(ev)) return 0;
    const QString t = ev.text();
    if (t.isEmpty()) return 0;
    // Read as UCS-4, a surrogate pair counts as one character and is refused whole by the range
    // check below.
    const char32_t c = t.toUcs4().value(0);
    // Control characters count only with Ctrl held: Ctrl+C with the text U+0003 gives 3.
    if (c < 32 && (ev.modifiers() & Qt::ControlModifier) == 0) return 0;
    // 32767 is the largest value the signed result holds; a higher character gives 0, not a
    // negative code.
    if (c > 0x7FFF) return 0;
    return static_cast<int16_t>(c);
}

}  // namespace ui
