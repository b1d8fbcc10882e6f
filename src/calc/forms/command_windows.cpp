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

// Every group's form: the coefficient editor and the resource picker of its
// item, the menu shown again on 閉じる, and the sheet OK stored into, shown
// again.
constexpr std::array kGroupForm{
    CommandWindow{"PARAM", f::CALP1_1},
    CommandWindow{"KIKAIM", f::CALS1_1},
    CommandWindow{"cancel", f::CALMENU},
    CommandWindow{"Command1", f::MEI_b},
    CommandWindow{"Command1", f::MEI_MAS},
};

// The coefficient editor shows the menu again once it has stored.
constexpr std::array kCoefficientEditor{
    CommandWindow{"Command1", f::CALMENU},
};

}  // namespace

std::span<const shell::WindowCommands> CommandWindows() {
    // 条件設定 opens the form of the chosen item's group; each of those forms
    // has the table all the groups' forms share.
    static std::vector<CommandWindow> menu;
    static std::vector<shell::WindowCommands> tables;
    menu.clear();
    tables.clear();
    for (int group = 1; group <= 99; ++group)
        if (const GroupDefinition* g = findGroup(group); g && !g->formName.empty())
            menu.push_back({"JOKEN", g->formName.c_str()});
    tables.push_back({f::CALMENU, menu});
    tables.push_back({f::CALS1_1, kResourcePicker});
    tables.push_back({f::CALP1_1, kCoefficientEditor});
    for (const CommandWindow& c : menu) tables.push_back({c.window, kGroupForm});
    return tables;
}

}  // namespace calc
