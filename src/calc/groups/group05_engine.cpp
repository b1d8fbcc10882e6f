/*
 * Works out one group 5 item at a time from its numbered answers and its two tables, giving a
 * result value and a set of work slots. CalcGroup5 begins the result, wraps it with the input in
 * an EngineRun and sends that to the routine for the item. The routines share no state but this
 * run: each reads answers through c and cells through A1 and A2, and writes to the result's slots.
 * For the paving items, usage runs last, because it reads the thickness, density and extra rate
 * that the item's routine has just stored.
 */
#include "calc/groups/group05_engine.h"

#include <cmath>

#include "calc/groups/group05_slots.h"
#include "calc/calculation.h"
#include "calc/groups/checked_steps.h"
#include "platform/vb/error.h"

namespace calc {

namespace {

using namespace group5;

// Typed as a 16-bit integer so that a slot cleared with it holds the type a code has, not a
// Double.
constexpr int16_t kZero = 0;

// x rounded half up to n decimals with a bias of 0.0001 of the last unit.
double Rounded(double x, int n) {
    const double p = std::pow(10.0, n);
    // The extra 0.0001 lifts a half that binary arithmetic holds slightly low: 1.005 at n = 2
    // scales to 100.49999999999999, which still becomes 101 and so 1.01.
    return std::floor(x * p + 0.5001) / p;
}

// Answer i, with 0 for an index past the answers given. The routines therefore treat a missing
// answer like an unanswered one, and test for > 0 before most uses of an answer as a table index.
int16_t c(const EngineRun& s, int i) {
    return static_cast<std::size_t>(i) < s.in.answers.size() ? s.in.answers[static_cast<std::size_t>(i)] : int16_t{0};
}
float A1(const EngineRun& s, int i, int j, int k) { return s.in.tabA1.at(i, j, k); }
float A2(const EngineRun& s, int i, int j, int k) { return s.in.tabA2.at(i, j, k); }

// A quotient the runtime refuses: a division by zero raises its error.
double divide(double a, double b) {
    // The two cases follow Visual Basic, where 0 / 0 is an overflow and any other division by zero
    // has its own error.
    if (b == 0) vb::raise(a == 0 ? vb::err::Overflow : vb::err::DivisionByZero);
    return a / b;
}

// The first index of the density cell for a mixture kind: options 1 to 4
// and 8 to 10 → 2, 5 and 11 → 3, 6 → 4, 7 and 12 → 5; 0 for no cell.
int mixtureRow(int kind) {
    switch (kind) {
        case 1: case 2: case 3: case 4: case 8: case 9: case 10: return 2;
        case 5: case 11: return 3;
        case 6: return 4;
        case 7: case 12: return 5;
        default: return 0;
    }
}

void permeable1(EngineRun& s) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    FirstPercent(w) = 0;
    const int16_t c0 = c(s, 0);
    if (c0 > 0) {
        // Option c0 is the last index in both cells; the middle of the three indexes stays 1.
        s.out.value = A1(s, 1, 1, c0);
        FirstPercent(w) = A1(s, 2, 1, c0);
    }
    switch (c0) {
        case 1: case 2:
            Thickness(w) = c(s, 1);
            Density(w) = A2(s, 1, 1, 1);
            // Option 1 has a fixed extra rate of a tenth, while option 2 takes its rate from table
            // 2; both share the same density cell.
            if (c0 == 1) ExtraRate(w) = 0.1;
            else ExtraRate(w) = A2(s, 2, 1, 1);
            // Answers are whole numbers, so a density is held in hundredths: 235 becomes 2.35.
            EnteredDensity(w) = c(s, 2) / 100.0;
            break;
        case 3:
            Thickness(w) = c(s, 1);
            ExtraRate(w) = A2(s, 3, 1, 1);
            // Option 3 has no mixture density, and usage leaves the density out of its formula for
            // it.
            EnteredDensity(w) = kZero;
            Density(w) = kZero;
            break;
        default: break;
    }
}

void named2(EngineRun& s) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    // The slots are cleared before the early return, so an unanswered condition 0 leaves zeros
    // that usage can still calculate with.
    ExtraRate(w) = kZero;
    Thickness(w) = kZero;
    MiscPercent(w) = 0;
    const int16_t c0 = c(s, 0);
    if (c0 < 1) return;
    Thickness(w) = c(s, 1);
    ExtraRate(w) = A2(s, 2, 1, 1);
    s.out.value = A1(s, c0, 1, 1);
    // Options 1 and 2 share one cell and option 3 has the next; a higher option keeps the 0 set
    // above.
    if (c0 == 1 || c0 == 2) MiscPercent(w) = A2(s, 1, 1, 1);
    else if (c0 == 3) MiscPercent(w) = A2(s, 1, 1, 2);
}

