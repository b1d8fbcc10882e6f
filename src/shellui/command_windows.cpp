#include "shellui/command_windows.h"

#include "platform/ui/form_registry.h"

namespace shell {

std::vector<CommandWindow> MissingCommandWindows(std::span<const CommandWindow> table) {
    std::vector<CommandWindow> missing;
    for (const CommandWindow& c : table)
        if (!ui::forms().has(c.window)) missing.push_back(c);
    return missing;
}

}  // namespace shell
