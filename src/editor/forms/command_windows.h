#pragma once
// The windows the breakdown and the sheet windows open, by command (checked
// at the program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace editor {

// The job sheet window MEI_b's commands.
std::span<const shell::CommandWindow> SheetCommandWindows();
// The breakdown's search panel.
std::span<const shell::CommandWindow> BreakdownCommandWindows();
// Every table of the folder's windows, those two among them.
std::span<const shell::WindowCommands> CommandWindows();

}  // namespace editor
