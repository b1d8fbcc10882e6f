#pragma once
// The items of a construction-package price as the quantity totals and the
// work-type rows read them: each item's unit-price code and its estimated
// quantity per unit of the package price.
#include <cstdint>
#include <functional>
#include <vector>

namespace lists {

struct PackItem {
    int32_t code = 0;
    float quantity = 0;  // estimated quantity per unit of the package price
};

// The items of the package calculation kept at record `record` of the job's
// ".RD2" (the record of the job price at the same number of ".RDM"): machines
// K 1..3, labour R 1..4, materials Z 1..4 and the market price S 1, in that
// order, only those whose code is above 0.
//
// The package record's item fields are not decoded yet, so the default
// source gives no items; a source installed with SetPackItemSource (the
// package codec, or a test's table) answers instead.
std::vector<PackItem> PackItemsOf(int32_t record);

using PackItemSource = std::function<std::vector<PackItem>(int32_t record)>;
// Installs a source (an empty function restores the default) and returns
// the previous one.
PackItemSource SetPackItemSource(PackItemSource source);

}  // namespace lists
