#include "calc/groups/group16_sheet.h"

#include <cstddef>

#include "calc/groups/group16_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"

namespace calc::group16 {

namespace {

SheetPiece T(std::string text) { return SheetText(std::move(text)); }
SheetPiece V(int slot, std::string format = {}) {
    return SheetNumber([slot] { return std::optional<WorkValue>(SheetSlots().V(slot)); }, std::move(format));
}
SheetPiece S(int slot, std::string format = {}) {
    return SheetNumber([slot] { return std::optional<WorkValue>(SheetSlots().S(slot)); }, std::move(format));
}
SheetPiece Result() {
    return SheetNumber([] { return std::optional<WorkValue>(SheetCalculation().result.value); });
}

std::optional<int16_t> linesNeeded(int16_t item) {
    if (item == 1 || item == 2 || item == 5) return int16_t{2};
    if (item == 3) return int16_t{9};
    return std::nullopt;
}

std::optional<std::string> answer(int16_t item, int i) {
    const Calculation& s = SheetCalculation();
    if (i < 0 || static_cast<std::size_t>(i) >= s.result.answers.size()) return std::nullopt;
    const int16_t code = s.result.answers[static_cast<std::size_t>(i)];
    if (item == 1 && i == 0) return vb::NumText(code) + "m";
    if (item == 1 && i == 3) return vb::NumText(code) + "日";
    if (item == 2 && i == 0) return vb::NumText(code) + "m";
    if (item == 2 && i == 2) return vb::NumText(code) + "kw";
    if (item == 3 && i == 1) return vb::NumText(code / 10.0) + "m";
    if (item != 1 && item != 2 && item != 3 && item != 5) return std::nullopt;
    if (code < 1 || static_cast<std::size_t>(i) >= s.input.texts.options.size()) return std::nullopt;
    const auto& options = s.input.texts.options[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(code - 1) >= options.size()) return std::nullopt;
    return options[static_cast<std::size_t>(code - 1)];
}

constexpr int kColumn = 3;

std::vector<FormulaLine> formulaLines(int16_t item) {
    if (item == 2)
        return {
            {1, kColumn, 0, {T("L= "), V(kDistance)}},
            {2, kColumn, 0, {T("t1= "), V(kFixedTime, "#.0")}},
            {3, kColumn, 0, {T("t2= "), T("2"), T("x"), V(kDistance), T("/"), V(kSpeedDivisor), T("="), V(kRunTime, "###.##")}},
            {4, kColumn, 0,
             {T("Cm= "), V(kFixedTime, "#.0"), T("+"), V(kRunTime, "###.##"), T("="), S(kCycleTime, "####.##")}},
            {5, kColumn, 0, {T("q = "), S(kLoadPerTrip)}},
            {6, kColumn, 0, {T("Q = "), T("360"), T("x"), S(kLoadPerTrip), T("/"), S(kCycleTime, "####.##"), T("="), Result()}},
        };
    if (item == 3) return {{1, kColumn, 0, {T("1日当り運般量 = "), Result()}}};
    return {};
}

}  // namespace

SheetDefinition Sheet() {
    SheetDefinition d;
    d.linesNeeded = linesNeeded;
    d.answerColumn = 25;
    d.answer = answer;
    d.formulaLines = formulaLines;
    return d;
}

}  // namespace calc::group16
