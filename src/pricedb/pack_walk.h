#pragma once
// The choices of the package window over the package database: the list
// texts of categories and work types, the work type's headings and name
// levels, the walk down the condition tree after a choice (skipped levels,
// variant entries, the leaf), the loading of the composition row with its
// item prices, and the specification text made of the chosen conditions.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pricedb/pack_calc.h"
#include "pricedb/pack_db.h"
#include "pricedb/pack_rules.h"

namespace pricedb {

// The work type as its list shows it: Format(表示順, "000") & ":" & name.
std::string WorkTypeListText(const WorkTypeRow& w);

// What the window keeps of the chosen work type.
struct WorkTypeInfo {
    std::array<std::string, 10> headings;  // 条件1..条件9 (element 0 unused)
    std::string name;                      // half-width
    std::string unit;
    int16_t nameLevel1 = 0, nameLevel2 = 0;
    bool civil = false, norin = false, chisan = false;  // 土木 (表示順 below 900), 農林, 治山
};
WorkTypeInfo WorkTypeInfoOf(const WorkTypeRow& w);

// The condition of the answered levels 1..upTo: a level with a variant
// number above 1 counts as its entry 1.
PathFilter PathOf(const PackCalcState& s, int upTo);

// Clears the choice of levels from..9.
void ResetLevels(PackCalcState& s, int from);

// Records the choice of list position `position` (from 0) of level n (1-9).
void RecordChoice(PackCalcState& s, int level, int position, const std::string& text, const std::string& title);

struct WalkResult {
    int filledLevel = 0;               // the level whose list was filled, 0 for none
    std::vector<std::string> entries;  // its texts (variant entries indented with "　")
    bool leaf = false;                 // the path is complete
    int32_t leafNumber = 0;            // the leaf's ID (the composition row)
    // Where the walk ended with nothing: the level that offered no choice
    // and the level its rows hold NULL at (a row the database holds that no
    // choice reaches); 0 when none.
    int emptyLevel = 0, nullLevel = 0;
};

// Walks down from `level` (0 after the work type, n after a choice of
// level n) to the next level that has entries, or to the leaf. A level
// query that fails ends the walk with nothing; the leaf and variant queries
// raise their errors.
WalkResult WalkConditions(PackCalcState& s, PackSource& db, int32_t xid, int level);

// The specification of the price from the chosen texts of the boxes
// (element n the text of level n).
std::string SpecificationText(int16_t nameLevel1, int16_t nameLevel2, const std::array<std::string, 10>& boxTexts);

// The price of an item's unit-price code (LookupPackItemPrice, or a fake).
using ItemLookup = std::function<PackItemPrice(int32_t code)>;

struct CompositionLoad {
    bool found = false;     // the composition row exists
    int firstK = 0, firstR = 0, firstZ = 0;  // first item of each group without a price
    bool missingS = false;
};

// Loads composition row `number` of the work type into the state: standard
// price, ratios, item numbers, names, standard and area prices, codes and
// the base quantity of material 1 (a material chosen as a variant reads its
// variant's columns).
CompositionLoad LoadComposition(PackCalcState& s, PackSource& db, int32_t xid, int32_t number, const ItemLookup& lookup);

// One row of the package search: 工種 as listed ("000:name"), the category's
// name, the display orders of the three sectors (土木 only below 900) and
// the XID.
struct PackSearchHit {
    std::string listed, categoryName, civil, chisan, norin;
    int16_t xid = 0;
};
// The packages whose name contains `word` (bound as data), those of 適用順1
// -9 left out, by display order.
std::vector<PackSearchHit> SearchPackages(PackSource& source, const std::string& word);

}  // namespace pricedb
