/*
 * Works out one item of group 8 per call: the chosen item's function reads the numeric answers,
 * turns them into table classes, writes its intermediate figures into named slots of the result's
 * work area and leaves its main figure in the result's value. Table and list reads run inside
 * steps, and a failed step or a function returning false brings the value to 0, which marks the
 * result invalid. Helpers pass data through the slots instead of return values, so a slot has to
 * be filled before the helper that reads it runs. Refusal reasons are sought once validity is
 * known, and the figures for the sheet come last because they depend on the final value and slots.
 */
#include "calc/groups/group08_engine.h"

#include <cmath>
#include <cstddef>
#include <functional>

#include "calc/groups/checked_steps.h"
#include "calc/groups/group08_answers.h"
#include "calc/groups/group08_slots.h"
#include "calc/calculation.h"
#include "platform/decimal/currency.h"
#include "platform/vb/error.h"
#include "shell/rounding.h"

namespace calc {

namespace {

using namespace group8;
using namespace checked;

// Condition i, failing when the conditions do not reach it.
int16_t condAt(const EngineRun& s, int i) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. Item 10 needs this check because its index grows with the number of joints answered.
    if (i < 0 || static_cast<std::size_t>(i) >= s.in.answers.size()) throw Failed{};
    return s.in.answers[static_cast<std::size_t>(i)];
}

float listAt(const std::vector<float>& list, int i) {
    // The position is used as it stands, without subtracting one. Items 3 and 7 pass positions
    // from 1 up, so element 0 is not read by them.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) throw Failed{};
    return list[static_cast<std::size_t>(i)];
}

// Half up to n decimals with the engine's guard: Int(x × 10^n + 0.5001) / 10^n.
double halfUp(double x, int n) {
    // The extra 0.0001 rescues ties that binary stores slightly low: 1.005 × 100 comes out just
    // under 100.5, and adding plain 0.5 would give 1.00, while 0.5001 gives 1.01. A value such as
    // 1.234 still goes down to 1.23.
    const double scale = std::pow(10.0, n);
    return std::floor(x * scale + 0.5001) / scale;
}
// The same on a Single: the scaling stays in single precision, the guard
// makes it a Double.
double halfUp(float x, int n) {
    // The argument's type picks the overload, so changing a call from single() to num() also
    // changes where the product is rounded. Here x × scale is rounded to single precision before
    // the guard is added, which can decide a tie differently from the Double version.
    const float scale = static_cast<float>(std::pow(10.0, n));
    return std::floor(static_cast<double>(x * scale) + 0.5001) / std::pow(10.0, n);
}

// Narrows a slot's number to single precision. Products built from these stay single until they
// are widened, and the last rounded digit can depend on that.
float single(const WorkValue& v) { return static_cast<float>(v.number()); }
double num(const WorkValue& v) { return v.number(); }

// Both ends belong to the range. Where two ranges share a bound, the one tested first takes it;
// where they leave a small gap, a value inside the gap has no class.
bool within(double x, double from, double to) { return from <= x && x <= to; }

const WorkValue kZero = int16_t{0};

// Item 1: Td = α × β × Ta, half up to hundredths.
void rotaryPiles(EngineRun& s, Steps& step) {
    using namespace rotary;
    WorkSlots& w = s.out.work;
    // The slots are cleared first so that an option outside its range leaves a zero factor. That
    // zero carries into the product and makes the item invalid.
    SoilFactor(w) = kZero;
    PlateFactor(w) = kZero;
    DiameterOption(w) = 0;
    LengthOption(w) = kZero;
    DaysByDiameter(w) = kZero;
    s.out.value = 0;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c2 = cond(s, 2), c3 = cond(s, 3);
    if (within(c0, 1, 3)) step([&] { SoilFactor(w) = at(s.in.tabA1, 1, 1, c0); });
    if (within(c1, 1, 3)) step([&] { PlateFactor(w) = at(s.in.tabA1, 1, 2, c1); });
    if (within(c2, 1, 3)) DiameterOption(w) = c2;
    if (within(c3, 1, 5)) LengthOption(w) = c3;
    if (DiameterOption(w) > 0 && num(LengthOption(w)) > 0)
        step([&] {
            // Rows 1 and 2 of this table hold the two factors read above, so diameter option 1 is
            // row 3, option 2 row 4 and option 3 row 5. The length option is the column.
            DaysByDiameter(w) = at(s.in.tabA1, 1, static_cast<int>(DiameterOption(w)) + 2,
                                   static_cast<int>(num(LengthOption(w))));
        });
    // All three factors are single, so this takes the single-precision rounding.
    s.out.value = halfUp(single(SoilFactor(w)) * single(PlateFactor(w)) * single(DaysByDiameter(w)), 2);
}

// Item 2: Td = α × β × Ta cut to hundredths (β × Ta for the second kind).
void pileHammer(EngineRun& s, Steps& step) {
    using namespace hammer;
    WorkSlots& w = s.out.work;
    const int16_t kind = cond(s, 0), c2 = cond(s, 2), d = cond(s, 4);
    // Condition 3 counts tenths of a metre: 165 means 16.5 m.
    const double l = cond(s, 3) / 10.0;
    PileLength(w) = l;
    // The neutral factor 1 stays for the second kind, which has no plate factor; the first kind
    // overwrites it below.
    PlateFactor(w) = int16_t{1};
    // Length classes of 16 m; the second kind ends at 36 m.
    const auto lengthRow = [l](int rows, double last) {
        // The first class has no lower bound and the last ends at `last` instead of a multiple of
        // 16. With l in tenths, 16.0 gives row 1 and 16.1 gives row 2, because row 2 starts at
        // 16.01. A length beyond `last` gives 0, meaning no class.
        for (int r = 1; r <= rows; ++r) {
            const double from = r == 1 ? -1e300 : (r - 1) * 16 + 0.01;
            const double to = r == rows ? last : r * 16.0;
            if (within(l, from, to)) return r;
        }
        return 0;
    };
    if (kind == 1)
        if (const int r = lengthRow(4, HammerLastLength(kind)))
            step([&] { PlateFactor(w) = at(s.in.tabA1, 1, r, c2); });
    const int16_t diameterClass = HammerDiameterClass(kind, d);
    DiameterClass(w) = diameterClass;
    WorkFactor(w) = kZero;
    // Without a diameter class or a length row the work factor stays 0. The item's value is then
    // 0, which is what leads CalcGroup8 to ask HammerRefusal for the answer to change.
    if (diameterClass > 0) {
        const int r = kind == 1   ? lengthRow(4, HammerLastLength(kind))
                      : kind == 2 ? lengthRow(3, HammerLastLength(kind))
                                  : 0;
        if (r > 0) step([&] { WorkFactor(w) = at(s.in.tabA1, kind == 1 ? 2 : 3, r, diameterClass); });
    }
    // Machine days multiply the result, so 1 means no adjustment. It stays when condition 5 is not
    // 1, and also for piles of 10 m or less, which have no row below.
    MachineDays(w) = 1.0f;
    if (cond(s, 5) == 1 && (kind == 1 || kind == 2)) {
        // L = 16 exactly takes the first row.
        const int row = within(l, 10.01, 16) ? 1 : l >= 16 ? 2 : 0;
        if (row > 0) {
            // Both kinds share table 4: the first uses rows 1 and 2 with condition 2 as column,
            // the second rows 3 and 4 in column 1. A second-kind pile of 20 m therefore reads row
            // 4.
            const int r = kind == 1 ? row : row + 2;
            const int c = kind == 1 ? c2 : 1;
            step([&] { MachineDays(w) = at(s.in.tabA1, 4, r, c); });
        }
    }
    s.out.value = 0;
    // This cuts and does not round: a product of 1.239 gives 123.9, then 123, then 1.23. The
    // product is formed in single precision and widened before the tiny addend, which lifts values
    // lying a hair below a whole hundredth.
    if (kind == 1)
        s.out.value =
            std::floor(static_cast<double>(single(PlateFactor(w)) * single(WorkFactor(w)) * MachineDays(w) * 100.0f) +
                       0.00001) /
            100;
    else if (kind == 2)
        s.out.value = std::floor(static_cast<double>(single(WorkFactor(w)) * MachineDays(w) * 100.0f) + 0.00001) / 100;
}

// Item 3: Tc = T1 + T2 + T3 + T4 (T4 times its factor for the first kind).
// Returns false when one of conditions 0 to 2 is unanswered.
bool downTheHole(EngineRun& s, Steps& step) {
    using namespace downhole;
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    const int16_t c0 = cond(s, 0), kind = cond(s, 1), d = cond(s, 2);
    // Leaves before any slot of this item is written; the caller then sets the value to 0 and
    // marks the result invalid.
    if (c0 == 0 || kind == 0 || d == 0) return false;
    PileDiameter(w) = d;
    float total = 0;
    for (int n = 1; n <= 4; ++n) {
        // Conditions 3 to 6 hold the layer thicknesses in hundredths of a metre. Their sum is the
        // drilling length, so the length classes below follow from the layers and not from an
        // answer of their own.
        LayerThickness(w, n) = static_cast<float>(cond(s, 2 + n) / 100.0);
        total += LayerThickness(w, n);
    }
    DrillingLength(w) = total;
    for (int n = 1; n <= 4; ++n) step([&] { LayerRate(w, n) = listAt(s.in.tabA3, n); });
    step([&] { FifthListValue(w) = listAt(s.in.tabA3, 5); });
    const float length = single(DrillingLength(w));
    if (length > 0) {
        // The products are summed in double and T1 is rounded to hundredths here, before it joins
        // the total. The final rounding of Tc therefore works on an already rounded T1.
        double sum = 0;
        for (int n = 1; n <= 4; ++n)
            sum += static_cast<double>(LayerRate(w, n)) * static_cast<double>(LayerThickness(w, n));
        LayerTime(w) = halfUp(sum, 2);
    } else {
        LayerTime(w) = kZero;
    }
    const int16_t lengthClass = DrillingLengthClass(length);
    LengthClass(w) = lengthClass;
    LengthTime(w) = kZero;
    // The first and third kinds share table 2, while the second has table 1. Condition 0 is the
    // row and the length class the column; with no length class T2 stays 0.
    if (lengthClass > 0 && c0 >= 1 && kind >= 1) {
        if (kind == 2)
            step([&] { LengthTime(w) = at(s.in.tabA1, 1, c0, lengthClass); });
        else if (kind == 1 || kind == 3)
            step([&] { LengthTime(w) = at(s.in.tabA1, 2, c0, lengthClass); });
    }
    // T3 by the kind, condition 7 and the diameter's row of the table.
    const int16_t c7 = cond(s, 7);
    const int row = DrillingRow(d);
    // A diameter outside the table's rows gives a plain zero time and not a failed step, so the
    // other partial times still count towards the value.
    const auto byDiameter = [&](int table) {
        if (row == 0)
            DrillingTime(w) = kZero;
        else
            step([&] { DrillingTime(w) = at(s.in.tabA1, table, row, lengthClass); });
    };
    DrillingTime(w) = kZero;
    // Condition 7 equal to 3 reads table 5 for all three kinds. Otherwise the first kind uses
    // table 4 for options 1 and 2, the second table 3 for option 1, and the third a single time
    // from table 6, given only when NarrowDrilling accepts the diameter and length. Any other
    // pairing leaves T3 at 0.
    if (kind == 1) {
        if (c7 == 1 || c7 == 2) byDiameter(4);
        else if (c7 == 3) byDiameter(5);
    } else if (kind == 2) {
        if (c7 == 1) byDiameter(3);
        else if (c7 == 3) byDiameter(5);
    } else if (kind == 3) {
        if (c7 == 1) {
            if (NarrowDrilling(d, length)) step([&] { DrillingTime(w) = at(s.in.tabA1, 6, 1, 1); });
        } else if (c7 == 3) {
            byDiameter(5);
        }
    }
    ExtraTime(w) = kZero;
    ExtraFactor(w) = 0;
    const int16_t c9 = cond(s, 9), c10 = cond(s, 10), c11 = cond(s, 11), c12 = cond(s, 12), c13 = cond(s, 13);
    // T4 is optional: without its answers the time or its factor stays 0 and adds nothing. For the
    // first kind, leaving condition 13 at 0 keeps the factor 0, so even a time found in table 8
    // drops out of the sum.
    if (kind == 1) {
        if (c11 >= 0 && c12 >= 1) {
            step([&] { ExtraTime(w) = at(s.in.tabA1, 8, c11, c12); });
            if (c13 >= 1) step([&] { ExtraFactor(w) = at(s.in.tabA1, 10, 1, c13); });
        }
    } else if (kind == 2) {
        if (c9 == 1 && c11 >= 1 && c10 >= 1) step([&] { ExtraTime(w) = at(s.in.tabA1, 7, c11, c10); });
        // Option 2 of condition 9 reads table 11 and accepts condition 10 from 4 up. The column is
        // passed as answered, without shifting it down to start at 1.
        if (c9 == 2 && c11 >= 1 && c10 >= 4) step([&] { ExtraTime(w) = at(s.in.tabA1, 11, c11, c10); });
    }
    const double t123 = num(LayerTime(w)) + num(LengthTime(w)) + num(DrillingTime(w));
    double tc = 0;
    // The first kind's T4 is multiplied in single precision and widened before the sum, while the
    // partial times are added in double.
    if (kind == 1) tc = t123 + static_cast<double>(single(ExtraTime(w)) * ExtraFactor(w));
    else if (kind == 2) tc = t123 + num(ExtraTime(w));
    else if (kind == 3) tc = t123;
    s.out.value = halfUp(tc, 2);
    return true;
}

// Item 4: Dc = Dc1 + the days of the total length's class, to four decimals.
void allCasing(EngineRun& s, Steps& step) {
    using namespace casing;
    WorkSlots& w = s.out.work;
    for (int n = 1; n <= 4; ++n) step([&] { LayerRate(w, n) = at(s.in.tabA1, 1, 1, n); });
    double total = 0;
    for (int n = 1; n <= 4; ++n) {
        // Conditions 2 to 5 are the layer thicknesses in hundredths of a metre.
        LayerThickness(w, n) = cond(s, 1 + n) / 100.0;
        total += num(LayerThickness(w, n));
    }
    TotalLength(w) = total;
    int column = 0;
    // Six classes of 10 m each: a total of 10.00 m is column 1 and 10.01 m is column 2. A total of
    // 0 or above 60 m finds no column and adds no length days, but it does not fail the item.
    for (int k = 1; k <= 6; ++k)
        if (within(total, (k - 1) * 10 + 0.01, k * 10.0)) {
            column = k;
            break;
        }
    if (column == 0)
        LengthDays(w) = 0;
    else
        step([&] { LengthDays(w) = at(s.in.tabA1, 2, 1, column); });
    // This quantity does not enter the value, yet failing to read it still fails the item.
    step([&] { RowElevenQuantity(w) = at(s.in.tabA1, 3, 1, 1); });
    double sum = 0;
    for (int n = 1; n <= 4; ++n) sum += num(LayerThickness(w, n)) * num(LayerRate(w, n));
    ExcavationDays(w) = halfUp(sum, 2);
    // Four decimals, ties to the even digit, as a currency value rounds.
    step([&] {
        try {
            // The days by length come from a single, whose widened form carries a tail: 1.25 +
            // 0.35f is about 1.599999994. Rounding to four decimals brings it back to 1.6.
            s.out.value = dec::Currency::fromDouble(num(ExcavationDays(w)) + static_cast<double>(LengthDays(w))).toDouble();
        } catch (const vb::PlatformError&) {
            // Out of the currency range: the item cannot be computed.
            throw Failed{};
        }
    });
}

// Item 5: the machine days, labour and concrete of a reverse-circulation
// pile. Returns false when the diameter is outside 0.8 to 2.0 m.
bool reverseCirculation(EngineRun& s, Steps& step) {
    using namespace reverse;
    WorkSlots& w = s.out.work;
    const int16_t kind = cond(s, 0), mm = cond(s, 1);
    Diameter(w) = static_cast<float>(mm / 1000.0);
    // The comparison has to stay in single precision. As a double, 0.8f is slightly more than 0.8,
    // so testing mm / 1000.0 directly would reject a pile of exactly 800 mm.
    if (!(Diameter(w) >= 0.8f && Diameter(w) <= 2.0f)) return false;
    ConcreteLength(w) = cond(s, 2) / 10.0;
    const double l1 = cond(s, 3) / 10.0;
    ExcavationLength(w) = l1;
    int16_t lengthClass = 0;
    // Seven classes of 10 m, each including its upper end. A length of 0 or above 70 m has class
    // 0, so the base days stay 0 and the item ends up invalid.
    for (int k = 1; k <= 7; ++k)
        if (within(l1, (k - 1) * 10 + 0.001, k * 10.0)) {
            lengthClass = static_cast<int16_t>(k);
            break;
        }
    LengthClass(w) = lengthClass;
    // Each class includes both ends: 1100, 1400 and 1700 fall into the lower one.
    const int16_t diameterClass = within(mm, 800, 1100)    ? 1
                                  : within(mm, 1100, 1400) ? 2
                                  : within(mm, 1400, 1700) ? 3
                                  : within(mm, 1700, 2000) ? 4
                                                           : 0;
    DiameterClass(w) = diameterClass;
    BaseDays(w) = kZero;
    if (diameterClass > 0 && lengthClass > 0)
        step([&] { BaseDays(w) = at(s.in.tabA1, 1, lengthClass, diameterClass); });
    // 1400 mm counts as small, in step with the diameter classes above, where it belongs to the
    // second class.
    const bool small = within(mm, 0, 1400);
    Factor(w, 1) = kZero;
    // Each kind has one factor that depends on the size and one that does not. The first kind's
    // fourth factor varies with `small`, the second kind's first factor does. Any other kind
    // leaves both at 0, and the excavator days with them.
    if (kind == 1) step([&] { Factor(w, 1) = at(s.in.tabA2, 1, 1, 1); });
    if (kind == 2) step([&] { Factor(w, 1) = at(s.in.tabA2, 1, 2, small ? 1 : 2); });
    Factor(w, 2) = kZero;
    step([&] { Factor(w, 2) = at(s.in.tabA2, 2, 1, small ? 1 : 2); });
    step([&] { Factor(w, 3) = at(s.in.tabA2, 3, 1, 1); });
    Factor(w, 4) = kZero;
    if (kind == 1) step([&] { Factor(w, 4) = at(s.in.tabA2, 3, 2, small ? 1 : 2); });
    if (kind == 2) step([&] { Factor(w, 4) = at(s.in.tabA2, 3, 2, 1); });
    // The same factors are kept in single and in double on purpose of the two groups of products
    // below: those with 1.51 or 1.09 run in double, the rest in single. Mixing them could shift
    // the last rounded digit.
    const float base = single(BaseDays(w)), f54 = single(Factor(w, 1)), f55 = single(Factor(w, 2)),
                f56 = single(Factor(w, 3)), f57 = single(Factor(w, 4));
    const double b = base, g54 = f54, g55 = f55;
    ExcavatorDays(w) = halfUp(1.51 * b * g54 * g55, 3);
    Crane1Days(w) = halfUp(base * f54 * f56, 3);
    Crane2Days(w) = halfUp(base * f54 * f57, 3);
    PressDays(w) = halfUp(1.51 * g54 * b, 4);
    BackhoeDays(w) = halfUp(1.09 * g54 * b * g55, 4);
    LabourFactor(w) = halfUp(base * f54, 3);
    const int16_t piles = cond(s, 4);
    PileCount(w) = piles;
    DaysForPiles(w) = halfUp(base * f54 * static_cast<float>(piles), 3);
    s.out.value = num(ExcavatorDays(w));
    const double d = Diameter(w);
    // Cylinder volume with π as 3.14 and 12 % added, half up to four decimals. A diameter of 1.0 m
    // over 20 m gives 15.7 × 1.12 = 17.584.
    Concrete(w) = static_cast<float>(std::floor(d * 3.14 * d * num(ConcreteLength(w)) / 4 * 1.12 * 10000 + 0.5001) / 10000);
    return true;
}

// Item 6: d = table days × α / work factor, half up to hundredths, and the
// concrete of ten piles. Returns false for a diameter outside 0.35 to
// 0.6 m or a length above 30 m.
bool earthAuger(EngineRun& s, Steps& step) {
    using namespace auger;
    WorkSlots& w = s.out.work;
    const int16_t mm = cond(s, 0);
    Diameter(w) = static_cast<float>(mm / 1000.0);
    // The slot holds a single, so 350 mm and 600 mm compare equal to the limits and are accepted.
    if (Diameter(w) < 0.35f || Diameter(w) > 0.6f) return false;
    const double l = cond(s, 1) / 10.0;
    PileLength(w) = l;
    if (l > 30) return false;
    double total = 0;
    for (int n = 1; n <= 4; ++n) {
        LayerThickness(w, n) = cond(s, 1 + n) / 10.0;
        total += num(LayerThickness(w, n));
    }
    TotalThickness(w) = total;
    const int16_t diameterClass = within(mm, 350, 500) ? 1 : within(mm, 501, 600) ? 2 : 0;
    DiameterClass(w) = diameterClass;
    // The first class takes everything up to 10 m, then come steps of 4 m: 14.0 m is class 2, 14.1
    // m class 3, 30 m class 6. As lengths above 30 m have already been turned away, a class is
    // found for every length that gets here.
    int16_t lengthClass = l <= 10 ? 1 : 0;
    for (int k = 2; k <= 6 && lengthClass == 0; ++k)
        if (within(l, 10 + (k - 2) * 4 + 0.01, 10 + (k - 1) * 4.0)) lengthClass = static_cast<int16_t>(k);
    LengthClass(w) = lengthClass;
    TableDays(w) = kZero;
    if (lengthClass > 0 && diameterClass > 0) step([&] { TableDays(w) = at(s.in.tabA1, 1, lengthClass, diameterClass); });
    SoilFactor(w) = kZero;
    if (total > 0)
        step([&] {
            // The mean of the layer factors weighted by thickness; layers 3 and 4 share one
            // factor. The test on the total prevents a division by zero, and with no layers the
            // factor stays 0 and the item becomes invalid.
            const double a = at(s.in.tabA2, 1, 1, 1), b = at(s.in.tabA2, 1, 2, 1), c = at(s.in.tabA2, 1, 1, 2);
            SoilFactor(w) = (a * num(LayerThickness(w, 1)) + b * num(LayerThickness(w, 2)) +
                             c * num(LayerThickness(w, 3)) + c * num(LayerThickness(w, 4))) /
                            total;
        });
    // The factor is rounded to one decimal before it is used, so a mean of 1.24 enters the days as
    // 1.2 and one of 1.25 as 1.3.
    SoilFactor(w) = halfUp(num(SoilFactor(w)), 1);
    const int16_t c6 = cond(s, 6);
    const float base = 0.9f;
    // Conditions 1 and 4 give about 0.85, 3 and 6 about 0.95, and anything else, an unanswered 0
    // included, the base of 0.9. The factor divides, so the lower one lengthens the time.
    WorkFactor(w) = c6 == 1 || c6 == 4   ? static_cast<float>(base - 0.05)
                    : c6 == 3 || c6 == 6 ? static_cast<float>(base + 0.05)
                                         : base;
    s.out.value = halfUp(num(TableDays(w)) * num(SoilFactor(w)) / static_cast<double>(WorkFactor(w)), 2);
    const double d = Diameter(w);
    // The first 10 is the number of piles, the second keeps one decimal. For d = 0.5 m and l = 20
    // m one pile takes 4.6315, ten take 46.315, and the result is 46.3.
    Concrete(w) = static_cast<float>(std::floor(d * 3.14 * d * l / 4 * 1.18 * 10 * 10 + 0.5001) / 10);
    return true;
}

// Item 7: Td = days per pile × list factor × second factor.
void innerExcavation(EngineRun& s, Steps& step) {
    using namespace inner;
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c2 = cond(s, 2), c3 = cond(s, 3), c4 = cond(s, 4),
                  c5 = cond(s, 5);
    DiameterOption(w) = c4;
    DaysPerPile(w) = kZero;
    if (c2 >= 1 && c4 > 0) {
        // Conditions 0 and 1 together choose the table: 0 picks the even tables (option 1) or the
        // odd ones (option 2), and 1 picks the lower or the upper pair. Any other pair leaves
        // table 0, no days and so an invalid result.
        int table = 0;
        if (c0 == 1 && c1 == 1) table = 2;
        if (c0 == 1 && c1 == 2) table = 4;
        if (c0 == 2 && c1 == 1) table = 1;
        if (c0 == 2 && c1 == 2) table = 3;
        if (table > 0) step([&] { DaysPerPile(w) = at(s.in.tabA1, table, c2, c4); });
    }
    SecondFactor(w) = kZero;
    if (c2 >= 1 && c5 >= 1) step([&] { SecondFactor(w) = at(s.in.tabA2, 1, c2, c5); });
    ListFactor(w) = kZero;
    if (c3 >= 1) step([&] { ListFactor(w) = listAt(s.in.tabA3, c3); });
    // The two factors are multiplied first. In single precision another grouping could round
    // differently, so the brackets matter.
    s.out.value = halfUp(single(DaysPerPile(w)) * (single(ListFactor(w)) * single(SecondFactor(w))), 2);
}

// Item 8: d = ground factor × d1 × total thickness, half up to hundredths.
void deepFoundation(EngineRun& s, Steps& step) {
    using namespace deep;
    WorkSlots& w = s.out.work;
    const double d = cond(s, 1) / 100.0, h = cond(s, 2) / 100.0;
    Diameter(w) = d;
    Depth(w) = h;
    Ground1(w) = cond(s, 3) / 100.0;
    Ground2(w) = cond(s, 4) / 100.0;
    Weight1(w) = 0.57;
    Weight2(w) = 1.12;
    GroundFactor(w) = 0;
    DiameterClass(w) = 0;
    DepthClass(w) = kZero;
    int depthClasses = 0;
    if (const std::optional<ShaftKind> shaft = ShaftKindOf(cond(s, 0))) {
        // The counter starts at the kind's first class and advances past each range that does not
        // match, so it stays a row number of the table. A diameter on a shared bound takes the
        // earlier class.
        int k = shaft->firstClass;
        for (const ShaftDiameter& c : shaft->diameters) {
            if (within(d, c.from, c.to)) {
                DiameterClass(w) = static_cast<float>(k);
                break;
            }
            ++k;
        }
        depthClasses = shaft->depthClasses;
        // For now this slot holds the table number used for the days per metre. It is overwritten
        // with the weighted ground factor further down, so the table read has to come before that.
        GroundFactor(w) = shaft->groundFactor;
    }
    if (depthClasses > 0) {
        // Depths up to 5 m, zero included, are class 1; after that 5.01 m is class 2 and 10.01 m
        // class 3. A depth below the last class gives 0 and hence no days.
        int16_t k = h <= 5 ? 1 : 0;
        for (int c = 2; c <= depthClasses && k == 0; ++c)
            if (within(h, (c - 1) * 5 + 0.001, c * 5.0)) k = static_cast<int16_t>(c);
        DepthClass(w) = k;
    }
    DaysPerMetre(w) = 0;
    if (GroundFactor(w) > 0 && DiameterClass(w) > 0 && num(DepthClass(w)) > 0)
        step([&] {
            DaysPerMetre(w) = at(s.in.tabA1, static_cast<int>(GroundFactor(w)), static_cast<int>(DiameterClass(w)),
                                 static_cast<int>(num(DepthClass(w))));
        });
    const double g1 = num(Ground1(w)), g2 = num(Ground2(w));
    GroundFactor(w) = 0;
    if (g1 + g2 > 0) {
        // The mean weight by ground thickness, rounded to three decimals before use: 3 m of the
        // first ground and 1 m of the second give (1.71 + 1.12) / 4 = 0.7075, stored as 0.708.
        GroundFactor(w) = static_cast<float>((g1 * num(Weight1(w)) + g2 * num(Weight2(w))) / (g1 + g2));
        GroundFactor(w) = static_cast<float>(halfUp(GroundFactor(w), 3));
    }
    s.out.value = halfUp((g1 + g2) * static_cast<double>(GroundFactor(w) * DaysPerMetre(w)), 2);
}

// Item 9's T2 by the length and the design diameter, groups A (options 1
// to 3) and B (4 to 7).
void boringLengthTime(EngineRun& s, int16_t c9, int16_t d, double l) {
    using namespace boring;
    WorkSlots& w = s.out.work;
    const bool groupKnown = within(c9, 1, 7);
    const bool groupA = within(c9, 1, 3);
    LengthTime(w) = kZero;
    if (groupKnown) {
        static constexpr double kA[4][2] = {{0.62, 0.67}, {0.94, 1.07}, {1.24, 1.45}, {1.52, 1.81}};
        static constexpr double kB[4][2] = {{0.63, 0.70}, {0.94, 1.09}, {1.27, 1.50}, {1.57, 1.88}};
        // Diameter and length fit these ranges without gaps because d is in whole millimetres and
        // l in tenths of a metre, so 9.1 directly follows 9. Option 2 with 300 mm and 20 m reads
        // row 2, column 0 of kA: 1.24. Outside the ranges T2 stays 0 without failing the item.
        const int col = within(d, 190, 349.999) ? 0 : within(d, 350, 510) ? 1 : -1;
        const int row = l <= 9                   ? 0
                        : within(l, 9.1, 18)     ? 1
                        : within(l, 18.1, 27)    ? 2
                        : within(l, 27.1, 35)    ? 3
                                                 : -1;
        if (col >= 0 && row >= 0) LengthTime(w) = groupA ? kA[row][col] : kB[row][col];
    }
}

// Item 9's T3: the counts above the free allowance of the length, times a
// factor.
void boringCountTime(EngineRun& s, int16_t c9, double l) {
    using namespace boring;
    WorkSlots& w = s.out.work;
    CountTime(w) = kZero;
    CountSum(w) = kZero;
    ExcessPart(w) = kZero;
    AllowancePart(w) = kZero;
    const int16_t n = cond(s, 12);
    if (n > 0) {
        // k is the count covered by the allowance: none up to 12 m, one up to 24 m, two up to 35
        // m, and -1 beyond that, which leaves both parts at 0.
        const int k = l <= 12 ? 0 : within(l, 12.001, 24) ? 1 : within(l, 24.001, 35) ? 2 : -1;
        if (k >= 0 && within(c9, 1, 7)) {
            static constexpr double kRate[] = {0, 0.08, 0.2, 0.43, 0.08, 0.12, 0.15, 0.18};
            static constexpr double kAllowance[8][2] = {{0, 0},       {0.08, 0.16}, {0.2, 0.4},  {0.43, 0.86},
                                                        {0.08, 0.16}, {0.12, 0.24}, {0.15, 0.3}, {0.18, 0.36}};
            // The allowance equals k times the rate, so the sum is rate × n once n reaches k, and
            // rate × k below it. Option 3 with 20 m and n = 3 gives 0.43 + 0.86 = 1.29; with
            // factor 1.6 that is 2.064, stored as 2.06. Element 0 of both arrays only fills the
            // place below option 1.
            const double r = kRate[c9];
            if (k > 0) AllowancePart(w) = kAllowance[c9][k - 1];
            if (n > k) ExcessPart(w) = r * (n - k);
        }
        CountSum(w) = num(AllowancePart(w)) + num(ExcessPart(w));
        const int16_t c13 = cond(s, 13);
        CountFactor(w) = c13 == 1 ? 1.0f : c13 == 2 ? 1.6f : c13 == 3 ? 2.15f : c13 == 4 ? 2.86f : 0.0f;
        CountTime(w) = halfUp(static_cast<double>(CountFactor(w)) * num(CountSum(w)), 2);
    }
}

// Item 9's mortar and concrete, π taken as 3.14.
void boringGrout(EngineRun& s, int16_t c9, int16_t d) {
    using namespace boring;
    WorkSlots& w = s.out.work;
    MortarLoss(w) = 0;
    ConcreteLoss(w) = 0;
    Mortar(w) = 0;
    Concrete(w) = 0;
    const double c = 3.14 / 4;
    // The diameter slots are in millimetres and the volumes in metres. Both diameters and the
    // grout length must already be in their slots when this runs.
    const double drilled = num(DrilledDiameter(w)) / 1000, pile = num(PileDiameter(w)) / 1000;
    const double grout = num(GroutLength(w));
    const int16_t c10 = cond(s, 10);
    if (c10 == 1 && within(c9, 1, 7)) {
        // Options 1 to 3 fill the drilled hole with 10 % loss. Options 4 to 7 fill the pile's own
        // diameter, with a loss that falls from 60 % to 20 % as the diameter grows.
        if (within(c9, 1, 3)) {
            MortarLoss(w) = 0.1f;
            MortarDiameter(w) = DrilledDiameter(w);
        } else {
            MortarDiameter(w) = PileDiameter(w);
            MortarLoss(w) = within(d, 190, 250) ? 0.6f : within(d, 251, 425) ? 0.5f : within(d, 426, 510) ? 0.2f : 0.0f;
        }
        const double m = num(MortarDiameter(w)) / 1000;
        Mortar(w) = static_cast<float>(c * m * m * grout * (1 + static_cast<double>(MortarLoss(w))));
    } else if (c10 == 2) {
        MortarLoss(w) = 0.3f;
        ConcreteLoss(w) = 0.02f;
        // Mortar fills the ring between hole and pile, concrete the pile itself. For 450 mm
        // drilled, 350 mm pile and 10 m of grout, the ring gives 0.628 × 1.3 = 0.8164 and the core
        // 0.9616 × 1.02 = 0.981, rounded below to 0.82 and 0.98.
        Mortar(w) = static_cast<float>((drilled * drilled - pile * pile) * c * grout * (1 + static_cast<double>(MortarLoss(w))));
        Concrete(w) = static_cast<float>(c * pile * pile * grout * (1 + static_cast<double>(ConcreteLoss(w))));
    }
    Mortar(w) = static_cast<float>(halfUp(Mortar(w), 2));
    Concrete(w) = static_cast<float>(halfUp(Concrete(w), 2));
}

// Item 9's bit wear of each layer by the design diameter, then weighted by
// the thicknesses t.
void boringBitWear(EngineRun& s, int16_t d, const double (&t)[5]) {
    using namespace boring;
    WorkSlots& w = s.out.work;
    struct WearRow {
        double from, to;
        float wear[5];
    };
    // Whole millimetres leave no diameter in the gaps between rows: 225 takes the first row and
    // 226 the second. Outside 190 to 510 the wear stays 0.
    static constexpr WearRow kWear[] = {{190, 225.99, {15, 18, 18, 18, 30}},
                                        {226, 275.99, {20, 30, 30, 30, 60}},
                                        {276, 375.99, {20, 45, 45, 45, 90}},
                                        {376, 425.99, {25, 60, 60, 60, 150}},
                                        {426, 510, {25, 80, 80, 80, 150}}};
    for (int k = 1; k <= 5; ++k) BitWear(w, k) = 0;
    for (const WearRow& row : kWear)
        if (within(d, row.from, row.to)) {
            for (int k = 1; k <= 5; ++k) BitWear(w, k) = row.wear[k - 1];
            break;
        }
    BitWearRate(w) = 0;
    const double thickness = t[0] + t[1] + t[2] + t[3] + t[4];
    if (thickness != 0) {
        double weighted = 0;
        for (int k = 0; k < 5; ++k) weighted += static_cast<double>(BitWear(w, k + 1)) * t[k];
        // The mean is rounded to a whole number. At 300 mm, 5 m each of the first two layers give
        // (100 + 225) / 10 = 32.5, stored as 33. Without any thickness the division is skipped and
        // the rate stays 0.
        BitWearRate(w) = static_cast<float>(std::floor(weighted / thickness + 0.5001));
    }
}

// Item 9: Tc = T1 + T2 + T3, the mortar and concrete quantities and the
// bit wear.
void boringMachine(EngineRun& s) {
    using namespace boring;
    WorkSlots& w = s.out.work;
    // The two diameters and the grout length are stored before the helpers run, since boringGrout
    // takes them from the slots. The tables of this item are constants in the code, so it needs no
    // steps.
    DrilledDiameter(w) = cond(s, 0);
    PileDiameter(w) = cond(s, 1);
    for (int n = 1; n <= 4; ++n) LayerThickness(w, n) = cond(s, 1 + n) / 10.0;
    Layer5Thickness(w) = static_cast<float>(cond(s, 6) / 10.0);
    const double l = cond(s, 8) / 10.0;
    DrillingLength(w) = l;
    GroutLength(w) = cond(s, 11) / 10.0;
    Counts(w) = cond(s, 12);
    static constexpr double kRates[] = {0.15, 0.07, 0.24, 0.34, 0.44};
    for (int n = 1; n <= 5; ++n) LayerRate(w, n) = kRates[n - 1];
    const double t[5] = {num(LayerThickness(w, 1)), num(LayerThickness(w, 2)), num(LayerThickness(w, 3)),
                         num(LayerThickness(w, 4)), static_cast<double>(Layer5Thickness(w))};
    double sum = 0;
    for (int n = 0; n < 5; ++n) sum += num(LayerRate(w, n + 1)) * t[n];
    LayerTime(w) = halfUp(sum, 2);

    const int16_t c9 = cond(s, 9), d = cond(s, 1);
    boringLengthTime(s, c9, d, l);
    boringCountTime(s, c9, l);
    // T1 and T3 are already rounded to hundredths and T2 is a table value, so the sum is not
    // rounded again.
    s.out.value = num(LayerTime(w)) + num(LengthTime(w)) + num(CountTime(w));
    boringGrout(s, c9, d);
    boringBitWear(s, d, t);
}

// Item 10: Tc = Tg + Ts + TW, the cement quantities and Q2.
void soilCementPiles(EngineRun& s, Steps& step) {
    using namespace soilcement;
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c2 = cond(s, 2), c9 = cond(s, 9);
    Length1(w) = cond(s, 5) / 100.0;
    Length2(w) = cond(s, 6) / 100.0;
    SettingLength(w) = cond(s, 7) / 100.0;
    // The diameters in millimetres are 16-bit whole numbers.
    const auto diameter = [](int16_t option, int base) {
        // Options rise by 100 mm from the base: with base 900, option 1 is 0.9 m and option 2 is
        // 1.0 m. Option 319 still fits at 32700 mm, while 320 would give 32800 and fails the step.
        const int mm = (option - 1) * 100 + base;
        if (mm > INT16_MAX) throw Failed{};
        return mm / 1000.0;
    };
    ColumnDiameter(w) = kZero;
    SecondDiameter(w) = kZero;
    if (c0 >= 1) step([&] { ColumnDiameter(w) = diameter(c0, 900); });
    if (c1 >= 1) step([&] { SecondDiameter(w) = diameter(c1, 700); });
    // The third length follows from the diameters and is not answered: 0.7 m and 0.9 m give 1.05 +
    // 0.45 = 1.5 m. It counts towards the total length, so both diameters have to be set first.
    Length3(w) = 1.5 * num(SecondDiameter(w)) + 0.5 * num(ColumnDiameter(w));
    const double le = num(Length1(w)) + num(Length2(w)) + num(Length3(w));
    TotalLength(w) = le;
    for (int n = 1; n <= 3; ++n) {
        SpeedColumn(w, n) = cond(s, 1 + n);
        DrillTime(w, n) = kZero;
        Speed(w, n) = kZero;
    }
    // The guards of the second and third speed test conditions 1 and 2.
    if (c0 >= 1 && num(SpeedColumn(w, 1)) > 0)
        step([&] { Speed(w, 1) = at(s.in.tabA1, 1, c0, static_cast<int>(num(SpeedColumn(w, 1)))); });
    if (c1 >= 1 && num(SpeedColumn(w, 2)) > 0)
        step([&] { Speed(w, 2) = at(s.in.tabA1, 2, c0, static_cast<int>(num(SpeedColumn(w, 2)))); });
    if (c2 >= 1 && num(SpeedColumn(w, 3)) > 0)
        step([&] { Speed(w, 3) = at(s.in.tabA1, 3, c0, static_cast<int>(num(SpeedColumn(w, 3)))); });
    const double lengths[3] = {num(Length1(w)), num(Length2(w)), num(Length3(w))};
    double tg = 0;
    for (int n = 1; n <= 3; ++n) {
        // A speed that was not found is 0; its drilling time then stays 0 and the division is
        // avoided. Each time is rounded before it is added.
        if (num(Speed(w, n)) > 0) DrillTime(w, n) = shell::RoundHalfDigits(lengths[n - 1] / num(Speed(w, n)), 2);
        tg += num(DrillTime(w, n));
    }
    DrillTotal(w) = tg;
    LengthClass(w) = int16_t(le <= 24 ? 0 : within(le, 24.001, 42) ? 1 : within(le, 42.001, 45) ? 2 : 0);
    // A fixed 110, plus 0.3 per metre of setting length, plus 21 per length class: 10 m with class
    // 1 gives 110 + 3 + 21 = 134.
    SettingTime(w) = 110 + 0.3 * num(SettingLength(w)) + 21 * num(LengthClass(w));
    WeldingTime(w) = kZero;
    if (c9 >= 3)
        for (int i = 1; i <= c9 - 2; ++i) {
            if (!(c1 >= 1 && cond(s, 10) >= 1)) continue;
            step([&] { Surcharge(w) = at(s.in.tabA1, 4, c1, 1); });
            step([&] { JointCode(w) = at(s.in.tabA1, 5, 1, condAt(s, 9 + i)); });
            JointTime(w) = shell::RoundHalfDigits(static_cast<double>(JointCode(w) * single(Surcharge(w))), 0);
            WeldingTime(w) = num(WeldingTime(w)) + num(JointTime(w));
        }
    const int16_t c8 = cond(s, 8);
    CementContent(w) = int16_t(c8 == 1 ? 300 : c8 == 2 ? 350 : c8 == 3 ? 400 : 0);
    // Up to here the slot held the joints' table factor; from here it is the 15 % added to the
    // cement. The joint loop must therefore be finished before this line.
    Surcharge(w) = 0.15;
    const double dia = num(ColumnDiameter(w));
    const double area = dia * dia * 3.14 / 4, extra = 1 + num(Surcharge(w));
    Cement(w, 1) = static_cast<float>(area * lengths[0] * 0.15 * extra);
    // The content is divided by 1000 to match the 0.15 and 1.5 used for the other two lengths.
    // With a 1.0 m column, 4 m and content 300, this is 0.785 × 4 × 0.3 × 1.15, about 1.083.
    Cement(w, 2) = static_cast<float>(area * lengths[1] * num(CementContent(w)) / 1000 * extra);
    Cement(w, 3) = static_cast<float>(area * lengths[2] * 1.5 * extra);
    CementTotal(w) = Cement(w, 1) + Cement(w, 2) + Cement(w, 3);
    // The two upper classes read the second table.
    QuantityFactor(w) = kZero;
    if (le < 10) step([&] { QuantityFactor(w) = at(s.in.tabA1, 5, 2, 1); });
    else if (within(le, 10, 19.99)) step([&] { QuantityFactor(w) = at(s.in.tabA1, 5, 2, 2); });
    else if (within(le, 20, 29.99)) step([&] { QuantityFactor(w) = at(s.in.tabA2, 5, 2, 3); });
    else if (within(le, 30, 45)) step([&] { QuantityFactor(w) = at(s.in.tabA2, 5, 2, 4); });
    Quantity2(w) = single(QuantityFactor(w)) * (CementTotal(w) * 1000.0f);
    // The fixed 110 in the setting time keeps this positive for non-negative answers, so missing
    // speeds or joints alone do not make the item invalid; a failed step does.
    s.out.value = num(DrillTotal(w)) + num(SettingTime(w)) + num(WeldingTime(w));
    step([&] { TimeFactor(w) = at(s.in.tabA1, 5, 3, c9 <= 1 ? 1 : 2); });
    Constant(w) = 5.8;
}

// The figures the sheet prints beside the engine's own, from the slots and
// the result as the run left them (a refusal leaves every slot as it was).
void sheetFigures(EngineRun& s, int item) {
    using namespace printed;
    WorkSlots& w = s.out.work;
    // These seven slots are emptied for every item before the switch, so figures belonging to
    // another item cannot stay on the sheet.
    for (WorkValue* v : {&DailyHours(w), &HammerFactor(w), &CasingFactor(w), &GroundSum(w), &DiameterInMetres(w, 1),
                         &DiameterInMetres(w, 2), &DiameterInMetres(w, 3)})
        *v = WorkValue();
    const double r = s.out.value;
    switch (item) {
        case 2:
            if (const int16_t hours = cond(s, 9); r > 0 && hours > 0) {
                // Condition 9 is in tenths of an hour, so 80 means 8.0. With a value of 30 the
                // factor is 300 / 60 / 8 = 0.625, which the 0.501 guard rounds up to 0.63.
                const double t = hours / 10.0;
                DailyHours(w) = t;
                HammerFactor(w) = std::floor(10 * r / 60 / t * 100 + 0.501) / 100;
            }
            break;
        case 4:
            // The test also avoids dividing by zero, since a failed item arrives here with its
            // value set to 0.
            if (r > 0) CasingFactor(w) = 1 / r;
            break;
        case 8: GroundSum(w) = deep::Ground1(w).number() + deep::Ground2(w).number(); break;
        case 9:
            DiameterInMetres(w, 1) = boring::MortarDiameter(w).number() / 1000;
            DiameterInMetres(w, 2) = boring::DrilledDiameter(w).number() / 1000;
            DiameterInMetres(w, 3) = boring::PileDiameter(w).number() / 1000;
            break;
        default: break;
    }
}

}  // namespace

