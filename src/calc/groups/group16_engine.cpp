#include "calc/groups/group16_engine.h"

#include <cmath>
#include <cstddef>

#include <optional>

#include "calc/calculation.h"
#include "calc/compute.h"
#include "calc/groups/checked_steps.h"
#include "calc/groups/group16_slots.h"

namespace calc {

namespace {

// Element (a, b, c) of a table; 0 outside it, so a code past the table
// prices nothing instead of reading another cell.
float cell(const Table3& t, int a, int b, int c) {
    if (a < 1 || b < 1 || c < 1 || a > t.n1 || b > t.n2 || c > t.n3) return 0.0f;
    return t.at(a, b, c);
}

int16_t code(const EngineRun& s, int i) {
    return static_cast<std::size_t>(i) < s.in.answers.size() ? s.in.answers[static_cast<std::size_t>(i)] : int16_t{0};
}

double halfUp(double v, double scale) { return std::floor(v * scale + 0.5001) / scale; }

// The conditions each item reads.
int conditionsRead(int item) {
    switch (item) {
        case 1: return 5;
        case 2: case 5: return 4;
        case 3: return 3;
        default: return 0;
    }
}

// The first condition the item reads whose code is below 0: no box of the
// form gives one (their values start at 0), so it comes from a damaged
// stored calculation and nothing may be computed from it.
std::optional<int> firstDamagedCode(const CalcInput& in) {
    for (int i = 0; i < conditionsRead(in.item); ++i)
        if (in.answer(i) < 0) return i;
    return std::nullopt;
}

void erection(EngineRun& s) {
    using namespace group16;
    WorkSlots& w = s.out.work;
    w.V(kRouteLength) = code(s, 0);
    s.out.value = w.V(kRouteLength).number() / 100;
    const int16_t c2 = code(s, 2);
    const int16_t k = (c2 == 1 || c2 == 2) ? c2 : int16_t{0};
    w.V(kPlane) = k;
    for (int j = 0; j < 3; ++j) {
        w.V(kLabourFirst + j) = int16_t{0};
        w.V(kLabourSecond + j) = int16_t{0};
    }
    w.V(kRouteSelectA) = int16_t{0};
    w.V(kRouteSelectB) = int16_t{1};
    if (k > 0) {
        for (int j = 0; j < 3; ++j) {
            w.V(kLabourFirst + j) = cell(s.in.tabA1, 2, j + 1, k);
            w.V(kLabourSecond + j) = cell(s.in.tabA1, 3, j + 1, k);
        }
        if (code(s, 1) == 1) {
            w.V(kRouteSelectA) = cell(s.in.tabA1, 1, 1, k);
            w.V(kRouteSelectB) = cell(s.in.tabA1, 1, 2, k);
        }
    }
    w.V(kDays) = code(s, 3);
}

void transport(EngineRun& s) {
    using namespace group16;
    WorkSlots& w = s.out.work;
    w.V(kSpeedDivisor) = int16_t{45};
    const int16_t length = code(s, 0);
    w.V(kDistance) = length;
    const int16_t c = code(s, 1);
    if (c >= 1 && c <= 3) {
        w.S(kLoadPerTrip) = cell(s.in.tabA1, 1, 1, c);
        const float t1 = cell(s.in.tabA1, 1, 2, c);
        w.V(kFixedTime) = t1;
        const double t2 = static_cast<double>(length) * 2 / 45;
        w.V(kRunTime) = t2;
        w.S(kCycleTime) = static_cast<float>(t1 + t2);
        if (code(s, 3) == 2 && c == 3) w.S(kLoadPerTrip) = 0.5f;
    } else {
        w.S(kLoadPerTrip) = 0;
        w.V(kFixedTime) = int16_t{0};
        w.V(kRunTime) = int16_t{0};
        w.S(kCycleTime) = 0;
    }
    const double cm = w.S(kCycleTime);
    s.out.value = cm > 0 ? halfUp(static_cast<double>(w.S(kLoadPerTrip)) * 360 / cm, 100) : 0.0;
    w.V(kRatedOutput) = code(s, 2);
}

void crane(EngineRun& s) {
    using namespace group16;
    WorkSlots& w = s.out.work;
    const int16_t m = code(s, 0), g = code(s, 2);
    const double length = static_cast<double>(code(s, 1)) / 10;
    w.V(kCraneClass) = m;
    w.V(kCraneDistance) = length;
    w.V(kMaterialKind) = g;
    const int d = DistanceClass(length);
    w.V(kDistanceClass) = static_cast<int16_t>(d);
    s.out.value = (d > 0 && g > 0 && m > 0) ? halfUp(cell(s.in.tabA1, m, d, g), 10) : 0.0;
    double classValue = 0;
    switch (m) {
        case 1: classValue = 9.2; break;
        case 2: case 3: classValue = 15; break;
        case 4: classValue = 22; break;
        case 5: classValue = 29; break;
        default: break;
    }
    const bool light = g == 1 || g == 3;
    const bool heavy = g == 2 || (g >= 4 && g <= 12);
    w.V(kClassValue) = classValue;
    w.V(kKindFactor) = light ? 5.3 : heavy ? 6.7 : 0.0;
    w.V(kCoefficient) = 0.108;
    w.V(kRow3Daily) = halfUp(w.V(kClassValue).number() * w.V(kKindFactor).number() * 0.108, 100);
    w.V(kRow6Rate) = light ? 0.00212 : heavy ? 0.00268 : 0.0;
}

void collecting(EngineRun& s) {
    using namespace group16;
    WorkSlots& w = s.out.work;
    const int16_t a = code(s, 0), b = code(s, 1);
    const int first = (code(s, 2) - 1) * 2 + 1;
    w.V(kTableFirst) = a;
    w.V(kTableThird) = b;
    w.V(kPairFirst) = first;
    // An unanswered index reads no cell: both values are cleared rather
    // than carried over from an earlier run into the quantities.
    w.V(kTableRow1) = int16_t{0};
    w.V(kTableRow2) = int16_t{0};
    if (a > 0 && first > 0 && b > 0) {
        w.V(kTableRow1) = cell(s.in.tabA1, a, first, b);
        w.V(kTableRow2) = cell(s.in.tabA1, a, first + 1, b);
    }
    const double share = code(s, 3) == 2 ? 0.8 : 1.0;
    w.V(kRow1Qty) = share * w.V(kTableRow1).number();
    w.V(kRow2Qty) = share * w.V(kTableRow2).number();
}

}  // namespace

namespace group16 {

int DistanceClass(double metres) {
    for (int n = 1; n <= 16; ++n)
        if (metres >= 50.0 * (n - 1) + 0.1 && metres <= 50.0 * n) return n;
    return 0;
}

}  // namespace group16

CalcResult CalcGroup16(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    // Refused as the other groups refuse codes their rules do not hold:
    // invalid, naming the condition, nothing computed.
    if (const std::optional<int> damaged = firstDamagedCode(input)) {
        result.refuse(ConditionRefusal(*damaged, BadConditionReason()));
        return result;
    }
    EngineRun s{input, result};
    switch (s.in.item) {
        case 1: erection(s); break;
        case 2: transport(s); break;
        case 3: crane(s); break;
        case 5: collecting(s); break;
        default: break;
    }
    return result;
}

}  // namespace calc
