/*
 * Supplies the shared sheet code with three functions: the lines an item needs, the text of an
 * answer and the formula lines. The formulas are lists of fixed text and slot references, so the
 * engine must have filled the slots before the sheet is printed. Items outside 1..3 get no line
 * count, no formula and no length text.
 */
#include "calc/groups/group09_sheet.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group09_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "platform/vb/math.h"

namespace calc::group9 {

namespace {

using namespace sheet;

std::optional<int16_t> linesNeeded(int16_t item) {
    if (item >= 1 && item <= 3) return int16_t{6};
    return std::nullopt;
}

// A count of -1 marks a length held in tenths of a metre, so code 125 prints as 12.5m. Other codes
// number the options from 1, hence the code - 1 below, and a code under 1 has no text.
std::optional<std::string> answer(const Calculation& s, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.result.answers.size()) return std::nullopt;
    const auto [item, code, count] = AnswerOf(s, i);
    if (count == -1) {
        if (item < 1 || item > 3) return std::nullopt;
        return vb::NumText(code / 10.0) + "m";
    }
    if (code < 1) return std::nullopt;
    return OptionText(s, i, code - 1);
}

constexpr int kColumn = 3;
constexpr double kCells = 7;

// Spells out Cm = 2L / v1 + 2(h1 + h2) / v2 + t and Q = 60q / Cm. With L 120, v1 60, heights 10
// and 20, v2 30 and t 2, Cm is 4 + 2 + 2 = 8, and q = 1 gives Q = 7.5.
std::vector<FormulaLine> craneLines(const Calculation& c) {
    using namespace crane;
    std::vector<FormulaLine> lines = {
        {1, kColumn, kCells,
         {T("ｻｲｸﾙﾀｲﾑ Cm ="), T("2"), T("x"), V(Distance), T("/"), V(HorizontalSpeed), T("+"), T("2"), T("x ("),
          V(Height1), T("+"), V(Height2), T(") / "), V(VerticalSpeed), T("+"), S(FixedTime)}},
        {2, kColumn, kCells, {T("           ="), S(CycleTime)}},
        {3, kColumn, kCells, {T("１時間当り投入量 Q ="), T("60"), T("x"), V(PerCycle), T("/"), S(CycleTime)}},
        {4, kColumn, kCells, {T("                   ="), R()}},
    };
    // The factor's slot is empty without an output, so the division by the result is not printed
    // then. With these two the item fills the six lines asked for in linesNeeded.
    if (!Read(c, ProductionFactor).empty()) {
        lines.push_back({5, kColumn, kCells, {T("歩掛係数 = 100 / "), R()}});
        lines.push_back({6, kColumn, kCells, {T("         ="), V(ProductionFactor)}});
    }
    return lines;
}

// The days of the two layers are added: 12 m at 2 a day and 6 m at 1.5 a day give 6 + 4 = 10.
std::vector<FormulaLine> wellLines(int16_t item) {
    using namespace well;
    // The second line's lead differs by item in where its ideographic space stands.
    const std::string lead = item == 2 ? "   \u3000      = " : "    \u3000     = ";
    return {{1, kColumn, kCells,
             {T("施工日数 d = "), V(Depth1), T(" / "), V(Progress1), T(" + "), V(Depth2), T(" / "), V(Progress2)}},
            {2, kColumn, kCells, {T(lead), R()}}};
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    if (item == 1) return craneLines(c);
    if (item == 2 || item == 3) return wellLines(item);
    return {};
}

}  // namespace

SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 34, answer, formulaLines); }

}  // namespace calc::group9
