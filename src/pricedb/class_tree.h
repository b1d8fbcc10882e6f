#pragma once
// The classification tree of a price database: the rows of its
// classification table, level by level, become tree nodes whose texts carry
// the codes the price lists read back (price_lists.h). Nodes are numbered
// from 1 in the order they are made: all of level 1, then all of level 2,
// and so on. A row hangs under the first node of the level above whose key
// equals the row's parent key; a row without such a node is dropped, and so
// is everything that would hang below it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pricedb/browser_kind.h"

namespace db {
class Connection;
}

namespace pricedb {

// One row of a classification table as the tree reads it: the code columns
// as text (no2, bun1..bun3, or bun_1..bun_5 of the reference tables, which
// are numbers), the row's name (bunname or ybun) and, in the reference
// tables, the level-1 key ybun_1.
struct ClassRow {
    std::string no2, bun1, bun2, bun3;
    int32_t bun[6] = {};  // bun_1..bun_5 at 1..5
    std::string name;
    std::string ybun_1;
};

// Node text colours (RGB).
inline constexpr uint32_t kTreeBlue = 0x0000FF;
inline constexpr uint32_t kLevel3Green = 0x008000;
inline constexpr uint32_t kLevel4DarkCyan = 0x008080;
inline constexpr uint32_t kLowestBlack = 0x000000;

struct TreeNode {
    int16_t parent = 0;  // node number of the parent, 0 at the top level
    int level = 1;
    std::string text;
    std::optional<uint32_t> color;  // own text colour, from level 3 on
};

struct ClassTree {
    std::vector<TreeNode> nodes;  // node n at index n - 1
    int16_t UpperNodeCount = 0;   // nodes of levels 1 to 3
    bool stopped = false;         // the stop test ended the build early
};

// Number of levels of a browser's tree (4, or 5 for the reference prices).
int TreeLevels(Browser b);
// Number of trees of a browser (3 for the reference prices, else 1).
int TreeCount(Browser b);
// The table a tree's levels are read from.
std::string ClassTableOf(Browser b, int tree = 0);

// What one row of a level contributes to the tree: its node text, the key
// it keeps for the rows of the level below (empty at the lowest level) and
// the key of the node it hangs under (empty at level 1; the construction
// prices' level 2 hangs under the first level-1 node whatever its key).
struct NodeParts {
    std::string text, key, parentKey;
};
NodeParts NodePartsOf(Browser b, int level, const ClassRow& r);

// The nodes of one tree from its rows per level (levels[0] = level 1).
// `stop` runs before every row (not while the rental rates' level 2 is
// walked); when it answers true the build ends there with what it made.
ClassTree BuildTreeNodes(Browser b, const std::vector<std::vector<ClassRow>>& levels,
                         const std::function<bool()>& stop = {});

// The classification table of a browser's tree (tree 0..2 for the
// reference prices), read level by level in the order the tree needs.
std::vector<ClassRow> ReadClassLevel(const db::Connection& c, Browser b, int tree, int level);

// The pipe-cost pairs of the published and construction prices: a price of
// class "S" whose two sub-codes equal a pair is pipe material.
struct CodePair {
    const char* a;
    const char* b;
};
inline constexpr CodePair kPipeCostPairs[] = {{"020", "3010"}, {"050", "1020"}};

// A rule of the reference database's 管材費 or 処分費 table: the tree it
// applies to and its code text. At most nine are kept, in table order.
struct CodeRule {
    int16_t tree = 0;
    std::string code;
};
inline constexpr size_t kMaxCodeRules = 9;
// Reads a rule table; a missing table or column gives the rules read so far.
std::vector<CodeRule> ReadCodeRules(const db::Connection& c, const std::string& table);

// The edition year of the rental database (first row of 年度); none when the
// table cannot be read or is empty.
std::optional<std::string> ReadRentalYear(const db::Connection& c);

}  // namespace pricedb
