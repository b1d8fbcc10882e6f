#include "lists/pack_items.h"

#include <utility>

namespace lists {

namespace {

PackItemSource& installed() {
    static PackItemSource source;
    return source;
}

}  // namespace

std::vector<PackItem> PackItemsOf(int32_t record) {
    std::vector<PackItem> items;
    if (installed()) items = installed()(record);
    // Only items that name a price count, whatever the source hands over.
    std::erase_if(items, [](const PackItem& i) { return i.code <= 0; });
    return items;
}

PackItemSource SetPackItemSource(PackItemSource source) { return std::exchange(installed(), std::move(source)); }

}  // namespace lists
