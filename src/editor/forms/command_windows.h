#pragma once
// The windows the breakdown and the sheet windows open, by command (checked
// at the program's start; see shellui/command_windows.h).
#include <span>
#include <string>

#include "shellui/command_windows.h"

namespace editor {

// The job sheet window MEI_b's commands.
std::span<const shell::CommandWindow> SheetCommandWindows();
// The breakdown's search panel.
std::span<const shell::CommandWindow> BreakdownCommandWindows();
// Every table of the folder's windows, those two among them.
std::span<const shell::WindowCommands> CommandWindows();

// Command `command` of window `form` (one of the folder's windows, or the
// links below), named in those tables.
shell::ListedCommand CommandOf(const std::string& form, const char* command);
shell::ListedCommand CommandOf(const ui::Form& form, const char* command);

// The link through which the job price dialog opens the sheet windows
// (master::jobPriceLinks()), named as a window of the tables with the link's
// field as its command, as shell::kJobWindowLinks is.
inline constexpr const char* kJobPriceLinks = "jobPriceLinks";

}  // namespace editor