void drainage3(EngineRun& s) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    EnteredDensity(w) = kZero;
    Thickness(w) = kZero;
    AddedRowQty(w) = kZero;
    FirstPercent(w) = 0;
    MiscPercent(w) = 0;
    ExtraRate(w) = 0.07;
    // EdgeLength and Density are set ahead of the return on condition 0. In that case Thickness
    // stays 0, so the usage still comes out as 0.
    EdgeLength(w) = c(s, 4) / 100.0;
    Density(w) = c(s, 5) / 100.0;
    const int16_t c0 = c(s, 0);
    if (c0 < 1) return;
    Thickness(w) = c(s, 1);
    // The second index is 1 with an edge length and 2 without one, so EdgeLength must be stored
    // before this line.
    s.out.value = EdgeLength(w).number() > 0 ? A1(s, c0, 1, 1) : A1(s, c0, 2, 1);
    if (c(s, 2) == 1) AddedRowQty(w) = A2(s, 1, 1, 2);
    if (c(s, 3) == 1) FirstPercent(w) = A2(s, 1, 2, c0);
    // The cells for this percentage follow the FirstPercent ones at second index 2: option 1 of
    // condition 0 reads index 3 and option 2 reads index 4.
    MiscPercent(w) = A2(s, 1, c0 + 2, c(s, 2));
}

// Items 4 (machine) and 6 (manual): the mixture kind is condition 3 or 2.
void paving(EngineRun& s, bool machine) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    ExtraRate(w) = kZero;
    Density(w) = kZero;
    Thickness(w) = kZero;
    AddedRowQty(w) = kZero;
    FirstPercent(w) = 0;
    MiscPercent(w) = 0;
    // The machine item has one condition more, its class in condition 2, so its later conditions
    // sit one place further on than those of the manual item: 3 to 6 against 2 to 5.
    EnteredDensity(w) = c(s, machine ? 6 : 5) / 100.0;
    const int16_t c0 = c(s, 0);
    if (c0 < 1) return;
    Thickness(w) = c(s, 1);
    ExtraRate(w) = A2(s, 1, 1, c0);
    if (const int row = mixtureRow(c(s, machine ? 3 : 2)); row > 0) Density(w) = A2(s, row, 1, c0);
    int column = 0;
    if (machine) {
        column = c(s, 2);
        if (column > 0) s.out.value = A1(s, c0, 1, column);
    } else {
        // The manual item is not asked for a class and derives it from the thickness: 50 gives
        // column 1 and 51 gives column 2. The column is used again for MiscPercent below.
        const double t = Thickness(w).number();
        if (t <= 50) {
            s.out.value = A1(s, 1, 1, 1);
            column = 1;
        } else {
            s.out.value = A1(s, 2, 1, 1);
            column = 2;
        }
    }
    const int16_t rule = c(s, machine ? 4 : 3);
    if (rule == 1 || rule == 2) {
        AddedRowQty(w) = A2(s, 6, 1, rule);
        if (c(s, machine ? 5 : 4) == 1) FirstPercent(w) = machine ? A2(s, 7, 1, rule) : A2(s, 7, 1, 1);
        // With condition 0 at 1 or 2, rules 1 and 2 read first index 8 or 9 here, and rule 3 reads
        // 10 or 11 below. Rule 3 leaves AddedRowQty and FirstPercent at zero.
        MiscPercent(w) = A2(s, c0 + 7, 1, column);
    } else if (rule == 3) {
        MiscPercent(w) = A2(s, c0 + 9, 1, column);
    }
}

