#pragma once
// The windows a window's commands open, named once per window in a table.
// The program checks at start-up that every window such a table names is
// registered (app/varnel/main.cpp): a command whose window is missing is an
// error of the program's make-up, caught by the test of the menu tables,
// never a command that quietly stays disabled.
#include <span>
#include <vector>

namespace shell {

struct CommandWindow {
    const char* command;  // the control's name
    const char* window;   // the form name of the window it opens
};

// The entries whose window is not registered.
std::vector<CommandWindow> MissingCommandWindows(std::span<const CommandWindow> table);

}  // namespace shell
