/*
 * Sorting, fill order and range-box checks for the lists, with no state kept between calls.
 */
#include "lists/list_keys.h"

#include "platform/vb/math.h"
#include "shell/sort.h"

namespace lists {

void SortList(RecordList& list, std::vector<ListKey>& keys) {
    // Element 0 counts too; keys that were missing become the number 0.
    keys.resize(list.records.size());
    shell::SortWithIndex(list.records, keys, list.count());
}

std::vector<int32_t> FillOrder(int32_t count, bool descending, int32_t limit) {
    std::vector<int32_t> order;
    for (int32_t k = 1; k <= count; ++k) {
        if (limit >= 0 && static_cast<int32_t>(order.size()) >= limit) break;
        // Count 5, descending, limit 2 gives 5, 4.
        order.push_back(descending ? count - k + 1 : k);
    }
    return order;
}

std::string StrText(double value) { return vb::Str(value); }

RangeEntry LowerBoundEntry(double typed) { return typed == 0 ? RangeEntry::Refused : RangeEntry::Accepted; }

RangeEntry UpperBoundEntry(double typed, double lower) {
    // Tested first, so 0 is ignored even when it lies below the lower bound.
    if (typed == 0) return RangeEntry::Ignored;
    if (typed < lower) return RangeEntry::Refused;
    return RangeEntry::Accepted;
}

}  // namespace lists
