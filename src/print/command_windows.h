#pragma once
// The windows every print shows: the preview and the stop dialog (checked at
// the program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace print {

std::span<const shell::WindowCommands> CommandWindows();

}  // namespace print
