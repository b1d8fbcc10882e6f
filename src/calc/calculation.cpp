#include "calc/calculation.h"

#include "shell/state.h"

namespace calc {

const std::string* ConditionTexts::option(int cond, int k) const {
    if (cond < 0 || static_cast<std::size_t>(cond) >= options.size() || k < 1) return nullptr;
    const auto& list = options[static_cast<std::size_t>(cond)];
    return static_cast<std::size_t>(k) <= list.size() ? &list[static_cast<std::size_t>(k - 1)] : nullptr;
}

Refusal ConditionRefusal(int condition, std::string reason) {
    return Refusal{.condition = condition, .row = 0, .reason = std::move(reason)};
}

Refusal RowRefusal(int row, std::string reason) {
    return Refusal{.condition = Refusal::kNone, .row = row, .reason = std::move(reason)};
}

Refusal EngineRefusal(std::string reason) {
    return Refusal{.condition = Refusal::kNone, .row = 0, .reason = std::move(reason)};
}

void CalcResult::refuse(Refusal why) {
    invalid = 1;
    refusal = std::move(why);
}

CalcResult ResultBegunOn(const CalcInput& in) {
    CalcResult r;
    r.answers = in.answers;
    r.value = in.previousValue;
    r.work = in.previousWork;
    return r;
}

void TakeFigures(CalcResult& into, const CalcResult& from) {
    into.value = from.value;
    into.work = from.work;
    into.answers = from.answers;
    into.marketFactorK = from.marketFactorK;
    into.marketAddRate = from.marketAddRate;
}

void SettleAnswer(Calculation& c, int cond, int16_t code) {
    if (cond < 0) return;
    const auto at = static_cast<std::size_t>(cond);
    if (at < c.input.answers.size()) c.input.answers[at] = code;
    if (at < c.result.answers.size()) c.result.answers[at] = code;
}

CalcInput InputOfState() {
    const State& s = state();
    CalcInput in;
    in.group = s.CalcSel[0];
    in.item = s.CalcSel[1];
    in.answers = s.CalcCond;
    in.lastCondition = s.CalcCondCount;
    in.texts.title = s.CalcTitle;
    in.texts.names = s.CalcCondName;
    in.texts.optionCounts = s.CalcCondOptCount;
    in.texts.options = s.CalcCondOpt;
    in.tabA1 = s.CalcTabA1;
    in.tabA2 = s.CalcTabA2;
    in.tabA3 = s.CalcTabA3;
    in.tabB = s.CalcTabB;
    in.previousValue = s.CalcResult;
    in.previousWork = s.CalcWork;
    in.marketAddRate = s.MarketAddRate;
    in.district = shell::state().CurrentDistrict;
    return in;
}

void StoreResultInState(const CalcResult& result) {
    State& s = state();
    s.CalcResult = result.value;
    s.CalcWork = result.work;
    s.CalcCond = result.answers;
    s.MarketFactorK = result.marketFactorK;
    s.MarketAddRate = result.marketAddRate;
}

Calculation CalculationOfState() {
    const State& s = state();
    Calculation c;
    c.input = InputOfState();
    c.result.value = s.CalcResult;
    c.result.work = s.CalcWork;
    c.result.answers = s.CalcCond;
    c.result.marketFactorK = s.MarketFactorK;
    c.result.marketAddRate = s.MarketAddRate;
    return c;
}

}  // namespace calc
