#include "calc/groups/group06_sheet.h"

#include <cmath>

#include "calc/groups/group06_slots.h"
#include "calc/state.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"

namespace calc::group6 {

namespace {


SheetPiece S(float& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece V(WorkValue& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece N() {
    return SheetNumber([] { return std::optional<WorkValue>(SheetCalculation().result.value); });
}
// A value the printer works out itself.
SheetPiece Calc(std::function<WorkValue(WorkSlots&)> f) {
    return SheetNumber([f] { return std::optional<WorkValue>(f(SheetSlots())); });
}
SheetPiece X(std::string text) { return SheetText(std::move(text)); }

double divide(double a, double b) {
    if (b == 0) vb::raise(vb::err::DivisionByZero);
    return a / b;
}

std::optional<std::string> optionText(const Calculation& s, int cond, int k) {
    if (static_cast<std::size_t>(cond) >= s.input.texts.options.size() || k < 0) return std::nullopt;
    const auto& list = s.input.texts.options[static_cast<std::size_t>(cond)];
    if (static_cast<std::size_t>(k) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(k)];
}

// The answer of condition `cond` by the item and the condition's option
// count: lengths and volumes with three decimals, counts and rates whole,
// item 11's and 12's length with two decimals and days with one.
std::optional<std::string> answer(int16_t item, int cond) {
    const Calculation& s = SheetCalculation();
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.result.answers.size()) return std::nullopt;
    const int16_t code = s.result.answers[static_cast<std::size_t>(cond)];
    const int16_t n = static_cast<std::size_t>(cond) < s.input.texts.optionCounts.size()
                          ? s.input.texts.optionCounts[static_cast<std::size_t>(cond)]
                          : int16_t{1};
    const auto option = [&] { return optionText(s, cond, code - 1); };
    const auto three = [&](const char* unit) { return std::optional<std::string>(vb::NumText(code / 1000.0) + unit); };
    const auto whole = [&](const char* unit) {
        return std::optional<std::string>(vb::NumText(static_cast<int>(code)) + unit);
    };
    switch (item) {
        case 1:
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
            if (n == -2) return vb::NumText(code / 100.0) + "m";
            if (n == -1) return vb::NumText(code / 10.0) + "日";
            return option();
        default: return std::nullopt;
    }
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 1: case 2: case 3: case 4: case 5: case 7: case 11: case 12: return 9;
        default: return std::nullopt;
    }
}

// The T line of items 6, 7 and 9, and the N and factor lines of items 7 to 9.
std::vector<SheetPiece> totalLine() {
    return {X("1本当施工時間 T = T1 + T2 + T3 + T4 ="), V(T1), X(" + "), V(T2), X(" + "), V(T3), X(" + "), V(T4),
            X(" = "), V(T)};
}
std::vector<SheetPiece> hoursOutputLine() {
    return {X("1日当施工本数 N = ("), X("60"), X(" x "), V(WorkingHours), X(") /"), V(T), X(" = "), N()};
}
std::vector<SheetPiece> hoursFactorLine() {
    return {X("歩掛係数 = "), V(T), X(" / ("), X("60"), X(" x "), V(WorkingHours), X(") = "),
            Calc([](WorkSlots& w) { return WorkValue(FormulaFactor(divide(T(w).number(), 60 * WorkingHours(w).number()))); })};
}
// The Q and T3 lines of items 7 and 9, with their factor per length.
std::vector<SheetPiece> injectionQ(const char* perLength) {
    return {X("Q  ="), V(InjectLength1), X(" x ("), S(FirstFactor), X(" x "), X(perLength), X(" x "), X("1.06"), X(")+"),
            V(InjectLength2), X(" x ("), S(SecondFactor), X(" x "), X(perLength), X(" x "), X("1.06"), X(") = "), S(Q)};
}
std::vector<SheetPiece> injectionT3() {
    return {X("T3 = ("), V(InjectLength1), X(" x "), Calc([](WorkSlots& w) { return WorkValue(FirstFactor(w) + 2.0f); }),
            X(") + ("), V(InjectLength2), X(" x "), Calc([](WorkSlots& w) { return WorkValue(SecondFactor(w) + 2.0f); }),
            X(") = "), V(T3)};
}
std::vector<SheetPiece> t4Line(WorkValue& (*length)(WorkSlots&)) {
    return {X("T4 = "), V(length), X(" x "), X("2"), X(" = "), V(T4)};
}

std::vector<FormulaLine> formulaLines(int16_t item) {
    std::vector<FormulaLine> lines;
    auto add = [&](int line, std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{line, 3, 10, std::move(pieces)});
    };
    switch (item) {
        case 1:
            add(1, {X("T1 = "), V(T1)});
            add(2, {X("T2 = "), V(DrillLength1), X("x"), X("8"), X(" + "), V(DrillLength2), X("x"), X("5"), X(" + "),
                    V(DrillLength3), X("x"), X("4"), X(" = "), V(T2)});
            add(3, {X("Qs ="), V(Volume), X(" x "), S(Rate), X(" / "), S(Holes), X(" x 1000 ="), S(Qs)});
            add(4, {X("T3 = "), S(Qs), X(" / "), S(InjectionRate), X(" = "), V(T3)});
            add(5, {X("T4 = "), V(EndLengthCopy), X(" x "), X("2"), X(" = "), V(T4)});
            add(6, {X("T = T1 + T2 + T3 + T4 ="), V(T1), X(" + "), V(T2), X(" + "), V(T3), X(" + "), V(T4), X(" = "),
                    V(T)});
            add(7, {X("N = "), X("60"), X(" x "), X("6.3"), X(" / "), V(T), X(" x "), S(OutputFactor), X(" = "), N()});
            break;
        case 2:
            add(1, {X("T1 = "), V(T1)});
            add(2, {X("T2 = "), V(DrillLength1), X("x"), X("6"), X(" + "), V(DrillLength2), X("x"), X("5"), X(" + "),
                    V(DrillLength3), X("x"), X("3"), X(" = "), V(T2)});
            add(3, {X("L  = "), V(DrillLength1), X(" + "), V(DrillLength2), X(" + "), V(DrillLength3), X(" = "),
                    V(TotalLength)});
            add(4, {X("T3 ="), X("3"), X(" x "), V(TotalLength), X(" ="), V(T3)});
            add(5, {X("Q  = "), X("12"), X(" x "), V(TotalLength), X(" = "), S(Q)});
            add(6, {X("T = T1 + T2 + T3  ="), V(T1), X(" + "), V(T2), X(" + "), V(T3), X(" = "), V(T)});
            add(7, {X("N = "), X("60"), X(" x "), X("6.5"), X(" / "), V(T), X(" x "), S(OutputFactor), X(" = "), N()});
            break;
        case 3: case 4:
            add(1, {X("T1 = "), V(T1)});
            add(2, {X("Qs ="), V(Volume), X(" x "), S(Rate), X(" / "), S(Holes), X(" x 1000 ="), S(Qs)});
            add(3, {X("T2 = "), S(Qs), X(" / "), S(InjectionRate), X(" = "), V(T2)});
            add(4, {X("T3 = "), V(EndLengthCopy), X(" x "), X("1"), X(" = "), V(T3)});
            add(5, {X("T = T1 + T2 + T3  ="), V(T1), X(" + "), V(T2), X(" + "), V(T3), X(" = "), V(T)});
            add(6, {X("N = "), X("60"), X(" x "), X("7.3"), X(" / "), V(T), X(" x "), S(Sets), X(" = "), N()});
            break;
        case 6:
            add(1, {X("T1 = "), V(T1)});
            add(2, {X("T2 = "), V(DrillLength1), X("x"), X("3.2"), X(" + "), V(DrillLength2), X("x"), X("2.4"), X(" + "),
                    V(DrillLength3), X("x"), X("2.8"), X(" = "), V(T2)});
            add(3, {X("Q  = ("), V(InjectLength1), X(" x "), S(Factor1), X(" x "), S(FirstFactor), X(" x "), S(Swell),
                    X(") + ("), V(InjectLength2), X(" x "), S(Factor2), X(" x "), S(SecondFactor), X(" x "), S(Swell),
                    X(") ="), S(Q)});
            add(4, {X("T3 = ("), V(InjectLength1), X(" x "), Calc([](WorkSlots& w) { return WorkValue(Factor1(w) + Added(w)); }),
                    X(") + ("), V(InjectLength2), X(" x "), Calc([](WorkSlots& w) { return WorkValue(Factor2(w) + Added(w)); }),
                    X(") + ("), V(InjectLength3), X(" x "), Calc([](WorkSlots& w) { return WorkValue(Factor3(w) + Added(w)); }),
                    X(") = "), V(T3)});
            add(5, t4Line(EndLength));
            add(6, totalLine());
            add(7, {X("1日当施工本数 N = ("), X("60"), X(" x "), X("6.7"), X(") / "), V(T), X(" x "), S(OutputFactor),
                    X(" = "), N()});
            if (OutputFactor(SheetSlots()) > 0)
                add(8, {X("歩掛係数 = "), V(T), X(" / ("), X("60"), X(" x "), X("6.7"), X(") / "), S(OutputFactor), X(" = "),
                        Calc([](WorkSlots& w) {
                            return WorkValue(FormulaFactor(T(w).number() / (60 * 6.7) / static_cast<double>(OutputFactor(w))));
                        })});
            break;
        case 7:
            add(1, {X("T1 = "), V(T1)});
            add(2, {X("T2 = "), V(DrillLength1), X("x"), X("45"), X(" + "), V(DrillLength2), X("x"), X("9"), X(" + "),
                    V(DrillLength3), X("x"), X("13"), X(" + "), V(DrillLength4), X("x"), X("7"), X(" = "), V(T2)});
            add(3, injectionQ("0.06"));
            add(4, injectionT3());
            add(5, t4Line(EndLength));
            add(6, totalLine());
            add(7, hoursOutputLine());
            add(8, hoursFactorLine());
            break;
        case 8:
            add(1, {X("T1 = "), V(T1)});
            add(2, {X("T2 = "), V(DrillLength1), X("x"), X("38"), X(" + "), V(DrillLength2), X("x"), X("58"), X(" + "),
                    V(DrillLength3), X("x"), X("24"), X(" + "), V(DrillLength4), X("x"), X("30"), X(" + "),
                    S(DrillLength5), X("x"), X("18"), X(" = "), V(T2)});
            add(3, {X("1本当施工時間 T = T1 + T2 + T3 + T4 ="), V(T1), X(" + "), V(T2), X(" = "), V(T)});
            add(4, hoursOutputLine());
            add(5, hoursFactorLine());
            break;
        case 9:
            add(1, {X("T1 = "), V(T1)});
            add(2, {X("T2 = "), V(DrillLength), X("x"), X("2"), X(" = "), V(T2)});
            add(3, injectionQ("0.18"));
            add(4, injectionT3());
            add(5, t4Line(EndLength));
            add(6, totalLine());
            add(7, hoursOutputLine());
            add(8, hoursFactorLine());
            break;
        case 11:
            add(1, {X("日進量 = "), S(DailyAdvance)});
            add(2, {X("推進装置据付日数 ="), V(EquipmentSetupDays)});
            add(3, {X("先導体据付日数 = "), V(LeadSetupDays)});
            add(4, {X("先導体撤去日数 = "), V(LeadRemovalDays)});
            add(5, {X("推進装置撤去日数 = "), V(EquipmentRemovalDays)});
            add(6, {X("総供用日数 = ("), V(EquipmentSetupDays), X("+"), V(LeadSetupDays), X("+"), V(LeadRemovalDays),
                    X("+"), V(JackingLength), X("/"), S(DailyAdvance), X("+"), V(EquipmentRemovalDays), X("+"),
                    V(FurtherDays), X(") X"), Calc([](WorkSlots& w) { return WorkValue(Percentage(w).number() / 100); }),
                    X(" = "), N()});
            break;
        case 12:
            add(1, {X("推進管長 ="), V(PipeLength), X("m")});
            add(2, {X("a = "), V(JackingLength), X("/"), V(PipeLength), X("+ 1 ="), V(QuantityA)});
            add(3, {X("b = "), V(JackingLength), X("/"), X("50"), X("="), V(QuantityB)});
            add(4, {X("c = "), V(JackingLength), X("/ 10 + 1 ="), V(QuantityC)});
            break;
        default: break;
    }
    // The closing lines: the factor 1/N of the chemical-grouting items.
    const double n = SheetCalculation().result.value;
    if (n > 0 && item >= 1 && item <= 4) {
        lines.push_back(FormulaLine{1, 5, 18, {X("歩掛係数=1/N")}});
        lines.push_back(FormulaLine{2, 5, 18,
                                    {X("        =1/"), N(), X("="),
                                     Calc([](WorkSlots&) { return WorkValue(ClosingFactor(1 / SheetCalculation().result.value)); })}});
    }
    return lines;
}

}  // namespace

double FormulaFactor(double x) { return std::floor(x * 100 + 0.500001) / 100; }
double ClosingFactor(double x) { return std::floor(x * 100 + 0.5001) / 100; }

SheetDefinition Sheet() {
    SheetDefinition d;
    d.linesNeeded = linesNeeded;
    d.answerColumn = 30;
    d.answer = answer;
    d.formulaLines = formulaLines;
    return d;
}

}  // namespace calc::group6
