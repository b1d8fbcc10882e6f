#pragma once
// The windows the job folder's windows open, by command (checked at the
// program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace job {

std::span<const shell::WindowCommands> CommandWindows();

}  // namespace job
