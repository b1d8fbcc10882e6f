#pragma once
// The windows a window's commands open, named once per window in a table.
// The program checks at start-up that every window such a table names is
// registered (app/varnel/main.cpp, app/tellam/main.cpp): a command whose
// window is missing is an error of the program's make-up, caught by the test
// of the command tables, never a command that quietly stays disabled or does
// nothing. A command opens its window through its table (OpenListedWindow
// and the functions beside it), which refuses a window the table does not
// name, so a window it opens is one the start-up has checked; it does not ask
// the registry whether the window exists.
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/form.h"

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

// A command opening a window its window's table does not name: a fault of
// the program's make-up, refused instead of opened ("window W of command
// FORM.COMMAND is not listed").
class UnlistedCommandWindow : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Whether a table of window `opener` in `tables` names `window` under
// `command` (names compared without regard to case, as the registry does).
bool Lists(std::span<const WindowCommands> tables, const std::string& opener, const std::string& command,
           const std::string& window);

// Who opens a window: command `command` of window `form`, whose folder names
// what its commands open in `tables`. The window is shown over an opener of
// its own, which need not be `form` (a sheet shown again after a
// calculation stored into it is shown over the sheet above it).
struct ListedCommand {
    std::span<const WindowCommands> tables;
    std::string form;
    const char* command;
};

// Refused with UnlistedCommandWindow unless `by` names `window`.
void RequireListed(const ListedCommand& by, const std::string& window);

// The default instance of `window`, which command `command` of window
// `opener` opens (to hand it its request before it opens); refused with
// UnlistedCommandWindow unless `tables` list it for that command.
ui::Form& ListedWindow(std::span<const WindowCommands> tables, const std::string& opener, const char* command,
                       const std::string& window);

// The same, then opened: modeless, as a companion over `opener`, or as the
// program's one main window (nullptr when the current main window refused
// to close).
ui::Form& OpenListedWindow(std::span<const WindowCommands> tables, const ui::Form& opener, const char* command,
                           const std::string& window);
ui::Form& OpenListedCompanion(std::span<const WindowCommands> tables, ui::Form& opener, const char* command,
                              const std::string& window, ui::OpenerMode mode);
ui::Form* OpenListedMain(std::span<const WindowCommands> tables, const ui::Form& opener, const char* command,
                         const std::string& window);

// The start-up check of a program: each line of `errors` goes to the error
// output as "<program>: <line>"; true when there is none and the program may
// start.
bool StartsWhole(const char* program, const std::vector<std::string>& errors);

}  // namespace shell
