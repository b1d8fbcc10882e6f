#include "calc/menu_list.h"

#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"

namespace calc {

MenuList ReadMenuList() {
    MenuList list;
    try {
        vb::SettingsReader in(shell::dataFile(kMenuListFile));
        const int16_t count = in.readInteger();
        if (count > 0) list.groups.resize(static_cast<std::size_t>(count));
        for (MenuGroup& g : list.groups) {
            g.name = in.readText();
            const int16_t n = in.readInteger();
            for (int i = 0; i < n; ++i) {
                g.items.emplace_back();
                g.items.back() = in.readText();
            }
        }
    } catch (const vb::PlatformError& e) {
        // Only a missing list stops the menu; a damaged one shows what was read.
        if (e.number() == vb::err::FileNotFound || e.number() == vb::err::BadFileNameOrNumber)
            list.missing = true;
    }
    return list;
}

}  // namespace calc
