#include "calc/groups/group15_engine.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>

#include "calc/groups/checked_steps.h"
#include "calc/groups/group15_slots.h"
#include "calc/calculation.h"
#include "platform/vb/interaction.h"

namespace calc {

namespace {

using namespace group15;
using namespace checked;

float a3(const EngineRun& s, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.in.tabA3.size()) throw Failed{};
    return s.in.tabA3[static_cast<std::size_t>(i)];
}
double finite(double x) {
    if (!std::isfinite(x)) throw Failed{};
    return x;
}
float single(double x) {
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) throw Failed{};
    return static_cast<float>(x);
}
// Int(x × 10^decimals + bias) / 10^decimals.
double roundTo(double x, int decimals, double bias) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(finite(x * scale + bias)) / scale;
}
// A rounding kept in a Single slot: taken from the Single the value is
// held as, and held as a Single again.
float roundSingle(double x, int decimals, double bias) {
    return single(roundTo(static_cast<double>(single(x)), decimals, bias));
}

// The embedment ratio V19 / V18 to tenths, and its class 1 to 10 (0: none).
int tenthsClass(WorkSlots& w) {
    const double length = PileLength(w).number();
    EmbedRatio(w) = length > 0 ? roundSingle(EmbedDepth(w).number() / length, 1, 0.500001) : 0.0f;
    const float r = EmbedRatio(w);
    if (r <= 0.1f) return 1;
    if (r >= 1.0f) return 10;
    const float steps[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    for (int k = 0; k < 8; ++k)
        if (r == steps[k]) return k + 2;
    return 0;
}

// The embedment ratio cut to hundredths, and its class by ranges of 0.1
// from 0.15 (0: below 0.0001).
int hundredthsClass(WorkSlots& w, double bias) {
    const double length = PileLength(w).number();
    EmbedRatio(w) = length > 0 ? roundSingle(EmbedDepth(w).number() / length, 2, bias) : 0.0f;
    const float r = EmbedRatio(w);
    if (r < 0.0001f) return 0;
    const float lows[] = {0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f};
    int cls = 1;
    for (float low : lows)
        if (r >= low) ++cls;
    return cls;
}

// The coefficient of a class from the list of coefficients (no class: 0).
void coefficientFromList(EngineRun& s, Steps& step, int cls) {
    if (cls == 0)
        EmbedCoefficient(s.out.work) = 0;
    else
        step([&] { EmbedCoefficient(s.out.work) = a3(s, cls); });
}

// T: driving x coefficient + erection + set-up; H the same with half the set-up.
double pileTime(WorkSlots& w) {
    return DrivingRate(w).number() * EmbedCoefficient(w) + (ErectionRate(w).number() + SetupRate(w).number());
}
double winchTime(WorkSlots& w) {
    return DrivingRate(w).number() * EmbedCoefficient(w) + (ErectionRate(w).number() + SetupRate(w).number() / 2);
}

// Items 2 and 3: the winch's operating time and the output to hundredths.
void formA(WorkSlots& w, Steps& step) {
    const double t = pileTime(w), h = winchTime(w);
    const double hours = DayHours(w);
    if (hours > 0) step([&] { WinchTime(w) = roundSingle(h * 7 / (hours * 10), 2, 0.5001); });
    if (t != 0) step([&] { DailyOutput(w) = roundSingle(10 * (hours / t), 2, 0.5001); });
}
// Items 5 and 6: the winch's fuel ratio and the output to tenths.
void formB(WorkSlots& w, Steps& step) {
    const double t = pileTime(w), h = winchTime(w);
    const double hours = DayHours(w);
    if (t > 0) step([&] { WinchTime(w) = roundSingle(h / t, 2, 0.5001); });
    if (t != 0) step([&] { DailyOutput(w) = roundSingle(10 * (hours / t), 1, 0.5001); });
}

// Item 1: timber piles by hand; the foreman's and worker's rates scaled by
// the soil and the embedment.
void handPiles(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c3 = cond(s, 3);
    WinchTime(w) = 0;
    DailyOutput(w) = 0;
    PileLength(w) = c0 == 1 ? 1.2 : c0 == 2 ? 1.5 : 0.0;
    if (c3 > 0)
        step([&] { SoilCoefficient(w) = a3(s, c3); });
    else
        SoilCoefficient(w) = int16_t{0};
    EmbedDepth(w) = cond(s, 2) / 10.0;
    const int cls = tenthsClass(w);
    if (cls == 0)
        EmbedCoefficient(w) = 0;
    else
        step([&] { EmbedCoefficient(w) = a2(s, 1, 1, cls); });
    Quantity(w) = int16_t{0};
    WorkerRate(w) = int16_t{0};
    BaseForeman(w) = int16_t{0};
    if (c0 >= 1 && c1 >= 1) {
        Quantity(w) = int16_t{50};
        step([&] { BaseForeman(w) = a1(s, c0, c1, 2); });
        step([&] { BaseWorker(w) = a1(s, c0, c1, 3); });
    }
    const double soil = SoilCoefficient(w).number(), coef = EmbedCoefficient(w);
    step([&] { ForemanRate(w) = roundTo(soil * BaseForeman(w).number() * coef, 2, 0.5001); });
    step([&] { WorkerRate(w) = roundTo(soil * BaseWorker(w).number() * coef, 2, 0.5001); });
}

// Item 2: timber piles by drop hammer.
void timberPiles(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c3 = cond(s, 3), c4 = cond(s, 4);
    WinchTime(w) = 0;
    DailyOutput(w) = 0;
    PileLength(w) = c1 >= 1 && c1 <= 7 ? int16_t(c1 + 1) : int16_t{0};
    DrivingRate(w) = int16_t{0};
    SetupRate(w) = int16_t{0};
    if (c1 > 0 && c3 > 0) step([&] { DrivingRate(w) = a2(s, 1, c1, c3); });
    if (c1 > 0 && c4 > 0) step([&] { SetupRate(w) = a2(s, 2, c1, c4); });
    EmbedDepth(w) = cond(s, 2) / 10.0;
    coefficientFromList(s, step, tenthsClass(w));
    DayHours(w) = c1 >= 1 && c1 <= 3 ? 5.0f : c1 >= 4 && c1 <= 7 ? 6.0f : 0.0f;
    for (int n : {4, 5, 6, 7, 8}) w.V(n) = int16_t{0};
    if (c0 >= 1 && c1 >= 1) {
        step([&] { Quantity(w) = a1(s, c0, c1, 1); });
        step([&] { ErectionRate(w) = a1(s, c0, c1, 2); });
        step([&] { BaseForeman(w) = a1(s, c0, c1, 4); });
        step([&] { BaseWorker(w) = a1(s, c0, c1, 5); });
    }
    formA(w, step);
}

// Items 3 and 5: concrete piles or sheet piles by winch and drop hammer.
// False when no erection rate is found: the item stops there.
bool concretePiles(EngineRun& s, Steps& step, int item) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c2 = cond(s, 2), c4 = cond(s, 4), c5 = cond(s, 5);
    WinchTime(w) = 0;
    DailyOutput(w) = 0;
    if (item == 3)
        PileLength(w) = c1 >= 1 && c1 <= 10 ? int16_t(c1 + 2) : int16_t{0};
    else
        PileLength(w) = c1 >= 1 && c1 <= 9 ? 1.5 + c1 * 0.5 : 0.0;
    DrivingRate(w) = int16_t{0};
    SetupRate(w) = int16_t{0};
    if (c1 > 0 && c4 > 0) step([&] { DrivingRate(w) = a2(s, 1, c1, c4); });
    if (c1 > 0 && c5 > 0) step([&] { SetupRate(w) = a2(s, 2, c1, c5); });
    EmbedDepth(w) = cond(s, 3) / 10.0;
    coefficientFromList(s, step, hundredthsClass(w, item == 3 ? 0.0001 : 0.00001));
    if (item == 3)
        DayHours(w) = c1 >= 1 && c1 <= 3 ? 6.0f : c1 >= 4 && c1 <= 6 ? 7.0f : c1 >= 7 && c1 <= 10 ? 8.0f : 0.0f;
    else
        DayHours(w) = c1 >= 1 && c1 <= 5 ? 6.0f : c1 >= 6 && c1 <= 9 ? 7.0f : 0.0f;
    Quantity(w) = int16_t{0};
    ErectionRate(w) = int16_t{0};
    if (c0 >= 1 && c1 >= 1 && c2 >= 1) step([&] { ErectionRate(w) = a1(s, c0, c1, c2); });
    if (ErectionRate(w).number() == 0) return false;
    if (item == 3)
        formA(w, step);
    else
        formB(w, step);
    return true;
}

