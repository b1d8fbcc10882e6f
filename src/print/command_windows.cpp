#include "print/command_windows.h"

#include <array>

#include "shell/form_names.h"
#include "shell/print_handover.h"

namespace print {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

// A print's preview and stop dialog, the list of the sheets whose price
// changed in a continuous print, and the spreadsheet export.
constexpr std::array kPrintJob{
    CommandWindow{"runJob", shell::kPreviewForm},
    CommandWindow{"runJob", f::prstop},
    CommandWindow{"runContinuous", f::CHK_t},
    CommandWindow{"openExcelExport", f::EXCEL},
};

constexpr std::array kTables{
    shell::WindowCommands{"print", kPrintJob},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace print
