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

CalcResult FiguresOf(const CalcResult& result) {
    CalcResult r;
    r.value = result.value;
    r.work = result.work;
    r.answers = result.answers;
    r.marketFactorK = result.marketFactorK;
    r.marketAddRate = result.marketAddRate;
    return r;
}

void TakeFigures(CalcResult& into, const CalcResult& from) {
    into.value = from.value;
    into.work = from.work;
    into.answers = from.answers;
    into.marketFactorK = from.marketFactorK;
    into.marketAddRate = from.marketAddRate;
}

bool SameFigures(const CalcResult& a, const CalcResult& b) {
    return a.value == b.value && a.work == b.work && a.answers == b.answers && a.marketFactorK == b.marketFactorK &&
           a.marketAddRate == b.marketAddRate;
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
    Calculation c;
    c.input = InputOfState();
    TakeFiguresOfState(c.result);
    return c;
}

void TakeFiguresOfState(CalcResult& result) {
    const State& s = state();
    result.value = s.CalcResult;
    result.work = s.CalcWork;
    result.answers = s.CalcCond;
    result.marketFactorK = s.MarketFactorK;
    result.marketAddRate = s.MarketAddRate;
}

}  // namespace calc
