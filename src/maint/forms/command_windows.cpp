#include "maint/forms/command_windows.h"

#include <array>

#include "shell/form_names.h"

namespace maint {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

// The job copies: the list of the source area's jobs, and the job form that
// loads anew with the copy.
constexpr std::array kJobCopy{
    CommandWindow{"ichiran", f::koji_ly},
    CommandWindow{"Command1", f::KTOROKU},
};

// The master copy runs under the stop dialog.
constexpr std::array kMasterCopy{
    CommandWindow{"Command1", f::kenstop},
};

constexpr std::array kTables{
    shell::WindowCommands{f::COPYDATA, kJobCopy},
    shell::WindowCommands{f::copyDAT2, kJobCopy},
    shell::WindowCommands{f::copymas, kMasterCopy},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace maint