// Item 4: concrete piles by crane; the time per pile from the welding,
// striking and preparation times, and the piles of a working day.
void cranePiles(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    const int16_t c2 = cond(s, 2), c5 = cond(s, 5);
    PileTime(w) = 0;
    DailyOutput(w) = 0;
    if (c2 > 0)
        step([&] { WeldPerJoint(w) = a1(s, 1, 1, c2); });
    else
        WeldPerJoint(w) = 0;
    Joints(w) = c5 == 2 ? 1.0f : c5 == 3 ? 2.0f : 0.0f;
    WeldTime(w) = Joints(w) * WeldPerJoint(w);
    Cond6(w) = cond(s, 6);
    PrepareTime(w) = 4 * Cond6(w) + 15;
    PileLength(w) = cond(s, 3) / 10.0;
    StrikeTime(w) = PileLength(w).number() * 2.4;
    Efficiency(w) = 0.9;
    step([&] {
        const double sum = WeldTime(w).number() + StrikeTime(w).number() + PrepareTime(w).number();
        PileTime(w) = roundSingle(sum / Efficiency(w).number(), 2, 0.5001);
    });
    DailyOutput(w) = 0;
    if (cond(s, 4) == 1)
        WorkHours(w) = 5.8;
    else
        WorkHours(w) = int16_t{7};
    if (PileTime(w) != 0)
        step([&] { DailyOutput(w) = roundSingle(WorkHours(w).number() * 60 / PileTime(w), 2, 0.5001); });
}

