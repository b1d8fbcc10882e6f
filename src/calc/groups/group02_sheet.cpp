#include "calc/groups/group02_sheet.h"

#include <cmath>

#include "calc/groups/group02_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"

namespace calc::group2 {

namespace {

using Value = std::function<std::optional<WorkValue>()>;

WorkSlots& w() { return SheetSlots(); }
double r() { return SheetCalculation().result.value; }

Value result() {
    return [] { return std::optional<WorkValue>(SheetCalculation().result.value); };
}
Value single(float& (*slot)(WorkSlots&)) {
    return [slot] { return std::optional<WorkValue>(slot(w())); };
}
Value variant(WorkValue& (*slot)(WorkSlots&)) {
    return [slot] { return std::optional<WorkValue>(slot(w())); };
}
// A computed Double; nothing when it cannot be formed (a division by 0).
Value number(std::function<std::optional<double>()> f) {
    return [f = std::move(f)]() -> std::optional<WorkValue> {
        const auto v = f();
        if (!v || !std::isfinite(*v)) return std::nullopt;
        return WorkValue(*v);
    };
}
std::optional<double> over(double a, double b) {
    if (b == 0) return std::nullopt;
    return a / b;
}

std::optional<std::string> optionText(const Calculation& s, int cond, int k) {
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.input.texts.options.size() || k < 0) return std::nullopt;
    const auto& list = s.input.texts.options[static_cast<std::size_t>(cond)];
    if (static_cast<std::size_t>(k) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(k)];
}

// The unit of an option condition printed as its count (days, uses,
// sheets); nothing for a condition printed as its option text.
std::optional<std::string> countUnit(int item, int cond) {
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

std::optional<std::string> answer(int16_t item, int cond) {
    const Calculation& s = SheetCalculation();
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.result.answers.size()) return std::nullopt;
    const int16_t code = s.result.answers[static_cast<std::size_t>(cond)];
    const int16_t n = static_cast<std::size_t>(cond) < s.input.texts.optionCounts.size()
                          ? s.input.texts.optionCounts[static_cast<std::size_t>(cond)]
                          : int16_t{0};
    if (n == -3) {
        if (item == 20) return vb::NumText(code / 1000.0) + "m";
        return std::nullopt;
    }
    if (n == -2) {
        std::string unit = "m";
        if (item == 14 || item == 18) unit = "m2";
        else if (item == 13 || item == 15 || item == 17 || item == 19) unit = "t";
        else if (item == 9) {
            if (cond == 5 || cond == 7) unit = "";
            else if (cond != 2 && cond != 3 && cond != 4 && cond != 6) return std::nullopt;
        }
        return vb::NumText(code / 100.0) + unit;
    }
    if (n == -1) return vb::NumText(code / 10.0) + (item == 14 ? "月" : "");
    if (const auto unit = countUnit(item, cond)) return vb::NumText(code) + *unit;
    return optionText(s, cond, code - 1);
}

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

std::vector<FormulaLine> formulaLines(int16_t item) {
    std::vector<FormulaLine> lines;
    auto add = [&](int line, int column, double cells, std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{line, column, cells, std::move(pieces)});
    };
    auto coefficient = [&](int line, std::vector<SheetPiece> pieces) { add(line, 5, 3, std::move(pieces)); };
    // The coefficient 10 / output, cut to `decimals` with a bias of .501.
    auto tenOver = [](int decimals) {
        return number([decimals]() -> std::optional<double> {
            const auto q = over(10, r());
            if (!q) return std::nullopt;
            const double scale = std::pow(10.0, decimals);
            return std::floor(*q * scale + 0.501) / scale;
        });
    };
    switch (item) {
        case 3: case 4: case 6: case 7: case 8: case 11: case 12: {
            const char* daily = item == 8 ? "日当り施工本数 =" : item == 7 ? "日当り引抜枚数 =" : "日当り施工枚数 =";
            add(1, 3, 10, {SheetText(daily), SheetNumber(result())});
            // The output before its reduction exists only where the item
            // reduced it: item 4 off table 3, item 6 with more than one
            // machine. Elsewhere the factor slot is an earlier run's.
            const Calculation& s = SheetCalculation();
            const auto c = [&s](std::size_t i) { return i < s.result.answers.size() ? s.result.answers[i] : int16_t{0}; };
            const float factor = Reduction(w());
            const bool reduced = (item == 4 && c(0) != 3 && factor > 0) || (item == 6 && c(0) == 1 && c(6) > 1 && factor != 1);
            if (reduced)
                coefficient(1, {SheetText("歩掛係数 = 10 / ("), SheetNumber(single(BaseOutput)), SheetText("x"),
                                SheetNumber(single(Reduction)), SheetText(" )="), SheetText(" 10 / "),
                                SheetNumber(result())});
            else
                coefficient(1, {SheetText("歩掛係数 = 10 /"), SheetNumber(result())});
            coefficient(2, {SheetText("         ="), SheetNumber(tenOver(item == 7 ? 3 : 2))});
            break;
        }
        case 9: {
            auto at = [&](int line, std::vector<SheetPiece> pieces) { add(line, 3, 3, std::move(pieces)); };
            auto x = [](const char* t) { return SheetText(t); };
            at(1, {x("作業時間(砂質土)γ1 = "), SheetNumber(variant(SandySlope)), x("x"),
                   SheetNumber(variant(SandyStrength)), x("+"), SheetNumber(single(SandyConstant)), x("="),
                   SheetNumber(variant(SandyWorkTime))});
            at(2, {x("作業時間(粘性土)γ2 = "), SheetNumber(variant(CohesiveSlope)), x("x"),
                   SheetNumber(variant(CohesiveStrength)), x("+"), SheetNumber(single(CohesiveConstant)), x("="),
                   SheetNumber(variant(CohesiveWorkTime))});
            at(3, {x("作業時間γ  = ("), SheetNumber(variant(SandyWorkTime)), x("x"), SheetNumber(variant(SandyPart)),
                   x("+"), SheetNumber(variant(CohesiveWorkTime)), x("x"), SheetNumber(variant(CohesivePart)),
                   x(") / ("), SheetNumber(variant(SandyPart)), x(" +"), SheetNumber(variant(CohesivePart)),
                   x(" )="), SheetNumber(variant(WorkTime))});
            at(4, {x("準備時間Ts = "), SheetNumber(variant(PrepSlope)), x("x"), SheetNumber(variant(Key)), x("+"),
                   SheetNumber(variant(PrepConstant)), x("="), SheetNumber(variant(PrepTime))});
            at(5, {x("打込(引抜)時間Tb = "), SheetNumber(variant(WorkTime)), x("x"),
                   SheetNumber(number([] { return std::optional<double>(SandyPart(w()).number() +
                                                                        CohesivePart(w()).number()); })),
                   x("x"), SheetNumber(variant(DrivingFactor)), x("="), SheetNumber(variant(DrivingTime))});
            at(6, {x("打込(引抜)施工時間Tc = ("), SheetNumber(variant(PrepTime)), x("+"),
                   SheetNumber(variant(DrivingTime)), x(")/"), SheetNumber(single(Efficiency)), x("="),
                   SheetNumber(result())});
            // Lines 7 and 8 divide by the daily hours: none when they are 0.
            auto perHour = [](double times) {
                return number([times] {
                    const auto q = over(10 * r() / 60, TimeDivisor(w()).number());
                    return q ? std::optional<double>(*q * times) : std::nullopt;
                });
            };
            at(7, {x("歩掛係数1 = 10 x "), SheetNumber(result()), x("/ 60 / "), SheetNumber(variant(TimeDivisor)),
                   x("="), SheetNumber(perHour(1))});
            at(8, {x("歩掛係数2 = 10 x "), SheetNumber(result()), x("/ 60 / "), SheetNumber(variant(TimeDivisor)),
                   x("x 2 ="), SheetNumber(perHour(2))});
            at(9, {x("歩掛係数3 = 10 x "), SheetNumber(result()), x("/ 60 ="),
                   SheetNumber(number([] { return std::optional<double>(10 * r() / 60); }))});
            at(10, {x("歩掛係数4 = 10 x "), SheetNumber(result()), x("/ 60 x 0.6 ="),
                    SheetNumber(number([] { return std::optional<double>(10 * r() / 60 * 0.6); }))});
            break;
        }
        case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: {
            auto product = [](std::function<double()> f) {
                return number([f = std::move(f)] { return std::optional<double>(f()); });
            };
            auto byKey = [&](int line, const char* title) {
                coefficient(line, {SheetText(title), SheetNumber(result()), SheetText(" x "),
                                   SheetNumber(variant(Key)), SheetText(" = "),
                                   SheetNumber(product([] { return r() * Key(w()).number(); }))});
            };
            auto byHalf = [&](int line) {
                coefficient(line, {SheetText("歩掛係数2 = "), SheetNumber(result()), SheetText(" x ("),
                                   SheetNumber(variant(Multiplier)), SheetText(" + 1) x 0.5 = "),
                                   SheetNumber(product([] { return static_cast<double>(HalfCount(w())) * r(); }))});
            };
            auto byUses = [&](int line, const char* title) {
                coefficient(line, {SheetText(title), SheetNumber(result()), SheetText(" x "),
                                   SheetNumber(variant(Multiplier)), SheetText(" = "),
                                   SheetNumber(product([] { return r() * Multiplier(w()).number(); }))});
            };
            if (item == 20) {
                coefficient(1, {SheetText("転回基数(m2) = "), SheetNumber(variant(TurnoverDays)), SheetText(" x "),
                                SheetNumber(single(PieceArea)), SheetText(" x 2 = "), SheetNumber(result())});
                byKey(2, "歩掛係数1 = ");
                byHalf(3);
            } else if (item == 19) {
                byKey(1, "歩掛係数1 = ");
                coefficient(2, {SheetText("歩掛係数2 = "), SheetNumber(result())});
                coefficient(3, {SheetText("歩掛係数3 = "), SheetNumber(result()), SheetText(" x "),
                                SheetNumber(variant(Key)), SheetText(" x "), SheetNumber(variant(Multiplier)),
                                SheetText(" = "),
                                SheetNumber(product([] {
                                    return r() * Multiplier(w()).number() * Key(w()).number();
                                }))});
                byUses(4, "歩掛係数4 = ");
                coefficient(5, {SheetText("歩掛係数5 = "), SheetNumber(result()), SheetText(" x "),
                                SheetNumber(variant(Second)), SheetText(" = "),
                                SheetNumber(product([] { return r() * Second(w()).number(); }))});
            } else {
                byKey(1, "歩掛係数1 = ");
                if (item == 13 || item == 15 || item == 17) byHalf(2);
                else byUses(2, "歩掛係数2 = ");
            }
            break;
        }
        default: break;  // items 1, 2, 5 and 10: the conditions alone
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
    return d;
}

}  // namespace calc::group2
