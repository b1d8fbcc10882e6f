/*
 * Computes, for one item, the work slots, the result value and the figures printed beside it.
 * CalcGroup6 starts the result, binds a Run to it and calls the item's method, which first reads
 * answers into slots and then derives times, quantities and the value from them. Statements read
 * slots written just before, so the order inside a method matters. A failed step only raises a
 * flag; the value is forced to 0 after the method ends, and sheetFigures runs last because it
 * reads that final value.
 */
#include "calc/groups/group06_engine.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "calc/groups/group06_slots.h"
#include "calc/calculation.h"
#include "calc/groups/checked_steps.h"
#include "platform/vb/error.h"

namespace calc {

namespace group6 {

// The second length takes the first one's factor unchanged, so a first factor of 0 (no diameter
// class chosen) also removes the second length from Q.
float SecondLengthFactor(float firstLengthFactor) { return firstLengthFactor; }

}  // namespace group6

namespace {

using namespace group6;

double R1(double x) { return std::floor(x * 10 + 0.5001) / 10; }
double R2(double x) { return std::floor(x * 100 + 0.5001) / 100; }
double R3(double x) { return std::floor(x * 1000 + 0.5001) / 1000; }

// One run: the steps read the conditions through c(), which fails outside
// the answers; a failing step is skipped and marks the run failed.
class Run {
public:
    // w_ refers to the result's own slots, so each assignment through it changes the result
    // directly; the EngineRun must outlive the Run.
    explicit Run(EngineRun& s) : s_(s), w_(s.out.work) {}

    // Conditions count from 0. The error raised here is meant for step(): a call to c() or d()
    // outside a step would let it leave CalcGroup6.
    double c(int k) const {
        if (k < 0 || static_cast<std::size_t>(k) >= s_.in.answers.size()) vb::raise(vb::err::SubscriptOutOfRange);
        return s_.in.answers[static_cast<std::size_t>(k)];
    }
    // c(k) / scale as a length, volume or count.
    double d(int k, double scale) const { return c(k) / scale; }
    // A division that the runtime refuses by zero.
    static double div(double a, double b) {
        // Tested by hand because a floating-point division by zero yields infinity or NaN in C++
        // and would not reach the handlers of step().
        if (b == 0) vb::raise(vb::err::DivisionByZero);
        return a / b;
    }

    // Runs one piece of work as the unit of failure. What f assigned before the error stays, what
    // it had not reached keeps its earlier content, and the method goes on with the next step.
    void step(const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::PlatformError&) {
            failed = true;
        } catch (const std::out_of_range&) {
            // Standard checked lookups throw their own type, which needs this second handler;
            // exceptions of other types still pass through.
            failed = true;
        }
    }

    // T1 to T4 each rounded to one decimal, then T their sum.
    void roundTimes(bool withT4) {
        // The parts are rounded before they are summed, and this can change T: 14.0, 6.25 and 3.25
        // give 14.0 + 6.3 + 3.3 = 23.6, not 23.5.
        step([&] { T1(w_) = R1(T1(w_).number()); });
        step([&] { T2(w_) = R1(T2(w_).number()); });
        step([&] { T3(w_) = R1(T3(w_).number()); });
        // Without T4 the slot is neither rounded nor added, so whatever it holds cannot reach T.
        if (withT4) step([&] { T4(w_) = R1(T4(w_).number()); });
        step([&] {
            T(w_) = T1(w_).number() + T2(w_).number() + T3(w_).number() + (withT4 ? T4(w_).number() : 0.0);
        });
    }
    // N = hours × 60 / T × factor, when T is above 0.
    void output(double minutesPerDay, double factor) {
        // T is in minutes. With 60 * 6.3 = 378 minutes, T = 42 and factor 2, the output is 378 /
        // 42 * 2 = 18. A T of 0 gives 0, which CalcGroup6 then marks invalid.
        step([&] {
            const double t = T(w_).number();
            s_.out.value = t > 0 ? R2(div(minutesPerDay, t) * factor) : 0;
        });
    }

    void item1();
    void item2();
    void items3And4(int item);
    void item6();
    void item7();
    void item8();
    void item9();
    void item11();
    void item12();

