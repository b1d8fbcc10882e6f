/*
 * Ties the name tellam to a single start command that names the tenmas window.
 */
#include "transfer/forms/command_windows.h"

#include <array>

#include "shell/form_names.h"

namespace transfer {

namespace {

constexpr std::array kStart{
    shell::CommandWindow{"start", shell::form::tenmas},
};

constexpr std::array kTables{
    shell::WindowCommands{"tellam", kStart},
};

}  // namespace

// The span views static storage, so callers may keep it.
std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace transfer
