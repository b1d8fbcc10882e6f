/*
 * Gathers which command of which window leads to which other window, and checks the whole for the
 * program's start. The shell's tables are constant arrays; the other folders each hand over theirs
 * through a CommandWindows function, and ProgramCommandTables joins them all. ProgramStartErrors
 * runs the joined list through MissingWindows and adds the links found empty.
 */
#include "mainwin/command_windows.h"

#include <array>

#include "bunrui/command_windows.h"
#include "calc/forms/command_windows.h"
#include "editor/forms/command_windows.h"
#include "job/forms/command_windows.h"
#include "lists/forms/command_windows.h"
#include "maint/forms/command_windows.h"
#include "master/code_receiver.h"
#include "master/forms/command_windows.h"
#include "pricedb/forms/command_windows.h"
#include "print/command_windows.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"

namespace shell {

namespace {

namespace f = form;

// The start: the data-area dialog when the area cannot be used, else the menu.
constexpr std::array kShoki{
    CommandWindow{"Command1", f::MainMenu},
    CommandWindow{"Command1", f::STARTSET},
};

// The main menu's commands to the other parts of the program.
constexpr std::array kMainMenu{
    CommandWindow{"Command3D1", f::KTOROKU},  CommandWindow{"DATASET", f::STARTSET},
    CommandWindow{"Label1", f::STARTSET},     CommandWindow{"kihontanka", f::TANKA_MAS},
    CommandWindow{"kihoncp", f::copymas},     CommandWindow{"BUNRUICP", f::copymas3},
    CommandWindow{"sonotacp", f::copymas2},   CommandWindow{"datapack", f::backmas},
    CommandWindow{"PASS", f::PASSET},         CommandWindow{"JISHAX", f::JISHA},
    CommandWindow{"version", f::Abouts},
};

// OK, and back to the menu after 領域削除 or 中止.
constexpr std::array kStartset{
    CommandWindow{"Command1", f::MainMenu},
    CommandWindow{"Command2", f::MainMenu},
    CommandWindow{"cancel", f::MainMenu},
};

// An array above takes effect only through its entry here, which ties it to the window whose
// commands it holds.
constexpr std::array kTables{
    WindowCommands{f::SHOKI, kShoki},
    WindowCommands{f::MainMenu, kMainMenu},
    WindowCommands{f::STARTSET, kStartset},
};

}  // namespace

// The span refers to a constant with static storage, so callers may keep it for the whole run.
std::span<const WindowCommands> ShellCommandWindows() { return kTables; }

std::vector<WindowCommands> ProgramCommandTables() {
    std::vector<WindowCommands> all;
    for (const std::span<const WindowCommands> folder :
         {job::CommandWindows(), editor::CommandWindows(), master::CommandWindows(), print::CommandWindows(),
          bunrui::CommandWindows(), calc::CommandWindows(), lists::CommandWindows(), maint::CommandWindows(),
          pricedb::CommandWindows(), ShellCommandWindows()})
        all.insert(all.end(), folder.begin(), folder.end());
    return all;
}

std::vector<std::string> ProgramStartErrors() {
    std::vector<std::string> errors = MissingWindows(ProgramCommandTables());
    // Missing windows stay first in the list, followed by the job links and then the price links.
    // The braced list lives until the loop ends, so the reference to each returned vector stays
    // valid.
    for (const std::vector<std::string>& links : {EmptyJobWindowLinks(), master::EmptyJobPriceLinks()})
        errors.insert(errors.end(), links.begin(), links.end());
    return errors;
}

}  // namespace shell
