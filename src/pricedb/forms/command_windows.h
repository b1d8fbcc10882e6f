#pragma once
// The windows the price-database browsers and the package windows open, by
// command (checked at the program's start; see shellui/command_windows.h).
#include <span>

#include "shellui/command_windows.h"

namespace pricedb {

std::span<const shell::WindowCommands> CommandWindows();

}  // namespace pricedb
