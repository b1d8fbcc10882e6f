#pragma once
// The windows the copy and maintenance windows open, by command (checked at
// the program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace maint {

std::span<const shell::WindowCommands> CommandWindows();

}  // namespace maint
