/*
 * Computes one of eleven work items from the answers and lookup tables in the input, leaving
 * intermediate figures in the work slots and the outcome in the result value and invalid flag.
 * CalcGroup3 picks the item's function, which converts scaled integer conditions to real units and
 * fills that item's slots in dependency order. Lookups and conversions that can fail run inside a
 * Steps object, so a failure is remembered while the rest carries on. Only after the item's
 * function has run are failures and zero outcomes turned into an invalid result, and sheetFigures
 * then derives the printed figures from the finished slots.
 */
#include "calc/groups/group03_engine.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>

#include "calc/groups/checked_steps.h"
#include "calc/groups/group03_slots.h"
#include "calc/calculation.h"

namespace calc {

namespace {

using namespace group3;
using namespace checked;

// Int(x × 10^decimals + guard) / 10^decimals.
double roundUp(double x, int decimals, double guard) {
    // The guard decides the rounding: 0.5001 rounds to nearest, with the extra 0.0001 lifting
    // halves that floating point left slightly low. For instance 0.0833 to one decimal gives
    // floor(0.833 + 0.5001) / 10 = 0.1.
    const double scale = std::pow(10.0, decimals);
    return std::floor(x * scale + guard) / scale;
}

// The 1-based class whose inclusive bounds hold x, 0 when none does.
struct Bounds {
    double from, to;
};
template <std::size_t N>
int classOf(double x, const Bounds (&classes)[N]) {
    for (std::size_t k = 0; k < N; ++k)
        if (classes[k].from <= x && x <= classes[k].to) return static_cast<int>(k) + 1;
    return 0;
}

// The small gaps between classes are never hit, because callers pass whole conditions divided by
// 10: 2.5 falls in class 1 and 2.6 in class 2. Weights below 0.1 or above 50 have no class.
constexpr Bounds kWeightClasses[] = {{0.1, 2.5}, {2.5001, 5.5}, {5.5001, 11}, {11.0001, 25}, {25.0001, 50}};
// Half-kilometre steps up to 7.5 km, kilometre steps up to 12.5 km, then
// 14 and 15 km.
constexpr Bounds kDistanceClasses[] = {
    {0.01, 0.5},  {0.501, 1},   {1.01, 1.5},  {1.51, 2},     {2.01, 2.5},    {2.51, 3},
    {3.01, 3.5},  {3.51, 4},    {4.01, 4.5},  {4.51, 5},     {5.01, 5.5},    {5.51, 6},
    {6.01, 6.5},  {6.51, 7},    {7.01, 7.5},  {7.51, 8.5},   {8.51, 9.5},    {9.51, 10.5},
    {10.51, 11.5}, {11.51, 12.5}, {12.51, 14}, {14.01, 15}};

// Item 1: QT = 60 n / (n T1 + T2), to one decimal.
void blockTransport(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    const double weight = cond(s, 0) / 10.0;
    BlockWeight(w) = weight;
    static constexpr int kCapacity[] = {0, 11, 15, 20, 25, 28, 32};
    const int16_t c1 = cond(s, 1);
    VehicleCapacity(w) = int16_t(c1 >= 1 && c1 <= 6 ? kCapacity[c1] : 0);
    // Both times start at 0 so that a skipped or failed lookup cannot leave an older value to
    // enter the cycle time below.
    TimePerBlock(w) = int16_t{0};
    TimePerTrip(w) = int16_t{0};
    step([&] {
        // An unanswered condition 2 is not a failure; the time per block just stays 0.
        if (cond(s, 2) <= 0) return;
        const int k = classOf(weight, kWeightClasses);
        TimePerBlock(w) = k == 0 ? WorkValue(int16_t{0}) : WorkValue(at(s.in.tabA1, 1, k, cond(s, 2)));
    });
    const double distance = cond(s, 3) / 10.0;
    HaulDistance(w) = distance;
    step([&] {
        const int k = classOf(distance, kDistanceClasses);
        TimePerTrip(w) = k == 0 ? WorkValue(int16_t{0}) : WorkValue(at(s.in.tabA2, 1, 1, k));
    });
    const double capacity = VehicleCapacity(w).number();
    // Whole blocks only: a capacity of 11 and a weight of 5.5 give 2. The 0.00001 keeps an exact
    // quotient that comes out slightly low from losing a block. A block heavier than the capacity
    // gives 0, which makes the output 0 and the run invalid.
    BlocksPerLoad(w) = weight > 0 ? static_cast<float>(std::floor(capacity / weight + 0.00001)) : 0.0f;
    const float n = BlocksPerLoad(w);
    CycleTime(w) = static_cast<float>(n * TimePerBlock(w).number() + TimePerTrip(w).number());
    const float cycle = CycleTime(w);
    // The test on the cycle and n avoids a division by zero. With n = 2, T1 = 8 and T2 = 21 the
    // cycle is 37, and 120 / 37 = 3.243 is kept as 3.2.
    HaulOutput(w) = cycle <= 0 || n <= 0
                        ? 0.0f
                        : static_cast<float>(std::floor(static_cast<double>(n) * 60 / cycle * 10 + 0.5001) / 10);
}

void sandDrains(EngineRun& s) {
    WorkSlots& w = s.out.work;
    DrivingLength(w) = cond(s, 0) / 10.0;
    PileDiameter(w) = cond(s, 1) / 100.0;
    WorkHours(w) = static_cast<float>(cond(s, 2) / 10.0);
    ConstructionTime(w) = static_cast<float>(0.8 * DrivingLength(w).number());
}

// Item 3: conditions 1 and 2 carry two decimals with option 2 of condition
// 3, else three; the weight has no lower limit.
void blockFabrication(EngineRun& s) {
    WorkSlots& w = s.out.work;
    const double scale = cond(s, 3) == 2 ? 100.0 : 1000.0;
    AreaPerBlock(w) = static_cast<float>(cond(s, 1) / scale);
    VolumePerBlock(w) = static_cast<float>(cond(s, 2) / scale);
    const double weight = cond(s, 0) / 10.0;
    // Anything up to 2.5, zero included, is class 1, so only a weight above 50 yields class 0,
    // which CalcGroup3 turns into an invalid result.
    WeightClass(w) = weight <= 2.5 ? 1.0f : static_cast<float>(classOf(weight, kWeightClasses));
}

void goodsTransport(EngineRun& s) {
    WorkSlots& w = s.out.work;
    TransportDistance(w) = cond(s, 1) / 10.0;
    GoodsWeight(w) = static_cast<float>(cond(s, 2) / 10.0);
    // The unrounded t feeds both figures, so neither inherits the other's rounding. A distance of
    // 15 and a weight of 4 give t = 1 + 1 = 2, hence 0.375 for the crane and 2 for the truck.
    const double t = 2 * TransportDistance(w).number() / 30 + 0.25 * static_cast<double>(GoodsWeight(w));
    CraneRental(w) = static_cast<float>(roundUp(1.5 / 8 * t, 3, 0.5001));
    TruckOperation(w) = roundUp(t, 3, 0.5001);
}

void machineTransport(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    // Set before the early return below, because the result does not depend on the transport days.
    // A 0 here makes the run invalid.
    s.out.value = cond(s, 2);
    const int16_t c7 = cond(s, 7);
    TruckTrips(w) = int16_t(c7 == 1 ? 2 : c7 == 2 ? 1 : 0);
    const int16_t c0 = cond(s, 0);
    // Options above 8 are renumbered from 1, so 9 becomes 1; the first eight give 0.
    SecondSeries(w) = int16_t(c0 > 8 ? c0 - 8 : 0);
    TransportDays(w) = int16_t{0};
    if (cond(s, 8) != 2) return;
    step([&] {
        // The distance in km is a 16-bit whole number.
        const int km = cond(s, 1) * 10;
        // Thrown inside the step, this marks the run as failed without ending it. Condition 1 may
        // reach 3276 (32760); 3277 already exceeds the range.
        if (km > INT16_MAX || km < INT16_MIN) throw Failed{};
        MachineDistance(w) = static_cast<float>(km);
    });
    TransportDaysExact(w) = MachineDistance(w) / 240.0f;
    const float days = TransportDaysExact(w);
    // Below 0.05 one decimal would round to 0, so two decimals are kept and the rest is cut off:
    // 10 / 240 = 0.0417 gives 0.04, while 20 / 240 = 0.083 gives 0.1.
    TransportDays(w) = days < 0.05f ? std::floor(static_cast<double>(days) * 100 + 0.0001) / 100
                                    : roundUp(static_cast<double>(days), 1, 0.5001);
}

void gabionMats(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    // Each lookup is its own step, so one bad index does not stop the others from being filled.
    for (int n = 1; n <= 3; ++n) step([&] { TabledValue(w, n) = at(s.in.tabA1, 1, 1, n); });
    step([&] { TabledFourth(w) = at(s.in.tabA1, 1, 1, 4); });
    const int16_t upper = cond(s, 3), foot = cond(s, 4);
    UpperTiers(w) = upper;
    FootTiers(w) = foot;
    TopPart(w) = int16_t{0};
    GeneralPart(w) = int16_t{0};
    FootPart(w) = int16_t{0};
    const int tiers = upper + foot;
    // With no tiers the three parts keep the 0 set above instead of dividing by zero. Otherwise
    // they share out 200 before rounding: 4 upper tiers and 1 foot tier give 40, 120 and 40.
    if (tiers != 0) {
        // A part of 10 or more is shown to one decimal; below 10 unrounded.
        const auto part = [](double x) { return x >= 10 ? roundUp(x, 1, 0.50001) : x; };
        TopPart(w) = part(200.0 / tiers);
        GeneralPart(w) = part(200.0 * (upper - 1) / tiers);
        FootPart(w) = part(200.0 * foot / tiers);
    }
    step([&] { FillingLoss(w) = at(s.in.tabA1, 1, 2, 1); });
    step([&] { SheetLoss(w) = at(s.in.tabA1, 1, 2, 2); });
    FillingVolume(w) = cond(s, 5) / 10.0;
    SheetArea(w) = cond(s, 6) / 10.0;
    // The tabled loss is a fraction added on top: a volume of 12.5 with a loss of 0.04 needs 13.
    FillingMaterial(w) = roundUp(FillingVolume(w).number() * static_cast<double>(1.0f + FillingLoss(w)), 2, 0.50001);
    AntiSuctionMaterial(w) = roundUp(SheetArea(w).number() * static_cast<double>(1.0f + SheetLoss(w)), 2, 0.50001);
}

void largeCulverts(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    for (int n = 1; n <= 6; ++n) CulvertValue(w, n) = int16_t{0};
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1);
    // Unanswered conditions leave all six values at 0 without marking the run invalid, unlike an
    // index beyond the table, which fails its step.
    if (c0 <= 0 || c1 <= 0) return;
    for (int n = 1; n <= 6; ++n) step([&] { CulvertValue(w, n) = at(s.in.tabA1, c0, n, c1); });
}

void culvertInstallation(EngineRun& s, Steps& step) {
    WorkSlots& w = s.out.work;
    DailyOutput(w) = int16_t{0};
    const int16_t c0 = cond(s, 0), c1 = cond(s, 1);
    // Condition 2 must be answered although the lookup does not use it.
    if (c0 <= 0 || c1 <= 0 || cond(s, 2) <= 0) return;
    step([&] { DailyOutput(w) = at(s.in.tabA1, c0, 1, c1); });
}


// Int(x × 100 + 0.5001) / 100.
double hundredths(double x) { return std::floor(x * 100 + 0.5001) / 100; }

// Item 3's crew and crane figures from the three tables at the block's
// weight class; a class outside a table leaves the figures that read it
// empty.
void fabricationFigures(EngineRun& s) {
    WorkSlots& w = s.out.work;
    const int k = static_cast<int>(std::nearbyint(WeightClass(w)));
    const float s14 = AreaPerBlock(w), s15 = VolumePerBlock(w);
    const auto cell = [k](const Table3& t, int r) -> std::optional<float> {
        // This runs outside any step, so the bounds are tested here and a miss returns nothing
        // rather than failing the run.
        if (k < 0 || k > t.n3 || r > t.n2 || t.n1 < 1) return std::nullopt;
        return t.at(1, r, k);
    };
    const auto both = [&](int n, int r) {
        const auto a = cell(s.in.tabA1, r), b = cell(s.in.tabA2, r);
        // A figure needs both its area and its volume share; if either cell is missing it stays
        // empty rather than showing a partial sum.
        if (a && b) FabricationFigure(w, n) = hundredths(s14 * *a * 0.1 + s15 * *b * 0.1);
    };
    both(1, 1);
    both(2, 2);
    const bool hasThird = k >= 0 && static_cast<std::size_t>(k) < s.in.tabA3.size();
    if (const auto a = cell(s.in.tabA1, 3), b = cell(s.in.tabA2, 3); a && b && hasThird) {
        const float c = s.in.tabA3[static_cast<std::size_t>(k)];
        FabricationFigure(w, 3) = hundredths(s14 * *a * 0.1 + s15 * *b * 0.1 + s15 * c * 0.1);
    }
    // Up to 11 t the area and volume shares are added into figure 4 and figure 5 stays empty;
    // above that they are kept apart as figures 4 and 5.
    if (cond(s, 0) / 10.0 <= 11) {
        both(4, 4);
        return;
    }
    if (const auto a = cell(s.in.tabA1, 4)) FabricationFigure(w, 4) = hundredths(s14 * *a * 0.1);
    if (const auto b = cell(s.in.tabA2, 4)) FabricationFigure(w, 5) = hundredths(s15 * *b * 0.1);
}

// The figures the sheet prints beside the engine's own, whenever the run
// computes (a refusal leaves every slot as it was), so a sheet never shows
// an earlier run's figure beside this run's.
void sheetFigures(EngineRun& s, int item) {
    WorkSlots& w = s.out.work;
    HaulFactor(w) = WorkValue();
    for (int n = 1; n <= 5; ++n) FabricationFigure(w, n) = WorkValue();
    QuantityFactor(w) = WorkValue();
    switch (item) {
        case 1:
            // An output of 3.2 gives 3.125, kept as 3.13. An output of 0 leaves the factor empty.
            if (const float qt = HaulOutput(w); qt > 0) HaulFactor(w) = hundredths(10 / static_cast<double>(qt));
            break;
        case 3:
            if (WeightClass(w) > 0) fabricationFigures(s);
            break;
        case 11:
            if (const double v4 = DailyOutput(w).number(); v4 > 0) QuantityFactor(w) = 10 / v4;
            break;
        default: break;
    }
}

}  // namespace