void replacement9(EngineRun& s) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    SurfaceThickness(w) = c(s, 2) / 10.0;
    BaseThickness(w) = c(s, 4) / 10.0;
    for (WorkValue* v : {&TB(w), &TB1(w), &TB2(w), &TD(w), &TF(w)}) *v = kZero;
    ReplacementDensity(w) = c(s, 12) / 100.0;
    // One is taken off the answer, so an answer of 1 adds no TD term; TFCount is used as entered.
    TDCount(w) = static_cast<float>(c(s, 6) - 1);
    TFCount(w) = static_cast<float>(c(s, 9));
    Thickness8(w) = c(s, 8) / 10.0;
    Thickness11(w) = c(s, 11) / 10.0;
    const double t1 = SurfaceThickness(w).number(), t2 = BaseThickness(w).number();
    const int16_t c3 = c(s, 3);
    if (c3 == 2 || c3 == 3) {
        // Thicknesses come in tenths, so nothing falls between 15 and 15.01: 15.0 is in the first
        // band and 15.1 in the second. Option 3 adds nothing in the first band, and above 40 TB
        // stays zero.
        if (t1 <= 15) {
            if (c3 == 2) TB(w) = 1.1;
        } else if (t1 >= 15.01 && t1 <= 30) {
            TB(w) = 1.3;
        } else if (t1 >= 30.01 && t1 <= 40) {
            TB(w) = 1.7;
        }
    }
    // Condition 3 fills either TB1 or TB2, never both, and the final formula relies on this to
    // choose its terms.
    if (c3 == 1) {
        if (t2 <= 40) TB1(w) = int16_t{2};
        else if (t2 >= 40.01 && t2 <= 80) TB1(w) = 3.3;
        else if (t2 >= 80.01 && t2 <= 120) TB1(w) = 4.7;
    } else if (c3 == 2 || c3 == 3) {
        if (t2 <= 40) TB2(w) = 2.1;
        else if (t2 >= 40.01 && t2 <= 80) TB2(w) = 2.8;
        else if (t2 >= 80.01 && t2 <= 120) TB2(w) = 3.5;
    }
    if (c(s, 1) == 1) {
        TD(w) = 0.7;
        TF(w) = 0.9;
    } else if (c(s, 1) == 2) {
        TD(w) = 0.6;
        TF(w) = 0.6;
    }
    const double terms = static_cast<double>(TDCount(w)) * TD(w).number() +
                         static_cast<double>(TFCount(w)) * TF(w).number();
    const double tb1 = TB1(w).number();
    // A positive TB1 stands in for TB + TB2. For example, with condition 3 at 2, thicknesses 10
    // and 50, condition 1 at 1 and one TD and one TF term, the sum is 1.1 + 2.8 + 0.7 + 0.9 = 5.5,
    // and 0.66 × 5.5 = 3.63.
    s.out.value = tb1 > 0 ? 0.66 * (tb1 + terms) : 0.66 * (TB(w).number() + TB2(w).number() + terms);
    s.out.value = Rounded(s.out.value, 2);
}

