#include "calc/groups/group04_rows.h"

#include <algorithm>
#include <cmath>

#include "calc/groups/group04_engine.h"
#include "calc/groups/group04_slots.h"
#include "calc/box_range.h"
#include "calc/refusal_text.h"
#include "calc/round_step.h"
#include "calc/calculation.h"
#include "calc/per_unit.h"
#include "platform/vb/math.h"

namespace calc::group4 {

namespace {

// The conditions of items 7 and 9 a rental class follows: the length and
// the depth; the deepest depth class (m) and the last service day of the
// longest rental class.
constexpr int kLengthCondition = 1, kDepthCondition = 3;
constexpr double kDeepestClass = 4.5;
constexpr double kLastRentalDay = 720;
// The shallowest depth of each depth class.
constexpr std::array<float, 4> kClassDepths{0, 1.8f, 2.8f, 3.8f};

// Whether `days` service days fall into one of the rental classes.
bool inRentalClass(double days) { return days >= 1 && days <= kLastRentalDay; }

}  // namespace

int RowCount(int item) {
    switch (item) {
        case 1: return 3;
        case 7: case 9: return 2;
        case 8: return 6;
        default: return 0;
    }
}

std::vector<int32_t> RowLines(int item, double serviceDays, double box0) {
    switch (item) {
        case 1: return {1, 2, 3};
        case 8: return {1, 2, 3, 4, 5, 6};
        case 7: case 9: {
            const double d = serviceDays;
            const int32_t days = d >= 1 && d <= 90 ? 1 : d > 90 && d <= 180 ? 2 : d > 180 && d <= 360 ? 3
                                 : d > 360 && d <= kLastRentalDay ? 4 : 0;
            const int32_t wear = box0 == 1 ? 5 : box0 == 2 ? 6 : 0;
            return {days, wear};
        }
        default: return {};
    }
}

double RoundRowQty(double q) { return std::floor(q * 100 + 0.5001) / 100; }

std::vector<double> RowQuantities(const Calculation& c) {
    const int item = c.input.item;
    WorkSlots w = c.result.work;
    std::vector<double> q;
    switch (item) {
        case 1: {
            const Table3& t = c.input.tabA1;
            const int c0 = c.result.answers.empty() ? 0 : c.result.answers[0];
            for (int r = 1; r <= 3; ++r)
                q.push_back(c0 >= 1 && c0 <= t.n1 && t.n2 >= 1 && r <= t.n3 ? t.at(c0, 1, r) : 0.0);
            break;
        }
        case 7: q = {ServiceDays(w).number(), Wear(w).number()}; break;
        case 9: {
            const double mass = Mass(w);
            q = {mass * ServiceDays(w).number(), mass * Wear(w).number()};
            break;
        }
        case 8:
            q = {SiteDays(w), Sets(w), PointDays(w), PointsPerSite(w), HeaderDays(w), HeaderLength(w)};
            break;
        default: break;
    }
    for (double& x : q) x = RoundRowQty(x);
    return q;
}

double RoundUnit(const Calculation& c) {
    switch (c.input.item) {
        case 1: return 100;
        case 7: case 9: {
            WorkSlots w = c.result.work;
            return Length(w).number();
        }
        default: return 1;
    }
}

double PriceOf(int item, double sum, double mass, double roundUnit) {
    if (item == 9) sum += CalcRoundStep(sum);
    else if (item == 7) sum = std::floor(mass * sum + 0.0001);
    if (roundUnit == 0) return 0;
    return SignedPerUnit(sum, roundUnit);
}

std::string ResultText(int item, double mass) { return item == 7 ? "質量=" + vb::NumText(mass) : std::string{}; }

std::optional<Refusal> StoreRefusal(const Calculation& c) {
    const int item = c.input.item;
    const int16_t c0 = c.result.answers.empty() ? int16_t{0} : c.result.answers[0];
    const double mass = c.result.value;
    WorkSlots w = c.result.work;
    switch (item) {
        case 8:
            for (float v : {SiteDays(w), Sets(w), PointDays(w), PointsPerSite(w), HeaderDays(w), HeaderLength(w)})
                if (v == 0) return EngineRefusal(kZeroResultReason);
            return std::nullopt;
        case 1:
            if (c0 == 0) return ConditionRefusal(0, UnansweredConditionReason());
            return std::nullopt;
        case 7: case 9:
            if (c0 == 0) return ConditionRefusal(0, UnansweredConditionReason());
            if (!(Length(w).number() > 0)) return ConditionRefusal(kLengthCondition, UnansweredConditionReason());
            if (item == 7 && mass == 0) return EngineRefusal(kZeroResultReason);
            return std::nullopt;
        default: return EngineRefusal(kNoRulesRefusal);
    }
}

std::optional<ValueRange> AnswerRangeOf(int item, int cond, std::span<const double> boxes, int decimals) {
    if (item != 7 && item != 9) return std::nullopt;
    if (cond == kDepthCondition) return ValueRange{0, kDeepestClass};
    if (cond != kLengthCondition) return std::nullopt;
    const double depth = static_cast<std::size_t>(kDepthCondition) < boxes.size() ? boxes[kDepthCondition] : 0;
    // The lengths a box of `decimals` decimals can show that make a rental
    // class: at the depth answered, or at any depth class while none is. How
    // far the box and its code reach is the box's own bound, not the rules'.
    const std::vector<float> depths = depth == 0 ? std::vector<float>(kClassDepths.begin(), kClassDepths.end())
                                                 : std::vector<float>{static_cast<float>(depth)};
    double perUnit = 1;
    for (int d = 0; d < decimals; ++d) perUnit *= 10;
    std::optional<ValueRange> lengths;
    for (const float d : depths) {
        // A depth without a divisor makes no service day at any length.
        if (RentalServiceDays(kLastRentalDay, d) == 0) continue;
        // The service days grow with the length: the steps that make a class
        // are the ones from the first with a day to the last with at most
        // the last rental day, found by halving.
        const auto days = [perUnit, d](long long step) {
            return RentalServiceDays(static_cast<double>(step) / perUnit, d);
        };
        long long past = 1;
        while (days(past) <= kLastRentalDay) past *= 2;
        const auto firstWhere = [&](auto holds) {
            long long low = 0, high = past;  // holds(high); the first step that holds is in (low, high]
            while (high - low > 1) {
                const long long mid = low + (high - low) / 2;
                (holds(mid) ? high : low) = mid;
            }
            return high;
        };
        const long long first = firstWhere([&](long long step) { return days(step) >= 1; });
        const long long last = firstWhere([&](long long step) { return days(step) > kLastRentalDay; }) - 1;
        if (first > last) continue;
        const double from = static_cast<double>(first) / perUnit, to = static_cast<double>(last) / perUnit;
        if (!lengths) lengths = ValueRange{from, to};
        lengths->from = std::min(lengths->from, from);
        lengths->to = std::max(lengths->to, to);
    }
    return lengths;
}

std::optional<RentalFault> RentalFaultOf(const Calculation& c) {
    const int item = c.input.item;
    if (item != 7 && item != 9) return std::nullopt;
    WorkSlots w = c.result.work;
    const float depth = Depth(w);
    const double length = Length(w).number();
    if (inRentalClass(RentalServiceDays(length, depth))) return std::nullopt;
    // No length makes a service day below the deepest depth class.
    if (RentalServiceDays(kLastRentalDay, depth) == 0) return RentalFault{kDepthCondition, false};
    // A depth left unanswered counts as the shallowest class; a length that
    // another depth class takes waits for the depth.
    if (depth == 0 && std::any_of(kClassDepths.begin(), kClassDepths.end(),
                                  [length](float d) { return inRentalClass(RentalServiceDays(length, d)); }))
        return RentalFault{kDepthCondition, true};
    return RentalFault{kLengthCondition, false};
}

Scale ScaleOf(double roundUnit) {
    if (roundUnit == std::floor(roundUnit) && std::fabs(roundUnit) <= 32767)
        return Scale{static_cast<int16_t>(roundUnit), 1};
    return Scale{1, roundUnit};
}

std::string ZappiMode(int item) {
    // Item 8 and item 9 (whose price is raised by the rounding step) round
    // the sheet; item 7's form does not, so neither does its sheet.
    return item == 8 || item == 9 ? "1" : "";
}

float Multiplier(int item, double mass) { return item == 7 ? static_cast<float>(mass) : 1.0f; }

}  // namespace calc::group4