// Refuses item 1 before touching any slot when its weight or vehicle is unanswered. Otherwise it
// runs the item, then the validity check, then the sheet figures, an order that matters because
// each reads what the one before has set.
CalcResult CalcGroup3(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    if (item == 1 && (cond(s, 0) == 0 || cond(s, 1) == 0)) {
        invalid = 1;
        return result;
    }
    Steps step;
    WorkSlots& w = s.out.work;
    bool zero = false;  // a result of zero: nothing to price
    switch (item) {
        // Items 1 and 2 give their output as the result, which the made
        // sheet keeps in its header.
        case 1:
            blockTransport(s, step);
            s.out.value = HaulOutput(w);
            // Written as a negated comparison so that a NaN would count as zero too.
            zero = !(HaulOutput(w) > 0);
            break;
        case 2:
            sandDrains(s);
            s.out.value = ConstructionTime(w);
            break;
        case 3:
            blockFabrication(s);
            zero = !(WeightClass(w) > 0);
            break;
        // These items have nothing to work out here; the result is a constant 1.
        case 4: case 5: case 6: s.out.value = 1; break;
        case 7: goodsTransport(s); break;
        case 8:
            machineTransport(s, step);
            zero = s.out.value == 0;
            break;
        case 9: gabionMats(s, step); break;
        case 10: largeCulverts(s, step); break;
        case 11: culvertInstallation(s, step); break;
        default: break;
    }
    // Must follow the switch, since an item may already have stored a result that a failed step
    // makes unusable.
    if (step.failed || zero) {
        s.out.value = 0;
        invalid = 1;
    }
    // Runs for invalid results as well, so that the previous figures are cleared in that case too.
    sheetFigures(s, item);
    return result;
}

}  // namespace calc
