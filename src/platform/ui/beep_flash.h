#pragma once
// The visible half of the beep: the bell is silent on many desktops, so a
// refusal also flashes what the user was typing into (the active cell of a
// grid, else the focused control) for a moment.
class QWidget;

namespace ui {

// How long the flash stays, in milliseconds.
inline constexpr int kBeepFlashMs = 250;

// Flashes the focused control (for a grid, its active cell). Nothing when no
// control of the program has the focus.
void flashFocus();

// The flash now shown, or nullptr (for tests).
QWidget* currentBeepFlash();

}  // namespace ui
