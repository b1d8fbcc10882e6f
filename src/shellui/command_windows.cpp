#include "shellui/command_windows.h"

#include <cstdio>

#include "platform/ui/form_registry.h"

namespace shell {

std::vector<CommandWindow> MissingCommandWindows(std::span<const CommandWindow> table) {
    std::vector<CommandWindow> missing;
    for (const CommandWindow& c : table)
        if (!ui::forms().has(c.window)) missing.push_back(c);
    return missing;
}

std::vector<std::string> MissingWindows(std::span<const WindowCommands> tables) {
    std::vector<std::string> lines;
    for (const WindowCommands& t : tables)
        for (const CommandWindow& m : MissingCommandWindows(t.commands))
            lines.push_back(std::string("window ") + m.window + " of command " + t.form + "." + m.command +
                            " is not registered");
    return lines;
}

bool StartsWhole(const char* program, const std::vector<std::string>& errors) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", program, e.c_str());
    return errors.empty();
}

}  // namespace shell
