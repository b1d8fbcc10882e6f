/*
 * Describes how a group 13 calculation is printed: the text of each answer and the formula lines
 * with their figures filled in. Sheet hands these rules to the shared sheet definition.
 * formulaLines builds the lines of one item as lists of pieces, mixing fixed text with values from
 * the engine's slots, and numbers them by position. Item 1 goes through paddyLines, which puts its
 * lines together from numbered terms. The formulas are not worked out here, so their printed
 * coefficients have to be kept in step with the engine by hand.
 */
#include "calc/groups/group13_sheet.h"

#include <cstddef>

#include "calc/groups/group13_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/math.h"

namespace calc::group13 {

namespace {

using namespace sheet;

// Td and Tb with a number mean a single term of the sum. They hide the slots of the same name, so
// the totals have to be written group13::Td and group13::Tb.
SheetPiece Td(int i) { return V(TdPart, i); }
SheetPiece Tb(int i) { return V(TbPart, i); }
// The number is that of the constant, not of the term: terms 1, 2 and 5 print constants 1, 2 and
// 3.
SheetPiece TdK(int k) { return V(TdConstant, k); }
SheetPiece TbK(int k) { return V(TbConstant, k); }
SheetPiece Num(WorkValue v) { return K(v); }

// A condition's answer by the item's rule: a numeric one scaled as the
// engine reads it, with its unit; an option its text.
std::optional<std::string> answer(const Calculation& s, int i) {
    // The marker c has to be read together with the item: -2 means hectares in item 1 but tonnes
    // in item 13.
    const auto [item, code, c] = AnswerOf(s, i);
    // Answers count the options from 1 while the lookup counts from 0, so answer 3 asks for index
    // 2.
    const auto optionText = [](const Calculation& s, int i) { return OptionText(s, i, Answer(s, i) - 1); };
    // Numeric answers are held as whole numbers: a code of 125 with a divisor of 100 prints as
    // 1.25.
    const auto scaled = [code](double d, const char* unit) { return vb::NumText(code / d) + unit; };
    switch (item) {
        case 1:
            if (c == -2) return scaled(100, "ha");
            if (c == -3) return scaled(1000, "");
            if (c == -1) return scaled(10, "cm");
            // A negative marker not named above gives no text here, instead of being looked up as
            // an option.
            return c >= 0 ? optionText(s, i) : std::nullopt;
        case 3: case 4: case 6: case 9: return c >= 0 ? optionText(s, i) : std::nullopt;
        case 5:
            if (c == -1) return scaled(10, "km/秒");
            return c >= 0 ? optionText(s, i) : std::nullopt;
        case 7:
            // In item 7 the area and the number of passes carry marker 0 and are printed unscaled.
            // That is why the option test below asks for c above 0, where items 1 and 3 to 6
            // accept 0 as well.
            if (i == 1 && c == 0) return vb::NumText(static_cast<int>(code)) + "m2";
            if (i == 2 && c == 0) return vb::NumText(static_cast<int>(code)) + "回";
            return c > 0 ? optionText(s, i) : std::nullopt;
        case 8: case 16: case 17: return c == -1 ? scaled(10, "m") : optionText(s, i);
        case 11: case 15: return c == -9 ? vb::NumText(static_cast<int>(code)) + "m" : optionText(s, i);
        // The marker is not looked at: each answer of item 12 is a weight in hundredths.
        case 12: return scaled(100, "t");
        case 13:
            if (c == -1) return scaled(10, "m");
            if (c == -2) return scaled(100, "t");
            return optionText(s, i);
        case 14:
            // Both units are held in tenths; only condition 0 is a weight.
            if (c == -1) return scaled(10, i == 0 ? "t" : "m");
            return optionText(s, i);
        default: return std::nullopt;
    }
}

// These counts are fixed by item and not taken from formulaLines, so lines added there do not
// raise them. Item 12 needs a line although it prints no formula.
std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 1: return 10;
        case 3: case 4: case 14: return 4;
        case 5: case 6: case 9: case 15: case 17: return 5;
        case 7: case 8: return 6;
        case 11: case 13: case 16: return 8;
        case 12: return 1;
        default: return std::nullopt;
    }
}

