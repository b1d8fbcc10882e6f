/*
 * Builds the text side of group 6's calculation sheet: the wording of each condition's answer and
 * the formula lines with their slot values. It works nothing out. The formulas are lists of fixed
 * text and slot accessors, and the helpers that build them receive no calculation, so the numbers
 * must already be in the slots when the pieces are read. Items 1 to 5 are laid out in
 * formulaLines, which hands items from 6 up to jetAndJackingLines. Coefficients such as 60 or 1.06
 * are plain text here, so changing one alters the printed formula but not the result beside it.
 */
#include "calc/groups/group06_sheet.h"

#include <cmath>

#include "calc/groups/group06_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/math.h"

namespace calc::group6 {

namespace {

using namespace sheet;

// Takes no slot, unlike the other value pieces. Formula lines place it after the last equals sign,
// and the closing line uses it as the divisor in 1/N.
SheetPiece N() { return R(); }
// In this namespace a bare T, as in V(T), names a work slot, so text pieces reach sheet::T through
// this qualified wrapper.
SheetPiece X(std::string text) { return sheet::T(std::move(text)); }

// The answer of condition `cond` by the item and the condition's option
// count: lengths and volumes with three decimals, counts and rates whole,
// item 11's and 12's length with two decimals and days with one.
std::optional<std::string> answer(const Calculation& s, int cond) {
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.result.answers.size()) return std::nullopt;
    // n tells how to read code: -3, -2 and -1 mark numbers stored with that many decimals, 0 a
    // whole number, and other values an option choice.
    const auto [item, code, n] = AnswerOf(s, cond, 1);
    // Options are coded from 1 while OptionText is given an index from 0, so code 1 asks for index
    // 0. It is a lambda because code is an option number only in the branches that call it;
    // elsewhere it is a quantity.
    const auto option = [&] { return OptionText(s, cond, code - 1); };
    // A code of 12500 becomes 12.5 followed by the unit.
    const auto three = [&](const char* unit) { return std::optional<std::string>(vb::NumText(code / 1000.0) + unit); };
    const auto whole = [&](const char* unit) {
        return std::optional<std::string>(vb::NumText(static_cast<int>(code)) + unit);
    };
    switch (item) {
        case 1:
            // The unit depends on the condition's position, so a numeric condition outside the
            // listed positions gives no text rather than a number with a wrong unit.
            if (n == -3) {
                if (cond >= 2 && cond <= 5) return three("m");
                if (cond == 6) return three("m3");
                return std::nullopt;
            }
            if (n == 0) {
                if (cond == 7) return whole("本");
                if (cond == 8) return whole("%");
                return std::nullopt;
            }
            return option();
        case 2:
            if (n == -3) return cond >= 1 && cond <= 3 ? three("m") : std::nullopt;
            return option();
        case 3: case 4:
            if (n == -3) return cond == 0 ? three("m") : cond == 1 ? three("m3") : std::nullopt;
            if (n == 0) return cond == 2 ? whole("本") : cond == 3 ? whole("%") : std::nullopt;
            return option();
        case 5: return option();
        case 6: case 7: case 8: case 9: return n == -3 ? three("m") : option();
        case 11: case 12:
            if (n == 0) return whole("%");
            // Two decimals here, so 1250 reads as 12.5 with m; on the next line, one decimal turns
            // 15 into 1.5 with 日.
            if (n == -2) return vb::NumText(code / 100.0) + "m";
            if (n == -1) return vb::NumText(code / 10.0) + "日";
            return option();
        default: return std::nullopt;
    }
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 1: case 2: case 3: case 4: case 5: case 7: case 11: case 12: return 9;
        // Having no value here does not mean having no formulas: items 6, 8 and 9 land here and
        // still get lines from jetAndJackingLines.
        default: return std::nullopt;
    }
}

