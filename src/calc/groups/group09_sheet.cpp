#include "calc/groups/group09_sheet.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group09_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"

namespace calc::group9 {

namespace {

SheetPiece T(std::string text) { return SheetText(std::move(text)); }
SheetPiece V(WorkValue& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece S(float& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece Result() {
    return SheetNumber([] { return std::optional<WorkValue>(SheetCalculation().result.value); });
}

std::optional<int16_t> linesNeeded(int16_t item) {
    if (item >= 1 && item <= 3) return int16_t{6};
    return std::nullopt;
}

std::optional<std::string> answer(int16_t item, int i) {
    const Calculation& s = SheetCalculation();
    if (i < 0 || static_cast<std::size_t>(i) >= s.result.answers.size()) return std::nullopt;
    const int16_t code = s.result.answers[static_cast<std::size_t>(i)];
    const int16_t count =
        static_cast<std::size_t>(i) < s.input.texts.optionCounts.size() ? s.input.texts.optionCounts[static_cast<std::size_t>(i)] : 0;
    if (count == -1) {
        if (item < 1 || item > 3) return std::nullopt;
        return vb::NumText(code / 10.0) + "m";
    }
    if (code < 1 || static_cast<std::size_t>(i) >= s.input.texts.options.size()) return std::nullopt;
    const auto& options = s.input.texts.options[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(code - 1) >= options.size()) return std::nullopt;
    return options[static_cast<std::size_t>(code - 1)];
}

constexpr int kColumn = 3;
constexpr double kCells = 7;

std::vector<FormulaLine> craneLines() {
    using namespace crane;
    const double q = SheetCalculation().result.value;
    std::vector<FormulaLine> lines = {
        {1, kColumn, kCells,
         {T("ｻｲｸﾙﾀｲﾑ Cm ="), T("2"), T("x"), V(Distance), T("/"), V(HorizontalSpeed), T("+"), T("2"), T("x ("),
          V(Height1), T("+"), V(Height2), T(") / "), V(VerticalSpeed), T("+"), S(FixedTime)}},
        {2, kColumn, kCells, {T("           ="), S(CycleTime)}},
        {3, kColumn, kCells, {T("１時間当り投入量 Q ="), T("60"), T("x"), V(PerCycle), T("/"), S(CycleTime)}},
        {4, kColumn, kCells, {T("                   ="), Result()}},
    };
    if (q > 0) {
        // The productivity factor cut (not rounded) to hundredths.
        const double factor = std::floor(100 / q * 100 + 0.0001) / 100;
        lines.push_back({5, kColumn, kCells, {T("歩掛係数 = 100 / "), Result()}});
        lines.push_back(
            {6, kColumn, kCells, {T("         ="), SheetNumber([factor] { return std::optional<WorkValue>(factor); })}});
    }
    return lines;
}

std::vector<FormulaLine> wellLines(int16_t item) {
    using namespace well;
    // The second line's lead differs by item in where its ideographic space stands.
    const std::string lead = item == 2 ? "   \u3000      = " : "    \u3000     = ";
    return {{1, kColumn, kCells,
             {T("施工日数 d = "), V(Depth1), T(" / "), V(Progress1), T(" + "), V(Depth2), T(" / "), V(Progress2)}},
            {2, kColumn, kCells, {T(lead), Result()}}};
}

std::vector<FormulaLine> formulaLines(int16_t item) {
    if (item == 1) return craneLines();
    if (item == 2 || item == 3) return wellLines(item);
    return {};
}

}  // namespace

SheetDefinition Sheet() {
    SheetDefinition d;
    d.linesNeeded = linesNeeded;
    d.answerColumn = 34;
    d.answer = answer;
    d.formulaLines = formulaLines;
    return d;
}

}  // namespace calc::group9
