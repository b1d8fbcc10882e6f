/*
 * Computes one item of group 13 from its condition codes and tables, leaving the intermediate
 * factors in work slots and, for some items, a result value. CalcGroup13 turns away what it cannot
 * compute, runs the item's routine and then judges the outcome by the value or by slot V(4). Slots
 * can still hold figures of an earlier calculation, so routines clear those that a skipped branch
 * would leave untouched. Later statements read the slots back, which makes the order of
 * assignments matter. One Steps object runs through the whole calculation, and its failed flag
 * forces the value to 0 and the result to invalid.
 */
#include "calc/groups/group13_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/groups/checked_steps.h"
#include "calc/groups/group13_slots.h"
#include "calc/calculation.h"
#include "platform/vb/interaction.h"

namespace calc {

namespace {

using namespace group13;
using namespace checked;

double num(const WorkValue& v) { return v.number(); }
double round2(double x) { return roundTo(x, 2, 0.5001); }

// Item 1: paddy-field levelling. Seven partial times of the levelling
// (TD) and of the spreading back (TB) from the entered values; condition 0
// picks which of them make up TD and TB.
void paddy(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    static const double constants[4][6] = {
        {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0.4, 0.3, 0.7, 0.4, 0.3, 0.9}, {1.2, 0.9, 2.1, 1.2, 0.9, 2.7}};
    const int16_t c1 = cond(s, 1);
    // Columns 0 to 2 belong to TD and 3 to 5 to TB. Condition 1 = 2 therefore gives TD 0.4, 0.3,
    // 0.7 and TB 0.4, 0.3, 0.9, and a code outside 1 to 3 falls back to the zeros of row 0.
    const double* k = constants[c1 >= 1 && c1 <= 3 ? c1 : 0];
    for (int i = 1; i <= 3; ++i) {
        TdConstant(w, i) = k[i - 1];
        TbConstant(w, i) = k[i + 2];
    }
    // Each code is divided by the scale of its box: 30 in condition 2 becomes 0.30, 25 in
    // condition 3 becomes 0.025 and 50 in condition 4 becomes 5.0.
    PaddyA(w) = static_cast<float>(cond(s, 2) / 100.0);
    PaddyB(w) = cond(s, 3) / 1000.0;
    PaddyC(w) = cond(s, 4) / 10.0;
    for (int i = 1; i <= 3; ++i) PaddyShare(w, i) = static_cast<float>(cond(s, 4 + i) / 1000.0);
    // The shares weigh 1, 2 and 3 in order: 0.2, 0.5 and 0.3 give 0.2 + 1.0 + 0.9 = 2.1.
    PaddyWeighted(w) = static_cast<float>(2.0 * PaddyShare(w, 2) + PaddyShare(w, 1) + 3.0 * PaddyShare(w, 3));
    PaddyOption(w) = cond(s, 8) == 2 ? 1.0f : 0.0f;
    // Cleared first because a composition code outside 1 to 15 skips the sums at the end, and the
    // slots would then keep older figures.
    Td(w) = int16_t{0};
    Tb(w) = int16_t{0};
    Cleared(w) = int16_t{0};

    // Read back from the slots on purpose of precision: a, sw and opt come from float slots, so
    // the formulas work with their single-precision values. Using the double quotients directly
    // could tip a rounding.
    const double a = PaddyA(w), b = num(PaddyB(w)), c = num(PaddyC(w)), sw = PaddyWeighted(w), opt = PaddyOption(w);
    const double td[7] = {
        9.2 * a + 113.8 * b + num(TdConstant(w, 1)) + c - 8.5,
        5.5 * a + 55.5 * b + num(TdConstant(w, 2)) + 1.1 * c - 13.8,
        3.8 * a + c - 5,
        -5.9 * a + 16.7,
        static_cast<double>(static_cast<float>(1070 * a)) * b + 6.9 * sw + num(TdConstant(w, 3)) + 1.7 * opt + 1.6,
        -2.4 * a + 3 * opt + 2.4,
        -7.6 * a + 2.5 * opt + 13.5,
    };
    const double tb[7] = {
        -7.7 * a + 115.3 * b + num(TbConstant(w, 1)) + 0.9 * c - 0.9,
        -23.5 * a + 24.3 * b + num(TbConstant(w, 2)) + 0.1 * c + 19.2,
        -6.6 * a + 0.3 * c + 1.2,
        -2.4 * a + 1.5,
        static_cast<double>(static_cast<float>(270 * a)) * b + num(TbConstant(w, 3)) + 4.6,
        -2.3 * a + 2.2,
        -3.4 * a + 4.6,
    };
    // Parts count from 1 in the slots and from 0 in the arrays. Each is rounded and then raised to
    // its minimum, 2.0 for TD and 1.0 for TB: with a = 0.3 and c = 5 the third TD part is 1.14 and
    // becomes 2.0.
    for (int i = 1; i <= 7; ++i) {
        step([&] { TdPart(w, i) = std::max(round2(td[i - 1]), 2.0); });
        step([&] { TbPart(w, i) = std::max(round2(tb[i - 1]), 1.0); });
    }
    // The partial times of each composition of condition 0 (1 = t1 - t4).
    static const int parts[16][7] = {
        {}, {1, -4}, {4}, {1}, {2}, {3}, {4}, {3, 4}, {2, 3, 4}, {5, 6}, {7}, {5, 6, 7}, {1, 5, 6, 7},
        {2, 3, 4, 5, 6, 7}, {5}, {5, 7}};
    const int16_t c0 = cond(s, 0);
    if (c0 >= 1 && c0 <= 15) {
        double sumD = 0, sumB = 0;
        for (int p : parts[c0]) {
            // Rows shorter than seven entries are filled with zeros, so the first 0 ends the list.
            if (p == 0) break;
            const int i = p < 0 ? -p : p;
            // A negative entry subtracts its part. Composition 1 with TD parts of 25.40 and 14.93
            // gives 10.47, which is stored as 10.5.
            const double sign = p < 0 ? -1 : 1;
            sumD += sign * num(TdPart(w, i));
            sumB += sign * num(TbPart(w, i));
        }
        step([&] { Td(w) = roundTo(sumD, 1, 0.5001); });
        step([&] { Tb(w) = roundTo(sumB, 1, 0.5001); });
    }
}

// Items 3 and 4: rake-dozer clearing, T1 = T2 x E.
void rakeDozer(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    step([&] { Basic(w) = a1(s, 1, cond(s, 3), cond(s, 2)); });
    const int16_t c0 = cond(s, 0);
    // Codes 1 and 4 share column 1, and 2 and 5 share column 2. Any code outside 1 to 5 leaves k
    // at 0, which makes the efficiency 0 without a call to a2.
    const int k = c0 == 1 || c0 == 4 ? 1 : c0 == 2 || c0 == 5 ? 2 : c0 == 3 ? 3 : 0;
    step([&] { Efficiency(w) = k == 0 ? WorkValue(int16_t{0}) : WorkValue(a2(s, 1, cond(s, 1), k)); });
    step([&] { Output(w) = round2(num(Basic(w)) * num(Efficiency(w))); });
}

// Item 5: ripper-dozer rock excavation, Q = 60 q L E / Cm, q and the band
// of the seismic velocity from the band table of the dozer class.
void ripper(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    // One velocity range with both ends included, its band number, the efficiency e and the
    // capacity q.
    struct Band {
        double from, to;
        int16_t band;
        double e;
        float q;
    };
    static const Band light1[] = {{0, 0.5999, 3, 0.45, 0.4f}, {0.6, 1.0, 2, 0.45, 0.28f}, {1.0, 1.3999, 1, 0.45, 0.23f}};
    static const Band light2[] = {{0, 0.8999, 3, 0.45, 0.4f}, {0.9, 1.3999, 2, 0.45, 0.28f}, {1.4, 1.7999, 1, 0.45, 0.23f}};
    static const Band heavy1[] = {
        {0, 0.5999, 3, 0.6, 0.5f}, {0.6, 0.9999, 3, 0.5, 0.5f}, {1.0, 1.3999, 2, 0.5, 0.35f}, {1.4, 1.9, 1, 0.5, 0.27f}};
    static const Band heavy2[] = {
        {0, 0.8999, 3, 0.6, 0.5f}, {0.9, 1.3999, 3, 0.5, 0.5f}, {1.4, 1.7999, 2, 0.5, 0.35f}, {1.8, 2.8, 1, 0.5, 0.27f}};
    // The velocity comes in whole tenths, so it cannot fall into the small gaps between ranges,
    // such as 0.5999 to 0.6.
    const double v = cond(s, 2) / 10.0;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1);
    if (c0 == 1) Efficiency(w) = 0.45;
    if ((c0 == 1 || c0 == 2) && (c1 == 1 || c1 == 2)) {
        const Band* first = c0 == 1 ? (c1 == 1 ? light1 : light2) : (c1 == 1 ? heavy1 : heavy2);
        const int rows = c0 == 1 ? 3 : 4;
        Band found{0, 0, 0, 0, 0.0f};
        // The first match wins. In light1 a velocity of 1.0 fits two ranges and takes band 2. A
        // velocity above the last range leaves found at zero, so the capacity is 0 and CalcGroup13
        // marks the result invalid.
        for (int i = 0; i < rows; ++i)
            if (first[i].from <= v && v <= first[i].to) {
                found = first[i];
                break;
            }
        VelocityBand(w) = found.band;
        RipCapacity(w) = found.q;
        // For c0 = 1 the 0.45 set before the search stands; for c0 = 2 the efficiency depends on
        // the range found.
        if (c0 == 2) Efficiency(w) = found.e;
    }
    // Has to follow the band choice, which overwrites the efficiency. Conditions 3 and 4 each add
    // 0.05 for answer 1 and take off 0.05 for answer 3, so answers 1 and 3 cancel out.
    for (int i : {3, 4}) {
        if (cond(s, i) == 1) Efficiency(w) = num(Efficiency(w)) + 0.05;
        if (cond(s, i) == 3) Efficiency(w) = num(Efficiency(w)) - 0.05;
    }
    RipCycle(w) = 1.08f;
    RipLength(w) = int16_t{20};
    // For c0 = 2, c1 = 1 and a velocity of 1.2 the band gives q = 0.35 and E = 0.5. With no
    // correction that is 60 x 0.35 x 20 x 0.5 / 1.08 = 194.44, stored as 194.4.
    step([&] {
        const double q60 = static_cast<float>(60 * static_cast<double>(RipCapacity(w)));
        s.out.value = roundTo(divide(q60 * num(RipLength(w)) * num(Efficiency(w)), RipCycle(w)), 1, 0.5001);
    });
}

// Item 6: bulldozer terrace base, L = L0 x E.
void terrace(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    step([&] {
        TerraceBase(w) =
            cond(s, 0) <= 0 || cond(s, 1) <= 0 ? WorkValue(int16_t{0}) : WorkValue(a2(s, 1, cond(s, 0), cond(s, 1)));
    });
    step([&] {
        // One open answer among the three makes the factor 0. The product is then 0 as well, and
        // CalcGroup13 rejects it because item 6 needs a value above 0.
        const bool open = cond(s, 2) <= 0 || cond(s, 3) <= 0 || cond(s, 4) <= 0;
        Efficiency(w) = open ? WorkValue(int16_t{0}) : WorkValue(a1(s, cond(s, 2), cond(s, 3), cond(s, 4)));
    });
    step([&] { s.out.value = roundTo(num(TerraceBase(w)) * num(Efficiency(w)), 1, 0.5001); });
}

// Item 7: upland levelling, T1 = t0 x E1 x E2 x N with t0 from the area.
void upland(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    // Cleared because the look-up below runs only when condition 3 is 1 to 4 and condition 4 is 1
    // or 2.
    SecondRowQuantity(w) = 0;
    const int16_t c3 = cond(s, 3), c4 = cond(s, 4);
    const int r = c3 == 1 || c3 == 2 ? 1 : c3 == 3 || c3 == 4 ? 2 : 0;
    if (r > 0 && (c4 == 1 || c4 == 2)) step([&] { SecondRowQuantity(w) = a2(s, 1, r, c4); });
    step([&] {
        Efficiency1(w) = cond(s, 5) <= 0 || c3 <= 0 ? WorkValue(int16_t{0}) : WorkValue(a1(s, 1, cond(s, 5), c3));
    });
    const int16_t c0 = cond(s, 0);
    Efficiency2(w) = c0 == 1 ? 1.1 : c0 == 2 || c0 == 3 ? 1.0 : c0 == 4 ? 0.8 : 0.0;
    AreaEntered(w) = cond(s, 1);
    // The area goes to the nearest hundred and stops at 10000: 2349 becomes 2300, 2350 becomes
    // 2400 and 12000 becomes 10000. AreaEntered keeps the figure as typed.
    const int area = std::min(static_cast<int>(std::floor(cond(s, 1) / 100.0 + 0.50001)) * 100, 10000);
    Area(w) = area;
    ValueA(w) = cond(s, 2);
    step([&] {
        // An area below 50 has been rounded to 0, and 0 to a negative power is infinite, which is
        // why the power passes through finite() inside a step.
        const float t0 = single(68.4 * finite(std::pow(static_cast<double>(area), -0.365)));
        // One decimal, with 0.5001 instead of 0.5 so that a half stored a hair too low still
        // rounds up. An area of 1000 gives 5.496 and so 5.5; with E1 = 1, E2 = 1.1 and N = 2 the
        // time becomes 12.1.
        LevelBaseTime(w) = static_cast<float>(std::floor(static_cast<double>(t0) * 10 + 0.5001) / 10);
    });
    step([&] {
        const double t = static_cast<double>(LevelBaseTime(w)) * num(Efficiency1(w)) * num(Efficiency2(w));
        Output(w) = round2(t * static_cast<double>(ValueA(w)));
    });
}

// Item 8: ripper ploughing and deep tillage, QD = q x E1 x E2 x E3.
void deepTillage(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    // The three factors start at 0 and are looked up only for answered conditions, so one open
    // answer makes the whole efficiency, and with it Output, 0.
    Efficiency1(w) = int16_t{0};
    Efficiency2(w) = int16_t{0};
    Efficiency3(w) = int16_t{0};
    if (cond(s, 0) > 0 && cond(s, 2) > 0) step([&] { Efficiency1(w) = a1(s, 1, cond(s, 2), cond(s, 0)); });
    if (cond(s, 3) > 0) step([&] { Efficiency2(w) = a1(s, 1, 3, cond(s, 3)); });
    if (cond(s, 4) > 0 && cond(s, 5) > 0) step([&] { Efficiency3(w) = a2(s, 1, cond(s, 4), cond(s, 5)); });
    Efficiency(w) = num(Efficiency1(w)) * num(Efficiency2(w)) * num(Efficiency3(w));
    ValueA(w) = static_cast<float>(cond(s, 1) / 10.0);
    const double a = ValueA(w);
    // Three decimals are kept here: code 500 means a = 50, which gives 0.008 x 50 + 0.555 = 0.955.
    Basic(w) = roundTo(a > 0 ? 0.008 * a + 0.555 : 0.0, 3, 0.5001);
    step([&] { Output(w) = round2(num(Basic(w)) * num(Efficiency(w))); });
    // Items 8, 9, 15 and 17 also hand Output on as the result value. If a step failed, CalcGroup13
    // replaces this copy with 0.
    s.out.value = num(Output(w));
}

// Item 9: windrowing, T1 = T2 x E1 x E2.
void windrow(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    // Turns the code of condition 0 into the column for E1: codes 1 to 3 take the even columns 2,
    // 4, 6 and codes 4 to 6 the odd ones 1, 3, 5. Entry 0 is a filler, and known keeps the index
    // within 1 to 6.
    static const int column[7] = {0, 2, 4, 6, 1, 3, 5};
    Efficiency1(w) = int16_t{0};
    Efficiency2(w) = int16_t{0};
    const int16_t c0 = cond(s, 0), c3 = cond(s, 3), c4 = cond(s, 4);
    const bool known = c0 >= 1 && c0 <= 6;
    if (cond(s, 2) > 0 && known) step([&] { Efficiency1(w) = a1(s, 1, column[c0], cond(s, 2)); });
    // The entries run in blocks of three, one block for each answer of condition 3: c3 = 2 with c4
    // = 1 gives index 4.
    if (c4 > 0 && c3 >= 1 && c3 <= 3) step([&] { Efficiency2(w) = a3(s, c4 + 3 * (c3 - 1)); });
    Efficiency(w) = num(Efficiency1(w)) * num(Efficiency2(w));
    Basic(w) = int16_t{0};
    // The code of condition 0 is used directly here, without the column mapping that E1 needs.
    if (known && cond(s, 1) != 0) step([&] { Basic(w) = a2(s, 1, c0, cond(s, 1)); });
    step([&] { Output(w) = roundTo(num(Basic(w)) * num(Efficiency(w)), 1, 0.5001); });
    s.out.value = num(Output(w));
}

// Item 11: plough and harrow, Th = th x E1 x E2 x E3.
void plough(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    Efficiency1(w) = int16_t{0};
    Efficiency2(w) = int16_t{0};
    Efficiency3(w) = int16_t{0};
    if (cond(s, 4) > 0 && cond(s, 5) > 0) step([&] { Efficiency1(w) = a1(s, 1, cond(s, 4), cond(s, 5)); });
    const int16_t c6 = cond(s, 6);
    if (c6 >= 1 && c6 <= 4) Efficiency2(w) = (c6 == 1 ? 1.0 : c6 == 2 ? 1.1 : c6 == 3 ? 1.3 : 1.5);
    if (cond(s, 7) > 0) step([&] { Efficiency3(w) = a2(s, 1, 1, cond(s, 7)); });
    Efficiency(w) = num(Efficiency1(w)) * num(Efficiency2(w)) * num(Efficiency3(w));
    ValueA(w) = cond(s, 2);
    ValueB(w) = cond(s, 3);
    const double a = ValueA(w), b = num(ValueB(w));
    double th = 0;
    // The test keeps the plain divisions away from 0. For a = 50 and b = 100 the base is 0.92 +
    // 0.45 + 0.678 = 2.048, so condition 1 = 1 gives 2.05 and 2 gives 3.99.
    if (a > 0 && b > 0) {
        const double base = 0.92 + 45 / b + 3390 * (1 / (a * b));
        th = cond(s, 1) == 1 ? base : cond(s, 1) == 2 ? base * 1.95 : 0;
    }
    Basic(w) = round2(th);
    step([&] { Output(w) = roundTo(num(Basic(w)) * num(Efficiency(w)), 1, 0.5001); });
}

// Item 13: machine spreading of a soil conditioner, Th = th x E.
void spreader(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    // For this item the result value is the entered g, not the computed time, which goes to
    // Output. The test for a value above 0 in CalcGroup13 therefore checks the entry.
    s.out.value = cond(s, 1) / 100.0;
    const double g = s.out.value;
    SpreadA(w) = static_cast<float>(cond(s, 2) / 10.0);
    SpreadB(w) = cond(s, 3) / 10.0;
    step([&] { SpreadE1(w) = a1(s, 1, cond(s, 4), cond(s, 5)); });
    const int16_t c6 = cond(s, 6);
    // Code 1 and any code outside 2 to 4 mean no surcharge, so an open condition 6 does not stop
    // the calculation.
    SpreadE2(w) = c6 == 2 ? 1.1 : c6 == 3 ? 1.2 : c6 == 4 ? 1.3 : 1.0;
    step([&] { SpreadE3(w) = a2(s, 1, 1, cond(s, 7)); });
    step([&] {
        const double a = SpreadA(w), b = num(SpreadB(w));
        const double aa = static_cast<float>(a * a);
        // No test for 0 comes before this, so the quotients by a and b go through divide. The root
        // is the diagonal of a field a by b. With a = 40, b = 100 and g = 2 the time is 1.029.
        const double th = 0.65 + divide(5.75, b) + divide(44, a * b) + (std::sqrt(aa + b * b) / 4300 + 0.13) * g;
        Basic(w) = roundTo(th, 3, 0.5001);
    });
    step([&] {
        SpreadEfficiency(w) = roundTo(num(SpreadE1(w)) * num(SpreadE2(w)) * num(SpreadE3(w)), 3, 0.5001);
    });
    step([&] { Output(w) = roundTo(num(Basic(w)) * num(SpreadEfficiency(w)), 1, 0.5001); });
}

// Item 14: machine spreading of organic material, T1 = T2 x G + 0.738.
void organic(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    // As in item 13, the result value carries the entered quantity, here in tenths, and the time
    // goes to Output.
    s.out.value = cond(s, 0) / 10.0;
    const double g = s.out.value;
    ValueA(w) = static_cast<float>(cond(s, 1) / 10.0);
    ValueB(w) = cond(s, 2) / 10.0;
    const double a = ValueA(w), b = num(ValueB(w));
    const double t2 = b > 0 && a > 0 ? (0.119 - 0.0002 * a) - 0.00025 * b : 0.0;
    // T2 is held at 0.0076 or more: a = 50 and b = 100 give 0.084, while b = 420 would give 0.004
    // and is raised. With 0.084 and g = 10 the time is 0.84 + 0.738 = 1.578, rounded below to 1.6.
    Basic(w) = std::max(t2, 0.0076);
    Output(w) = num(Basic(w)) * g + 0.738;
    step([&] { TravelTime(w) = roundTo(0.03 * g, 1, 0.5001); });
    step([&] { Output(w) = roundTo(num(Output(w)), 1, 0.5001); });
    OrganicA(w) = 0.022 * g;
    OrganicB(w) = 0.043 * g;
}

// Item 15: disc harrow, QD = q x E1 x E2.
void discHarrow(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    Efficiency1(w) = int16_t{0};
    Efficiency2(w) = int16_t{0};
    if (cond(s, 3) > 0) step([&] { Efficiency1(w) = a1(s, 1, 1, cond(s, 3)); });
    if (cond(s, 4) > 0) step([&] { Efficiency2(w) = a1(s, 1, 2, cond(s, 4)); });
    Efficiency(w) = num(Efficiency1(w)) * num(Efficiency2(w));
    ValueB(w) = cond(s, 2);
    const int16_t c1 = cond(s, 1);
    BasicFactor(w) = c1 == 1 ? 1.7f : c1 == 2 ? 1.0f : c1 == 3 ? 0.6f : 0.0f;
    const double b = num(ValueB(w));
    // b = 1000 gives 0.68 + 2.097 = 2.777, and the factor 1.7 for condition 1 = 1 makes it 4.721.
    // An unknown code has factor 0 and so no output.
    Basic(w) = roundTo(b > 0 ? (0.00068 * b + 2.097) * static_cast<double>(BasicFactor(w)) : 0.0, 3, 0.5001);
    step([&] { Output(w) = roundTo(num(Basic(w)) * num(Efficiency(w)), 1, 0.5001); });
    s.out.value = num(Output(w));
}

// Item 16: direct-drive rotary tiller, T1 = T2 x E1 x E2 x E3.
void rotary(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    BasicFactor(w) = 0;
    Efficiency1(w) = int16_t{0};
    Efficiency2(w) = int16_t{0};
    Efficiency3(w) = int16_t{0};
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1);
    if (c0 > 0 && cond(s, 7) > 0) step([&] { Efficiency1(w) = a1(s, 1, c0, cond(s, 7)); });
    // Answer 1 of condition 1 leaves the time as it is; answer 2 multiplies it by 1.8 when
    // condition 0 is 1 and by 2.0 when it is 2 or 3.
    if (c0 >= 1 && c0 <= 3 && (c1 == 1 || c1 == 2)) BasicFactor(w) = c1 == 1 ? 1.0f : c0 == 1 ? 1.8f : 2.0f;
    const int16_t c6 = cond(s, 6);
    if (c6 >= 1 && c6 <= 4) Efficiency3(w) = (c6 == 1 ? 1.0 : c6 == 2 ? 1.1 : c6 == 3 ? 1.2 : 1.4);
    if (cond(s, 4) > 0 && cond(s, 5) > 0) step([&] { Efficiency2(w) = a2(s, 1, cond(s, 4), cond(s, 5)); });
    Efficiency(w) = num(Efficiency1(w)) * num(Efficiency2(w)) * num(Efficiency3(w));
    ValueA(w) = static_cast<float>(cond(s, 2) / 10.0);
    ValueB(w) = cond(s, 3) / 10.0;
    const double a = ValueA(w), b = num(ValueB(w)), f = BasicFactor(w);
    double t2 = 0;
    if (a > 0 && b > 0) {
        // With a = 20 and b = 100 the sum is 3.43 + 0.769 + 0.86 = 5.059, stored as 5.06 at factor
        // 1 and as 9.11 at factor 1.8.
        if (c0 == 1) t2 = (3.43 + 76.9 / b + 1720 / (a * b)) * f;
        if (c0 == 2 || c0 == 3) t2 = (2.45 + 54.9 / b + 1230 / (a * b)) * f;
    }
    Basic(w) = round2(t2);
    step([&] { Output(w) = round2(num(Basic(w)) * num(Efficiency(w))); });
}