// The T line of items 6, 7 and 9, and the N and factor lines of items 7 to 9.
std::vector<SheetPiece> totalLine() {
    return {X("1本当施工時間 T = T1 + T2 + T3 + T4 ="), V(T1), X(" + "), V(T2), X(" + "), V(T3), X(" + "), V(T4),
            X(" = "), V(T)};
}
// This line and hoursFactorLine are reciprocals and must change together. With T = 120 and 6
// working hours, N = 60 x 6 / 120 = 3, and the factor is 120 / 360 = 0.333.
std::vector<SheetPiece> hoursOutputLine() {
    return {X("1日当施工本数 N = ("), X("60"), X(" x "), V(WorkingHours), X(") /"), V(T), X(" = "), N()};
}
std::vector<SheetPiece> hoursFactorLine() {
    return {X("歩掛係数 = "), V(T), X(" / ("), X("60"), X(" x "), V(WorkingHours), X(") = "),
            Filled(LineFactor)};
}
// The Q and T3 lines of items 7 and 9, with their factor per length.
std::vector<SheetPiece> injectionQ(const char* perLength) {
    // Each length has its own factor, while perLength and 1.06 apply to both. With lengths 5 and
    // 2, factors 100 and 50 and perLength 0.06, Q = 31.8 + 6.36 = 38.16.
    return {X("Q  ="), V(InjectLength1), X(" x ("), S(FirstFactor), X(" x "), X(perLength), X(" x "), X("1.06"), X(")+"),
            V(InjectLength2), X(" x ("), S(SecondFactor), X(" x "), X(perLength), X(" x "), X("1.06"), X(") = "), S(Q)};
}
std::vector<SheetPiece> injectionT3() {
    return {X("T3 = ("), V(InjectLength1), X(" x "), V(T3Term, 1),
            X(") + ("), V(InjectLength2), X(" x "), V(T3Term, 2),
            X(") = "), V(T3)};
}
// The length comes as a slot accessor, not a number, so the piece can be built before any
// calculation is at hand.
std::vector<SheetPiece> t4Line(WorkValue& (*length)(WorkSlots&)) {
    return {X("T4 = "), V(length), X(" x "), X("2"), X(" = "), V(T4)};
}

// Items 7 and 9: T1, the item's T2, Q and T3 of the injection by its factor
// per length, T4, T, the daily output and the factor.
void injectionItemLines(Lines& lines, std::vector<SheetPiece> t2, const char* perLength) {
    lines.add(1, {X("T1 = "), V(T1)});
    lines.add(2, std::move(t2));
    lines.add(3, injectionQ(perLength));
    lines.add(4, injectionT3());
    lines.add(5, t4Line(EndLength));
    lines.add(6, totalLine());
    lines.add(7, hoursOutputLine());
    lines.add(8, hoursFactorLine());
}

