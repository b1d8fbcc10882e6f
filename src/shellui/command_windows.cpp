/*
 * Holds commands to the windows their tables name, at start-up and again at each opening. For the
 * start-up, MissingWindows compares the tables with the form registry, and StartsWhole turns a
 * list of such lines into the answer whether the program may run. Later the OpenListed functions
 * go through requireListed, which throws before the registry is asked, so a refused opening
 * creates or shows no window. They differ only in the registry call that follows the check.
 */
#include "shellui/command_windows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/ui/form_registry.h"

namespace shell {

namespace {

// Both ends of both strings are given, so a different length is a mismatch: "Main" does not match
// "MainMenu". The cast keeps toupper defined for bytes above 127 where char is signed.
bool sameName(const std::string& a, const char* b) {
    const std::string_view bv(b);
    return std::equal(a.begin(), a.end(), bv.begin(), bv.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

bool Lists(std::span<const WindowCommands> tables, const std::string& opener, const std::string& command,
           const std::string& window) {
    // Several tables may carry the same form name, and the search goes through all of them before
    // it gives up. Form and window match in either case, the command only exactly as written.
    for (const WindowCommands& t : tables)
        if (sameName(opener, t.form))
            for (const CommandWindow& c : t.commands)
                if (command == c.command && sameName(window, c.window)) return true;
    return false;
}

void RequireListed(const ListedCommand& by, const std::string& window) {
    if (!Lists(by.tables, by.form, by.command, window))
        throw UnlistedCommandWindow("window " + window + " of command " + by.form + "." + by.command +
                                    " is not listed");
}

namespace {

void requireListed(std::span<const WindowCommands> tables, const std::string& opener, const char* command,
                   const std::string& window) {
    // The braces copy `opener` into a temporary ListedCommand that lives until the call returns.
    RequireListed({tables, opener, command}, window);
}

}  // namespace

ui::Form& ListedWindow(std::span<const WindowCommands> tables, const std::string& opener, const char* command,
                       const std::string& window) {
    requireListed(tables, opener, command, window);
    return ui::forms().get(window);
}

ui::Form& OpenListedWindow(std::span<const WindowCommands> tables, const ui::Form& opener, const char* command,
                           const std::string& window) {
    requireListed(tables, opener.formName(), command, window);
    return ui::forms().open(window);
}

ui::Form& OpenListedCompanion(std::span<const WindowCommands> tables, ui::Form& opener, const char* command,
                              const std::string& window, ui::OpenerMode mode) {
    requireListed(tables, opener.formName(), command, window);
    return ui::forms().openCompanion(window, opener, mode);
}

ui::Form* OpenListedMain(std::span<const WindowCommands> tables, const ui::Form& opener, const char* command,
                         const std::string& window) {
    requireListed(tables, opener.formName(), command, window);
    return ui::forms().openMain(window);
}

std::vector<CommandWindow> MissingCommandWindows(std::span<const CommandWindow> table) {
    std::vector<CommandWindow> missing;
    // The copied entries hold the table's own pointers, so its strings must outlive the result.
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
    // Prints all lines before answering, so one failed start shows every gap at once.
    for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", program, e.c_str());
    return errors.empty();
}

}  // namespace shell
