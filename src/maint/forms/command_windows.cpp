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

// The master copies and the package of the masters go back to the main
// menu when they are done or left (the package also by its close box).
constexpr std::array kMasterCopyEnd{
    CommandWindow{"Command1", f::MainMenu},
    CommandWindow{"cancel", f::MainMenu},
};
constexpr std::array kMasterCopyLeft{
    CommandWindow{"cancel", f::MainMenu},
};
constexpr std::array kMasterPackage{
    CommandWindow{"Command1", f::MainMenu},
    CommandWindow{"cancel", f::MainMenu},
    CommandWindow{"Form_QueryUnload", f::MainMenu},
};

constexpr std::array kTables{
    shell::WindowCommands{f::COPYDATA, kJobCopy},       shell::WindowCommands{f::copyDAT2, kJobCopy},
    shell::WindowCommands{f::copymas, kMasterCopy},     shell::WindowCommands{f::copymas, kMasterCopyLeft},
    shell::WindowCommands{f::copymas2, kMasterCopyEnd}, shell::WindowCommands{f::copymas3, kMasterCopyEnd},
    shell::WindowCommands{f::backmas, kMasterPackage},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace maint
