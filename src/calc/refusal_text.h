#pragma once
// The words of every refusal of a calculation. A refusal that names a
// condition is said as the condition's caption in brackets followed by what
// is wrong with its answer (「延長」が入力されていません), so each reason below
// is written to follow a caption directly. A message of the forms' own whose
// text names no answer (「無効な条件があります」, 「不正な数値が入りました。」,
// 「この条件は適用しません」) keeps its text and says the named answer on
// the next line. One builder makes all of them, so every group and every form
// words a refusal the same way.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/box_range.h"
#include "calc/calculation.h"

namespace calc {

// The message of OK's refusal and of a box the rules refuse, and their title.
inline constexpr const char* kInvalidMessage = "無効な条件があります";
inline constexpr const char* kInvalidTitle = "条件設定エラー";
// The message of a combination of answers the item's rules refuse.
inline constexpr const char* kNotAppliedMessage = "この条件は適用しません";

// Why an item can never make a price, whatever its answers: said when it is
// chosen in the menu, and by OK.
inline constexpr const char* kNoFormulaRefusal = "この項目は計算式が決まっていないため、単価を作成できません。";
inline constexpr const char* kNoRulesRefusal = "この項目は単価の作成方法が決まっていないため、単価を作成できません。";
inline constexpr const char* kNoQuantityRuleRefusal = "この項目は数量の決め方が決まっていないため、単価を作成できません。";
inline constexpr const char* kNoOperatingLineRefusal = "この項目は運転費の行が決まっていないため、単価を作成できません。";

// The reason of a computation whose result is 0 where the item needs one.
inline constexpr const char* kZeroResultReason = "計算結果が 0 です";

// Reasons that follow a condition's caption.
// No answer given (a box left empty or at 0).
std::string UnansweredConditionReason();
// An answer the item's rules cannot compute with.
std::string RefusedConditionReason();
// A value whose code does not fit the stored condition.
std::string BadConditionReason();
// An answer outside the values the item takes, given as "from～to":
// "は 400～1199 の範囲で入力してください".
std::string OutOfRangeReason(const std::string& range);
// An answer outside what a number box takes (RangeTaken of what it holds
// within the rules' range), stated with the box's decimals:
// "は 2.00～327.67 の範囲で入力してください".
std::string OutOfRangeReason(const BoxHold& box, const std::optional<ValueRange>& rules);
// An option number the list does not offer: "は 1～6 の番号で入力してください",
// the numbers it offers written as runs ("2、4", "1～3、5").
std::string OptionNumbersReason(const std::vector<int>& offered);

// The reason a row without a unit price refuses the calculation ("行 3 の部材に
// 単価がありません"): it names the row, not an answer.
std::string UnpricedRowReason(int row);

// The refusal of row `row`, for which the answers chose no resource line:
// it names the conditions that choose the row's line, 「車種」「割増」 の答えでは
// 行 1 の部材が決まりません.
Refusal UnchosenRowRefusal(const ConditionTexts& texts, int row, const std::vector<int>& choosers);

// The caption of condition `cond` as its line shows it, without its blanks;
// "条件 n" (1-based) where the item's texts give none.
std::string ConditionCaption(const ConditionTexts& texts, int cond);
// The answer named: 「caption」 followed by `reason`.
std::string AnswerText(const ConditionTexts& texts, int cond, std::string_view reason);
// What a refusal says: the named answer and its reason, or the reason alone
// where it names no condition.
std::string RefusalText(const ConditionTexts& texts, const Refusal& why);
// `message` (a text of its own that names no answer) with the refusal said
// on the next line.
std::string MessageNaming(std::string_view message, const ConditionTexts& texts, const Refusal& why);

}  // namespace calc
