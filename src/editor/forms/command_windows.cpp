#include "editor/forms/command_windows.h"

#include <array>

#include "shell/form_names.h"
#include "shell/job_window_links.h"

namespace editor {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

constexpr std::array kSheetCommandWindows{
    CommandWindow{"KBETU", f::koji_lX},       CommandWindow{"KBETU", f::bunkenBX},
    CommandWindow{"KOJISAN", f::koji_lX},     CommandWindow{"SIYOUMEI", f::tanka_B2},
    CommandWindow{"SINKIMEI", f::MEI_MAS},    CommandWindow{"SINKITANKA", f::MEITAN},
    CommandWindow{"SINKITANKAB", f::MEITANB}, CommandWindow{"Command1", f::MEITANB},
    CommandWindow{"Command7", f::MEITANB},    CommandWindow{"Command7", f::DBpack},
    CommandWindow{"calc", f::CALMENU},
    CommandWindow{"Command2", f::CALMENU},    CommandWindow{"Command3", f::CALMENU},
    CommandWindow{"ComKensaku", f::bunken},   CommandWindow{"ComKensaku", f::bunkenB},
    CommandWindow{"ComEDITmoji", f::mojiedit}, CommandWindow{"editSERCH", f::mojiedit},
    CommandWindow{"DicMente", f::DicCfg},     CommandWindow{"BUNKENsaku", f::BUN_SENTAKU},
    CommandWindow{"FILEB", f::bunkenB},       CommandWindow{"Command8", f::yakan},
    CommandWindow{"KOUMOUKU", f::KOUMOKUZ},   CommandWindow{"ss", f::MEI_MAS},
    CommandWindow{"ss", f::MEITAN},
    // The sheet of a line one slot deeper, its price dialog, a new sheet
    // (歩掛計算新規明細 as well), the copy of the sheet, and the sheet shown
    // again after its line was split.
    CommandWindow{"ss", f::MEI_b},            CommandWindow{"ss", f::MEITANB},
    CommandWindow{"SINKIMEIB", f::MEI_b},     CommandWindow{"Command3", f::MEI_b},
    CommandWindow{"COPYMEI", f::MEI_b},       CommandWindow{"Command5", f::MEI_b},
};

// The breakdown's search panel: the two result windows, the editor of the
// remembered words and the text-database maintenance.
constexpr std::array kBreakdownCommandWindows{
    CommandWindow{"ComKensaku", f::bunken},  CommandWindow{"ComKensaku", f::bunkenB},
    CommandWindow{"ComEDITmoji", f::mojiedit}, CommandWindow{"editSERCH", f::mojiedit},
    CommandWindow{"DicMente", f::DicCfg},
};

// The breakdown's other commands: lists, pickers, masters, the price dialogs
// and sheet windows its lines open, and the windows it hands over to.
constexpr std::array kBreakdown{
    CommandWindow{"ICHIRAN", f::bunkenB},       CommandWindow{"TESEI", f::TANKA_DB},
    CommandWindow{"KOJISAN", f::koji_lX},       CommandWindow{"KBETU", f::koji_lX},
    CommandWindow{"KBETU", f::bunkenBX},        CommandWindow{"BUNKENSAKU", f::BUN_SENTAKU},
    CommandWindow{"JISYA", f::JISHA},           CommandWindow{"SHOKEIMASTER", f::SHOKEI},
    CommandWindow{"SIYOUMEI", f::tanka_B2},     CommandWindow{"SUUB", f::suuryoub},
    CommandWindow{"SUUA", f::suuryoub},         CommandWindow{"packsaikeisan", f::packSAI},
    CommandWindow{"SPdisp", f::packDISP},       CommandWindow{"FONT", f::fontset},
    CommandWindow{"SINKIMEI", f::MEI_MAS},      CommandWindow{"SINKIMEIB", f::MEI_b},
    CommandWindow{"SINKITANKA", f::MEITAN},     CommandWindow{"SINKITANKAB", f::MEITANB},
    CommandWindow{"Command1", f::MEITANB},      CommandWindow{"Command2", f::MEI_b},
    CommandWindow{"Command2", f::CALMENU},      CommandWindow{"KANSETUKEIHI", f::KANSETU},
    CommandWindow{"makKSDX", f::KSDK},          CommandWindow{"cancel", f::KTOROKU},
    CommandWindow{"ss", f::MEI_MAS},            CommandWindow{"ss", f::MEITAN},
    CommandWindow{"ss", f::MEI_b},              CommandWindow{"ss", f::MEITANB},
    CommandWindow{"SAIKEISAN", f::CASTOP2},     CommandWindow{"Command5", f::CASTOP2},
};

// The basic sheet window.
constexpr std::array kBasicSheet{
    CommandWindow{"calc", f::CALMENU},          CommandWindow{"Command3D1", f::BUN_SENTAKU},
    CommandWindow{"BUNKENsaku", f::BUN_SENTAKU}, CommandWindow{"KOUMOUKU", f::KOUMOKUZ},
    CommandWindow{"DicMente", f::DicCfg},       CommandWindow{"ComEDITmoji", f::mojiedit},
    CommandWindow{"ComKensaku", f::bunken},     CommandWindow{"ss", f::MEITAN},
    // The sheet of a line one slot deeper (a new or copied sheet as well),
    // and the price dialog of a new price.
    CommandWindow{"ss", f::MEI_MAS},            CommandWindow{"SINKIMEI", f::MEI_MAS},
    CommandWindow{"COPYMEI", f::MEI_MAS},       CommandWindow{"SINKITANKA", f::MEITAN},
};

// What the links open: the top job sheet and a basic sheet over the
// indirect-cost window, and a job sheet over the job price dialog.
constexpr std::array kJobWindowLinksOpen{
    CommandWindow{"openTopSheet", f::MEI_b},
    CommandWindow{"openBasicSheet", f::MEI_MAS},
};
constexpr std::array kJobPriceLinksOpen{
    CommandWindow{"openSheet", f::MEI_b},
};

constexpr std::array kTables{
    shell::WindowCommands{f::MEI_b, kSheetCommandWindows},
    shell::WindowCommands{f::uchi, kBreakdownCommandWindows},
    shell::WindowCommands{f::uchi, kBreakdown},
    shell::WindowCommands{f::MEI_MAS, kBasicSheet},
    shell::WindowCommands{shell::kJobWindowLinks, kJobWindowLinksOpen},
    shell::WindowCommands{kJobPriceLinks, kJobPriceLinksOpen},
};

}  // namespace

std::span<const CommandWindow> SheetCommandWindows() { return kSheetCommandWindows; }
std::span<const CommandWindow> BreakdownCommandWindows() { return kBreakdownCommandWindows; }
std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

shell::ListedCommand CommandOf(const std::string& form, const char* command) {
    return {kTables, form, command};
}

shell::ListedCommand CommandOf(const ui::Form& form, const char* command) { return CommandOf(form.formName(), command); }

}  // namespace editor
