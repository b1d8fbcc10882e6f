/*
 * Describes group 1's printed sheet through three functions that Sheet passes to the shared
 * definition: the lines an item reserves, the text of each answer, and the formula lines. They
 * read a finished calculation and change nothing in it. The figures come from the engine's work
 * slots, whose meaning depends on the item, so each case must use the slot names that belong to
 * its items.
 */
#include "calc/groups/group01_sheet.h"

#include "calc/groups/group01_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "platform/vb/math.h"

namespace calc::group1 {

namespace {

using namespace sheet;

std::optional<std::string> answer(const Calculation& s, int cond) {
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.result.answers.size()) return std::nullopt;
    const int16_t item = s.input.item;
    const int16_t code = Answer(s, cond);
    const bool numeric = OptionCount(s, cond) < 0;
    if (item == 12) return OptionText(s, cond, cond == 2 && code == 2 ? 3 : code - 1);
    // Numeric answers carry one decimal whatever their count says.
    if (numeric) return vb::NumText(code / 10.0) + (item == 9 ? "%" : "Km");
    return OptionText(s, cond, code - 1);
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 3: case 15: return 7;
        case 5: case 6: case 7: case 12: return 4;
        case 11: return 5;
        default: return std::nullopt;
    }
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    Lines lines(3, 0);
    switch (item) {
        case 3: case 15:
            lines.add(1, {T("q ="), S(Capacity)});
            lines.add(2, {T("f ="), S(BucketFactor)});
            lines.add(3, {T("Cm="), S(CycleTime)});
            lines.add(4, {T("E ="), V(Efficiency)});
            lines.add(5, {T("Q ="), T("3600 x q x f x E / Cm ")});
            // The formula is printed first in symbols, then with its figures, then as the result:
            // q = 0.6, f = 1, E = 0.5 and Cm = 30 give 3600 x 0.6 x 1 x 0.5 / 30 = 36.
            lines.add(6, {T("  = 3600 x "), S(Capacity), T(" x "), S(BucketFactor), T(" x "), V(Efficiency), T(" / "),
                          S(CycleTime)});
            lines.add(7, {T("  ="), R()});
            break;
        case 5: case 6: case 7:
            // CorrectionRate is the same slot that items 3 and 15 print as Efficiency. Days of 1.2
            // with a rate of 0.1 give 1.2 x 1.1 = 1.32.
            lines.add(1, {T("運般日数 ="), V(HaulDays), T("x (1+"), V(CorrectionRate), T(")")});
            lines.add(2, {T("         ="), R()});
            break;
        case 11: case 12:
            lines.add(1, {T("日当り施工量 ="), R()});
            break;
        default: break;
    }
    // The production factor 100 / result, where the engine gave one.
    if (Read(c, ProductionFactor).empty()) return lines.take();
    const bool daily = item == 11 || item == 12;
    lines.at(1, 6, 0, {T(daily ? "歩掛係数 = 100/ D" : "歩掛係数 = 100/ Q")});
    lines.at(2, 6, 0, {T("         = 100/"), R()});
    lines.at(3, 6, 0, {T("         ="), V(ProductionFactor)});
    return lines.take();
}

}  // namespace

SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 20, answer, formulaLines); }

}  // namespace calc::group1
