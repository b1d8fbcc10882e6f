/*
 * Works out group 9's results: the hourly output of a cable crane for item 1 and the construction
 * days of a collecting well for items 2 and 3. CalcGroup9 rejects missing answers, runs the item's
 * function inside a Steps guard and turns a failure into value 0 with the invalid flag set. The
 * item functions leave their intermediate figures in the work slots.
 */
#include "calc/groups/group09_engine.h"

#include <cmath>
#include <cstddef>
#include <functional>

#include "calc/groups/checked_steps.h"
#include "calc/groups/group09_slots.h"
#include "calc/calculation.h"

namespace calc {

namespace {

using namespace group9;
using namespace checked;

// Half up to hundredths with the engine's guard.
double r2(double x) { return std::floor(x * 100 + 0.5001) / 100; }

// Item 1: v1, v2, the cycle time Cm and Q = 60 q / Cm.
void cableCrane(EngineRun& s, Steps& step) {
    using namespace crane;
    WorkSlots& w = s.out.work;
    // Lengths arrive in tenths of a metre.
    const double l = cond(s, 2) / 10.0, h1 = cond(s, 3) / 10.0, h2 = cond(s, 4) / 10.0;
    Distance(w) = l;
    Height1(w) = h1;
    Height2(w) = h2;
    // The second speed uses the mean of the two heights. A distance of 100 with both heights 20
    // gives speeds 108 and 48.87.
    const double v1 = r2(0.52 * l + 56);
    const double v2 = r2(2.11 * ((h1 + h2) / 2) + 6.67);
    HorizontalSpeed(w) = v1;
    VerticalSpeed(w) = v2;
    step([&] { FixedTime(w) = at(s.in.tabA2, 1, 1, 2); });
    // Out and back over both legs: 1.852 + 1.637 plus a fixed time of 2 rounds to 5.49.
    CycleTime(w) = static_cast<float>(r2(2 * l / v1 + 2 * (h1 + h2) / v2 + FixedTime(w)));
    // q by the option of condition 1; any other code has no quantity.
    switch (cond(s, 1)) {
        case 1: PerCycle(w) = 0.6; break;
        case 2: PerCycle(w) = 0.8; break;
        case 3: PerCycle(w) = 1.0; break;
        default: throw Failed{};
    }
    const double cm = CycleTime(w);
    // Written as a negation so that NaN fails too, before the division.
    if (!(cm > 0)) throw Failed{};
    s.out.value = r2(60 * PerCycle(w).number() / cm);
}

// Items 2 and 3: d = D1 / r1 + D2 / r2; item 3 has no well class (1).
void collectingWell(EngineRun& s, int item, Steps& step, int16_t& flag) {
    using namespace well;
    WorkSlots& w = s.out.work;
    // Item 2 has its class in condition 0, which moves the other four up by one.
    const int first = item == 2 ? 1 : 0;
    const int16_t k = item == 2 ? cond(s, 0) : int16_t{1};
    const double d1Depth = cond(s, first) / 10.0, d2Depth = cond(s, first + 2) / 10.0;
    const int16_t j1 = cond(s, first + 1), j2 = cond(s, first + 3);
    WellClass(w) = k;
    Depth1(w) = d1Depth;
    Kind1(w) = j1;
    Depth2(w) = d2Depth;
    Kind2(w) = j2;
    // A part skipped below must read as 0 days.
    const WorkValue zero = int16_t{0};
    Progress1(w) = zero;
    Progress2(w) = zero;
    Days1(w) = zero;
    Days2(w) = zero;
    s.out.value = 0;
    if (j1 > 0 && k > 0)
        step([&] {
            Progress1(w) = at(s.in.tabA1, k, 1, j1);
            // Item 2 is marked invalid by one zero rate, even if the other part still gives days.
            if (item == 2 && Progress1(w).number() == 0) flag = 1;
        });
    if (j2 > 0 && k > 0)
        step([&] {
            Progress2(w) = at(s.in.tabA1, k, 2, j2);
            if (item == 2 && Progress2(w).number() == 0) flag = 1;
        });
    const double r1 = Progress1(w).number(), r2v = Progress2(w).number();
    // 12.5 m at 2.5 a day is 5 days.
    if (r1 > 0 && d1Depth > 0) Days1(w) = d1Depth / r1;
    if (r2v > 0 && d2Depth > 0) Days2(w) = d2Depth / r2v;
    s.out.value = r2(Days1(w).number() + Days2(w).number());
    if (s.out.value == 0) flag = 1;
}

// The crane's production factor the sheet prints: 100 / Q cut to
// hundredths; none without an output.
void craneFactor(EngineRun& s) {
    WorkValue& factor = crane::ProductionFactor(s.out.work);
    factor = WorkValue();
    // An output of 10.93 gives 9.149, cut to 9.14.
    if (const double q = s.out.value; q > 0) factor = std::floor(100 / q * 100 + 0.0001) / 100;
}

}  // namespace

CalcResult CalcGroup9(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    // A reference, so setting it marks the result itself.
    int16_t& flag = result.invalid;
    flag = 0;
    const int16_t item = s.in.item;
    if (item == 1) {
        // A zero distance or height also counts as unanswered.
        for (int i = 0; i <= s.in.lastCondition; ++i)
            if (cond(s, i) == 0) {
                flag = 1;
                return result;
            }
    } else if (item == 2 && cond(s, 0) == 0) {
        flag = 1;
        return result;
    }
    Steps step;
    if (item == 1) step([&] { cableCrane(s, step); });
    else if (item == 2 || item == 3) collectingWell(s, item, step, flag);
    else return result;
    if (step.failed) {
        s.out.value = 0;
        flag = 1;
    }
    // Runs after the reset above, so a failed run leaves the factor empty.
    if (item == 1) craneFactor(s);
    return result;
}

}  // namespace calc
