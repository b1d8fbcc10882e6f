/*
 * Describes how group 2's calculations are printed: the text of each answered condition, the
 * formulas behind the result and the number of lines an item needs. Sheet hands these three
 * functions to the shared sheet code. The answers are worded from the codes in the calculation's
 * result, while the formula lines show its work slots, so the engine must have run first. The
 * printed coefficients follow the row quantity rules, and a change to one has to be matched in the
 * other.
 */
#include "calc/groups/group02_sheet.h"

#include <cmath>

#include "calc/groups/group02_names.h"
#include "calc/groups/group02_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "platform/vb/math.h"

namespace calc::group2 {

namespace {

using namespace sheet;

// The unit of an option condition printed as its count (days, uses,
// sheets); nothing for a condition printed as its option text.
std::optional<std::string> countUnit(int item, int cond) {
    // The same question sits at different condition numbers from item to item, so both numbers are
    // needed to find the unit. A pair not listed leaves the switch and is printed as option text.
    switch (item) {
        case 13: case 15: case 18: case 19:
            if (cond == 2) return "日";
            if (cond == 4) return "回";
            break;
        case 14:
            if (cond == 2) return "月";
            if (cond == 3) return "回";
            break;
        case 16:
            if (cond == 1) return "枚";
            if (cond == 2) return "日";
            if (cond == 3) return "回";
            break;
        case 17:
            if (cond == 1) return "日";
            if (cond == 3) return "回";
            break;
        case 20:
            if (cond == 2) return "日";
            if (cond == 3) return "回";
            break;
        default: break;
    }
    return std::nullopt;
}

// The range check comes first because AnswerOf is asked about a condition by its index. After the
// length class, n tells how the code is scaled: -3 for thousandths, -2 for hundredths, -1 for
// tenths. With any other n the code is a count or an option number.
std::optional<std::string> answer(const Calculation& s, int cond) {
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.result.answers.size()) return std::nullopt;
    const auto [item, code, n] = AnswerOf(s, cond);
    // Item 3's condition 0 holds the length class the engine found, not
    // the length: the lengths the class stands for.
    if (item == 3 && cond == 0)
        if (auto range = LengthClassRange(code)) return range;
    if (n == -3) {
        if (item == 20) return vb::NumText(code / 1000.0) + "m";
        return std::nullopt;
    }
    // Hundredths: a code of 1250 prints as 12.5 and the item's unit, metres unless set otherwise
    // below.
    if (n == -2) {
        std::string unit = "m";
        if (item == 14 || item == 18) unit = "m2";
        else if (item == 13 || item == 15 || item == 17 || item == 19) unit = "t";
        else if (item == 9) {
            // Item 9's conditions 5 and 7 are bare numbers, and 2, 3, 4 and 6 are in metres; any
            // other prints nothing.
            if (cond == 5 || cond == 7) unit = "";
            else if (cond != 2 && cond != 3 && cond != 4 && cond != 6) return std::nullopt;
        }
        return vb::NumText(code / 100.0) + unit;
    }
    if (n == -1) return vb::NumText(code / 10.0) + (item == 14 ? "月" : "");
    // A count prints the code itself, so 3 becomes 3日. An option's code starts at 1 while the
    // option texts start at 0, hence the code - 1 below.
    if (const auto unit = countUnit(item, cond)) return vb::NumText(code) + *unit;
    return OptionText(s, cond, code - 1);
}

// Item 10 and numbers outside 1 to 20 get no count.
std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 1: case 2: case 6: case 8: return 6;
        case 3: case 4: case 5: case 9: return 7;
        case 7: case 13: case 14: case 15: case 16: case 17: case 18: case 20: return 2;
        case 11: return 11;
        case 12: case 19: return 5;
        default: return std::nullopt;
    }
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    Lines lines(3, 3);
    auto coefficient = [&](int line, std::vector<SheetPiece> pieces) { lines.at(line, 5, 3, std::move(pieces)); };
    switch (item) {
        case 3: case 4: case 6: case 7: case 8: case 11: case 12: {
            const char* daily = item == 8 ? "日当り施工本数 =" : item == 7 ? "日当り引抜枚数 =" : "日当り施工枚数 =";
            lines.at(1, 3, 10, {T(daily), R()});
            // The output before its reduction exists only where the item
            // reduced it: item 4 off table 3, item 6 with more than one
            // machine. Elsewhere the factor slot is an earlier run's.
            const float factor = Read(c, Reduction);
            // The factor tests differ: item 4 needs one above 0, while item 6 leaves out a factor
            // of 1, which would change nothing.
            const bool reduced = (item == 4 && Answer(c, 0) != 3 && factor > 0) ||
                                 (item == 6 && Answer(c, 0) == 1 && Answer(c, 6) > 1 && factor != 1);
            // The long form shows where the result came from. With a base output of 50, a factor
            // of 0.9 and a result of 45 it reads 10 / (50 x 0.9) = 10 / 45. The next line then
            // gives the quotient, the share that the row rules multiply.
            if (reduced)
                coefficient(1, {T("歩掛係数 = 10 / ("), S(BaseOutput), T("x"), S(Reduction), T(" )="), T(" 10 / "), R()});
            else
                coefficient(1, {T("歩掛係数 = 10 /"), R()});
            coefficient(2, {T("         ="), Filled(TenOverOutput)});
            break;
        }
        case 9: {
            auto at = [&](int line, std::vector<SheetPiece> pieces) { lines.add(line, std::move(pieces)); };
            at(1, {T("作業時間(砂質土)γ1 = "), V(SandySlope), T("x"), V(SandyStrength), T("+"), S(SandyConstant), T("="),
                   V(SandyWorkTime)});
            at(2, {T("作業時間(粘性土)γ2 = "), V(CohesiveSlope), T("x"), V(CohesiveStrength), T("+"),
                   S(CohesiveConstant), T("="), V(CohesiveWorkTime)});
            // A mean weighted by the two soil parts: times of 2 and 4 with parts of 3 and 1 give
            // (2 x 3 + 4 x 1) / 4 = 2.5.
            at(3, {T("作業時間γ  = ("), V(SandyWorkTime), T("x"), V(SandyPart), T("+"), V(CohesiveWorkTime), T("x"),
                   V(CohesivePart), T(") / ("), V(SandyPart), T(" +"), V(CohesivePart), T(" )="), V(WorkTime)});
            at(4, {T("準備時間Ts = "), V(PrepSlope), T("x"), V(Key), T("+"), V(PrepConstant), T("="), V(PrepTime)});
            at(5, {T("打込(引抜)時間Tb = "), V(WorkTime), T("x"), Filled(PartSum), T("x"), V(DrivingFactor), T("="),
                   V(DrivingTime)});
            at(6, {T("打込(引抜)施工時間Tc = ("), V(PrepTime), T("+"), V(DrivingTime), T(")/"), S(Efficiency), T("="), R()});
            // Lines 7 and 8 divide by the daily hours: none when they are 0.
            at(7, {T("歩掛係数1 = 10 x "), R(), T("/ 60 / "), V(TimeDivisor), T("="), Filled(HourFactor, 1)});
            // A result of 48 minutes makes 10 x 48 / 60 = 8 hours for ten units. With a divisor of
            // 8 the four coefficients are 1, 2, 8 and 4.8, as in item 9's row rule.
            at(8, {T("歩掛係数2 = 10 x "), R(), T("/ 60 / "), V(TimeDivisor), T("x 2 ="), Filled(HourFactor, 2)});
            at(9, {T("歩掛係数3 = 10 x "), R(), T("/ 60 ="), Filled(HourFactor, 3)});
            at(10, {T("歩掛係数4 = 10 x "), R(), T("/ 60 x 0.6 ="), Filled(HourFactor, 4)});
            break;
        }
        case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: {
            auto byKey = [&](int line, const char* title) {
                coefficient(line, {T(title), R(), T(" x "), V(Key), T(" = "), Filled(KeyFactor)});
            };
            // With a result of 12 and a multiplier of 3 this reads 12 x (3 + 1) x 0.5 = 24.
            auto byHalf = [&](int line) {
                coefficient(line, {T("歩掛係数2 = "), R(), T(" x ("), V(Multiplier), T(" + 1) x 0.5 = "),
                                   Filled(HalfFactor)});
            };
            auto byUses = [&](int line, const char* title) {
                coefficient(line, {T(title), R(), T(" x "), V(Multiplier), T(" = "), Filled(UsesFactor)});
            };
            // Item 20's result is itself worked out on the first line, so its coefficients start
            // one line lower.
            if (item == 20) {
                coefficient(1, {T("転回基数(m2) = "), V(TurnoverDays), T(" x "), S(PieceArea), T(" x 2 = "), R()});
                byKey(2, "歩掛係数1 = ");
                byHalf(3);
            } else if (item == 19) {
                // Item 19's five coefficients stand in the order of its five rows; the second is
                // the plain result.
                byKey(1, "歩掛係数1 = ");
                coefficient(2, {T("歩掛係数2 = "), R()});
                coefficient(3, {T("歩掛係数3 = "), R(), T(" x "), V(Key), T(" x "), V(Multiplier), T(" = "),
                                Filled(UsesKeyFactor)});
                byUses(4, "歩掛係数4 = ");
                coefficient(5, {T("歩掛係数5 = "), R(), T(" x "), V(Second), T(" = "), Filled(SecondFactor)});
            } else {
                byKey(1, "歩掛係数1 = ");
                // Items 13, 15 and 17 take the half count for their second row, as their row rule
                // does; 14, 16 and 18 show the plain multiplier.
                if (item == 13 || item == 15 || item == 17) byHalf(2);
                else byUses(2, "歩掛係数2 = ");
            }
            break;
        }
        default: break;  // items 1, 2, 5 and 10: the conditions alone
    }
    return lines.take();
}

}  // namespace

// One definition serves the whole group, since the functions passed here tell the items apart
// themselves.
SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 30, answer, formulaLines); }

}  // namespace calc::group2
