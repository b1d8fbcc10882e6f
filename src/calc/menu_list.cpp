#include "calc/menu_list.h"

#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"

namespace calc {

MenuList ReadMenuList() { return ReadMenuListFile(shell::dataFile(kMenuListFile)); }

MenuList ReadMenuListFile(const std::string& path) {
    MenuList list;
    try {
        vb::SettingsReader in(path);
        const int16_t count = in.readInteger();
        bool counts = count > 0;
        if (count > 0) list.groups.resize(static_cast<std::size_t>(count));
        for (MenuGroup& g : list.groups) {
            g.name = in.readText();
            const int16_t n = in.readInteger();
            counts = counts && n >= 0;
            for (int i = 0; i < n; ++i) {
                g.items.emplace_back();
                g.items.back() = in.readText();
            }
        }
        list.whole = counts;
    } catch (const vb::PlatformError& e) {
        // Something else at the list's name is said, as on every road.
        if (vb::refusedByName(e)) throw;
        // Only a missing list stops the menu; a damaged one shows what was read.
        if (e.number() == vb::err::FileNotFound || e.number() == vb::err::BadFileNameOrNumber)
            list.missing = true;
    }
    return list;
}

}  // namespace calc