void perBridge(EngineRun& s, int item) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    DaysPerUnit(w) = kZero;
    LastRowPercent(w) = kZero;
    FixedDays(w) = kZero;
    Quantity(w) = c(s, 0) / 100.0;
    const double q = Quantity(w).number();
    const int16_t c1 = c(s, 1);
    // Items 10 and 11 have a single table row; items 12 and 13 choose the row by condition 1 and
    // so need it answered. On either early return the rates stay zero, and so does the result.
    if (item <= 11) {
        if (!(q > 0)) return;
        DaysPerUnit(w) = A1(s, 1, 1, 1);
        FixedDays(w) = A1(s, 1, 1, 2);
        LastRowPercent(w) = A1(s, 1, 1, 3);
    } else {
        if (!(q > 0 && c1 > 0)) return;
        DaysPerUnit(w) = A1(s, 1, c1, 1);
        FixedDays(w) = A1(s, 1, c1, 2);
        LastRowPercent(w) = A1(s, 1, c1, 3);
    }
    // Item 12 keeps one decimal and the others two. A quantity of 2.5 at 0.25 days each plus 1
    // fixed day is 1.625, giving 1.6 for item 12 and 1.63 for item 13.
    s.out.value = Rounded(q * DaysPerUnit(w).number() + FixedDays(w).number(), item == 12 ? 1 : 2);
}

// Items 14 and 15: the operating time Q / cleaning rate + L / travel rate,
// to 5 decimals, where both rates are known.
void cleaningTime(EngineRun& s) {
    WorkSlots& w = s.out.work;
    // Callers must have stored both rates, the quantity and the distance, and set the result to 0,
    // since an unknown rate leaves the result untouched. A quantity of 12 at rate 5 and a distance
    // of 20 at rate 40 give 2.4 + 0.5 = 2.9.
    const double v53 = CleaningRate(w).number(), v54 = TravelRate(w).number();
    if (v53 > 0 && v54 > 0)
        s.out.value = Rounded(Quantity(w).number() / v53 + Distance(w).number() / v54, 5);
}

// Items 15 and 16 (guardrail cleaning) start from the quantity and the
// distance in hundredths, the rates, the crew and the result cleared.
void guardrailStart(EngineRun& s) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    Quantity(w) = c(s, 0) / 100.0;
    Distance(w) = c(s, 1) / 100.0;
    for (WorkValue* v : {&CleaningRate(w), &TravelRate(w), &LastRowPercent(w), &ExtraRowQty(w), &DayHours(w)})
        *v = kZero;
    Crew1(w) = 0;
    Crew2(w) = 0;
}

void roadSurface14(EngineRun& s) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    Quantity(w) = c(s, 1) / 100.0;
    Distance(w) = c(s, 2) / 100.0;
    for (WorkValue* v : {&CleaningRate(w), &TravelRate(w), &LastRowPercent(w), &DayHours(w)}) *v = kZero;
    const int16_t c0 = c(s, 0);
    if (c0 > 0) {
        // Options 1 to 3 and 4 to 6 use separate rows for the cleaning rate (1 or 2) and the
        // percentage (4 or 5), but travel rate and day hours split three ways by column. Option 5
        // thus reads row 2 for cleaning and column 2 for travel.
        const bool low = c0 >= 1 && c0 <= 3, high = c0 >= 4 && c0 <= 6;
        if (c(s, 3) > 0 && (low || high)) CleaningRate(w) = A1(s, 1, low ? 1 : 2, c(s, 3));
        const int column = low ? 1 : (c0 == 4 || c0 == 5) ? 2 : c0 == 6 ? 3 : 0;
        if (column > 0) {
            TravelRate(w) = A1(s, 1, 3, column);
            DayHours(w) = A1(s, 1, 6, column);
        }
        if (c(s, 4) > 0 && (low || high)) LastRowPercent(w) = A1(s, 1, low ? 4 : 5, c(s, 4));
    }
    cleaningTime(s);
}

void guardrail15(EngineRun& s) {
    WorkSlots& w = s.out.work;
    guardrailStart(s);
    const int16_t c2 = c(s, 2);
    // Without condition 2 the cleaning rate stays zero, so cleaningTime leaves the result at 0
    // although the other slots are still filled below.
    if (c2 >= 1) {
        CleaningRate(w) = A1(s, 1, 3, c2);
        Crew1(w) = A1(s, 1, c2, 1);
        Crew2(w) = A1(s, 1, c2, 2);
        Crew3(w) = A1(s, 1, c2, 3);
    }
    TravelRate(w) = A1(s, 1, 4, 1);
    ExtraRowQty(w) = A1(s, 1, 5, 1);
    LastRowPercent(w) = A1(s, 1, 6, 1);
    DayHours(w) = A1(s, 1, 7, 1);
    cleaningTime(s);
}