// Item 6: light steel sheet piles; false when the length lies outside 2 to
// 12 m (the item stops there). A missing value per metre makes it invalid
// but the figures are still worked out.
bool steelSheets(EngineRun& s, Steps& step, int16_t& invalid) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c3 = cond(s, 3), c4 = cond(s, 4);
    WinchTime(w) = 0;
    DailyOutput(w) = 0;
    PileLength(w) = c1 > 0 ? c1 / 10.0 : 0.0;
    const double length = PileLength(w).number();
    if (length < 2 || length > 12) return false;
    DrivingRate(w) = int16_t{0};
    SetupRate(w) = int16_t{0};
    if (c3 > 0) step([&] { DrivingRate(w) = a2(s, 1, 1, c3) * (0.139 * length); });
    step([&] { DrivingRate(w) = roundTo(DrivingRate(w).number(), 2, 0.500001); });
    if (c4 > 0) step([&] { SetupRate(w) = a2(s, 1, 2, c4) * (0.111 * length); });
    step([&] { SetupRate(w) = roundTo(SetupRate(w).number(), 2, 0.500001); });
    EmbedDepth(w) = cond(s, 2) / 10.0;
    coefficientFromList(s, step, hundredthsClass(w, 0.000001));
    DayHours(w) = length < 4 ? 6.0f : length <= 8.999 ? 7.0f : length >= 9 && length <= 12 ? 8.0f : 0.0f;
    Quantity(w) = int16_t{0};
    PerMetre(w) = int16_t{0};
    if (c0 > 0) step([&] { PerMetre(w) = a1(s, 1, 1, c0); });
    if (PerMetre(w).number() == 0) invalid = 1;
    step([&] { ErectionRate(w) = roundTo(length * PerMetre(w).number() * 0.7 * 10 / 1000, 2, 0.5001); });
    formB(w, step);
    step([&] { Quantity(w) = finite(DailyOutput(w) * length * PerMetre(w).number() / 1000); });
    return true;
}

}  // namespace

CalcResult CalcGroup15(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    if (item < 1 || item > 6) return result;
    if (cond(s, 0) == 0 || cond(s, 1) == 0) {
        invalid = 1;
        return result;
    }
    Steps step;
    bool ran = true;
    switch (item) {
        case 1: handPiles(s, step); break;
        case 2: timberPiles(s, step); break;
        case 3: case 5: ran = concretePiles(s, step, item); break;
        case 4: cranePiles(s, step); break;
        default: ran = steelSheets(s, step, invalid); break;
    }
    if (!ran) {
        invalid = 1;
        return result;
    }
    const WorkSlots& w = s.out.work;
    const bool none = item == 1 ? !(w.V(5).number() > 0) : w.S(26) == 0 || w.S(25) == 0;
    if (none) {
        vb::Beep();
        invalid = 1;
    }
    if (step.failed) {
        s.out.value = 0;
        invalid = 1;
    }
    return result;
}

}  // namespace calc
