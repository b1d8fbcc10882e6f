/*
 * Supplies the three callbacks from which sheet::Definition builds the group's sheet: line counts,
 * condition answers and formula lines. Formula pieces hold slot accessors instead of values read
 * here, so the engine must have filled those slots before the pieces are resolved.
 */
#include "calc/groups/group14_sheet.h"

#include <cstddef>

#include "calc/groups/group14_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "platform/vb/math.h"

namespace calc::group14 {

namespace {

using namespace sheet;

// Options by their text; item 6's metres and items 4 and 5's condition 5
// in millimetres, both from hundredths.
std::optional<std::string> answer(const Calculation& s, int i) {
    const auto [item, code, count] = AnswerOf(s, i);
    // Tested before the option count, so condition 5 is in millimetres whatever its count; a code
    // of 635 means 6.35.
    if ((item == 4 || item == 5) && i == 5) return vb::NumText(code / 100.0) + "mm";
    if ((item == 2 || item == 3 || item == 6) && count == -2) return vb::NumText(code / 100.0) + "m";
    if (count >= 0) return OptionText(s, i, code - 1);
    return std::nullopt;
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 1: case 6: return 4;
        case 2: case 3: return 2;
        case 4: case 5: return 7;
        default: return std::nullopt;
    }
}

std::vector<FormulaLine> formulaLines(const Calculation& s) {
    const int16_t item = s.input.item;
    std::vector<FormulaLine> lines;
    const auto add = [&](int line, std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{line, 3, 10, std::move(pieces)});
    };
    switch (item) {
        case 1:
            // The result is rounded to one decimal, so it can differ slightly from the printed
            // product.
            add(1, {T("布設量 = "), S(BaseQuantity), T(" x "), V(CorrectionMultiplier), T("  = "), R()});
            break;
        // Items 2 and 3 have no formula: their sheet prints the conditions only.
        case 4: case 5:
            add(1, {T("１日当り標準吊込据付量 ="), R()});
            break;
        case 6: {
            // The terms must match the engine's: H 3, B 1 and soil 0.14 give 3 x 4 / 60 + 3 x 1 x
            // 0.14 = 0.62. The 60 is plain text and won't follow a change there.
            if (Answer(s, 0) == 1)
                add(1, {T("掘削たて込み時間 ="), V(Depth), T("x"), V(SetMinutes), T("/"), T("60"), T("+"), V(Depth),
                        T("x"), V(Width), T("x"), V(SoilFactor), T("="), R()});
            else if (Answer(s, 0) == 2)
                add(1, {T("引抜き時間 ="), V(Depth), T("x"), V(PullMinutes), T("/"), T("60"), T("="), R()});
            // Added for setting and pulling alike, since RowQuantities divides both times by it.
            add(SheetLinesPerRow() + 1, {T("T = "), V(Divisor)});
            break;
        }
        default: break;
    }
    return lines;
}

}  // namespace

SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 24, answer, formulaLines); }

}  // namespace calc::group14
