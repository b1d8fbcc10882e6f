#pragma once
// What every list of this folder shares: the list itself (record numbers in
// list order, element 0 unused), the sort keys (a number or a text each), the
// one sort, the order in which a grid is filled, and the range check of the
// two range boxes.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace lists {

// A sort key: numbers compare by value, texts byte by byte.
using ListKey = std::variant<double, std::string>;

// Record numbers in list order; element 0 is unused, so entry i is element i.
struct RecordList {
    std::vector<int32_t> records{0};
    int32_t count() const { return static_cast<int32_t>(records.size()) - 1; }
    bool empty() const { return count() == 0; }
    void append(int32_t record) { records.push_back(record); }
};

// Sorts the list ascending by keys[1..count] (keys[0] unused) and moves the
// record numbers with them; equal keys end in the order the sort leaves.
void SortList(RecordList& list, std::vector<ListKey>& keys);

// List positions in the order a grid shows them: 1..count, or count..1 when
// descending; at most `limit` positions (limit below 0: no limit).
std::vector<int32_t> FillOrder(int32_t count, bool descending, int32_t limit = -1);

// Str of the runtime: a number with one leading blank when not negative.
std::string StrText(double value);

// What Enter in a range box does.
enum class RangeEntry {
    Ignored,   // the upper box read 0: nothing happens
    Refused,   // beep (a lower bound of 0, an upper bound below the lower)
    Accepted,  // the bound is taken
};
RangeEntry LowerBoundEntry(double typed);
RangeEntry UpperBoundEntry(double typed, double lower);

}  // namespace lists
