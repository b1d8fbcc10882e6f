#pragma once
// The searches of the unit-price search windows: the word search over the
// basic master or the open job's prices, and the class search over the
// basic master. The windows fill their grids from the records returned.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "store/class_master.h"

namespace lists {

// Records found, in list order, with each record's code (the word searches)
// or class order key (the class search).
struct SearchRows {
    std::vector<int32_t> records;
    std::vector<double> keys;
    int32_t count() const { return static_cast<int32_t>(records.size()); }
};

// What a price is searched in: its name, specification and unit, each with
// its blanks compacted, joined without a separator.
std::string SearchedText(std::string_view name, std::string_view spec, std::string_view unit);

// Search kind 1 takes plain prices, 2 composed prices, 3 both; any other none.
bool TakesSearchKind(int16_t searchKind, bool composed);

// Every live price whose searched text holds all words of `searchText`
// (split at half- and full-width blanks, matched through the half-width
// forms), in record order. `stop` is asked before each record; true ends the
// search and `stopped` is set.
struct WordSearch {
    SearchRows rows;
    bool stopped = false;
};
WordSearch WordSearchMaster(std::string_view searchText, int16_t searchKind, const std::function<bool()>& stop);
// The same over the open job's .RDM.
WordSearch WordSearchJob(std::string_view searchText, int16_t searchKind, const std::function<bool()>& stop);

// Every live price of the open job's .RDM (code above 0), in record order.
SearchRows ListAllJobPrices();

// Every live price filed under the class, however many, sorted by
// store::ClassPriceKey (display order, or the code when it is switched off).
SearchRows ClassSearchMaster(const store::ClassCode& code, int16_t displayOrderOff);

}  // namespace lists
