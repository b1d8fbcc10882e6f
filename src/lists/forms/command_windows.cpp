#include "lists/forms/command_windows.h"

#include <array>

#include "shell/form_names.h"

namespace lists {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

// The searches: their sheet viewers, where a price is used, the class of a
// row and the stop dialog of a word search.
constexpr std::array kBunken{
    CommandWindow{"MCOPY", f::MEIcopy},        CommandWindow{"SIYOUMEI", f::tanka_B2},
    CommandWindow{"NOWBUNRUI", f::BUN_SENTAKU}, CommandWindow{"Form_Load", f::kenstop},
};

constexpr std::array kBunkenB{
    CommandWindow{"MCOPY", f::MEIcopyB},
    CommandWindow{"SIYOUMEI", f::tanka_B2},
    CommandWindow{"Form_Load", f::kenstop},
};

constexpr std::array kBunkenBX{
    CommandWindow{"MCOPY", f::MEIcopyX},
};

constexpr std::array kKojiLX{
    CommandWindow{"ss", f::bunkenBX},
};

constexpr std::array kKojiKen{
    CommandWindow{"KENSTART", f::koji_l},
};

constexpr std::array kZkojiL{
    CommandWindow{"ss", f::ZENTAI},
};

constexpr std::array kTankaD{
    CommandWindow{"BUNSET", f::BUN_SENTAKU},
};

// The sheet viewers (MEIcopy and the two built on it) open the names window.
constexpr std::array kMeiCopy{
    CommandWindow{"KOUMOUKU", f::KOUMOKUZ},
};

constexpr std::array kTables{
    shell::WindowCommands{f::bunken, kBunken},     shell::WindowCommands{f::bunkenB, kBunkenB},
    shell::WindowCommands{f::bunkenBX, kBunkenBX}, shell::WindowCommands{f::koji_lX, kKojiLX},
    shell::WindowCommands{f::KOJI_KEN, kKojiKen},  shell::WindowCommands{f::Zkoji_l, kZkojiL},
    shell::WindowCommands{f::tanka_d, kTankaD},    shell::WindowCommands{f::MEIcopy, kMeiCopy},
    shell::WindowCommands{f::MEIcopyB, kMeiCopy},  shell::WindowCommands{f::MEIcopyX, kMeiCopy},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() { return kTables; }

}  // namespace lists
