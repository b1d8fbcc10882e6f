/*
 * Builds refusals and keeps the two halves of a calculation in step. A result begins with the
 * input's answers and earlier figures, finished figures can be copied across without their rows,
 * and a settled answer goes into both halves.
 */
#include "calc/calculation.h"

namespace calc {

const std::string* ConditionTexts::option(int cond, int k) const {
    // k is tested before the cast, since k - 1 at k = 0 would wrap to a huge index; k = 1 reads
    // element 0.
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
    // Each list is checked by its own length and neither is grown, so a condition past the end of
    // one is dropped there.
    if (at < c.input.answers.size()) c.input.answers[at] = code;
    if (at < c.result.answers.size()) c.result.answers[at] = code;
}

}  // namespace calc
