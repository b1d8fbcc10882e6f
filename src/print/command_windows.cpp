#include "print/command_windows.h"

#include <array>

#include "shell/form_names.h"
#include "shell/print_handover.h"

namespace print {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

constexpr std::array kPrintJob{
    CommandWindow{"runJob", shell::kPreviewForm},
    CommandWindow{"runJob", f::prstop},
};

constexpr std::array kTables{
    shell::WindowCommands{"print", kPrintJob},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace print