// Item 1's term lines of TD (d) and TB (b); t2 and t3 of TD have a second
// form that some combinations print.
std::vector<SheetPiece> termD(int t, bool second = false) {
    // The coefficients are plain text, while the value that ends each line comes from its slot.
    // Changing one does not change the other.
    const SheetPiece a = S(PaddyA);
    switch (t) {
        case 1:
            return {T("t1 = 9.2 x "), a, T(" + 113.8 x "), V(PaddyB), T(" + "), TdK(1), T(" + "), V(PaddyC),
                    T(" - 8.5 = "), Td(1)};
        case 2:
            return {T("t2 = 5.5 x "), a, T(second ? "+ 55.5 x " : " + 55.5 x "), V(PaddyB), T(" + "), TdK(2),
                    T(" +  1.1 x "), V(PaddyC), T(" - 13.8 = "), Td(2)};
        case 3:
            // The second forms of t2 and t3 differ from the first in blanks and in the
            // multiplication sign's surroundings only; the coefficients are the same.
            if (second) return {T("t3 =  3.8 * "), a, T("+"), V(PaddyC), T("- 5 = "), Td(3)};
            return {T("t3 =  3.8 x "), a, T(" + "), V(PaddyC), T("- 5 = "), Td(3)};
        case 4: return {T("t4 = -5.9 x "), a, T(" + 16.7 = "), Td(4)};
        case 5:
            return {T("t5 = 1070 x "), a, T(" x "), V(PaddyB), T(" + 6.9 x "), S(PaddyWeighted), T(" + "), TdK(3),
                    T(" + 1.7 x "), S(PaddyOption), T(" + 1.6 = "), Td(5)};
        case 6: return {T("t6 = -2.4 x "), a, T(" + 3 x "), S(PaddyOption), T(" + 2.4 = "), Td(6)};
        // Any number other than 1 to 6 ends up here, so a signed term such as -4 would print as
        // t7. Callers must remove the sign first.
        default: return {T("t7 = -7.6 x "), a, T(" + 2.5 x "), S(PaddyOption), T(" + 13.5 ="), Td(7)};
    }
}
// Pairs with termD term by term, with TB's own coefficients and constants; there is no second form
// here.
std::vector<SheetPiece> termB(int t) {
    const SheetPiece a = S(PaddyA);
    switch (t) {
        case 1:
            return {T("t1 = -7.7 x "), a, T(" + 115.3 x "), V(PaddyB), T(" + "), TbK(1), T(" + 0.9 x "), V(PaddyC),
                    T(" -0.9 = "), Tb(1)};
        case 2:
            return {T("t2 = -23.5 x "), a, T(" + 24.3 x "), V(PaddyB), T(" + "), TbK(2), T(" +  0.1 x "), V(PaddyC),
                    T(" +19.2 = "), Tb(2)};
        case 3: return {T("t3 = -6.6 x "), a, T(" + 0.3 x"), V(PaddyC), T(" + 1.2 = "), Tb(3)};
        case 4: return {T("t4 = -2.4 x "), a, T(" + 1.5 = "), Tb(4)};
        case 5: return {T("t5 = 270 x "), a, T(" x "), V(PaddyB), T("+ "), TbK(3), T(" + 4.6 = "), Tb(5)};
        case 6: return {T("t6 = -2.3 x "), a, T(" + 2.2 = "), Tb(6)};
        default: return {T("t7 = -3.4 x "), a, T(" + 4.6 ="), Tb(7)};
    }
}

// A total: "TD = " and its terms joined by `sep`, then " = " and the total;
// a single term with `total` false shows the term alone.
std::vector<SheetPiece> total(const char* head, const std::vector<int>& terms, bool tb, bool showTotal,
                              const char* sep = " + ") {
    std::vector<SheetPiece> p{T(head)};
    for (std::size_t k = 0; k < terms.size(); ++k) {
        // The sign shows only through the separator, so a subtracted term must not stand first in
        // the list, where its minus would be lost. The list 1, -4 prints as t1 - t4.
        if (k > 0) p.push_back(T(terms[k] < 0 ? " - " : sep));
        const int t = terms[k] < 0 ? -terms[k] : terms[k];
        p.push_back(tb ? Tb(t) : Td(t));
    }
    if (showTotal) {
        // With no terms the head already ends in an equals sign, so a second one is left out.
        if (!terms.empty()) p.push_back(T(" = "));
        p.push_back(tb ? V(group13::Tb) : V(group13::Td));
    }
    // Every TB total shows this divisor, even when the total itself is not printed; RowQuantities
    // divides TB by the same 6.4 for item 1's second row.
    if (tb) p.push_back(T("/ 6.4"));
    return p;
}