// Item 17: Cambridge roller, QD = q x E1 x E2 (the factor of q not in E).
void roller(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    Efficiency1(w) = int16_t{0};
    Efficiency2(w) = int16_t{0};
    if (cond(s, 3) > 0) step([&] { Efficiency1(w) = a1(s, 1, 1, cond(s, 3)); });
    if (cond(s, 4) > 0) step([&] { Efficiency2(w) = a1(s, 1, 2, cond(s, 4)); });
    const int16_t c2 = cond(s, 2);
    RollerFactor(w) = c2 == 1 ? 1.25 : c2 == 2 ? 1.0 : 0.0;
    Efficiency(w) = num(Efficiency1(w)) * num(Efficiency2(w));
    ValueA(w) = static_cast<float>(cond(s, 0) / 10.0);
    ValueB(w) = cond(s, 1) / 10.0;
    const double a = ValueA(w), b = num(ValueB(w));
    // With a = 50 and b = 100 the sum is 0.35 + 0.27 + 1.487 = 2.107, and the factor 1.25 makes it
    // 2.634.
    Basic(w) = roundTo(a > 0 && b > 0 ? (0.007 * a + 0.0027 * b + 1.487) * num(RollerFactor(w)) : 0.0, 3, 0.5001);
    step([&] { Output(w) = roundTo(num(Basic(w)) * num(Efficiency(w)), 1, 0.5001); });
    s.out.value = num(Output(w));
}

}  // namespace

