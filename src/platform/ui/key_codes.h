#pragma once
// Key codes and key characters as the forms' key handlers see them: the
// classic virtual-key numbers (13 Enter, 27 Esc, 38 Up, 40 Down, 36 Home …),
// a shift state (1 Shift, 2 Ctrl, 4 Alt) and the character code of a typed
// key (13 for Enter, 8 for Backspace, 27 for Esc).
#include <cstdint>

class QKeyEvent;

namespace ui {

inline constexpr int16_t kKeyBack = 8;
inline constexpr int16_t kKeyTab = 9;
inline constexpr int16_t kKeyReturn = 13;
inline constexpr int16_t kKeyEscape = 27;
inline constexpr int16_t kKeyPageUp = 33;
inline constexpr int16_t kKeyPageDown = 34;
inline constexpr int16_t kKeyEnd = 35;
inline constexpr int16_t kKeyHome = 36;
inline constexpr int16_t kKeyLeft = 37;
inline constexpr int16_t kKeyUp = 38;
inline constexpr int16_t kKeyRight = 39;
inline constexpr int16_t kKeyDown = 40;
inline constexpr int16_t kKeyDelete = 46;
inline constexpr int16_t kKeyF1 = 112;

inline constexpr int16_t kShiftMask = 1;
inline constexpr int16_t kCtrlMask = 2;
inline constexpr int16_t kAltMask = 4;

// The key code of a pressed or released key; 0 for keys without one.
int16_t keyCodeOf(const QKeyEvent& ev);
// The shift state of the event's modifiers.
int16_t shiftStateOf(const QKeyEvent& ev);
// The character code of a typed key, 0 when the key types nothing (arrows,
// function keys, Tab, Alt chords).  Characters beyond 16 bits are not reported.
int16_t keyAsciiOf(const QKeyEvent& ev);
// Alt held without Ctrl: a chord for a menu or a button's access key, which
// never types its character into a box or a cell, whether or not something
// answers to it.
bool isAltChord(const QKeyEvent& ev);

}  // namespace ui
