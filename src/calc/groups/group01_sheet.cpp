#include "calc/groups/group01_sheet.h"

#include <cmath>

#include "calc/groups/group01_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"

namespace calc::group1 {

namespace {

using Value = std::function<std::optional<WorkValue>()>;

Value result() {
    return [] { return std::optional<WorkValue>(SheetCalculation().result.value); };
}
Value single(float& (*slot)(WorkSlots&)) {
    return [slot] { return std::optional<WorkValue>(slot(SheetSlots())); };
}
Value variant(WorkValue& (*slot)(WorkSlots&)) {
    return [slot] { return std::optional<WorkValue>(slot(SheetSlots())); };
}

std::optional<std::string> optionText(const Calculation& s, int cond, int k) {
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.input.texts.options.size() || k < 0) return std::nullopt;
    const auto& list = s.input.texts.options[static_cast<std::size_t>(cond)];
    if (static_cast<std::size_t>(k) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(k)];
}

std::optional<std::string> answer(int16_t item, int cond) {
    const Calculation& s = SheetCalculation();
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.result.answers.size()) return std::nullopt;
    const int16_t code = s.result.answers[static_cast<std::size_t>(cond)];
    const bool numeric = static_cast<std::size_t>(cond) < s.input.texts.optionCounts.size() &&
                         s.input.texts.optionCounts[static_cast<std::size_t>(cond)] < 0;
    if (item == 12) return optionText(s, cond, cond == 2 && code == 2 ? 3 : code - 1);
    // Numeric answers carry one decimal whatever their count says.
    if (numeric) return vb::NumText(code / 10.0) + (item == 9 ? "%" : "Km");
    return optionText(s, cond, code - 1);
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 3: case 15: return 7;
        case 5: case 6: case 7: case 12: return 4;
        case 11: return 5;
        default: return std::nullopt;
    }
}

std::vector<FormulaLine> formulaLines(int16_t item) {
    std::vector<FormulaLine> lines;
    auto add = [&](int line, int column, std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{line, column, 0, std::move(pieces)});
    };
    switch (item) {
        case 3: case 15:
            add(1, 3, {SheetText("q ="), SheetNumber(single(Capacity))});
            add(2, 3, {SheetText("f ="), SheetNumber(single(BucketFactor))});
            add(3, 3, {SheetText("Cm="), SheetNumber(single(CycleTime))});
            add(4, 3, {SheetText("E ="), SheetNumber(variant(Efficiency))});
            add(5, 3, {SheetText("Q ="), SheetText("3600 x q x f x E / Cm ")});
            add(6, 3,
                {SheetText("  = 3600 x "), SheetNumber(single(Capacity)), SheetText(" x "),
                 SheetNumber(single(BucketFactor)), SheetText(" x "), SheetNumber(variant(Efficiency)), SheetText(" / "),
                 SheetNumber(single(CycleTime))});
            add(7, 3, {SheetText("  ="), SheetNumber(result())});
            break;
        case 5: case 6: case 7:
            add(1, 3,
                {SheetText("運般日数 ="), SheetNumber(variant(HaulDays)), SheetText("x (1+"),
                 SheetNumber(variant(CorrectionRate)), SheetText(")")});
            add(2, 3, {SheetText("         ="), SheetNumber(result())});
            break;
        case 11: case 12:
            add(1, 3, {SheetText("日当り施工量 ="), SheetNumber(result())});
            break;
        default: break;
    }
    // The production factor 100 / result, for every item but the haulage
    // days, when there is a result.
    const double r = SheetCalculation().result.value;
    if (item == 5 || item == 6 || item == 7 || !(r > 0)) return lines;
    const bool daily = item == 11 || item == 12;
    const double f = 100 / r;
    const double factor = daily || f < 1 ? std::floor(f * 100 + 0.501) / 100 : std::floor(f * 10 + 0.501) / 10;
    add(1, 6, {SheetText(daily ? "歩掛係数 = 100/ D" : "歩掛係数 = 100/ Q")});
    add(2, 6, {SheetText("         = 100/"), SheetNumber(result())});
    add(3, 6, {SheetText("         ="), SheetNumber([factor] { return std::optional<WorkValue>(factor); })});
    return lines;
}

}  // namespace

SheetDefinition Sheet() {
    SheetDefinition d;
    d.linesNeeded = linesNeeded;
    d.answerColumn = 20;
    d.answer = answer;
    d.formulaLines = formulaLines;
    return d;
}

}  // namespace calc::group1
