#pragma once
// What a finished job copy says: the copy made and, for a copy into another
// area, the prices the copied job lacks there.
#include <cstdint>
#include <string>
#include <vector>

#include "maint/job_copy.h"

namespace maint {

// A code the copied job uses whose price it had in its source area (its own
// price or a basic one) and has nowhere in the target area (neither among
// the copy's own prices nor the target's basic prices): the copy shows it
// 未登録, at no price.
struct LackingPrice {
    int32_t code = 0;
    int32_t sheet = 0;  // the sheet whose line uses it first; 0 a breakdown line
};
// The codes of the breakdown lines, then of the sheet lines, of job `copy`
// that the job `source` priced and the copy cannot, each code once, where it
// is used first.
std::vector<LackingPrice> PricesTheCopyLacks(const store::JobFiles& source, const store::JobFiles& copy);

// How many lacking codes the end message lists ("ほか … 件" counts the rest).
inline constexpr std::size_t kLackingListed = 20;

// The end message of a copy of job `sourceNo` to `targetNo`: into the data
// area `otherArea`, or into the same area when it is empty; the lacking
// codes as the recalculations name an unregistered code.
std::string JobCopiedText(int32_t sourceNo, int32_t targetNo, const std::string& otherArea,
                          const std::vector<LackingPrice>& lacking);

}  // namespace maint
