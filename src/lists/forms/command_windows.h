#pragma once
// The windows the lists and searches open, by command (checked at the
// program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace lists {

std::span<const shell::WindowCommands> CommandWindows();

}  // namespace lists
