#include "calc/groups/group08_answers.h"

#include <algorithm>
#include <array>

#include "calc/compute.h"
#include "calc/groups/group08_slots.h"
#include "calc/registry.h"
#include "platform/vb/math.h"

namespace calc::group8 {

namespace {

// Item 2's diameter classes by kind of work: each class from its bound up
// to the next one's (exclusive), mm.
constexpr std::array<int, 4> kFirstKindDiameters{400, 500, 800, 1200};
constexpr std::array<int, 3> kSecondKindDiameters{300, 600, 1000};
// Item 3's drilling-time rows (mm): row 1 up to 320, row 2 above it up to
// 580; the third kind's single time holds 270 to 320 mm up to 8 m.
constexpr double kDrillingFrom = 170, kDrillingSplit = 320, kDrillingTo = 580;
constexpr double kNarrowFrom = 270, kNarrowTo = 320, kNarrowLength = 8;
// Item 3's drilling length classes, each up to its bound (m).
constexpr std::array<double, 3> kDrillingLengths{10, 20, 30};
constexpr double kLastDrillingLength = kDrillingLengths.back();

// Item 8's diameter classes by kind of shaft (m).
constexpr ShaftDiameter kFirstShafts[] = {{1.5, 2}, {2.001, 2.5}};
constexpr ShaftDiameter kSecondShafts[] = {{2.5, 3}, {3.001, 3.5}, {3.501, 4}};
constexpr ShaftDiameter kThirdShafts[] = {{2.5, 3},     {3.001, 3.5}, {3.501, 4},   {4.001, 4.5}, {4.501, 5},
                                          {5.001, 5.5}, {5.501, 6},   {6.001, 6.5}, {6.501, 7},   {7.001, 7.5}};
constexpr ShaftDiameter kFourthShafts[] = {{1.5, 2.5}, {2.501, 3}, {3.001, 3.5}, {3.501, 4}, {4.001, 4.5}};
// Item 8's depth classes are 5 m each.
constexpr double kShaftDepthClass = 5;
constexpr int kShaftDiameter = 1, kShaftDepth = 2;

// Conditions of items 2 and 3 the refusals name.
constexpr int kHammerKind = 0, kHammerLength = 3, kHammerDiameter = 4;
constexpr int kDownholeRow = 0, kDownholeKind = 1, kDownholeDiameter = 2, kFirstLayer = 3, kDrilling = 7;

// The layers' total (from the first layer's box on) is too long.
std::string layersUpTo(double metres) {
    return "は 層厚の合計が " + vb::NumText(metres) + " m 以下になるように入力してください";
}

template <std::size_t N>
int16_t classOf(const std::array<int, N>& bounds, int d) {
    for (std::size_t k = 0; k + 1 < N; ++k)
        if (d >= bounds[k] && d < bounds[k + 1]) return static_cast<int16_t>(k + 1);
    return 0;
}

int16_t answer(const CalcResult& r, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < r.answers.size() ? r.answers[static_cast<std::size_t>(k)]
                                                                    : int16_t{0};
}

double box(std::span<const double> boxes, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < boxes.size() ? boxes[static_cast<std::size_t>(k)] : 0;
}

// Item 2's pile diameters for the kind of work; both kinds' while none is given.
ValueRange hammerDiameters(int16_t kind) {
    if (kind == 1) return {kFirstKindDiameters.front() * 1.0, kFirstKindDiameters.back() - 1.0};
    if (kind == 2) return {kSecondKindDiameters.front() * 1.0, kSecondKindDiameters.back() - 1.0};
    return {kSecondKindDiameters.front() * 1.0, kFirstKindDiameters.back() - 1.0};
}
// Item 2's pile lengths (one decimal) for the kind of work.
ValueRange hammerLengths(int16_t kind) { return {0.1, kind == 2 ? HammerLastLength(2) : HammerLastLength(1)}; }

// Item 3's pile diameters for the kind of work and drilling diameter.
ValueRange drillingDiameters(double kind, double drilling) {
    if (kind == 3 && drilling == 1) return {kNarrowFrom, kNarrowTo};
    return {kDrillingFrom, kDrillingTo};
}

// Item 8's shaft diameters and depths for the kind of shaft.
ValueRange shaftDiameters(const ShaftKind& shaft) { return {shaft.diameters.front().from, shaft.diameters.back().to}; }
ValueRange shaftDepths(const ShaftKind& shaft) { return {0.01, shaft.depthClasses * kShaftDepthClass}; }

// Box `cond` of the input's item outside `range`: the refusal states what
// the box takes, as the form's message does.
Refusal outOf(const CalcInput& in, int cond, const ValueRange& range) {
    const auto at = static_cast<std::size_t>(cond);
    const int16_t n = at < in.texts.optionCounts.size() ? in.texts.optionCounts[at] : int16_t{0};
    const NumberBox box = NumberBoxOf(n);
    // The group's number boxes take 0, the box unanswered.
    const BoxHold hold{.max = box.max, .decimals = box.decimals, .scale = codeScaleOf(in, cond), .takesZero = true};
    return ConditionRefusal(cond, OutOfRangeReason(hold, range));
}

// Why item 3 has no drilling time T3 (with a length class found).
Refusal noDrillingTime(const CalcInput& in, const CalcResult& r, double length) {
    const int16_t kind = answer(r, kDownholeKind), drilling = answer(r, kDrilling), d = answer(r, kDownholeDiameter);
    if (drilling == 0) return ConditionRefusal(kDrilling, UnansweredConditionReason());
    const bool byDiameter = drilling == 3 || (drilling == 1 && kind != 3) || (drilling == 2 && kind == 1);
    if (byDiameter && DrillingRow(d) == 0) return outOf(in, kDownholeDiameter, drillingDiameters(kind, drilling));
    if (kind == 3 && drilling == 1) {
        const ValueRange narrow = drillingDiameters(kind, drilling);
        if (!narrow.holds(d)) return outOf(in, kDownholeDiameter, narrow);
        if (length > kNarrowLength) return ConditionRefusal(kFirstLayer, layersUpTo(kNarrowLength));
    }
    return ConditionRefusal(kDrilling, RefusedConditionReason());
}

}  // namespace

std::string RotaryDiameterText(const std::string& mm) { return "φ" + mm + "mm"; }

NumberBox NumberBoxOf(int16_t n) {
    if (n == 0) return {9999, 0};
    return {99, n < 0 ? -n : 0};
}

int16_t HammerDiameterClass(int16_t kind, int d) {
    if (kind == 1) return classOf(kFirstKindDiameters, d);
    if (kind == 2) return classOf(kSecondKindDiameters, d);
    return 0;
}

double HammerLastLength(int16_t kind) { return kind == 1 ? 64 : kind == 2 ? 36 : 0; }

int DrillingRow(double d) {
    if (kDrillingFrom <= d && d <= kDrillingSplit) return 1;
    if (kDrillingSplit + 0.01 <= d && d <= kDrillingTo) return 2;
    return 0;
}

int16_t DrillingLengthClass(float length) {
    // Each class starts a hundredth above the bound before it.
    for (std::size_t k = 0; k < kDrillingLengths.size(); ++k)
        if ((k == 0 || length >= kDrillingLengths[k - 1] + 0.01) && length <= kDrillingLengths[k])
            return static_cast<int16_t>(k + 1);
    return 0;
}

bool NarrowDrilling(double d, double length) { return length <= kNarrowLength && kNarrowFrom <= d && d <= kNarrowTo; }

std::optional<ValueRange> AnswerRangeOf(int item, int cond, std::span<const double> boxes) {
    if (item == 2 && cond == kHammerDiameter) return hammerDiameters(static_cast<int16_t>(box(boxes, kHammerKind)));
    if (item == 2 && cond == kHammerLength) return hammerLengths(static_cast<int16_t>(box(boxes, kHammerKind)));
    if (item == 3 && cond == kDownholeDiameter)
        return drillingDiameters(box(boxes, kDownholeKind), box(boxes, kDrilling));
    if (item == 8 && (cond == kShaftDiameter || cond == kShaftDepth))
        if (const std::optional<ShaftKind> shaft = ShaftKindOf(static_cast<int16_t>(box(boxes, 0))))
            return cond == kShaftDiameter ? shaftDiameters(*shaft) : shaftDepths(*shaft);
    return std::nullopt;
}

std::optional<ShaftKind> ShaftKindOf(int16_t kind) {
    switch (kind) {
        case 1: return ShaftKind{kFirstShafts, 1, 4, 1};
        case 2: return ShaftKind{kSecondShafts, 3, 4, 1};
        case 3: return ShaftKind{kThirdShafts, 1, 8, 2};
        case 4: return ShaftKind{kFourthShafts, 1, 8, 3};
        default: return std::nullopt;
    }
}

std::optional<Refusal> ShaftRefusal(const CalcInput& in, const CalcResult& r) {
    const std::optional<ShaftKind> shaft = ShaftKindOf(answer(r, 0));
    if (!shaft) return std::nullopt;
    const double d = answer(r, kShaftDiameter) / 100.0, h = answer(r, kShaftDepth) / 100.0;
    const auto holds = [d](const ShaftDiameter& c) { return c.from <= d && d <= c.to; };
    if (std::none_of(shaft->diameters.begin(), shaft->diameters.end(), holds))
        return outOf(in, kShaftDiameter, shaftDiameters(*shaft));
    if (h > shaftDepths(*shaft).to) return outOf(in, kShaftDepth, shaftDepths(*shaft));
    return std::nullopt;
}

std::optional<Refusal> HammerRefusal(const CalcInput& in, const CalcResult& r) {
    if (r.value != 0) return std::nullopt;
    const int16_t kind = answer(r, kHammerKind);
    if (kind != 1 && kind != 2) return std::nullopt;
    if (HammerDiameterClass(kind, answer(r, kHammerDiameter)) == 0)
        return outOf(in, kHammerDiameter, hammerDiameters(kind));
    if (answer(r, kHammerLength) / 10.0 > HammerLastLength(kind)) return outOf(in, kHammerLength, hammerLengths(kind));
    return std::nullopt;
}

std::optional<Refusal> DownholeRefusal(const CalcInput& in, const CalcResult& r) {
    using namespace downhole;
    WorkSlots w = r.work;
    const double length = DrillingLength(w).number();
    if (LayerTime(w).number() == 0)
        return length > 0 ? ConditionRefusal(kFirstLayer, RefusedConditionReason()) : ConditionRefusal(kFirstLayer, UnansweredConditionReason());
    if (LengthTime(w).number() == 0) {
        if (LengthClass(w).number() == 0) return ConditionRefusal(kFirstLayer, layersUpTo(kLastDrillingLength));
        return ConditionRefusal(kDownholeRow, RefusedConditionReason());
    }
    if (DrillingTime(w).number() == 0) return noDrillingTime(in, r, length);
    return std::nullopt;
}

}  // namespace calc::group8
