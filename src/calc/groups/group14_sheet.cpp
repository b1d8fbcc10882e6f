#include "calc/groups/group14_sheet.h"

#include <cstddef>

#include "calc/groups/group14_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"
#include "shell/state.h"

namespace calc::group14 {

namespace {

SheetPiece T(std::string text) { return SheetText(std::move(text)); }
SheetPiece S(float& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece V(WorkValue& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece Result() {
    return SheetNumber([] { return std::optional<WorkValue>(SheetCalculation().result.value); });
}
// S9 as the factor it applies, 1 + S9 / 100, printed as a Single.
SheetPiece CorrectionFactor() {
    return SheetNumber([] {
        return std::optional<WorkValue>(static_cast<float>(Correction(SheetSlots()) / 100 + 1));
    });
}

int16_t cond(const Calculation& s, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < s.result.answers.size() ? s.result.answers[static_cast<std::size_t>(i)] : 0;
}

std::optional<std::string> optionText(const Calculation& s, int c, int k) {
    if (c < 0 || static_cast<std::size_t>(c) >= s.input.texts.options.size() || k < 0) return std::nullopt;
    const auto& list = s.input.texts.options[static_cast<std::size_t>(c)];
    if (static_cast<std::size_t>(k) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(k)];
}

// Options by their text; item 6's metres and items 4 and 5's condition 5
// in millimetres, both from hundredths.
std::optional<std::string> answer(int16_t item, int i) {
    const Calculation& s = SheetCalculation();
    const int16_t code = cond(s, i);
    const int16_t count =
        static_cast<std::size_t>(i) < s.input.texts.optionCounts.size() ? s.input.texts.optionCounts[static_cast<std::size_t>(i)] : 0;
    if ((item == 4 || item == 5) && i == 5) return vb::NumText(code / 100.0) + "mm";
    if ((item == 2 || item == 3 || item == 6) && count == -2) return vb::NumText(code / 100.0) + "m";
    if (count >= 0) return optionText(s, i, code - 1);
    return std::nullopt;
}

std::vector<FormulaLine> formulaLines(int16_t item) {
    std::vector<FormulaLine> lines;
    const auto add = [&](int line, std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{line, 3, 10, std::move(pieces)});
    };
    const Calculation& s = SheetCalculation();
    switch (item) {
        case 1:
            add(1, {T("布設量 = "), S(BaseQuantity), T(" x "), CorrectionFactor(), T("  = "), Result()});
            break;
        // Items 2 and 3 have no formula: their sheet prints the conditions only.
        case 4: case 5:
            add(1, {T("１日当り標準吊込据付量 ="), Result()});
            break;
        case 6: {
            if (cond(s, 0) == 1)
                add(1, {T("掘削たて込み時間 ="), V(Depth), T("x"), V(SetMinutes), T("/"), T("60"), T("+"), V(Depth),
                        T("x"), V(Width), T("x"), V(SoilFactor), T("="), Result()});
            else if (cond(s, 0) == 2)
                add(1, {T("引抜き時間 ="), V(Depth), T("x"), V(PullMinutes), T("/"), T("60"), T("="), Result()});
            add(shell::state().PrintLinesPerRow + 1, {T("T = "), V(Divisor)});
            break;
        }
        default: break;
    }
    return lines;
}

}  // namespace

SheetDefinition Sheet() {
    SheetDefinition d;
    d.linesNeeded = [](int16_t item) -> std::optional<int16_t> {
        switch (item) {
            case 1: case 6: return 4;
            case 2: case 3: return 2;
            case 4: case 5: return 7;
            default: return std::nullopt;
        }
    };
    d.answerColumn = 24;
    d.answer = answer;
    d.formulaLines = formulaLines;
    return d;
}

}  // namespace calc::group14
