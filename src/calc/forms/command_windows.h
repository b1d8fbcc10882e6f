#pragma once
// The windows the calculation windows open, by command (checked at the
// program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace calc {

// The menu's table names the form of every group registered when it is
// asked for, and each such form has a table of its own.
std::span<const shell::WindowCommands> CommandWindows();

}  // namespace calc
