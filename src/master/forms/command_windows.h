#pragma once
// The windows the price forms and dialogs open, by command (checked at the
// program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace master {

std::span<const shell::WindowCommands> CommandWindows();

}  // namespace master
