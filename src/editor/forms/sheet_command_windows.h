#pragma once
// The windows of other parts that the job sheet window MEI_b and the
// breakdown's search panel open, by command. Their commands are enabled
// without asking the registry; the program's start-up checks these tables
// instead.
#include <span>

#include "shellui/command_windows.h"

namespace editor {

std::span<const shell::CommandWindow> SheetCommandWindows();
std::span<const shell::CommandWindow> BreakdownCommandWindows();

}  // namespace editor
