#pragma once
// The windows the class picker and the class master open, by command
// (checked at the program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace bunrui {

std::span<const shell::WindowCommands> CommandWindows();

}  // namespace bunrui
