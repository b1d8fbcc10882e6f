#pragma once
// The windows a window's commands open, named once per window in a table.
// The program checks at start-up that every window such a table names is
// registered (app/varnel/main.cpp, app/tellam/main.cpp): a command whose
// window is missing is an error of the program's make-up, caught by the test
// of the command tables, never a command that quietly stays disabled or does
// nothing. The commands themselves open their windows without asking the
// registry.
#include <span>
#include <string>
#include <vector>

namespace shell {

struct CommandWindow {
    const char* command;  // the control's name
    const char* window;   // the form name of the window it opens
};

// One window's table: the window (or, for an operation that shows windows of
// its own such as a print, its name) and what its commands open.
struct WindowCommands {
    const char* form;
    std::span<const CommandWindow> commands;
};

// The entries whose window is not registered.
std::vector<CommandWindow> MissingCommandWindows(std::span<const CommandWindow> table);

// The start-up's words for every window the tables name that is not
// registered: "window W of command FORM.COMMAND is not registered".
std::vector<std::string> MissingWindows(std::span<const WindowCommands> tables);

// The start-up check of a program: each line of `errors` goes to the error
// output as "<program>: <line>"; true when there is none and the program may
// start.
bool StartsWhole(const char* program, const std::vector<std::string>& errors);

}  // namespace shell
