/*
 * Computes the result of one earthworks item from its answers and coefficient tables. CalcGroup1
 * checks that the needed conditions are answered, runs the item's formula, and derives the
 * production factor from the value. The formulas share one EngineRun and write intermediate
 * figures to the work slots as they go. A failed step abandons the whole formula: the value
 * becomes 0 and the result invalid, while slots already written stay.
 */
#include "calc/groups/group01_engine.h"

#include <cmath>
#include <stdexcept>

#include "calc/groups/checked_steps.h"
#include "calc/groups/group01_slots.h"
#include "calc/calculation.h"
#include "platform/vb/error.h"

namespace calc {

namespace {

using namespace group1;
using namespace checked;

// Hides checked::divide within this namespace and does not test the quotient for overflow;
// CalcGroup1 turns a value that is not finite into 0 at the end.
double divide(double a, double b) {
    if (b == 0) throw Failed{};
    return a / b;
}

// Rounded half up to `decimals` with the bias the item uses.
double roundUp(double x, int decimals, double bias) {
    // A bias just above one half lifts products that binary fractions leave slightly under it.
    // With 2 decimals and 0.5001, 0.125 becomes floor(12.5 + 0.5001) / 100 = 0.13.
    const double scale = std::pow(10.0, decimals);
    return std::floor(x * scale + bias) / scale;
}

// Whether conditions first..last (those the item has) are all answered.
bool answered(const EngineRun& s, int first, int last) {
    // An answer of 0 counts as unanswered; conditions beyond the item's last are not asked for.
    for (int i = first; i <= last && i <= s.in.lastCondition; ++i)
        if (cond(s, i) == 0) return false;
    return true;
}

// Item 3 needs conditions 0 to 4 only; its condition 5 is optional, and dragline merely tests it
// for 2. Item 9 may leave its last condition open.
bool conditionsComplete(const EngineRun& s, int item) {
    switch (item) {
        case 1: case 7: case 8: case 10: case 13: case 14: case 15: return answered(s, 0, s.in.lastCondition);
        case 2: return answered(s, 0, 3);
        case 3: case 4: return answered(s, 0, 4);
        case 9: return answered(s, 0, s.in.lastCondition - 1);
        default: return true;  // 5, 6, 11, 12 check their own conditions
    }
}

// The distance class of d: the highest k of `classes` down to 2 whose bounds
// (k - 1, k] hold d, else 1 when d is within bound 1, else 0.
int distanceClass(const EngineRun& s, int c0, int row, double d, int classes) {
    // With bounds 0.5, 1.0 and 1.5, a d of 1.0 lies outside (1.0, 1.5] but inside (0.5, 1.0],
    // giving class 2. An index beyond the table throws Failed, which ends the item with 0.
    for (int k = classes; k >= 2; --k)
        if (a1(s, c0, row, k - 1) < d && d <= a1(s, c0, row, k)) return k;
    return d <= a1(s, c0, row, 1) ? 1 : 0;
}

// Item 3: a dragline's hourly output Q = 3600 q f E / Cm.
void dragline(EngineRun& s) {
    WorkSlots& w = s.out.work;
    const float q = v1(s, 1, 1);
    Capacity(w) = q;
    Distance(w) = int16_t{0};
    BucketFactor(w) = 1.0f;
    const float cm = v2(s, 1, cond(s, 1));
    CycleTime(w) = cm;
    const int16_t c2 = cond(s, 2), c3 = cond(s, 3);
    // Answers 2 and 3 share row 2, and answer 3 of the next condition shares plane 1. Any other
    // answer to condition 2 gives row 0.
    const int row = c2 == 1 ? 1 : (c2 == 2 || c2 == 3) ? 2 : c2 == 4 ? 3 : 0;
    const int plane = c3 == 3 ? 1 : c3;
    const float tabled = v3(s, plane, row, cond(s, 4));
    double e = tabled;
    Efficiency(w) = tabled;
    if (cond(s, 5) == 2) {
        // Takes 0.05 off and rounds to two decimals: 0.80 becomes 0.75. The slot is overwritten so
        // that it shows the efficiency really used.
        e = std::floor((e - 0.05) * 100 + 0.5001) / 100;
        Efficiency(w) = e;
    }
    // The tiny bias makes this a cut to two decimals, not a rounding. A q of 1.5, e of 0.75 and cm
    // of 30 give 0.75 × 5400 / 30 = 135.
    s.out.value = std::floor(divide(e * (static_cast<double>(q) * 3600 * 1.0), cm) * 100 + 0.0001) / 100;
}

// Items 5, 6, 7 and 14: dump-truck haulage days by distance class.
void haulage(EngineRun& s, int item) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c2 = cond(s, 2), c3 = cond(s, 3);
    // The answer holds the distance in tenths: 25 means 2.5.
    const double d = cond(s, 1) / 10.0;
    Distance(w) = d;
    const int classes = item == 5 ? 18 : item == 14 ? 17 : 16;
    const int k = distanceClass(s, c0, c3, d, classes);
    DistanceClass(w) = static_cast<float>(k);
    double correction = 0;
    // Item 5 folds six answers onto three corrections, so 3 and 5 share one, as do 4 and 6. The
    // other items take column c2 - 1. Answer 1 means no correction throughout.
    if (item == 5) {
        if (c2 == 2) correction = a2(s, 1, 1, 1);
        else if (c2 == 3 || c2 == 5) correction = a2(s, 1, 1, 2);
        else if (c2 == 4 || c2 == 6) correction = a2(s, 1, 1, 3);
    } else if (c2 >= 2) {
        correction = a2(s, 1, 1, c2 - 1);
    }
    if (correction == 0) CorrectionRate(w) = int16_t{0};
    else CorrectionRate(w) = static_cast<float>(correction);
    // Item 14 always reads row 3, rounds to two decimals and leaves the HaulDays slot unwritten.
    if (item == 14) {
        s.out.value = std::floor((correction + 1) * a1(s, c0, 3, k) * 100 + 0.501) / 100;
        return;
    }
    // Stays 0 when c3 is neither 1 nor 2 (item 5 aside), which makes the value 0 and the result
    // invalid.
    float days = 0;
    if (item == 5 || c3 == 1) days = a1(s, c0, 3, k);
    else if (c3 == 2) days = a1(s, c0, 4, k);
    HaulDays(w) = days;
    // Values below 1 keep one more decimal. A correction of 0.1 on 1.25 days gives 1.375, which
    // item 7 rounds to 1.38 and items 5 and 6 to 1.4.
    const double x = (correction + 1) * days;
    if (item == 7)
        s.out.value = x < 1 ? roundUp(x, 3, 0.5001) : roundUp(x, 2, 0.5001);
    else
        s.out.value = x < 1 ? roundUp(x, 2, 0.5001) : roundUp(x, 1, 0.5001);
}

// Item 11: a backhoe's daily output from table 3.
void backhoeDaily(EngineRun& s) {
    WorkSlots& w = s.out.work;
    CycleTime(w) = 0;
    s.out.value = 0;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c2 = cond(s, 2), c3 = cond(s, 3), c4 = cond(s, 4);
    // The worker factor is set before the completeness test below, so it is there even when the
    // value stays 0.
    if (c0 == 4) {
        if (c4 < 1) WorkerFactor(w) = int16_t{0};
        else WorkerFactor(w) = v1(s, c4, 1);
    }
    // conditionsComplete lets this item through unchecked, so unanswered conditions are caught
    // here and leave the value at 0.
    if (c0 <= 0 || c1 <= 0 || c2 <= 0 || c3 <= 0) return;
    const int16_t plane = c0 == 4 ? int16_t{3} : c0;
    Plane(w) = plane;
    // Each c2 owns a pair of rows and c1 picks within it: c2 = 2 with c1 = 1 reads row 3. Answers
    // 3 and 4 of condition 0 both use plane 3.
    s.out.value = v3(s, plane, 2 * c2 - 2 + c1, c3);
}

// Item 12: the daily output from table 1.
void tableDaily(EngineRun& s) {
    WorkSlots& w = s.out.work;
    CycleTime(w) = 0;
    s.out.value = 0;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c2 = cond(s, 2), c3 = cond(s, 3);
    if (c1 == 1) WorkerFactor(w) = 0.2;
    else if (c1 == 2) WorkerFactor(w) = 0.3;
    else WorkerFactor(w) = int16_t{0};
    if (c0 <= 0 || c1 <= 0 || c2 <= 0 || c3 <= 0) return;
    // Rows are paired by c0 here: c0 = 2 with c1 = 2 reads row 4.
    s.out.value = a1(s, 2 * c0 - 2 + c1, c2, c3);
}

// Item 13: hourly output with a cycle that grows with the distance.
void distanceCycle(EngineRun& s) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c2 = cond(s, 2), c3 = cond(s, 3), c4 = cond(s, 4);
    const float q = v1(s, c2, c0);
    Capacity(w) = q;
    const double d = cond(s, 1) / 10.0;
    Distance(w) = d;
    const float perDistance = v2(s, c3, 1);
    CyclePerDistance(w) = perDistance;
    BucketFactor(w) = 1.0f;
    const float fixed = v3(s, 1, c4, c0);
    FixedCycle(w) = fixed;
    // The cycle is cut to two decimals before it divides. A d of 2.5 at 0.5 per distance plus a
    // fixed 1.75 gives 3.00; with q = 2 the value is 0.9 × 120 / 3 = 36.
    const auto cm = static_cast<float>(std::floor((d * perDistance + fixed) * 100 + 0.00001) / 100);
    CycleTime(w) = cm;
    const double e = 0.9;
    Efficiency(w) = e;
    s.out.value = std::floor(divide(e * (static_cast<double>(q) * 60 * 1.0), cm) * 100 + 0.00001) / 100;
}

