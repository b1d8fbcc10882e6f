#pragma once
// The transfer program registers its one window and starts with it: its
// table names that window, checked at the program's start as the estimating
// program checks its own (shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace transfer {

std::span<const shell::WindowCommands> CommandWindows();

}  // namespace transfer