// Items 6 to 9 (jet and double-pipe grouting) and 11, 12 (pipe jacking).
std::vector<FormulaLine> jetAndJackingLines(int16_t item) {
    Lines lines(3, 10);
    switch (item) {
        case 6:
            lines.add(1, {X("T1 = "), V(T1)});
            lines.add(2, {X("T2 = "), V(DrillLength1), X("x"), X("3.2"), X(" + "), V(DrillLength2), X("x"), X("2.4"),
                          X(" + "), V(DrillLength3), X("x"), X("2.8"), X(" = "), V(T2)});
            lines.add(3, {X("Q  = ("), V(InjectLength1), X(" x "), S(Factor1), X(" x "), S(FirstFactor), X(" x "),
                          S(Swell), X(") + ("), V(InjectLength2), X(" x "), S(Factor2), X(" x "), S(SecondFactor),
                          X(" x "), S(Swell), X(") ="), S(Q)});
            lines.add(4, {X("T3 = ("), V(InjectLength1), X(" x "), V(T3Term, 1), X(") + ("), V(InjectLength2), X(" x "),
                          V(T3Term, 2), X(") + ("), V(InjectLength3), X(" x "), V(T3Term, 3), X(") = "), V(T3)});
            // The output factor multiplies N here and divides in the next line, which keeps the
            // two reciprocal. With T = 134 and a factor of 0.9, N = 402 / 134 x 0.9 = 2.7 and 歩掛係数
            // is 0.370.
            lines.add(5, t4Line(EndLength));
            lines.add(6, totalLine());
            lines.add(7, {X("1日当施工本数 N = ("), X("60"), X(" x "), X("6.7"), X(") / "), V(T), X(" x "), S(OutputFactor),
                          X(" = "), N()});
            lines.add(8, {X("歩掛係数 = "), V(T), X(" / ("), X("60"), X(" x "), X("6.7"), X(") / "), S(OutputFactor),
                          X(" = "), Filled(LineFactor)});
            break;
        case 7:
            injectionItemLines(lines, {X("T2 = "), V(DrillLength1), X("x"), X("45"), X(" + "), V(DrillLength2), X("x"),
                                       X("9"), X(" + "), V(DrillLength3), X("x"), X("13"), X(" + "), V(DrillLength4),
                                       X("x"), X("7"), X(" = "), V(T2)},
                               "0.06");
            break;
        case 8:
            lines.add(1, {X("T1 = "), V(T1)});
            lines.add(2, {X("T2 = "), V(DrillLength1), X("x"), X("38"), X(" + "), V(DrillLength2), X("x"), X("58"),
                          X(" + "), V(DrillLength3), X("x"), X("24"), X(" + "), V(DrillLength4), X("x"), X("30"),
                          X(" + "), S(DrillLength5), X("x"), X("18"), X(" = "), V(T2)});
            lines.add(3, {X("1本当施工時間 T = T1 + T2 + T3 + T4 ="), V(T1), X(" + "), V(T2), X(" = "), V(T)});
            lines.add(4, hoursOutputLine());
            lines.add(5, hoursFactorLine());
            break;
        case 9:
            injectionItemLines(lines, {X("T2 = "), V(DrillLength), X("x"), X("2"), X(" = "), V(T2)}, "0.18");
            break;
        case 11:
            lines.add(1, {X("日進量 = "), S(DailyAdvance)});
            lines.add(2, {X("推進装置据付日数 ="), V(EquipmentSetupDays)});
            lines.add(3, {X("先導体据付日数 = "), V(LeadSetupDays)});
            lines.add(4, {X("先導体撤去日数 = "), V(LeadRemovalDays)});
            lines.add(5, {X("推進装置撤去日数 = "), V(EquipmentRemovalDays)});
            // Jacking days are the length over the daily advance, added to the other days before
            // the rate applies. Setups of 2 and 1, removals of 1 and 1, 50 / 10 and no further
            // days make 10 in the bracket.
            lines.add(6, {X("総供用日数 = ("), V(EquipmentSetupDays), X("+"), V(LeadSetupDays), X("+"), V(LeadRemovalDays),
                          X("+"), V(JackingLength), X("/"), S(DailyAdvance), X("+"), V(EquipmentRemovalDays), X("+"),
                          V(FurtherDays), X(") X"), V(PercentRate),
                          X(" = "), N()});
            break;
        case 12:
            lines.add(1, {X("推進管長 ="), V(PipeLength), X("m")});
            // With a jacking length of 50 and pipes of 2.5, a = 20 + 1 = 21, b = 1 and c = 5 + 1 =
            // 6. The text shows no rounding, whatever the slots hold.
            lines.add(2, {X("a = "), V(JackingLength), X("/"), V(PipeLength), X("+ 1 ="), V(QuantityA)});
            lines.add(3, {X("b = "), V(JackingLength), X("/"), X("50"), X("="), V(QuantityB)});
            lines.add(4, {X("c = "), V(JackingLength), X("/ 10 + 1 ="), V(QuantityC)});
            break;
        default: break;
    }
    return lines.take();
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    // Leaving here keeps items from 6 up away from the closing 1/N lines; items 6 to 9 print their
    // own 歩掛係数 line instead.
    if (item >= 6) return jetAndJackingLines(item);
    Lines lines(3, 10);
    switch (item) {
        case 1:
            lines.add(1, {X("T1 = "), V(T1)});
            lines.add(2, {X("T2 = "), V(DrillLength1), X("x"), X("8"), X(" + "), V(DrillLength2), X("x"), X("5"),
                          X(" + "), V(DrillLength3), X("x"), X("4"), X(" = "), V(T2)});
            // Qs feeds the T3 line below. A volume of 10, a rate held as 0.3 and 5 holes give 10 x
            // 0.3 / 5 x 1000 = 600, and an injection rate of 20 then makes T3 = 30.
            lines.add(3, {X("Qs ="), V(Volume), X(" x "), S(Rate), X(" / "), S(Holes), X(" x 1000 ="), S(Qs)});
            lines.add(4, {X("T3 = "), S(Qs), X(" / "), S(InjectionRate), X(" = "), V(T3)});
            lines.add(5, {X("T4 = "), V(EndLengthCopy), X(" x "), X("2"), X(" = "), V(T4)});
            lines.add(6, {X("T = T1 + T2 + T3 + T4 ="), V(T1), X(" + "), V(T2), X(" + "), V(T3), X(" + "), V(T4),
                          X(" = "), V(T)});
            lines.add(7, {X("N = "), X("60"), X(" x "), X("6.3"), X(" / "), V(T), X(" x "), S(OutputFactor), X(" = "),
                          N()});
            break;
        case 2:
            lines.add(1, {X("T1 = "), V(T1)});
            lines.add(2, {X("T2 = "), V(DrillLength1), X("x"), X("6"), X(" + "), V(DrillLength2), X("x"), X("5"),
                          X(" + "), V(DrillLength3), X("x"), X("3"), X(" = "), V(T2)});
            // T3 and Q both build on this total. Lengths 4, 3 and 3 give T2 = 24 + 15 + 9 = 48, L
            // = 10, T3 = 30 and Q = 120; Q does not enter T.
            lines.add(3, {X("L  = "), V(DrillLength1), X(" + "), V(DrillLength2), X(" + "), V(DrillLength3), X(" = "),
                          V(TotalLength)});
            lines.add(4, {X("T3 ="), X("3"), X(" x "), V(TotalLength), X(" ="), V(T3)});
            lines.add(5, {X("Q  = "), X("12"), X(" x "), V(TotalLength), X(" = "), S(Q)});
            lines.add(6, {X("T = T1 + T2 + T3  ="), V(T1), X(" + "), V(T2), X(" + "), V(T3), X(" = "), V(T)});
            lines.add(7, {X("N = "), X("60"), X(" x "), X("6.5"), X(" / "), V(T), X(" x "), S(OutputFactor), X(" = "),
                          N()});
            break;
        case 3: case 4:
            // These items have no drilling term, so T2 holds the injection time that item 1 keeps
            // in T3, and T3 the end-length time that item 1 keeps in T4.
            lines.add(1, {X("T1 = "), V(T1)});
            lines.add(2, {X("Qs ="), V(Volume), X(" x "), S(Rate), X(" / "), S(Holes), X(" x 1000 ="), S(Qs)});
            lines.add(3, {X("T2 = "), S(Qs), X(" / "), S(InjectionRate), X(" = "), V(T2)});
            lines.add(4, {X("T3 = "), V(EndLengthCopy), X(" x "), X("1"), X(" = "), V(T3)});
            lines.add(5, {X("T = T1 + T2 + T3  ="), V(T1), X(" + "), V(T2), X(" + "), V(T3), X(" = "), V(T)});
            lines.add(6, {X("N = "), X("60"), X(" x "), X("7.3"), X(" / "), V(T), X(" x "), S(Sets), X(" = "), N()});
            break;
        default: break;
    }
    // The closing lines: the factor 1/N of the chemical-grouting items.
    if (!Read(c, PerUnitFactor).empty()) {
        // The slot is read while the lines are built because it decides whether they exist at all;
        // an empty factor leaves both out. Item 5 has no case above, so these are the only lines
        // it can get. An N of 4 goes with a factor of 0.25.
        lines.at(1, 5, 18, {X("歩掛係数=1/N")});
        lines.at(2, 5, 18, {X("        =1/"), N(), X("="), V(PerUnitFactor)});
    }
    return lines.take();
}

}  // namespace

// The helpers above are local to this file and reach the sheet only as the callbacks passed here,
// so their signatures must keep matching what Definition accepts.
SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 30, answer, formulaLines); }

}  // namespace calc::group6
