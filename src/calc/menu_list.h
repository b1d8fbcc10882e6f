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
    // Every field read as what it must hold: the count of groups (1 at
    // least), then per group its name, its count of items (0 at least) and
    // their names. A file that is there and not whole lists only what was
    // read before the fault.
    bool whole = false;
    std::vector<MenuGroup> groups;  // group 1 first; as many as the file counts
};

inline constexpr const char* kMenuListFile = "SENTAKU.mas";

// Reads the list of the current data area. A damaged file gives the groups
// and items read before the damage (the count of groups as read); the lists
// grow with the file.
MenuList ReadMenuList();
// The same of the file at `path`.
MenuList ReadMenuListFile(const std::string& path);

}  // namespace calc
