#include "calc/groups/group14_engine.h"

#include <cmath>
#include <functional>

#include "calc/groups/checked_steps.h"
#include "calc/groups/group14_slots.h"
#include "calc/calculation.h"
#include "platform/vb/interaction.h"

namespace calc {

namespace {

using namespace group14;
using namespace checked;

double finite(double x) {
    if (!std::isfinite(x)) throw Failed{};
    return x;
}
// Int(x × 10^decimals + bias) / 10^decimals.
double roundTo(double x, int decimals, double bias) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(finite(x * scale + bias)) / scale;
}

// The conditions each item needs answered, in the order they are tested.
bool answered(const EngineRun& s, int item) {
    int needed = 0;
    switch (item) {
        case 1: needed = 4; break;
        case 2: needed = 2; break;
        case 4: case 5: case 6: needed = 3; break;
        default: break;
    }
    for (int i = 0; i < needed; ++i)
        if (cond(s, i) == 0) return false;
    return true;
}

// Item 1: concrete pipes laid by machine; the base quantity corrected by
// S9 percent, half up to one decimal.
void concretePipes(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c2 = cond(s, 2);
    PipeCode(w) = c0;
    SizeCode(w) = c1;
    JointCode(w) = c2;
    PlaceCode(w) = cond(s, 3);
    SiteCode(w) = cond(s, 4);
    step([&] { BaseQuantity(w) = a1(s, c0, c1, 1); });
    step([&] { Row1Quantity(w) = a1(s, c0, c1, 2); });
    step([&] { Row2Quantity(w) = a1(s, c0, c1, 3); });
    Row4Line(w) = int16_t{0};
    step([&] {
        if (c2 == 1)
            Row4Line(w) = a1(s, c0, c1, 4);
        else if (c2 == 2)
            Row4Line(w) = a1(s, c0, c1, 5);
    });
    step([&] { Correction(w) = a2(s, 1, cond(s, 3), cond(s, 4)); });
    step([&] {
        const double pct = Correction(w), base = BaseQuantity(w);
        s.out.value = roundTo((100 + pct) * base / 100, 1, 0.5001);
    });
}

// Items 4 and 5: steel pipes, the table's quantity cut to one decimal;
// item 4 also takes the class of its row 5.
void steelPipes(EngineRun& s, Steps& step, int item) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1), c2 = cond(s, 2);
    if (item == 4) SteelClass(w) = int16_t{0};
    s.out.value = 0;
    if (c0 <= 0 || c1 <= 0 || c2 <= 0) return;
    step([&] { s.out.value = roundTo(a1(s, c0, c1, c2), 1, 0.00001); });
    if (item == 4) step([&] { SteelClass(w) = a2(s, c0, c1, c2); });
}

// Item 6: simple trench sheeting; setting (c0 = 1) takes H x 4 / 60 plus
// the soil factor times the face B x H, pulling (c0 = 2) H x 5.2 / 60.
// A soil or a kind of work outside the options gives no time at all.
bool sheeting(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1);
    s.out.value = 0;
    Depth(w) = cond(s, 2) / 100.0;
    Width(w) = cond(s, 3) / 100.0;
    SetMinutes(w) = int16_t{4};
    Divisor(w) = 6.3;
    PullMinutes(w) = 5.2;
    if (c0 == 2) Width(w) = int16_t{0};
    switch (c1) {
        case 1: SoilFactor(w) = 0.14; break;
        case 2: SoilFactor(w) = 0.07; break;
        case 3: SoilFactor(w) = 0.04; break;
        default: return false;
    }
    const double h = Depth(w).number(), b = Width(w).number();
    if (c0 == 1)
        step([&] {
            s.out.value = roundTo(h * SetMinutes(w).number() / 60 + SoilFactor(w).number() * (b * h), 3, 0.5001);
        });
    else if (c0 == 2)
        step([&] { s.out.value = roundTo(h * PullMinutes(w).number() / 60, 3, 0.5001); });
    else
        return false;
    return true;
}

}  // namespace

CalcResult CalcGroup14(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    // Items 2 and 3 have no formula: refused, nothing touched.
    if (item == 2 || item == 3) {
        invalid = 1;
        vb::Beep();
        return result;
    }
    if (!answered(s, item)) {
        invalid = 1;
        return result;
    }
    Steps step;
    bool holds = true;
    switch (item) {
        case 1: concretePipes(s, step); break;
        case 4: case 5: steelPipes(s, step, item); break;
        case 6: holds = sheeting(s, step); break;
        default: return result;
    }
    // Item 1's sheet prints the correction S9 as the factor it applies.
    if (item == 1) {
        WorkSlots& w = s.out.work;
        group14::CorrectionMultiplier(w) = static_cast<float>(group14::Correction(w) / 100 + 1);
    }
    if (step.failed) {
        s.out.value = 0;
        invalid = 1;
        return result;
    }
    switch (item) {
        case 1: holds = s.out.value > 0; break;
        case 4: holds = SteelClass(s.out.work).number() != 0 && s.out.value != 0; break;
        case 5: holds = s.out.value != 0; break;
        default: break;
    }
    if (!holds) invalid = 1;
    return result;
}

}  // namespace calc
