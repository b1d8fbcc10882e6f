#pragma once
// The windows the calculation menu and the resource picker open, by command
// (checked at the program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace calc {

// The menu's table names the form of every group registered when it is
// asked for.
std::span<const shell::WindowCommands> CommandWindows();

}  // namespace calc
