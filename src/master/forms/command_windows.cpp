/*
 * Lists, for each price window, which command opens which other window, as constant tables
 * gathered into one that CommandWindows hands out. The rows are data only; the opening is done by
 * the windows' own handlers, which can pass the table along, as MEITAN does for its class search.
 * A command that can lead to different windows has one row for each of them.
 */
#include "master/forms/command_windows.h"

#include <array>

#include "shell/form_names.h"
#include "shell/job_window_links.h"

namespace master {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

// The basic price form: lists, searches, masters, the price databases, the
// package tables, the basic sheet and the calculation.
constexpr std::array kTankaMas{
    CommandWindow{"ichiran", f::tanka_d},       CommandWindow{"ComKensaku", f::bunken},
    CommandWindow{"BUNRUIKEN", f::BUN_SENTAKU}, CommandWindow{"chiku", f::CHIKU_MAS},
    CommandWindow{"BUNRUI", f::bunrui_mas},     CommandWindow{"tani", f::tani_mas},
    CommandWindow{"bunbetu", f::BUN_SENTAKU},   CommandWindow{"JOKYO", f::JOKYOBU},
    CommandWindow{"dbtanka", f::DBForm},        CommandWindow{"dbBUKKA", f::DBFormBK},
    CommandWindow{"dbsonryo", f::DBFormM},      CommandWindow{"dbtankag", f::DBFormG},
    CommandWindow{"khKOUSHU", f::db_pkKSH},     CommandWindow{"khTANKA", f::db_pkTNK},
    CommandWindow{"khJOKEN", f::db_pkKJN},      CommandWindow{"KIHON", f::db_pkTAN},
    CommandWindow{"ComEDITmoji", f::mojiedit},  CommandWindow{"editSERCH", f::mojiedit},
    CommandWindow{"DicMente", f::DicCfg},       CommandWindow{"SIYOUMEI", f::tanka_d2},
    CommandWindow{"ComMEI", f::MEI_MAS},        CommandWindow{"TANKACAL", f::CALMENU},
    CommandWindow{"ComBUN", f::BUN_SENTAKU},    CommandWindow{"cancel", f::MainMenu},
    CommandWindow{"bunbetu", f::TANKATEI},
};

// MEITAN's ComBUN handler names the same command and window as the first row when it calls
// OpenListedCompanion, so a change to one needs the other. BUN_SENTAKU and CALMENU are also
// unloaded by MEITAN when it closes.
constexpr std::array kMeitan{
    CommandWindow{"ComBUN", f::BUN_SENTAKU},
    CommandWindow{"TANKACAL", f::CALMENU},
    CommandWindow{"ComMEI", f::MEI_MAS},
};

// ComKensaku stands twice because it can open either bunken or bunkenB.
constexpr std::array kMeitanb{
    CommandWindow{"SIYOUMEI", f::tanka_B2},  CommandWindow{"Command7", f::DBpack},
    CommandWindow{"khKOUSHU", f::db_pkKSH},  CommandWindow{"khTANKA", f::db_pkTNK},
    CommandWindow{"khJOKEN", f::db_pkKJN},   CommandWindow{"KIHON", f::db_pkTAN},
    CommandWindow{"ComDB", f::DBForm},       CommandWindow{"ComBK", f::DBFormBK},
    CommandWindow{"Command1", f::DBFormM},   CommandWindow{"Command2", f::DBFormG},
    CommandWindow{"TANKACAL", f::CALMENU},   CommandWindow{"ComKensaku", f::bunken},
    CommandWindow{"ComKensaku", f::bunkenB}, CommandWindow{"ComMEI", f::MEI_b},
};

// The only row: the district price window opened from TANKATEI.
constexpr std::array kTankatei{
    CommandWindow{"ss", f::tankaall},
};

// The chart is drawn under the stop dialog.
constexpr std::array kJokyobu{
    CommandWindow{"Form_Load", f::kenstop},
};

// What the indirect-cost window's link opens here: the job price dialog.
constexpr std::array kJobWindowLinksOpen{
    CommandWindow{"openJobPrice", f::MEITANB},
};

// A new list takes effect only once it has a row here. The last row is keyed by the name of the
// job window links, not by a form.
constexpr std::array kTables{
    shell::WindowCommands{f::TANKA_MAS, kTankaMas}, shell::WindowCommands{f::MEITAN, kMeitan},
    shell::WindowCommands{f::MEITANB, kMeitanb},    shell::WindowCommands{f::TANKATEI, kTankatei},
    shell::WindowCommands{f::JOKYOBU, kJokyobu},
    shell::WindowCommands{shell::kJobWindowLinks, kJobWindowLinksOpen},
};

}  // namespace

// The span points at a constant that lives as long as the program, so callers may keep it.
std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace master
