/*
 * Builds the Japanese wording of refusals. Reasons about an answer begin with a particle, so they
 * read on from a bracketed caption. MessageNaming puts RefusalText below a message; RefusalText
 * adds the caption through AnswerText only when the refusal names a condition, and
 * ConditionCaption supplies it.
 */
#include "calc/refusal_text.h"

#include "platform/text/fixed_field.h"

namespace calc {

std::string UnansweredConditionReason() { return "が入力されていません"; }

std::string RefusedConditionReason() { return "の答えでは計算できません"; }

std::string BadConditionReason() { return "の値が範囲を超えています"; }

std::string OutOfRangeReason(const std::string& range) { return "は " + range + " の範囲で入力してください"; }

std::string OutOfRangeReason(const BoxHold& box, const std::optional<ValueRange>& rules) {
    return OutOfRangeReason(RangeText(RangeTaken(box, rules), box.decimals));
}

std::string OptionNumbersReason(const std::vector<int>& offered) {
    std::string runs;
    // Each pass takes one run of consecutive numbers: for 1, 2, 3, 5, end stops at index 2, giving
    // 1～3, and k resumes at index 3 for the lone 5. Only ascending neighbours join.
    for (std::size_t k = 0; k < offered.size();) {
        std::size_t end = k;
        while (end + 1 < offered.size() && offered[end + 1] == offered[end] + 1) ++end;
        if (!runs.empty()) runs += "、";
        runs += std::to_string(offered[k]);
        if (end > k) runs += "～" + std::to_string(offered[end]);
        k = end + 1;
    }
    return "は " + runs + " の番号で入力してください";
}

std::string UnpricedRowReason(int row) { return "行 " + std::to_string(row) + " の部材に単価がありません"; }

Refusal UnchosenRowRefusal(const ConditionTexts& texts, int row, const std::vector<int>& choosers) {
    std::string named;
    for (int cond : choosers) named += "「" + ConditionCaption(texts, cond) + "」";
    const std::string what = "行 " + std::to_string(row) + " の部材が決まりません";
    // With no choosers there is no caption to quote, so the sentence speaks of the conditions as a
    // whole.
    return RowRefusal(row, named.empty() ? "この条件では" + what : named + " の答えでは" + what);
}

std::string ConditionCaption(const ConditionTexts& texts, int cond) {
    // An index outside the names, or a blank name, falls through to the number: cond 0 becomes 条件
    // 1.
    if (cond >= 0 && static_cast<std::size_t>(cond) < texts.names.size()) {
        const std::string name = text::trimBlanks(texts.names[static_cast<std::size_t>(cond)]);
        if (!name.empty()) return name;
    }
    return "条件 " + std::to_string(cond + 1);
}

std::string AnswerText(const ConditionTexts& texts, int cond, std::string_view reason) {
    return "「" + ConditionCaption(texts, cond) + "」" + std::string(reason);
}

std::string RefusalText(const ConditionTexts& texts, const Refusal& why) {
    return why.namesCondition() ? AnswerText(texts, why.condition, why.reason) : why.reason;
}

std::string MessageNaming(std::string_view message, const ConditionTexts& texts, const Refusal& why) {
    return std::string(message) + "\n" + RefusalText(texts, why);
}

}  // namespace calc
