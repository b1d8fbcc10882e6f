#pragma once
// Reverse calculation (逆計算): the direct cost of a whole work that gives a
// planned work price (without tax). Three coarse searches work back from the
// price to 工事原価, 純工事費 and the direct cost on the rate tables; the
// final adjustment then steps the direct cost with the full computation
// (CalcZentaiKeihi) until the unrounded work price meets the price. Only
// ZentaiChokko of the whole work changes; nothing is saved.
#include <functional>

#include "job/zentai_keihi.h"
#include "job/zentai_record.h"

namespace job {

struct ReversePoll {
    // Lets pending events run; true when a stop has been asked for.
    std::function<bool()> poll;
    // True when a stop has been asked for (no events run).
    std::function<bool()> stopped;
};

enum class ReverseResult {
    Reached,  // the direct cost of the price, results recomputed
    Stopped,  // stopped during the adjustment: the direct cost of that moment
    Failed,   // no direct cost above 0 gives the price: the entered one is back
};

// The whole run on `w` for price `price` (> 0). A failure restores the direct
// cost the run started from and recomputes, beeps and shows "計算できません"
// (title "逆計算"); a run never ends with a direct cost of 0 or below.
// `computed` gets the computation of `w` as the run leaves it.
ReverseResult ReverseCalcZentai(ZentaiRecord& w, double price, const ReversePoll& p, WholeWorkKeihi& computed);

// The final adjustment from the current direct cost, `computed` holding the
// computation of `w` as it stands: the first direct cost, in 1-yen steps, at
// which the unrounded work price equals `target`, or else first exceeds it.
// Failed when the direct cost would fall to 0 or below or grow past twice
// the target. `computed` follows each step.
ReverseResult StepChokkoToTarget(ZentaiRecord& w, double target, const ReversePoll& p, WholeWorkKeihi& computed);

inline constexpr const char* kReverseTitle = "逆計算";
inline constexpr const char* kReverseFailed = "計算できません";

}  // namespace job