void guardrail16(EngineRun& s) {
    WorkSlots& w = s.out.work;
    guardrailStart(s);
    RateFactor(w) = kZero;
    if (const int16_t c2 = c(s, 2); c2 > 0) {
        Crew1(w) = A1(s, 1, c2, 1);
        Crew2(w) = A1(s, 1, c2, 2);
        LastRowPercent(w) = A1(s, 1, 6, c2);
    }
    // Here the cleaning rate is one fixed cell; condition 2 chooses only the crew and the
    // percentage, and condition 4 adjusts the rate through RateFactor.
    CleaningRate(w) = A1(s, 1, 3, 1);
    TravelRate(w) = A1(s, 1, 4, 1);
    ExtraRowQty(w) = A1(s, 1, 5, 1);
    if (const int16_t c4 = c(s, 4); c4 > 0) RateFactor(w) = A1(s, 1, 8, c4);
    DayHours(w) = A1(s, 1, 7, 1);
    const double v53 = CleaningRate(w).number(), v54 = TravelRate(w).number();
    // The rate factor is not guarded: without condition 4 the division by
    // a zero rate is the runtime's error, and the calculation is invalid.
    if (v53 > 0 && v54 > 0) {
        // The factor scales the rate, not the time: a rate of 5 with factor 0.5 becomes 2.5, so a
        // quantity of 12 takes 4.8 instead of 2.4. The product is formed in Single before the
        // Double division, which can affect the last digits.
        const float rate = static_cast<float>(v53) * static_cast<float>(RateFactor(w).number());
        s.out.value = Rounded(divide(Quantity(w).number(), rate) + Distance(w).number() / v54, 5);
    }
}

// Items 17 to 20: the operating time, the cleaning time (a Single worked
// out from the cleaning rate) + L / the travel rate, to 5 decimals, where
// both rates are known.
template <typename Cleaning>
void operatingTime(EngineRun& s, Cleaning cleaning) {
    WorkSlots& w = s.out.work;
    const float v53 = static_cast<float>(CleaningRate(w).number());
    const double v54 = TravelRate(w).number();
    // The rate is tested before cleaning is called, so the callables may divide by it without a
    // check of their own.
    if (v53 > 0 && v54 > 0) s.out.value = Rounded(static_cast<double>(cleaning(v53)) + Distance(w).number() / v54, 5);
}

// Items 17 to 19, combined work: the cleaning terms in Single precision.
void combined(EngineRun& s, int item) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    Quantity(w) = c(s, 0);
    Distance(w) = c(s, 1) / 100.0;
    for (WorkValue* v : {&CleaningRate(w), &TravelRate(w), &LastRowPercent(w), &TimeFactor2(w), &DayHours(w)})
        *v = kZero;
    TimeFactor(w) = 0;
    Crew1(w) = 0;
    Crew2(w) = 0;
    const int16_t c2 = c(s, 2), c3 = c(s, 3);
    // Items 17, 18 and 19 take crew rows 1, 2 and 3 of table 2.
    const int row = item - 16;
    Crew1(w) = A2(s, 1, row, 1);
    Crew2(w) = A2(s, 1, row, 2);
    // Cleaning rates for the three items are stacked in one table, and each time factor lies five
    // rows below its rate. Item 18 with condition 2 at 2 and condition 3 at 3 reads rows 4 and 9,
    // column 3.
    if (item == 17 && c3 > 0 && c2 > 0) {
        CleaningRate(w) = A1(s, 1, c2, c3);
        TimeFactor(w) = A1(s, 1, c2 + 5, c3);
    } else if (item == 18 && c3 > 0 && c2 > 0) {
        CleaningRate(w) = A1(s, 1, c2 + 2, c3);
        TimeFactor(w) = A1(s, 1, c2 + 7, c3);
    } else if (item == 19 && c2 >= 1) {
        CleaningRate(w) = A1(s, 1, 5, c2);
        TimeFactor(w) = A1(s, 1, 10, c2);
    }
    TimeFactor2(w) = A1(s, 1, 11, 1);
    TravelRate(w) = A1(s, 1, 12, 1);
    LastRowPercent(w) = A1(s, 1, 13, 1);
    DayHours(w) = A1(s, 1, 14, 1);
    operatingTime(s, [&](float v53) {
        const float q = static_cast<float>(c(s, 0));
        const float v1 = static_cast<float>(TimeFactor2(w).number());
        // Cleaning time plus a second time in proportion to the quantity: 100 at rate 50, with
        // factors 0.5 and 0.02, gives 2 + 1 = 3. Regrouping the terms or widening them to Double
        // can change the rounded fifth decimal.
        return q / v53 + v1 * TimeFactor(w) * q;
    });
}