// Item 15: a backhoe's hourly output, the tabled capacity times 0.45.
void backhoeHourly(EngineRun& s) {
    WorkSlots& w = s.out.work;
    // The reduced capacity is rounded before use, and the slot keeps that figure, not the tabled
    // one: 0.7 gives 0.315, stored as 0.32.
    const auto q = static_cast<float>(std::floor(static_cast<double>(v1(s, 1, 1)) * 0.45 * 100 + 0.501) / 100);
    Capacity(w) = q;
    Distance(w) = int16_t{0};
    BucketFactor(w) = 1.0f;
    const float cm = v2(s, 1, cond(s, 4));
    CycleTime(w) = cm;
    const float e = v3(s, cond(s, 2), cond(s, 1), cond(s, 3));
    Efficiency(w) = e;
    s.out.value = std::floor(divide(e * (static_cast<double>(q) * 3600 * 1.0), cm) * 100 + 0.001) / 100;
}

void productionFactor(EngineRun& s, int item) {
    WorkValue& factor = ProductionFactor(s.out.work);
    // Cleared first, so an item without a factor, or one whose value is not above 0, ends with an
    // empty slot.
    factor = WorkValue();
    const double r = s.out.value;
    if (item == 5 || item == 6 || item == 7 || !(r > 0)) return;
    const bool daily = item == 11 || item == 12;
    const double f = 100 / r;
    // Daily items always keep two decimals, the others only below 1. A value of 30 gives 3.33 for
    // item 11 but 3.3 for item 3; a value of 135 gives 0.74 for both.
    factor = daily || f < 1 ? std::floor(f * 100 + 0.501) / 100 : std::floor(f * 10 + 0.501) / 10;
}

}  // namespace

CalcResult CalcGroup1(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    if (!conditionsComplete(s, item)) {
        invalid = 1;
        s.out.value = 0;
        productionFactor(s, item);
        return result;
    }
    try {
        switch (item) {
            case 3: dragline(s); break;
            case 5: case 6: case 7: case 14: haulage(s, item); break;
            case 11: backhoeDaily(s); break;
            case 12: tableDaily(s); break;
            case 13: distanceCycle(s); break;
            case 15: backhoeHourly(s); break;
            // Items 1, 2, 4, 8, 9 and 10 have no formula: they compute no
            // result, and the result of another calculation never counts.
            default: s.out.value = 0; break;
        }
        if (!std::isfinite(s.out.value)) s.out.value = 0;
    } catch (const Failed&) {
        s.out.value = 0;
    } catch (const vb::PlatformError&) {
        s.out.value = 0;
    } catch (const std::out_of_range&) {
        s.out.value = 0;
    }
    // Catches every failure above as well as a formula that yielded 0. The factor comes last
    // because it reads the final value.
    if (!(s.out.value > 0)) invalid = 1;
    productionFactor(s, item);
    return result;
}

}  // namespace calc
