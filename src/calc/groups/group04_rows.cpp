#include "calc/groups/group04_rows.h"

#include <cmath>

#include "calc/groups/group04_engine.h"
#include "calc/groups/group04_slots.h"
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

std::optional<Refusal> RentalRefusal(const Calculation& c) {
    const int item = c.input.item;
    if (item != 7 && item != 9) return std::nullopt;
    WorkSlots w = c.result.work;
    const float depth = Depth(w);
    const auto inClass = [](double days) { return days >= 1 && days <= kLastRentalDay; };
    if (inClass(RentalServiceDays(Length(w).number(), depth))) return std::nullopt;
    // No length makes a service day below the deepest depth class.
    if (RentalServiceDays(kLastRentalDay, depth) == 0)
        return ConditionRefusal(kDepthCondition, OutOfRangeReason("0～" + vb::NumText(kDeepestClass)));
    // The lengths a box of the item's decimals holds that give a rental class.
    const double scale = item == 7 ? 10 : 100;
    int from = 0, to = 0;
    for (int code = 1; code <= 32767; ++code)
        if (inClass(RentalServiceDays(code / scale, depth))) {
            if (from == 0) from = code;
            to = code;
        }
    return ConditionRefusal(kLengthCondition, OutOfRangeReason(vb::NumText(from / scale) + "～" + vb::NumText(to / scale)));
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
