#pragma once
// The command tables of the shell's windows (the start-up window and the main
// menu), every folder's tables gathered for the program's start, and the
// start-up check of the estimating program.
#include <span>
#include <string>
#include <vector>

#include "shellui/command_windows.h"

namespace shell {

std::span<const WindowCommands> ShellCommandWindows();

// Every window's table of the program, each folder's in turn.
std::vector<WindowCommands> ProgramCommandTables();

// What the program's start finds missing: each window a table names that is
// not registered, then each link between the folders' windows left empty.
// The program refuses to run unless this is empty.
std::vector<std::string> ProgramStartErrors();

}  // namespace shell
