#pragma once
// The items of a construction-package price as the quantity totals and the
// work-type rows read them: each item's unit-price code and its estimated
// quantity per unit of the package price.
#include <cstdint>
#include <vector>

#include "platform/vb/single.h"
#include "store/job_files.h"

namespace lists {

struct PackItem {
    int32_t code = 0;
    vb::Single quantity = 0;  // estimated quantity per unit of the package price
};

// The items of the package calculation kept at record `record` of the ".RD2"
// of the job of `files` (the record of the job price at the same number of ".RDM"): machines
// K 1..3, labour R 1..4, materials Z 1..4 and the market price S 1, in that
// order, only those whose code is above 0.
std::vector<PackItem> PackItemsOf(const store::JobFiles& files, int32_t record);

}  // namespace lists
