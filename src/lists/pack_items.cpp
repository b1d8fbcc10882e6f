#include "lists/pack_items.h"

#include "store/pack_record.h"

namespace lists {

namespace {

// The items as the job's ".RD2" keeps them: codes at 0..n-1, estimated
// quantities at 1..n; a record without a package calculation has none.
std::vector<PackItem> StoredPackItems(const store::JobFiles& files, int32_t record) {
    const store::PackRecord r = store::ReadPackRecord(files, record);
    std::vector<PackItem> items;
    if (r.WorkTypeId <= 0) return items;
    auto group = [&](const auto& codes, const auto& quantities, int n) {
        for (int i = 1; i <= n; ++i)
            items.push_back({codes[static_cast<std::size_t>(i - 1)], quantities[static_cast<std::size_t>(i)]});
    };
    group(r.KCode, r.KEstQty, 3);
    group(r.RCode, r.REstQty, 4);
    group(r.ZCode, r.ZEstQty, 4);
    group(r.SCode, r.SEstQty, 1);
    return items;
}

}  // namespace

std::vector<PackItem> PackItemsOf(const store::JobFiles& files, int32_t record) {
    std::vector<PackItem> items = StoredPackItems(files, record);
    // Only items that name a price count.
    std::erase_if(items, [](const PackItem& i) { return i.code <= 0; });
    return items;
}

}  // namespace lists
