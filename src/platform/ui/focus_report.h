#pragma once
// A report of the program's windows and focus, written for the desktop tests
// (tests/desktop) when the program is started with VARNEL_FOCUS_REPORT
// naming a file. Each line is one of
//   window <X window id> <window name>       a window shown (its id as the window system knows it)
//   hidden <window name> <X window id>        a window gone out of sight
//   focus <window name> <control> <X window id>  the control that has the keys now (its window's id)
//   text <window name> <control> <text>       what the box with the keys holds, now and at each change
//   current <window name> <control> <row> <column>
//                                             the current cell of the list or grid with the keys
//                                             (1-based; 0 0 for none), now and at each move
//   list <window name> <control> open|closed  a list inside a window shown or hidden
//   button <window name> <control> 1|0        a button of a window put in sight (1) or out of it (0)
// where a window's name is its object name (a form's name, or the Qt class
// of a message box or dialog) and a control is named by its object name
// where it has one, else by its class and place under the window
// ("QWidget:2/ui::ImText:0"). Lines are written as the changes happen.
#include <string>

class QWidget;

namespace ui {

// A window's name in the report: its object name, else its Qt class.
std::string reportedWindowName(const QWidget* window);

// Starts the report into `path` (the file is made anew).
void reportFocusChanges(const std::string& path);

}  // namespace ui
