#include "bunrui/command_windows.h"

#include <array>

#include "shell/form_names.h"

namespace bunrui {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

// A pick goes on to the search, the correction form or the range setting;
// the recalculation by class runs under its stop dialog.
constexpr std::array kBunSentaku{
    CommandWindow{"ok", f::bunken},      CommandWindow{"ok", f::TANKATEI},
    CommandWindow{"ok", f::BUNSETEI},    CommandWindow{"SETNO", f::bunken},
    CommandWindow{"SETNO", f::TANKATEI}, CommandWindow{"SAIKEISAN", f::CASTOP},
};

constexpr std::array kBunruiMas{
    CommandWindow{"F8END", f::TANKA_MAS},
};

constexpr std::array kTables{
    shell::WindowCommands{f::BUN_SENTAKU, kBunSentaku},
    shell::WindowCommands{f::bunrui_mas, kBunruiMas},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace bunrui
