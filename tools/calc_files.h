#pragma once
// Writers of the calculation files of a data area, for the sample area and
// the tests: the list of groups and items (SENTAKU.mas) and one item's
// condition, table, resource-line and chosen-code files. The program itself
// only reads these files (the layout-2 table file excepted).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/item_files.h"
#include "calc/menu_list.h"

namespace sample {

// SENTAKU.mas in `folder` from the groups given (group 1 first).
void writeMenuList(const std::string& folder, const std::vector<calc::MenuGroup>& groups);

// One condition of a condition file: option texts, or a numeric condition
// (`numeric` < 0, no texts).
struct CondSpec {
    std::string name;
    std::vector<std::string> options;
    int16_t numeric = 0;
};
void writeConditions(const std::string& folder, int group, int item, const std::string& title,
                     const std::vector<CondSpec>& conditions);
// A layout-1 table file: two tables and a list.
void writeTablesA(const std::string& folder, int group, int item, const calc::TablesA& tables);
// A layout-2 table file (the program's own writer).
void writeTablesB(const std::string& folder, int group, int item, const calc::TablesB& tables);
// A resource-line file: title and line names.
void writeResourceLines(const std::string& folder, int group, int item, const std::string& title,
                        const std::vector<std::string>& lines);
// An nKI file with one code per line (0 = none).
void writeResourceCodes(const std::string& folder, int group, int item, const std::vector<int32_t>& codes);
// An a x b x c table whose cell (i, j, k) is value(i, j, k).
calc::Table3 filledTable(int a, int b, int c, const std::function<float(int, int, int)>& value);

// The files of every item of group 1 (earthwork).
void writeGroup1Items(const std::string& folder);
// The files of every item of group 2 (sheet piles and rentals).
void writeGroup2Items(const std::string& folder);
// The files of every item of group 3 (blocks, drains, culverts, transport).
void writeGroup3Items(const std::string& folder);
// The files of every item of group 4 (sheet-pile shoring, well points).
void writeGroup4Items(const std::string& folder);
// The files of every item of group 8 (pile foundations).
void writeGroup8Items(const std::string& folder);
// The files of every item of group 12 (earthworks and hauling).
void writeGroup12Items(const std::string& folder);

// The files of every item of group 7 (market unit prices), and the items'
// names in the order of the menu.
void writeGroup7Items(const std::string& folder);
std::vector<std::string> Group7ItemNames();
// The files of every item of group 6 (grouting, jet grouting, pipe jacking).
void writeGroup6Items(const std::string& folder);

// The files of every item of group 9 (cable-crane concrete, collecting wells).
void writeGroup9Items(const std::string& folder);
// The files of the item of group 10 (manual concrete placing).
void writeGroup10Items(const std::string& folder);
// The files of the items of group 16 (monorail, cable-crane transport, collecting).
void writeGroup16Items(const std::string& folder);

// The files of every item of group 5 (paving and road maintenance), and the
// items' names in the order of the menu.
void writeGroup5Items(const std::string& folder);
std::vector<std::string> Group5ItemNames();

// The files of every item of group 13 (farmland development).
void writeGroup13Items(const std::string& folder);

// The files of every item of group 14 (pipe laying, trench sheeting).
void writeGroup14Items(const std::string& folder);
// The files of every item of group 15 (piles and sheet piles by drop hammer).
void writeGroup15Items(const std::string& folder);

// The list of groups of the sample area, and the files of its sample items.
void writeSampleCalculations(const std::string& folder);

}  // namespace sample
