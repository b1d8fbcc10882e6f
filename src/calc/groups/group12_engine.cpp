#include "calc/groups/group12_engine.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "calc/groups/checked_steps.h"
#include "calc/groups/group12_slots.h"
#include "calc/calculation.h"
#include "platform/vb/math.h"

namespace calc {

namespace {

using namespace group12;
using namespace checked;

// Whether every condition the item needs is answered: all of 0 to the
// last, but item 12's last with condition 3 at 3 or 4, item 13's
// condition 4 with condition 0 at 5, and item 15's last with condition 2
// below 7 may stay unanswered.
bool answered(const EngineRun& s, int item) {
    const int last = s.in.lastCondition;
    for (int i = 0; i <= last; ++i) {
        if (cond(s, i) != 0) continue;
        if (item == 12 && i == last && (cond(s, 3) == 3 || cond(s, 3) == 4)) continue;
        if (item == 13 && i == 4 && cond(s, 0) == 5) continue;
        if (item == 15 && i == last && cond(s, 2) < 7) continue;
        return false;
    }
    return true;
}

// Item 2: backhoe excavation of a collecting channel, L = V0 x E.
void channel(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    Capacity(w) = 0.35f;
    const double a = cond(s, 0) / 10.0;
    Section(w) = a;
    Factor(w) = 1;
    step([&] {
        BaseOutput(w) = a > 0 ? single(roundTo(static_cast<double>(Capacity(w)) * v1(s, 1, 1) / a, 3, 0.5001)) : 0.0f;
    });
    step([&] { Efficiency1(w) = roundTo(static_cast<double>(v2(s, 1, 1)) * a + v2(s, 1, 2), 3, 0.5001); });
    step([&] { Efficiency2(w) = v3(s, 1, 1, cond(s, 1)); });
    step([&] { Efficiency(w) = roundTo(Efficiency1(w).number() * Efficiency2(w).number(), 3, 0.5001); });
    step([&] { s.out.value = roundTo(static_cast<double>(BaseOutput(w)) * Efficiency(w).number(), 1, 0.501); });
}

// Item 3: tractor-shovel excavation, Q = 3600 q f E / Cm (Cm in seconds,
// from the distance in whole metres: flat below 8 m, linear up to 50 m).
void tractorShovel(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    const int16_t c1 = cond(s, 1);
    step([&] {
        const double fill = c1 == 6 || c1 == 8 ? 0.64 : (c1 >= 1 && c1 <= 5) || c1 == 7 ? 0.73 : 0;
        Capacity(w) = fill == 0 ? 0.0f : single(roundTo(v1(s, cond(s, 0), 1) * fill, 3, 0.5001));
    });
    const int16_t v = cond(s, 3);
    Distance(w) = v;
    Factor(w) = 1;
    step([&] {
        if (v < 8)
            CycleTime(w) = v2(s, 1, 1);
        else if (v <= 50)
            CycleTime(w) = single(static_cast<double>(v2(s, 2, 1)) * v + v2(s, 2, 2));
        else
            CycleTime(w) = 0;
    });
    step([&] { Efficiency(w) = v3(s, 1, c1, cond(s, 2)); });
    step([&] {
        const double q = Capacity(w), f = Factor(w);
        s.out.value = roundTo(divide(3600 * q * f * Efficiency(w).number(), CycleTime(w)), 2, 0.501);
    });
}

// Item 7: scrape dozer, Q = 60 q f E / Cm; the option of condition 0
// names the row of table 1 in groups of five.
void scrapeDozer(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    step([&] { Capacity(w) = v1(s, (cond(s, 0) - 1) % 5 + 1, 1); });
    const int16_t l = cond(s, 1);
    Distance(w) = l;
    Factor(w) = 1;
    step([&] { CycleTime(w) = single(roundTo(static_cast<double>(v2(s, 1, 1)) * l + v2(s, 1, 2), 3, 0.5001)); });
    step([&] { Efficiency(w) = v3(s, 1, cond(s, 2), cond(s, 3)); });
    step([&] {
        const double q = Capacity(w), f = Factor(w);
        s.out.value = roundTo(divide(60 * q * f * Efficiency(w).number(), CycleTime(w)), 2, 0.501);
    });
}

// Item 14: dump-truck haulage quantity, Cm = B L + a, Q = 60 q E / Cm.
void dumpTruck(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    step([&] { Capacity(w) = v1(s, cond(s, 0), cond(s, 2)); });
    const double l = cond(s, 1) / 10.0;
    Distance(w) = l;
    const int16_t c4 = cond(s, 4);
    // Another code of condition 4 leaves B as it was.
    if (c4 >= 1 && c4 <= 4) step([&] { TimePerKm(w) = v2(s, c4, 1); });
    step([&] { FixedTime(w) = v3(s, 1, cond(s, 0), cond(s, 3)); });
    step([&] {
        const double a = FixedTime(w);
        CycleTime(w) = a == 0 ? 0.0f : single(roundTo(TimePerKm(w).number() * l + a, 2, 0.00001));
    });
    Efficiency(w) = 0.9;
    step([&] {
        const double q = Capacity(w), cm = CycleTime(w);
        s.out.value = cm <= 0 ? 0 : roundTo(60 * q * Efficiency(w).number() / cm, 2, 0.501);
    });
}

// Items 5, 6, 8 and 10: the haulage days of the distance class, raised by
// the surcharge rate. The class limits are compared as the Singles the
// table holds, so a limit written 0.7 lies just below 0.7 km.
void haulDays(EngineRun& s, Steps& step, int item) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c2 = cond(s, 2), c3 = cond(s, 3);
    const double l = cond(s, 1) / 10.0;
    Distance(w) = l;
    const int classes = item == 5 ? 18 : 14;
    DistanceClass(w) = 0;
    step([&] {
        for (int k = classes; k >= 1; --k) {
            const double upper = a1(s, c0, c3, k);
            const double lower = k >= 2 ? a1(s, c0, c3, k - 1) : -std::numeric_limits<double>::infinity();
            if (lower < l && l <= upper) {
                DistanceClass(w) = static_cast<float>(k);
                return;
            }
        }
    });
    step([&] { SurchargeRate(w) = c2 > 1 ? WorkValue(a2(s, 1, 1, c2)) : WorkValue(int16_t{0}); });
    const int k = static_cast<int>(DistanceClass(w));
    const double rate = SurchargeRate(w).number();
    if (item == 6) {
        step([&] { s.out.value = roundTo(static_cast<double>(a1(s, c0, 3, k)) * (1 + rate), 2, 0.501); });
        return;
    }
    step([&] { ClassDays(w) = a1(s, c0, 3, k); });
    step([&] {
        const double x = ClassDays(w).number() * (1 + rate);
        s.out.value = x < 1 ? roundTo(x, 2, 0.5001) : roundTo(x, 1, 0.5001);
    });
}

// Item 9: aggregate collection with a 0.8 m3 backhoe, V = 3600 q rate E / Cm.
void aggregate(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    step([&] { CycleTime(w) = a1(s, 1, 1, cond(s, 0)); });
    CollectionRate(w) = static_cast<float>(cond(s, 1) / 100.0);
    Efficiency(w) = cond(s, 2) / 100.0;
    Capacity(w) = static_cast<float>(0.98 * 0.8);
    step([&] {
        const double q = Capacity(w), rate = CollectionRate(w), cm = CycleTime(w);
        s.out.value = cm <= 0 ? 0 : roundTo(3600 * q * rate * Efficiency(w).number() / cm, 2, 0.501);
    });
}

// Item 11: towed scraper, Cm = fixed time + 0.03 x the distance brought to
// a multiple of 5 m.
void towedScraper(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    FillFactor(w) = 0.88;
    const int16_t c0 = cond(s, 0);
    if (c0 == 1 || c0 == 2) {
        ScraperCapacity(w) = c0 == 1 ? 12.0f : 17.0f;
        Capacity(w) = static_cast<float>(static_cast<double>(ScraperCapacity(w)) * 0.88);
    } else {
        Capacity(w) = 0;
    }
    const int16_t l = cond(s, 1);
    Distance(w) = l;
    const int d = l % 10;
    LastDigit(w) = d / 10.0;
    step([&] {
        int rounded;
        if (d >= 0 && d <= 2) rounded = l - d;
        else if (d >= 3 && d <= 7) rounded = l - d + 5;
        else if (d >= 8) rounded = l - d + 10;
        else return;  // a negative distance has no rounding
        if (rounded > std::numeric_limits<int16_t>::max()) throw Failed{};
        RoundedDistance(w) = static_cast<int16_t>(rounded);
    });
    Factor(w) = 1;
    const int16_t c4 = cond(s, 4);
    if (c4 == 1 || c4 == 2) {
        step([&] { Efficiency(w) = a1(s, c4, cond(s, 2), cond(s, 3)); });
        const double fixed = c4 == 1 ? 2.75 : 3.3;
        ScraperFixedTime(w) = fixed;
        step([&] { CycleTime(w) = single(fixed + 0.03 * RoundedDistance(w).number()); });
    } else {
        Efficiency(w) = int16_t{0};
        ScraperFixedTime(w) = int16_t{0};
        CycleTime(w) = 0;
    }
    step([&] {
        const double q = Capacity(w), f = Factor(w), cm = CycleTime(w);
        s.out.value = cm <= 0 ? 0 : roundTo(60 * q * f * Efficiency(w).number() / cm, 2, 0.501);
    });
}

// The number the first two characters of a text begin with (Val of them).
double leadingNumber(std::string_view text) {
    std::size_t end = 0;
    for (int chars = 0; chars < 2 && end < text.size(); ++chars) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return vb::Val(text.substr(0, end));
}

// Item 12: bulldozer excavation; L is read from the option text of
// condition 1, Cm follows condition 3 (and 6).
void bulldozer(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    Efficiency(w) = int16_t{0};
    Capacity(w) = 0;
    CycleTime(w) = 0;
    const int16_t c3 = cond(s, 3), c4 = cond(s, 4);
    step([&] {
        if (cond(s, 2) > 0 && cond(s, 5) > 0 && c3 >= 1 && c3 <= 4 && (c4 == 1 || c4 == 2))
            Efficiency(w) = a1(s, 2 * (c3 - 1) + c4, cond(s, 2), cond(s, 5));
    });
    step([&] {
        const int k = cond(s, 1) - 1;
        if (s.in.texts.options.size() <= 1 || k < 0 || static_cast<std::size_t>(k) >= s.in.texts.options[1].size())
            throw Failed{};
        Distance(w) = leadingNumber(s.in.texts.options[1][static_cast<std::size_t>(k)]);
    });
    const double l = Distance(w).number();
    const int16_t c6 = cond(s, 6);
    if (c3 == 1 || c3 == 2) {
        if (c6 == 1) CycleTime(w) = static_cast<float>(0.025 * l + 0.66);
        else if (c6 == 2) CycleTime(w) = static_cast<float>(0.036 * l + 0.45);
    } else if (c3 == 3 || c3 == 4) {
        CycleTime(w) = static_cast<float>(0.027 * l + 0.78);
    }
    step([&] {
        if (cond(s, 0) > 0) Capacity(w) = a2(s, 1, 1, cond(s, 0));
    });
    step([&] {
        const double q = Capacity(w), cm = CycleTime(w);
        s.out.value = cm <= 0 ? 0 : roundTo(60 * q * Efficiency(w).number() / cm, 1, 0.5001);
    });
}

// Item 13's plane of E for conditions 0, 3 and 4 (0: none); item 13 with
// condition 3 at 6 takes 0.05 off.
int excavationPlane(int16_t c0, int16_t c3, int16_t c4) {
    if (c4 != 1 && c4 != 2) return 0;
    if (c0 == 5) return c4 == 1 ? 11 : 12;
    if (c0 < 1 || c0 > 4) return 0;
    static constexpr int kPlanes[8][2] = {{0, 0}, {1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 10}, {9, 10}, {13, 14}};
    if (c3 < 1 || c3 > 7) return 0;
    return kPlanes[c3][c4 - 1];
}

// Q = 3600 q E / Cm to a tenth, half up (bias 0.5001) for item 13 and
// upwards (0.999) for items 16 and 17.
void perHour(EngineRun& s, Steps& step, double bias) {
    WorkSlots& w = s.out.work;
    step([&] {
        const double q = Capacity(w), cm = CycleTime(w);
        s.out.value = cm <= 0 ? 0 : roundTo(3600 * q * Efficiency(w).number() / cm, 1, bias);
    });
}

// Item 13: excavation by machine class.
void excavation(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    Efficiency(w) = int16_t{0};
    Capacity(w) = 0;
    CycleTime(w) = 0;
    const int16_t c0 = cond(s, 0);
    step([&] {
        if (c0 <= 0 || cond(s, 2) <= 0 || cond(s, 5) <= 0 || cond(s, 4) <= 0) return;
        const int p = excavationPlane(c0, cond(s, 3), cond(s, 4));
        if (p == 0) return;
        Efficiency(w) = a1(s, p, cond(s, 2), cond(s, 5));
        if (c0 != 5 && cond(s, 3) == 6) Efficiency(w) = Efficiency(w).number() - 0.05;
    });
    step([&] {
        if (c0 >= 1 && c0 <= 4) CycleTime(w) = a2(s, 1, 1, cond(s, 1));
        else if (c0 == 5) CycleTime(w) = a2(s, 1, 2, cond(s, 1));
    });
    step([&] {
        if (c0 > 0) Capacity(w) = a3(s, c0);
    });
    Multiplier(w) = int16_t{0};
    perHour(s, step, 0.5001);
}

// Item 15: haulage with a small crawler carrier, Cm = t1 + t2 + t3 + t4.
void smallCarrier(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    const double l = cond(s, 1) / 10.0;
    Distance(w) = l;
    const int16_t c0 = cond(s, 0), c2 = cond(s, 2);
    if (!(l > 0 && c0 > 0 && c2 > 0)) return;
    step([&] { Capacity(w) = a1(s, 1, c0, c2); });
    step([&] { LoadingTime(w) = a1(s, 2, c0, c2); });
    TravelSpeed(w) = 50;
    TravelTime(w) = 2 * l / 50;
    ThirdTime(w) = int16_t{2};
    FourthTime(w) = int16_t{1};
    step([&] {
        if (c2 > 6 && cond(s, 3) == 2) FourthTime(w) = a2(s, 1, c0, c2 - 6);
    });
    step([&] {
        CycleTime(w) = single(LoadingTime(w).number() + TravelTime(w).number() + ThirdTime(w).number() +
                              FourthTime(w).number());
    });
    Efficiency(w) = 0.95;
    step([&] {
        const double q = Capacity(w);
        s.out.value = roundTo(divide(60 * q * Efficiency(w).number(), CycleTime(w)), 2, 0.501);
    });
}

// Items 16 and 17: q, Cm and E from the class tables, Q rounded upwards.
void classTable(EngineRun& s, Steps& step, int item) {
    WorkSlots& w = s.out.work;
    Efficiency(w) = int16_t{0};
    Capacity(w) = 0;
    CycleTime(w) = 0;
    const int16_t c0 = cond(s, 0);
    step([&] {
        if (item == 16 && cond(s, 3) > 0 && cond(s, 2) > 0 && c0 > 0)
            Efficiency(w) = a1(s, cond(s, 3), cond(s, 2), c0);
        else if (item == 17 && c0 > 0)
            Efficiency(w) = a1(s, 1, 1, c0);
    });
    step([&] {
        if (cond(s, 1) > 0) CycleTime(w) = a2(s, 1, 1, cond(s, 1));
    });
    step([&] {
        if (c0 > 0) Capacity(w) = a3(s, c0);
    });
    perHour(s, step, 0.999);
}

// Item 18: haulage with a crawler carrier, Cm = B L + a.
void carrier(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    const double l = cond(s, 1) / 100.0;
    Distance(w) = l;
    const int16_t c0 = cond(s, 0), c2 = cond(s, 2);
    if (!(l > 0 && c2 > 0 && c0 > 0)) return;
    step([&] { Capacity(w) = a1(s, 1, c2, c0); });
    step([&] { FixedTime(w) = a2(s, 1, 1, c0 + 1); });
    TimePerKm(w) = 2 * 11.63;
    step([&] { CycleTime(w) = single(TimePerKm(w).number() * l + FixedTime(w)); });
    Efficiency(w) = 0.95;
    step([&] {
        const double q = Capacity(w);
        s.out.value = roundTo(divide(60 * q * Efficiency(w).number(), CycleTime(w)), 2, 0.501);
    });
}

}  // namespace

CalcResult CalcGroup12(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    if (!answered(s, item)) {
        invalid = 1;
        return result;
    }
    Steps step;
    switch (item) {
        case 2: channel(s, step); break;
        case 3: tractorShovel(s, step); break;
        case 5: case 6: case 8: case 10: haulDays(s, step, item); break;
        case 7: scrapeDozer(s, step); break;
        case 9: aggregate(s, step); break;
        case 11: towedScraper(s, step); break;
        case 12: bulldozer(s, step); break;
        case 13: excavation(s, step); break;
        case 14: dumpTruck(s, step); break;
        case 15: smallCarrier(s, step); break;
        case 16: case 17: classTable(s, step, item); break;
        case 18: carrier(s, step); break;
        // Items 1 and 4 (and any other number) have no formula: their
        // result is 0, never what an earlier calculation left.
        default: s.out.value = 0; break;
    }
    if (step.failed) s.out.value = 0;
    if (!(s.out.value > 0)) invalid = 1;
    return result;
}

}  // namespace calc
