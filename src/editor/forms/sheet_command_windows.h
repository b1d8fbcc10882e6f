#pragma once
// The windows of other parts that the job sheet window MEI_b opens, by
// command. Its commands are enabled without asking the registry; the
// program's start-up checks this table instead.
#include <span>

#include "shellui/command_windows.h"

namespace editor {

std::span<const shell::CommandWindow> SheetCommandWindows();

}  // namespace editor
