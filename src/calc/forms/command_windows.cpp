#include "calc/forms/command_windows.h"

#include <array>
#include <vector>

#include "calc/registry.h"
#include "shell/form_names.h"

namespace calc {

namespace {

namespace f = shell::form;
using shell::CommandWindow;

// The resource picker's class search.
constexpr std::array kResourcePicker{
    CommandWindow{"BUNRUI", f::BUN_SENTAKU},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() {
    // 条件設定 opens the form of the chosen item's group.
    static std::vector<CommandWindow> menu;
    menu.clear();
    for (int group = 1; group <= 99; ++group)
        if (const GroupDefinition* g = findGroup(group); g && !g->formName.empty())
            menu.push_back({"JOKEN", g->formName.c_str()});
    static std::array<shell::WindowCommands, 2> tables;
    tables = {shell::WindowCommands{f::CALMENU, menu}, shell::WindowCommands{f::CALS1_1, kResourcePicker}};
    return tables;
}

}  // namespace calc
