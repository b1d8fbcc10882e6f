#pragma once
// A calculation menu list for the form tests: groups 1..`groups` named 群1,
// 群2, ..., each with items 項目1..項目`items`, so that any group and item of
// a test opens from CALMENU.
#include <string>
#include <vector>

#include "calc/menu_list.h"
#include "tools/calc_files.h"

namespace calctest {

inline void writeNumberedMenu(const std::string& folder, int groups, int items) {
    std::vector<calc::MenuGroup> list(static_cast<std::size_t>(groups));
    for (int g = 1; g <= groups; ++g) {
        list[static_cast<std::size_t>(g - 1)].name = "群" + std::to_string(g);
        for (int i = 1; i <= items; ++i) list[static_cast<std::size_t>(g - 1)].items.push_back("項目" + std::to_string(i));
    }
    sample::writeMenuList(folder, list);
}

}  // namespace calctest