void single20(EngineRun& s) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    Quantity(w) = c(s, 0);
    Distance(w) = c(s, 1) / 100.0;
    TimeFactor(w) = static_cast<float>(c(s, 2) / 100.0);
    CleaningRate(w) = A1(s, 1, 1, 1);
    TravelRate(w) = A1(s, 1, 1, 2);
    LastRowPercent(w) = A1(s, 1, 1, 3);
    DayHours(w) = A1(s, 1, 1, 4);
    Crew1(w) = A2(s, 1, 1, 1);
    Crew2(w) = A2(s, 1, 1, 2);
    // The quantity is first multiplied by the entered amount per unit, then divided by the rate:
    // 200 × 0.05 / 10 = 1.
    operatingTime(s, [&](float v53) { return static_cast<float>(c(s, 0)) * TimeFactor(w) / v53; });
}

void single21(EngineRun& s) {
    WorkSlots& w = s.out.work;
    s.out.value = 0;
    Quantity(w) = c(s, 0);
    Distance(w) = c(s, 1) / 100.0;
    Count(w) = c(s, 5);
    TimeFactor(w) = static_cast<float>(c(s, 6) / 100.0);
    const float a = A1(s, 1, 8, 1), b = A1(s, 1, 8, 2);
    BasinTimeA(w) = a;
    BasinTimeB(w) = b;
    // A fixed part plus a part that grows with the entered amount: with b = 0.1, a = 0.2 and a
    // factor of 0.5 the basin time is 0.2.
    const float basin = b + TimeFactor(w) * a;
    BasinTime(w) = basin;
    BasinFactor(w) = 0;
    ExtraFactor(w) = 0;
    TimeFactor2(w) = kZero;
    Crew1(w) = A2(s, 1, 1, 1);
    Crew2(w) = A2(s, 1, 1, 2);
    // An unanswered condition leaves its factor at 0, which drops its term from the sum below
    // without stopping the calculation.
    if (c(s, 2) > 0) BasinFactor(w) = A1(s, 1, 1, c(s, 2));
    TravelRate(w) = A1(s, 1, 2, 1);
    if (c(s, 3) > 0) ExtraFactor(w) = A1(s, 1, 3, c(s, 3));
    if (c(s, 4) > 0) TimeFactor2(w) = A1(s, 1, 4, c(s, 4));
    CountTime(w) = A1(s, 1, 5, 1);
    LastRowPercent(w) = A1(s, 1, 6, 1);
    DayHours(w) = A1(s, 1, 7, 1);
    const double v54 = TravelRate(w).number();
    // Only the travel rate is a divisor in this item, so it alone decides whether there is a
    // result.
    if (v54 > 0) {
        const float q = static_cast<float>(c(s, 0));
        const float first = BasinFactor(w) * basin * q;
        const float third = static_cast<float>(TimeFactor2(w).number()) * ExtraFactor(w) * q;
        // This term depends on the count in condition 5 and not on the quantity.
        const float fourth = static_cast<float>(c(s, 5)) * static_cast<float>(CountTime(w).number());
        // The Single terms are widened one by one and added in Double, and rounding happens once,
        // on the total.
        s.out.value = Rounded(static_cast<double>(first) + Distance(w).number() / v54 + static_cast<double>(third) +
                                   static_cast<double>(fourth),
                               5);
    }
}

