#pragma once
// The list of calculation groups and their items (SENTAKU.mas of the data
// area): the group count, then per group its name, its item count and the
// item names. A group's position is its number and the number of its form;
// an item's position is its number. No part of the program writes it.
#include <string>
#include <vector>

namespace calc {

struct MenuGroup {
    std::string name;
    std::vector<std::string> items;  // item 1 first
};

struct MenuList {
    // The file is missing or its name is bad: no calculation can be chosen.
    bool missing = false;
    std::vector<MenuGroup> groups;  // group 1 first; as many as the file counts
};

inline constexpr const char* kMenuListFile = "SENTAKU.mas";

// Reads the list of the current data area. A damaged file gives the groups
// and items read before the damage (the count of groups as read); the lists
// grow with the file.
MenuList ReadMenuList();

}  // namespace calc