    // Raised by step() and never lowered, so one failure in an item is enough for CalcGroup6 to
    // discard the value.
    bool failed = false;

private:
    EngineRun& s_;
    WorkSlots& w_;
};

// Qs: the volume per hole at the rate, × 1000, to three decimals; 0 without holes.
float volumePerHole(WorkSlots& w) {
    // A volume of 1.5 over 10 holes at rate 0.4 gives 0.15 * 0.4 * 1000 = 60. The test on the
    // holes comes first, so no division by zero takes place.
    const double holes = Holes(w);
    return holes > 0 ? static_cast<float>(R3(Volume(w).number() / holes * static_cast<double>(Rate(w)) * 1000)) : 0.0f;
}

void Run::item1() {
    // Options 1, 2 and 3 stand for the factors 2, 4 and 1. Another answer gives 0, which makes the
    // output 0 and the result invalid.
    step([&] {
        const double c1 = c(1);
        OutputFactor(w_) = c1 == 1 ? 2.0f : c1 == 2 ? 4.0f : c1 == 3 ? 1.0f : 0.0f;
    });
    // Length answers are whole thousandths of a metre: 2500 becomes 2.5.
    step([&] { DrillLength1(w_) = d(2, 1000); });
    step([&] { DrillLength2(w_) = d(3, 1000); });
    step([&] { DrillLength3(w_) = d(4, 1000); });
    step([&] { EndLength(w_) = d(5, 1000); });
    step([&] { Volume(w_) = d(6, 1000); });
    step([&] { Holes(w_) = static_cast<float>(c(7)); });
    // The answer is a percentage and the slot a fraction: 40 becomes 0.4.
    step([&] { Rate(w_) = static_cast<float>(c(8) / 100); });
    T1(w_) = 14.0;
    // Each length has its own minutes per metre: lengths of 2, 3 and 1 give 16 + 15 + 4 = 35.
    T2(w_) = 8 * DrillLength1(w_).number() + 5 * DrillLength2(w_).number() + 4 * DrillLength3(w_).number();
    // Needs the volume, holes and rate from the steps above, and must come before T3, which
    // divides Qs by the injection rate.
    step([&] { Qs(w_) = volumePerHole(w_); });
    step([&] {
        const double c0 = c(0);
        const float rate = c0 == 1 ? 18.0f : c0 == 2 ? 16.0f : 0.0f;
        InjectionRate(w_) = rate;
        // Qs = 90 at rate 18 takes 5 minutes. An unknown option has rate 0 and gets time 0 instead
        // of a division by zero.
        T3(w_) = rate > 0 ? static_cast<double>(Qs(w_) / rate) : 0.0;
    });
    EndLengthCopy(w_) = EndLength(w_).number();
    T4(w_) = 2 * EndLengthCopy(w_).number();
    roundTimes(true);
    output(60 * 6.3, OutputFactor(w_));
}

void Run::item2() {
    step([&] {
        const double c0 = c(0);
        OutputFactor(w_) = c0 == 1 ? 1.0f : c0 == 2 ? 2.0f : 0.0f;
    });
    step([&] { DrillLength1(w_) = d(1, 1000); });
    step([&] { DrillLength2(w_) = d(2, 1000); });
    step([&] { DrillLength3(w_) = d(3, 1000); });
    // Read after the three steps, so these copies hold the lengths just stored.
    const double a = DrillLength1(w_).number(), b = DrillLength2(w_).number(), e = DrillLength3(w_).number();
    // L is cut to three decimals, not rounded.
    TotalLength(w_) = std::floor((a + b + e) * 1000 + 0.0001) / 1000;
    T1(w_) = 14.0;
    T2(w_) = 6 * a + 5 * b + 3 * e;
    // Uses the cut length L, not the raw sum, as Q does below: L = 3.5 gives T3 = 10.5 and Q = 42.
    T3(w_) = 3 * TotalLength(w_).number();
    roundTimes(false);
    Q(w_) = static_cast<float>(12 * TotalLength(w_).number());
    output(60 * 6.5, OutputFactor(w_));
}

// Items 3 and 4 share conditions 0 to 3 and the whole method; only the injection rate differs. Qs
// = 72 takes 9 minutes in item 3 and 8 in item 4.
void Run::items3And4(int item) {
    Sets(w_) = 4.0f;
    step([&] { EndLength(w_) = d(0, 1000); });
    step([&] { Volume(w_) = d(1, 1000); });
    step([&] { Holes(w_) = static_cast<float>(c(2)); });
    step([&] { Rate(w_) = static_cast<float>(c(3) / 100); });
    T1(w_) = 13.0;
    step([&] { Qs(w_) = volumePerHole(w_); });
    InjectionRate(w_) = item == 3 ? 8.0f : 9.0f;
    // Needs no zero test, since the rate was set to 8 or 9 on the line above.
    T2(w_) = static_cast<double>(Qs(w_) / InjectionRate(w_));
    EndLengthCopy(w_) = EndLength(w_).number();
    T3(w_) = EndLengthCopy(w_).number();
    roundTimes(false);
    output(60 * 7.3, Sets(w_));
}

void Run::item6() {
    step([&] {
        const double c8 = c(8);
        OutputFactor(w_) = c8 == 1 ? 2.0f : c8 == 2 ? 4.0f : 0.0f;
    });
    // One answer sets both the kind and the factor in Q. An answer other than 1 or 2 clears both,
    // so Q becomes 0 while the times are still computed.
    step([&] {
        const double c0 = c(0);
        Kind(w_) = int16_t{c0 == 1 ? int16_t{1} : c0 == 2 ? int16_t{2} : int16_t{0}};
        FirstFactor(w_) = c0 == 1 ? 0.08f : c0 == 2 ? 0.1f : 0.0f;
    });
    step([&] { DrillLength1(w_) = d(1, 1000); });
    step([&] { DrillLength2(w_) = d(2, 1000); });
    step([&] { DrillLength3(w_) = d(3, 1000); });
    DrillTotal(w_) = DrillLength1(w_).number() + DrillLength2(w_).number() + DrillLength3(w_).number();
    step([&] { EndLength(w_) = d(4, 1000); });
    step([&] { InjectLength1(w_) = d(5, 1000); });
    step([&] { InjectLength2(w_) = d(6, 1000); });
    step([&] { InjectLength3(w_) = d(7, 1000); });
    T1(w_) = 13.0;
    Factor1(w_) = 2.7f;
    Factor2(w_) = 2.7f;
    Factor3(w_) = 3.2f;
    Added(w_) = 0.7f;
    Swell(w_) = 1.19f;
    T2(w_) = 3.2 * DrillLength1(w_).number() + 2.4 * DrillLength2(w_).number() + 2.8 * DrillLength3(w_).number();
    const double l1 = InjectLength1(w_).number(), l2 = InjectLength2(w_).number(), l3 = InjectLength3(w_).number();
    // The added 0.7 counts in the time but not in Q. Lengths of 2, 1 and 1 give 2 * 3.4 + 1 * 3.4
    // + 1 * 3.9 = 14.1.
    T3(w_) = l1 * static_cast<double>(Factor1(w_) + Added(w_)) + l2 * static_cast<double>(Factor2(w_) + Added(w_)) +
             l3 * static_cast<double>(Factor3(w_) + Added(w_));
    // Must follow the step that sets FirstFactor from condition 0.
    SecondFactor(w_) = SecondLengthFactor(FirstFactor(w_));
    const double swell = Swell(w_);
    // Only the first two lengths consume material; the third adds time alone. A first length of 10
    // at factor 0.08 gives 10 * 2.7 * 0.08 * 1.19 = 2.570.
    Q(w_) = static_cast<float>(R3(l1 * static_cast<double>(Factor1(w_)) * static_cast<double>(FirstFactor(w_)) * swell +
                                  l2 * static_cast<double>(Factor2(w_)) * static_cast<double>(SecondFactor(w_)) * swell));
    T4(w_) = 2 * EndLength(w_).number();
    roundTimes(true);
    output(60 * 6.7, OutputFactor(w_));
}

// Items 7 to 9: the class of condition 0 and its working hours.
void workClass(Run& r, WorkSlots& w) {
    // Must run before the output and, in item 7, before the class factors are looked up. A class
    // other than 1 or 2 has 0 hours, so the output ends as 0.
    r.step([&] {
        const double c0 = r.c(0);
        WorkClass(w) = c0 == 1 ? 1.0f : c0 == 2 ? 2.0f : 0.0f;
        WorkingHours(w) = c0 == 1 ? 6.7 : c0 == 2 ? 6.3 : 0.0;
    });
}

// Item 7's class factors of the first (condition 7) and second (condition 9)
// injection length.
float firstClassFactor(float workClass, double option) {
    // One entry per option from 1; class 2 with option 3 gives 30. A fractional or outside option
    // gives 0, and the test comes before the cast so that the index stays in the table.
    static const float k1[6] = {38, 38, 28, 28, 19, 19};
    static const float k2[6] = {40, 35, 30, 26, 21, 17};
    if (option < 1 || option > 6 || option != std::floor(option)) return 0;
    const auto i = static_cast<std::size_t>(option) - 1;
    return workClass == 1 ? k1[i] : workClass == 2 ? k2[i] : 0.0f;
}
float secondClassFactor(float workClass, double option) {
    // One option shorter than the table of the first length: option 6 gives 0 here.
    static const float k1[5] = {29, 29, 22, 22, 16};
    static const float k2[5] = {30, 27, 23, 20, 16};
    if (option < 1 || option > 5 || option != std::floor(option)) return 0;
    const auto i = static_cast<std::size_t>(option) - 1;
    return workClass == 1 ? k1[i] : workClass == 2 ? k2[i] : 0.0f;
}

// T3 and Q of items 7 and 9 from the two injection lengths and their factors.
void injection(WorkSlots& w, double perLength) {
    // The 2.0 is added to each factor for the time only. In item 7, length 3 at factor 38 gives T3
    // = 3 * 40 = 120 and Q = 3 * 38 * 0.06 * 1.06 = 7.250. A length whose factor is 0 still takes
    // 2 minutes per metre but adds nothing to Q.
    const double l1 = InjectLength1(w).number(), l2 = InjectLength2(w).number();
    const float f1 = FirstFactor(w), f2 = SecondFactor(w);
    T3(w) = l1 * static_cast<double>(f1 + 2.0f) + l2 * static_cast<double>(f2 + 2.0f);
    Q(w) = static_cast<float>(R3(l1 * f1 * perLength * 1.06 + l2 * f2 * perLength * 1.06));
}

void Run::item7() {
    workClass(*this, w_);
    step([&] { DrillLength1(w_) = d(1, 1000); });
    step([&] { DrillLength2(w_) = d(2, 1000); });
    step([&] { DrillLength3(w_) = d(3, 1000); });
    step([&] { DrillLength4(w_) = d(4, 1000); });
    const double a = DrillLength1(w_).number(), b = DrillLength2(w_).number(), e = DrillLength3(w_).number(),
                 f = DrillLength4(w_).number();
    DrillTotal(w_) = a + b + e + f;
    step([&] { EndLength(w_) = d(5, 1000); });
    step([&] { InjectLength1(w_) = d(6, 1000); });
    // Conditions 7 and 9 hold the class options, so the second length is condition 8.
    step([&] { InjectLength2(w_) = d(8, 1000); });
    InjectLengthSum(w_) = InjectLength1(w_).number() + InjectLength2(w_).number();
    T1(w_) = 25.0;
    T2(w_) = 45 * a + 9 * b + 13 * e + 7 * f;
    // Cleared first, so that a failed lookup leaves 0 in the slot and not an older factor.
    FirstFactor(w_) = 0;
    SecondFactor(w_) = 0;
    step([&] { FirstFactor(w_) = firstClassFactor(WorkClass(w_), c(7)); });
    step([&] { SecondFactor(w_) = secondClassFactor(WorkClass(w_), c(9)); });
    injection(w_, 0.06);
    T4(w_) = 2 * EndLength(w_).number();
    roundTimes(true);
    output(60 * WorkingHours(w_).number(), 1);
}

void Run::item8() {
    workClass(*this, w_);
    step([&] { DrillLength1(w_) = d(1, 1000); });
    step([&] { DrillLength2(w_) = d(2, 1000); });
    step([&] { DrillLength3(w_) = d(3, 1000); });
    step([&] { DrillLength4(w_) = d(4, 1000); });
    // This slot is a float, unlike the other four lengths, so its product in T2 is formed in
    // single precision before it is widened.
    step([&] { DrillLength5(w_) = static_cast<float>(d(5, 1000)); });
    const double a = DrillLength1(w_).number(), b = DrillLength2(w_).number(), e = DrillLength3(w_).number(),
                 f = DrillLength4(w_).number(), g = DrillLength5(w_);
    DrillTotal(w_) = a + b + e + f + g;
    T1(w_) = 22.0;
    T2(w_) = 38 * a + 58 * b + 24 * e + 30 * f + static_cast<double>(18 * DrillLength5(w_));
    // Rounded here and not by roundTimes, which would add T3 to the sum; this item has only T1 and
    // T2.
    step([&] { T1(w_) = R1(T1(w_).number()); });
    step([&] { T2(w_) = R1(T2(w_).number()); });
    T(w_) = T1(w_).number() + T2(w_).number();
    output(60 * WorkingHours(w_).number(), 1);
}

void Run::item9() {
    workClass(*this, w_);
    step([&] { DrillLength(w_) = d(1, 1000); });
    step([&] { EndLength(w_) = d(2, 1000); });
    step([&] { InjectLength1(w_) = d(3, 1000); });
    step([&] { InjectLength2(w_) = d(5, 1000); });
    InjectLengthSum(w_) = InjectLength1(w_).number() + InjectLength2(w_).number();
    T1(w_) = 30.0;
    // Options 2 and 3 share the factor 20. An option outside the list gives 0, which injection()
    // accepts.
    step([&] {
        const double c4 = c(4);
        FirstFactor(w_) = c4 == 1 ? 16.0f : c4 == 2 || c4 == 3 ? 20.0f : 0.0f;
    });
    step([&] {
        const double c6 = c(6);
        SecondFactor(w_) = c6 == 1 || c6 == 2 ? 20.0f : 0.0f;
    });
    T2(w_) = 2 * DrillLength(w_).number();
    // Uses 0.18 per unit of length and factor, three times the figure of item 7.
    injection(w_, 0.18);
    T4(w_) = 2 * EndLength(w_).number();
    roundTimes(true);
    output(60 * WorkingHours(w_).number(), 1);
}

void Run::item11() {
    // This length is in hundredths of a metre, not thousandths: 5000 becomes 50.
    step([&] { JackingLength(w_) = d(0, 100); });
    EquipmentSetupDays(w_) = 2.5;
    LeadSetupDays(w_) = int16_t{1};
    step([&] {
        const double c3 = c(3);
        LeadRemovalDays(w_) = c3 == 1 ? 0.6 : c3 == 2 ? 1.0 : 0.0;
    });
    EquipmentRemovalDays(w_) = 1.5;
    step([&] { FurtherDays(w_) = d(4, 10); });
    step([&] {
        const double c1 = c(1), c2 = c(2);
        // Options below 1 are caught before the table is read and give an advance of 0; an option
        // past the table fails the step.
        DailyAdvance(w_) = c1 < 1 || c2 < 1 ? 0.0f : s_.in.tabA1.at(1, static_cast<int>(c1), static_cast<int>(c2));
    });
    const double advance = DailyAdvance(w_);
    // Length 50 at an advance of 5 takes 10 days. The test keeps a missing advance from dividing
    // by zero.
    if (advance > 0)
        step([&] { JackingDays(w_) = R2(JackingLength(w_).number() / advance); });
    else
        JackingDays(w_) = int16_t{0};
    step([&] { Percentage(w_) = static_cast<int16_t>(c(5)); });
    step([&] {
        // With 2.5 + 1 + 0.6 + 1.5 days, no further days and 10 days of jacking the sum is 15.6;
        // at 50 percent the value is 7.8. Without an advance the value is 0, so set-up days alone
        // never count as a result.
        const double days = EquipmentSetupDays(w_).number() + LeadSetupDays(w_).number() +
                            LeadRemovalDays(w_).number() + EquipmentRemovalDays(w_).number() +
                            FurtherDays(w_).number() + JackingDays(w_).number();
        s_.out.value = advance > 0 ? R2(days * Percentage(w_).number() / 100) : 0;
    });
}

void Run::item12() {
    // The value is only a usable flag here, so it starts as unusable and must be earned below.
    s_.out.value = 0;
    step([&] { JackingLength(w_) = d(0, 100); });
    step([&] {
        const double c2 = c(2);
        if (c2 == 1 || c2 == 2) PipeLength(w_) = int16_t{2};
        else if (c2 >= 3 && c2 <= 8) PipeLength(w_) = 2.43;
        else PipeLength(w_) = int16_t{0};
    });
    const double l = JackingLength(w_).number(), pipe = PipeLength(w_).number();
    // Length 50 with pipes of 2 gives 25 + 1 = 26; with pipes of 2.43 it gives 20.58 + 1 = 21.58.
    // No known pipe size gives 0, which keeps the item unusable.
    QuantityA(w_) = pipe > 0 ? R2(l / pipe) + 1 : 0.0;
    QuantityB(w_) = R2(l / 50);
    QuantityC(w_) = R2(l / 10) + 1;
    // A very short length also fails this test: 0.24 / 50 rounds to 0.00, so quantity B is 0.
    if (QuantityA(w_).number() > 0 && QuantityB(w_).number() > 0 && QuantityC(w_).number() > 0) s_.out.value = 1;
    // Comes after the flag is set, because this pair of kind and size withdraws an otherwise
    // usable result.
    step([&] {
        if (c(1) == 5 && c(2) <= 3) s_.out.value = 0;
    });
}

// The figures the sheet prints beside the engine's own, from the slots and
// the result as the run left them.
void sheetFigures(EngineRun& s, int item) {
    // Items 5, 10 and 12 have none (items 5 and 10 leave every slot alone).
    if (item < 1 || item == 5 || (item >= 10 && item != 11)) return;
    WorkSlots& w = s.out.work;
    // Cleared before the switch, since each case fills only its own figures and the others must
    // print as empty.
    for (WorkValue* v : {&LineFactor(w), &T3Term(w, 1), &T3Term(w, 2), &T3Term(w, 3), &PercentRate(w),
                         &PerUnitFactor(w)})
        *v = WorkValue();
    const double r = s.out.value;
    switch (item) {
        case 1: case 2: case 3: case 4:
            // An output of 3.2 per day gives 1 / 3.2 = 0.3125, printed as 0.31. An output of 0
            // leaves the factor empty.
            if (r > 0) PerUnitFactor(w) = group6::ClosingFactor(1 / r);
            break;
        case 6:
            T3Term(w, 1) = Factor1(w) + Added(w);
            T3Term(w, 2) = Factor2(w) + Added(w);
            T3Term(w, 3) = Factor3(w) + Added(w);
            // T = 40.2 at factor 2 gives 40.2 / 402 / 2 = 0.05.
            if (OutputFactor(w) > 0)
                LineFactor(w) =
                    group6::FormulaFactor(T(w).number() / (60 * 6.7) / static_cast<double>(OutputFactor(w)));
            break;
        case 7: case 8: case 9:
            // Item 8 only drills, so it has no injection terms to show.
            if (item != 8) {
                T3Term(w, 1) = FirstFactor(w) + 2.0f;
                T3Term(w, 2) = SecondFactor(w) + 2.0f;
            }
            if (const double hours = 60 * WorkingHours(w).number(); hours != 0)
                LineFactor(w) = group6::FormulaFactor(T(w).number() / hours);
            break;
        case 11: PercentRate(w) = Percentage(w).number() / 100; break;
        default: break;
    }
}

}  // namespace

CalcResult CalcGroup6(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    invalid = 0;
    Run run(s);
    switch (s.in.item) {
        case 1: run.item1(); break;
        case 2: run.item2(); break;
        case 3: case 4: run.items3And4(s.in.item); break;
        case 6: run.item6(); break;
        case 7: run.item7(); break;
        case 8: run.item8(); break;
        case 9: run.item9(); break;
        case 11: run.item11(); break;
        case 12: run.item12(); break;
        default: break;
    }
    // Applied after the whole method, because a later step may have written a value even though an
    // earlier one failed.
    if (run.failed) {
        s.out.value = 0;
        invalid = 1;
    }
    // Catches the results that are 0 without any failed step, such as an unanswered option.
    if (s.out.value == 0) invalid = 1;
    sheetFigures(s, s.in.item);
    return result;
}

namespace group6 {

// The smaller bias matters just below a half: 0.1249995 becomes 0.12 here but 0.13 in
// ClosingFactor.
double FormulaFactor(double x) { return std::floor(x * 100 + 0.500001) / 100; }
double ClosingFactor(double x) { return std::floor(x * 100 + 0.5001) / 100; }

}  // namespace group6

}  // namespace calc
