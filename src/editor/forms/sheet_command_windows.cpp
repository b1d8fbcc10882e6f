/*
 * Two constant tables pair a command's name with the name of a window it opens, and two functions
 * hand them out as spans.
 */
#include "editor/forms/sheet_command_windows.h"

#include <array>

#include "shell/form_names.h"

namespace editor {

namespace {

namespace f = shell::form;

// A command name is no unique key: a command has one row for each window, as KBETU has with
// koji_lX and bunkenBX. The five rows of the breakdown table below stand here too, so a change to
// the search panel's windows concerns both tables.
constexpr std::array kSheetCommandWindows{
    shell::CommandWindow{"KBETU", f::koji_lX},      shell::CommandWindow{"KBETU", f::bunkenBX},
    shell::CommandWindow{"KOJISAN", f::koji_lX},    shell::CommandWindow{"SIYOUMEI", f::tanka_B2},
    shell::CommandWindow{"SINKIMEI", f::MEI_MAS},   shell::CommandWindow{"SINKITANKA", f::MEITAN},
    shell::CommandWindow{"SINKITANKAB", f::MEITANB}, shell::CommandWindow{"Command1", f::MEITANB},
    shell::CommandWindow{"Command7", f::MEITANB},   shell::CommandWindow{"Command7", f::DBpack},
    shell::CommandWindow{"calc", f::CALMENU},
    shell::CommandWindow{"Command2", f::CALMENU},   shell::CommandWindow{"Command3", f::CALMENU},
    shell::CommandWindow{"ComKensaku", f::bunken},  shell::CommandWindow{"ComKensaku", f::bunkenB},
    shell::CommandWindow{"ComEDITmoji", f::mojiedit}, shell::CommandWindow{"editSERCH", f::mojiedit},
    shell::CommandWindow{"DicMente", f::DicCfg},    shell::CommandWindow{"BUNKENsaku", f::BUN_SENTAKU},
};

// The breakdown's search panel: the two result windows, the editor of the
// remembered words and the text-database maintenance.
constexpr std::array kBreakdownCommandWindows{
    shell::CommandWindow{"ComKensaku", f::bunken},  shell::CommandWindow{"ComKensaku", f::bunkenB},
    shell::CommandWindow{"ComEDITmoji", f::mojiedit}, shell::CommandWindow{"editSERCH", f::mojiedit},
    shell::CommandWindow{"DicMente", f::DicCfg},
};

}  // namespace

// The span views a constant that lives as long as the program, so a caller may keep it. The
// array's length follows from its rows.
std::span<const shell::CommandWindow> SheetCommandWindows() { return kSheetCommandWindows; }
std::span<const shell::CommandWindow> BreakdownCommandWindows() { return kBreakdownCommandWindows; }

}  // namespace editor