// Lays out item 1 in one of two ways. Normally all TD terms are followed by the TD total, then the
// same for TB. With `before` set, the single term of TD and of TB come first and both totals after
// them.
void paddyLines(const Calculation& s, std::vector<std::vector<SheetPiece>>& out) {
    struct Combination {
        std::vector<int> terms;  // printed terms; -4 is t4 subtracted
        bool before;             // the terms of TD and TB print before both totals
        bool termsInTotal;       // the total line names the terms
        bool secondForms;        // t2 and t3 of TD in their second form
    };
    const int16_t c0 = Answer(s, 0);
    // Indexed directly by the answer to condition 0, so the blank entry 0 has to stay in place.
    // Option 1 lists 1 and -4: it prints t1 and t4 of TD, then "TD = t1 - t4 = " with the values
    // and the total, then the same three lines for TB.
    static const Combination combos[16] = {
        {},
        {{1, -4}, false, true, false},
        {{4}, false, true, false},
        {{1}, true, false, false},
        {{2}, true, false, false},
        {{3}, true, false, false},
        {{4}, true, false, false},
        {{3, 4}, false, true, false},
        {{2, 3, 4}, false, true, true},
        {{5, 6}, false, true, false},
        {{7}, false, false, false},
        {{5, 6, 7}, false, true, false},
        {{1, 5, 6, 7}, false, true, false},
        {{2, 3, 4, 5, 6, 7}, false, true, true},
        {{5}, false, false, false},
        {{5, 7}, false, true, false},
    };
    // Must come before the table is read. An unanswered condition 0 prints no formula lines.
    if (c0 < 1 || c0 > 15) return;
    const Combination& c = combos[c0];
    std::vector<int> plain;
    // termD and termB know only positive numbers; the signed list is kept for the totals.
    for (int t : c.terms) plain.push_back(t < 0 ? -t : t);
    // The wider separator of option 15 is used for TD alone; its TB line takes the default.
    const char* sep = c0 == 15 ? "  + " : " + ";
    if (c.before) {
        // One term: TD's and TB's term lines, then the term itself as the total.
        out.push_back(termD(plain[0]));
        out.push_back(termB(plain[0]));
        out.push_back(total("TD = ", plain, false, false));
        out.push_back(total("TB = ", plain, true, false));
        return;
    }
    for (int t : plain) out.push_back(termD(t, c.secondForms));
    // Options 10 and 14 have one term each and do not repeat it, so their line is just the head
    // and the total.
    out.push_back(c.termsInTotal ? total("TD = ", c.terms, false, true, sep) : total("TD = ", {}, false, true));
    for (int t : plain) out.push_back(termB(t));
    out.push_back(c.termsInTotal ? total("TB = ", c.terms, true, true) : total("TB = ", {}, true, true));
}

