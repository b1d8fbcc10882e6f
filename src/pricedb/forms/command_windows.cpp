#include "pricedb/forms/command_windows.h"

#include <array>

#include "shell/form_names.h"

namespace pricedb {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

// The package calculation: the class picker, the job's prices, the word
// search's results and the job price dialog it stores into.
constexpr std::array kDbPack{
    CommandWindow{"BUNKENsaku", f::BUN_SENTAKU}, CommandWindow{"ss", f::BUN_SENTAKU},
    CommandWindow{"FILEB", f::bunkenB},          CommandWindow{"ComKensaku", f::bunken},
    CommandWindow{"ComKensaku", f::bunkenB},     CommandWindow{"ComPUT", f::MEITANB},
};

constexpr std::array kPackPrices{
    CommandWindow{"BUNKENsaku", f::BUN_SENTAKU},
};

// A browser's price is taken over into the job price dialog in an estimate.
constexpr std::array kBrowser{
    CommandWindow{"ss", f::MEITANB},
};

constexpr std::array kTables{
    shell::WindowCommands{f::DBpack, kDbPack},   shell::WindowCommands{f::db_pkTNK, kPackPrices},
    shell::WindowCommands{f::DBForm, kBrowser},  shell::WindowCommands{f::DBFormBK, kBrowser},
    shell::WindowCommands{f::DBFormM, kBrowser}, shell::WindowCommands{f::DBFormG, kBrowser},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace pricedb