// Runs the item and returns its result. The routines write through s.out into result, and invalid
// names the flag in it, so the early returns already carry the reason for refusal.
CalcResult CalcGroup13(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    // Items 2 and 10 (and numbers outside the group) compute nothing: a
    // price made from them would rest on an earlier calculation's values.
    if (item < 1 || item > 17 || item == 2 || item == 10) {
        invalid = 1;
        return result;
    }
    // Conditions 0 and 1 have to be answered before any routine runs. Item 12 uses condition 0
    // alone, and a 0 there is caught by the value test further down.
    if (item != 12 && (cond(s, 0) == 0 || cond(s, 1) == 0)) {
        invalid = 1;
        return result;
    }
    Steps step;
    switch (item) {
        case 1: paddy(s, step); break;
        case 3: case 4: rakeDozer(s, step); break;
        case 5: ripper(s, step); break;
        case 6: terrace(s, step); break;
        case 7: upland(s, step); break;
        case 8: deepTillage(s, step); break;
        case 9: windrow(s, step); break;
        case 11: plough(s, step); break;
        case 12: s.out.value = cond(s, 0) / 100.0; break;
        case 13: spreader(s, step); break;
        case 14: organic(s, step); break;
        case 15: discHarrow(s, step); break;
        case 16: rotary(s, step); break;
        case 17: roller(s, step); break;
        default: break;
    }
    // Items whose value is set on its own account are judged by it, and the negated comparison
    // also rejects a NaN. The default group is judged by slot V(4), because items 3, 4, 7, 11 and
    // 16 set no value. Item 1 has no zero test.
    switch (item) {
        case 5: case 6: case 12: case 13: case 14:
            if (!(s.out.value > 0)) invalid = 1;
            break;
        case 1: break;
        default:
            if (s.out.work.V(4).number() == 0) {
                vb::Beep();
                invalid = 1;
            }
            break;
    }
    // Item 13 with a factor unanswered would price a machine time of 0.
    if (item == 13 && (cond(s, 4) == 0 || cond(s, 5) == 0 || cond(s, 7) == 0)) invalid = 1;
    // Stands last so that a failed step overrules whatever the tests above accepted; the work
    // slots keep what was written.
    if (step.failed) {
        s.out.value = 0;
        invalid = 1;
    }
    return result;
}

}  // namespace calc