std::vector<FormulaLine> formulaLines(const Calculation& s) {
    const int16_t item = s.input.item;
    std::vector<std::vector<SheetPiece>> texts;
    const auto add = [&](std::vector<SheetPiece> pieces) { texts.push_back(std::move(pieces)); };
    switch (item) {
        case 1: paddyLines(s, texts); break;
        case 3: case 4:
            add({T("T2 ="), V(Basic)});
            add({T("E ="), V(Efficiency)});
            add({T("T1 ="), V(Basic), T("x"), V(Efficiency), T(" ="), V(Output)});
            break;
        case 5:
            // Items 5, 6, 7 and 9 share a pattern: the rule in letters, the same rule with its
            // figures, then the outcome. A change to one of these lines usually concerns the other
            // two.
            add({T("Q = 60 x Q x L x E / CM")});
            add({T("Q ="), T("60"), T("x"), S(RipCapacity), T("x"), V(RipLength), T("x"), V(Efficiency), T("/"),
                 S(RipCycle)});
            add({T("Q ="), R()});
            break;
        case 6:
            add({T("L = L0 x E")});
            add({T("L = "), V(TerraceBase), T("x"), V(Efficiency)});
            add({T("L ="), R()});
            break;
        case 7:
            // t0 has a line of its own because the T1 lines below start from it. The exponent is
            // negative, so t0 falls as the area grows; at an area of 1 the rule gives 68.4.
            add({T("t0 ="), Num(68.4), T(" x "), V(Area), T(" ^ "), Num(-0.365), T("="), S(LevelBaseTime)});
            add({T("T1 = t0 x E1 x E2 x N")});
            add({T("T1 ="), S(LevelBaseTime), T("x"), V(Efficiency1), T("x"), V(Efficiency2), T("x"), S(ValueA)});
            add({T("T1 ="), V(Output)});
            break;
        case 8:
            add({T("q  = 0.008 x "), S(ValueA), T("+0.555 ="), V(Basic)});
            add({T("E  ="), V(Efficiency1), T("x"), V(Efficiency2), T("x"), V(Efficiency3), T("="), V(Efficiency)});
            add({T("QD = q x E ="), V(Basic), T("x"), V(Efficiency), T(" ="), V(Output)});
            break;
        case 9:
            add({T("T1 = T2 x E1 x E2 ")});
            add({T("T1 ="), V(Basic), T("x"), V(Efficiency1), T("x"), V(Efficiency2)});
            add({T("T1 ="), V(Output)});
            break;
        case 11:
            // The last factor follows condition 1: answer 2 prints 1.95 and any other answer
            // prints 1.
            add({T("th = [ 0.92+ 45 x (1/"), V(ValueB), T(") + 3390 x 1 /("), S(ValueA), T(" x "), V(ValueB),
                 T(")] x"), Answer(s, 1) == 2 ? Num(1.95) : Num(int16_t{1})});
            add({T("Th = th x E1 x E2 x E3")});
            add({T("Th = "), V(Basic), T(" x "), V(Efficiency1), T(" x "), V(Efficiency2), T(" x "), V(Efficiency3)});
            add({T("Th ="), V(Output)});
            break;
        case 13:
            // Item 13 has its own Spread slots for widths and efficiencies; only Basic and Output
            // are shared with the other items.
            add({T("th =0.65+ 5.75/"), V(SpreadB), T("+44.0/("), S(SpreadA), T("x"), V(SpreadB), T(")+[(sqr("),
                 S(SpreadA), T("^2+"), V(SpreadB), T("^2)/4300+0.13]x"), R()});
            add({T("   = "), V(Basic)});
            add({T("E  = "), V(SpreadE1), T(" x  "), V(SpreadE2), T(" x  "), V(SpreadE3), T(" = "),
                 V(SpreadEfficiency)});
            add({T("Th ="), V(Basic), T(" x "), V(SpreadEfficiency), T(" = "), V(Output)});
            break;
        case 14:
            add({T("T1 = T2 x G + 0.738")});
            add({T("T1 ="), V(Basic), T("x"), R(), T("+"), Num(0.738)});
            add({T("T1 ="), V(Output)});
            // Tt is not part of T1. It is shown because RowQuantities uses it as the quantity of
            // item 14's third row.
            add({T("Tt ="), Num(0.03), T("x"), R(), T("="), V(TravelTime)});
            break;
        case 15:
            add({T("qQ = (0.00068 x "), V(ValueB), T("+ 2.097) * "), S(BasicFactor), T(" = "), V(Basic)});
            add({T("E = "), V(Efficiency1), T(" x "), V(Efficiency2), T(" ="), V(Efficiency)});
            add({T("QD = q x E = "), V(Basic), T(" x "), V(Efficiency), T(" = "), V(Output)});
            break;
        case 16:
            // Line 1 is used up even when condition 0 names no formula.
            if (Answer(s, 0) == 1)
                add({T("T2 = (3.43 + 76.9 / "), V(ValueB), T(" + 1720 / ("), S(ValueA), T("x"), V(ValueB), T(")) x "),
                     S(BasicFactor), T("="), V(Basic)});
            else if (Answer(s, 0) == 2 || Answer(s, 0) == 3)
                add({T("T2 = (2.45 + 54.9 / "), V(ValueB), T("+ 1230 / ("), S(ValueA), T(" x "), V(ValueB), T(")) x"),
                     S(BasicFactor), T("="), V(Basic)});
            else
                add({});
            add({T("T1 = T2 x E1 x E2 x E3")});
            add({T("T1 ="), V(Basic), T("x"), V(Efficiency1), T("x"), V(Efficiency2), T("x"), V(Efficiency3)});
            add({T("T1 ="), V(Output)});
            break;
        case 17:
            add({T("q = (0.0070 x "), S(ValueA), T("+ 0.0027 *"), V(ValueB), T("+ 1.487) x "), V(RollerFactor),
                 T(" ="), V(Basic)});
            add({T("E ="), V(Efficiency1), T("x "), V(Efficiency2), T(" ="), V(Efficiency)});
            add({T("QD = q x E ="), V(Basic), T("x"), V(Efficiency), T("="), V(Output)});
            break;
        // Items 2, 10 and 12 print their answers alone.
        default: break;
    }
    std::vector<FormulaLine> lines;
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (!texts[k].empty()) lines.push_back(FormulaLine{static_cast<int>(k) + 1, 3, 10, std::move(texts[k])});
    return lines;
}

}  // namespace

// Passes the rules on as functions and computes nothing itself; a calculation reaches them only
// when the sheet is made.
SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 24, answer, formulaLines); }

}  // namespace calc::group13
