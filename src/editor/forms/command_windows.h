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

// The links through which the windows below the editor open its sheet
// windows (shell::jobWindowLinks(), master::jobPriceLinks()), named as the
// table's windows with the link's field as their command.
inline constexpr const char* kJobWindowLinks = "jobWindowLinks";
inline constexpr const char* kJobPriceLinks = "jobPriceLinks";

}  // namespace editor