CalcResult CalcGroup8(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    // The run refers to the input and to this local result, so whatever the item functions write
    // through it lands in the object returned below.
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    // Items 1 to 3: every condition answered (item 2 but its condition 2;
    // item 3 tests its own).
    if (item == 1 || item == 2) {
        for (int k = 0; k <= s.in.lastCondition; ++k) {
            if (item == 2 && k == 2) continue;
            // Zero means unanswered. Leaving here skips the calculation, the refusals and the
            // sheet figures.
            if (cond(s, k) == 0) {
                invalid = 1;
                return result;
            }
        }
    }
    Steps step;
    bool rejected = false;
    switch (item) {
        case 1: rotaryPiles(s, step); break;
        case 2: pileHammer(s, step); break;
        case 3: rejected = !downTheHole(s, step); break;
        case 4: allCasing(s, step); break;
        case 5: rejected = !reverseCirculation(s, step); break;
        case 6: rejected = !earthAuger(s, step); break;
        case 7: innerExcavation(s, step); break;
        case 8: deepFoundation(s, step); break;
        case 9: boringMachine(s); break;
        case 10: soilCementPiles(s, step); break;
        default:
            // No such item: whatever an earlier run left is not this one's result.
            invalid = 1;
            return result;
    }
    // A function may have stored a value after one of its steps failed, so the value is cleared
    // here. The slots keep what was computed.
    if (step.failed || rejected) s.out.value = 0;
    // Written as a negation so that a value that is not a number counts as invalid too.
    if (!(s.out.value > 0)) invalid = 1;
    // The pile hammer without a working time, and the deep shaft without its
    // days, name the answer with no class.
    if (item == 2 && invalid == 1)
        if (std::optional<Refusal> why = HammerRefusal(input, result)) result.refuse(std::move(*why));
    if (item == 8 && invalid == 1)
        if (std::optional<Refusal> why = ShaftRefusal(input, result)) result.refuse(std::move(*why));
    // Runs after the value is final, because the figures of items 2 and 4 are given only when it
    // is above 0.
    sheetFigures(s, item);
    return result;
}

}  // namespace calc