// The usage per 100 m2 of the paving items, rounded as the sheet shows it:
// 100 × t / 1000 × M × (1 + K) to hundredths (item 3 to thousandths; item 1
// without a mixture density leaves M out), with a bias of 0.0001.
void usage(EngineRun& s, int item) {
    if (item < 1 || item > 6 || item == 5) return;
    WorkSlots& w = s.out.work;
    // Both slots are emptied first, so an option without a formula shows no figure left from
    // before.
    LayerThickness(w) = WorkValue();
    Usage(w) = WorkValue();
    const double t = Thickness(w).number(), m = Density(w).number(), k = ExtraRate(w).number();
    const auto Int = [](double x) { return std::floor(x); };
    switch (item) {
        case 1:
            // With t = 50, M = 2.35 and K = 0.1 this is 5 × 2.35 × 1.1 = 12.925, which becomes
            // 12.93.
            if (c(s, 0) == 1 || c(s, 0) == 2) Usage(w) = Int(t * 100 / 1000 * m * (1 + k) * 100 + 0.5001) / 100;
            else if (c(s, 0) == 3) Usage(w) = Int(t * 100 / 1000 * (1 + k) * 100 + 0.5001) / 100;
            break;
        case 2:
            if (!(t > 0)) break;
            LayerThickness(w) = t / 10;
            // 100 × t / 1000 is t / 10, and scaling to hundredths turns that into t × 10. With t =
            // 150 and K = 0.2 the usage is 18; no density enters.
            Usage(w) = Int((1 + k) * t * 10 + 0.5001) / 100;
            break;
        // Thousandths need a scale ten times larger, hence t × 100 and the division by 1000.
        case 3: Usage(w) = Int((1 + k) * m * t * 100 + 0.5001) / 1000; break;
        default:  // items 4 and 6
            LayerThickness(w) = t / 10;
            Usage(w) = Int((1 + k) * m * t * 10 + 0.5001) / 100;
            break;
    }
}

}  // namespace

CalcResult CalcGroup5(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    // Cleared at the start; an error raised by a routine leaves this function as it is, before any
    // result is returned.
    invalid = 0;
    switch (const int item = s.in.item) {
        case 1: permeable1(s); break;
        case 2: named2(s); break;
        case 3: drainage3(s); break;
        case 4: paving(s, true); break;
        case 6: paving(s, false); break;
        case 9: replacement9(s); break;
        case 10: case 11: case 12: case 13: perBridge(s, item); break;
        case 14: roadSurface14(s); break;
        case 15: guardrail15(s); break;
        case 16: guardrail16(s); break;
        case 17: case 18: case 19: combined(s, item); break;
        case 20: single20(s); break;
        case 21: single21(s); break;
        default: break;  // items 5, 7 and 8 have no rules
    }
    // Has to come after the switch, as it works from slots the item's routine fills; it returns at
    // once for items outside the paving ones.
    usage(s, s.in.item);
    return result;
}

namespace group5 {

double Item8Thickness(const CalcInput& in) { return in.answer(0) / 100.0; }

std::optional<double> Item8Usage(const CalcInput& in) {
    const Table3& t = in.tabA2;
    // The table's size is checked before either cell is read, so a small or empty table gives no
    // figure instead of an error.
    if (t.n1 < 2 || t.n2 < 1 || t.n3 < 1) return std::nullopt;
    const double k = t.at(1, 1, 1), m = t.at(2, 1, 1);
    // The thickness is condition 0 / 100, so 100 × t is condition 0 itself. An answer of 4 with M
    // = 2.3 and K = 0.05 gives 9.66.
    return std::floor((k + 1) * m * in.answer(0) * 1000 + 0.5001) / 1000;
}

}  // namespace group5

}  // namespace calc
