#include "calc/groups/group05_sheet.h"

#include <cmath>

#include "calc/groups/group05_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"

namespace calc::group5 {

namespace {

using Value = std::function<std::optional<WorkValue>()>;

SheetPiece T(std::string text) { return SheetText(std::move(text)); }
SheetPiece V(WorkValue& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece S(float& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
// A value computed from the calculation, printed as a Double.
SheetPiece D(std::function<double()> f) {
    return SheetNumber([f = std::move(f)] { return std::optional<WorkValue>(f()); });
}
SheetPiece CR() {
    return D([] { return SheetCalculation().result.value; });
}
SheetPiece K(double constant) {
    return D([constant] { return constant; });
}
SheetPiece Table(int table, int i, int j, int k) {
    return SheetNumber([=] {
        const Calculation& s = SheetCalculation();
        return std::optional<WorkValue>((table == 1 ? s.input.tabA1 : s.input.tabA2).at(i, j, k));
    });
}

double n(WorkValue& (*slot)(WorkSlots&)) { return slot(SheetSlots()).number(); }
double Int(double x) { return std::floor(x); }
int16_t cond(int k) {
    const Calculation& s = SheetCalculation();
    return k >= 0 && static_cast<std::size_t>(k) < s.result.answers.size() ? s.result.answers[static_cast<std::size_t>(k)]
                                                                      : int16_t{0};
}

std::optional<std::string> option(int c, int k) {
    const Calculation& s = SheetCalculation();
    if (c < 0 || static_cast<std::size_t>(c) >= s.input.texts.options.size() || k < 0) return std::nullopt;
    const auto& list = s.input.texts.options[static_cast<std::size_t>(c)];
    if (static_cast<std::size_t>(k) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(k)];
}

// A number by its scaling, with the unit of its item.
std::optional<std::string> answer(int16_t item, int i) {
    const Calculation& s = SheetCalculation();
    if (i < 0 || static_cast<std::size_t>(i) >= s.result.answers.size()) return std::nullopt;
    const int16_t c = s.result.answers[static_cast<std::size_t>(i)];
    const int16_t count =
        static_cast<std::size_t>(i) < s.input.texts.optionCounts.size() ? s.input.texts.optionCounts[static_cast<std::size_t>(i)] : int16_t{0};
    switch (count) {
        case 0: {
            const std::string digits = vb::NumText(static_cast<int>(c));
            if (item == 9) return digits + "層";
            if (item == 17 || item == 18 || item == 20) return digits + "m";
            if (item == 19 || item == 21) return digits + "個";
            if (item <= 4 || item == 6) return digits + "mm";
            return digits + "cm";
        }
        case -1: return vb::NumText(c / 10.0) + (item == 9 ? "cm" : "m");
        case -2: {
            const std::string v = vb::NumText(c / 100.0);
            if (item == 10 || item == 11) return v + "m";
            if ((item == 20 && i == 2) || (item == 21 && i == 6)) return v + "m3";
            if (item >= 14 && item <= 21) return v + "km";
            return v;
        }
        case -3: return vb::NumText(c / 1000.0) + "m2";
        default: break;
    }
    if (item == 4 && i == 2) return option(2, cond(0) == 2 ? 3 : cond(2) - 1);
    if (item == 2 && i == 2) {
        if (cond(0) == 1 && cond(4) == 2) return std::nullopt;
        return option(2, cond(2) - 1);
    }
    return option(i, c - 1);
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 1: case 2: return 5;
        case 3: return 4;
        case 4: return 7;
        case 6: return 6;
        case 8: case 12: case 13: return 3;
        case 9: case 10: case 11: return 0;
        default: return item >= 14 && item <= 21 ? std::optional<int16_t>(7) : std::nullopt;
    }
}

std::vector<SheetPiece> crewLine(const char* label, float& (*factor)(WorkSlots&)) {
    return {T(label), S(factor), T(" x "), CR(), T(" / "), V(DayHours), T(" x 1 / "), V(Quantity), T(" x 100")};
}

std::vector<FormulaLine> formulaLines(int16_t item) {
    std::vector<FormulaLine> lines;
    double cells = 10;
    auto add = [&](int line, std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{line, 3, cells, std::move(pieces)});
    };
    // The daily output beside the first condition.
    if (item <= 4 || item == 6 || item == 7 || item == 8) {
        SheetPiece output = item == 7 ? Table(2, 3, 1, 1) : item == 8 ? Table(1, 1, 1, 1) : CR();
        lines.push_back(FormulaLine{1, 6, 0, {T("日当り施工量 ="), std::move(output)}});
    }
    const auto t = [] { return n(Thickness); };
    const auto m = [] { return n(Density); };
    const auto k = [] { return n(ExtraRate); };
    switch (item) {
        case 1:
            if (cond(0) == 1 || cond(0) == 2) {
                add(1, {T("使用量 = 100x"), V(Thickness), T("/1000x"), V(Density), T("x(1+"), V(ExtraRate), T(")")});
                add(2, {T("       = "),
                        D([=] { return Int(t() * 100 / 1000 * m() * (1 + k()) * 100 + 0.5001) / 100; })});
            } else if (cond(0) == 3) {
                add(1, {T("使用量 = 100 x "), V(Thickness), T("/ 1000 x (1 +"), V(ExtraRate), T(")")});
                add(2, {T("       = "), D([=] { return Int(t() * 100 / 1000 * (1 + k()) * 100 + 0.5001) / 100; })});
            }
            break;
        case 2:
            if (t() > 0) {
                add(1, {T("使用量 ="), D([=] { return t() / 10; }), T(" x (1 +"), V(ExtraRate), T(")")});
                add(2, {T("       = "), D([=] { return Int((1 + k()) * t() * 10 + 0.5001) / 100; })});
            }
            break;
        case 3:
            add(1, {T("使用量 = 100 x"), V(Thickness), T(" / 1000 x "), V(Density), T(" x (1 +"), V(ExtraRate),
                    T(")")});
            add(2, {T("       = "), D([=] { return Int((1 + k()) * m() * t() * 100 + 0.5001) / 1000; })});
            break;
        case 4: case 6:
            add(1, {T("使用量 ="), D([=] { return t() / 10; }), T(" x "), V(Density), T(" x (1 +"), V(ExtraRate),
                    T(")")});
            add(2, {T("       = "), D([=] { return Int((1 + k()) * m() * t() * 10 + 0.5001) / 100; })});
            break;
        case 8: {
            add(1, {T("使用量 = "), T("100 x t x M x (1 + K)")});
            add(2, {T("       = "), T("100 x "), D([] { return cond(0) / 100.0; }), T("x "), Table(2, 2, 1, 1),
                    T(" x (1 +"), Table(2, 1, 1, 1), T(")")});
            add(3, {T("       = "), D([] {
                        const Calculation& s = SheetCalculation();
                        const double kk = s.input.tabA2.at(1, 1, 1), mm = s.input.tabA2.at(2, 1, 1);
                        return Int((kk + 1) * mm * cond(0) * 1000 + 0.5001) / 1000;
                    })});
            break;
        }
        case 9: {
            // The terms the engine computed with: TD counted by condition
            // 6's option less one, TF by condition 9.
            std::vector<SheetPiece> first{T("作業歩掛 = (")};
            if (n(TB1) > 0) {
                first.push_back(V(TB1));
            } else {
                first.push_back(V(TB));
                first.push_back(T(" + "));
                first.push_back(V(TB2));
            }
            for (SheetPiece p : {T(" + "), V(TD), T(" x "), S(TDCount), T(" + "), V(TF), T(" x "), S(TFCount),
                                 T(") x "), K(0.66)})
                first.push_back(std::move(p));
            add(1, std::move(first));
            add(2, {T("        = "), CR()});
            add(3, {T("     TB = "), V(TB)});
            add(4, {T("     TB2= "), V(TB2)});
            add(5, {T("     TB1= "), V(TB1)});
            add(6, {T("     TD = "), V(TD)});
            add(7, {T("     TF = "), V(TF)});
            break;
        }
        case 10: case 11: case 12: case 13:
            add(1, {T("1橋当り施工日数 = "), V(DaysPerUnit), T(" x "), V(Quantity), T(" + "), V(FixedDays), T(" = "),
                    CR()});
            break;
        case 14: case 15: {
            cells = 20;
            add(1, {T("1日当り運転時間 = "), V(Quantity), T(" / "), V(CleaningRate), T(" + "), V(Distance), T(" / "),
                    V(TravelRate), T("= "), CR()});
            const auto crew = [&](int line, const char* label, SheetPiece factor) {
                add(line, {T(label), std::move(factor), T(" x "), CR(), T(" / "), V(DayHours), T(" x 1 / "),
                           V(Quantity)});
            };
            if (item == 14) {
                crew(2, "一般世話役      = ", K(0.8));
                crew(3, "普通作業員      = ", K(1.2));
            } else {
                crew(2, "一般世話役      = ", S(Crew1));
                crew(3, "特殊作業員      = ", S(Crew2));
                crew(4, "普通作業員      = ", S(Crew3));
            }
            add(item == 14 ? 4 : 5, {T("運転経費　      = "), CR(), T(" / "), V(Quantity)});
            break;
        }
        case 16:
            cells = 20;
            add(1, {T("必要運転時間 = "), V(Quantity), T(" / ("), V(CleaningRate), T("x"), V(RateFactor), T(") + "),
                    V(Distance), T(" / "), V(TravelRate), T("= "), CR()});
            add(2, {T("一般世話役   = 1 / "), V(DayHours), T("  x  "), S(Crew1), T(" x "), CR(), T(" / "), V(Quantity)});
            add(3, {T("普通作業員   = 1 / "), V(DayHours), T("  x  "), S(Crew2), T(" x "), CR(), T(" / "), V(Quantity)});
            add(4, {T("運転経費     = "), CR(), T(" / "), V(Quantity)});
            break;
        case 17: case 18: case 19: case 20: case 21: {
            int line = 1;
            if (item <= 19) {
                cells = 20;
                add(line++, {T("運転時間   = "), V(Quantity), T(" / "), V(CleaningRate), T(" + "), V(Quantity), T(" x "),
                             S(TimeFactor), T(" x "), V(TimeFactor2), T(" + "), V(Distance), T(" / "), V(TravelRate)});
                add(line++, {T("            = "), CR()});
            } else if (item == 20) {
                cells = 15;
                add(line++, {T("運転時間   = "), S(TimeFactor), T(" x "), V(Quantity), T(" / "), V(CleaningRate),
                             T(" + "), V(Distance), T(" / "), V(TravelRate)});
                add(line++, {T("           = "), CR()});
            } else {
                cells = 4;
                add(line++, {T("清掃時間   = "), V(BasinTimeA), T(" x "), S(TimeFactor), T(" + "), V(BasinTimeB),
                             T(" = "), V(BasinTime)});
                add(line++, {T("運転時間   = "), V(Quantity), T(" x "), V(BasinTime), T(" x "), S(BasinFactor), T(" + "),
                             V(Distance), T(" / "), V(TravelRate), T(" + "), V(Quantity), T(" x "), S(ExtraFactor),
                             T(" x "), V(TimeFactor2), T(" + "), V(CountTime), T(" x "), V(Count)});
                add(line++, {T("           = "), CR()});
            }
            add(line++, crewLine("一般世話役 = ", Crew1));
            add(line++, crewLine("普通作業員 = ", Crew2));
            add(line, {T("運転経費   = "), CR(), T(" / "), V(Quantity), T(" x 100")});
            break;
        }
        default: break;
    }
    return lines;
}

}  // namespace

SheetDefinition Sheet() {
    SheetDefinition d;
    d.linesNeeded = linesNeeded;
    d.answerColumn = 30;
    d.answer = answer;
    d.formulaLines = formulaLines;
    d.startsNewPage = [](int16_t item) { return item == 9; };
    return d;
}

}  // namespace calc::group5
