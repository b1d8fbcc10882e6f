#include "calc/groups/group03_sheet.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group03_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"

namespace calc::group3 {

namespace {

using Value = std::function<std::optional<WorkValue>()>;

Value single(float& (*slot)(WorkSlots&)) {
    return [slot] { return std::optional<WorkValue>(slot(SheetSlots())); };
}
Value variant(WorkValue& (*slot)(WorkSlots&)) {
    return [slot] { return std::optional<WorkValue>(slot(SheetSlots())); };
}
Value number(double x) {
    return [x] { return std::optional<WorkValue>(x); };
}
Value singleNumber(float x) {
    return [x] { return std::optional<WorkValue>(x); };
}

int16_t cond(const Calculation& s, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < s.result.answers.size() ? s.result.answers[static_cast<std::size_t>(i)] : 0;
}

std::optional<std::string> optionText(const Calculation& s, int cond, int k) {
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.input.texts.options.size() || k < 0) return std::nullopt;
    const auto& list = s.input.texts.options[static_cast<std::size_t>(cond)];
    if (static_cast<std::size_t>(k) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(k)];
}

// Item 6's conditions 1 list the placing options of every answer of
// condition 0 in one list; the answer's own options start here.
std::optional<int> placingOffset(int16_t c0) {
    static constexpr int kOffsets[] = {0, 0, 2, 5, 7, 9, 11, 13, 16, 19, 21, 23};
    if (c0 < 1 || c0 > 11) return std::nullopt;
    return kOffsets[c0];
}

std::optional<std::string> answer(int16_t item, int i) {
    const Calculation& s = SheetCalculation();
    const int16_t code = cond(s, i);
    const int16_t count =
        static_cast<std::size_t>(i) < s.input.texts.optionCounts.size() ? s.input.texts.optionCounts[static_cast<std::size_t>(i)] : 0;
    const auto v = [code](double d) { return vb::NumText(code / d); };
    switch (count) {
        case -3:
            if (item != 3) return std::nullopt;
            return v(cond(s, 3) == 2 ? 100 : 1000) + (i == 1 ? "m2/個" : "m3/個");
        case -2:
            if (item != 2) return std::nullopt;
            return v(100) + "m";
        case -1:
            switch (item) {
                case 1: return v(10) + (i == 0 ? "ｔ" : "Km");
                case 2: return v(10) + (i == 2 ? "時間" : "m");
                case 3: return v(10) + "t";
                case 7: return v(10) + (i == 1 ? "Km" : "t");
                case 9: return v(10);
                default: return std::nullopt;
            }
        default: break;
    }
    if (item == 6 && i == 1) {
        const auto offset = placingOffset(cond(s, 0));
        if (!offset) return std::nullopt;
        return optionText(s, 1, code - 1 + *offset);
    }
    if (item == 9 && (i == 3 || i == 4)) return vb::NumText(code) + "段";
    return optionText(s, i, code - 1);
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 1: return 4;
        case 2: case 7: case 9: case 11: return 3;
        case 3: case 5: case 10: return 6;
        case 4: case 8: return 8;
        case 6: return 7;
        default: return std::nullopt;
    }
}

// Int(x × 100 + 0.5001) / 100.
double hundredths(double x) { return std::floor(x * 100 + 0.5001) / 100; }

// Item 3's crew and crane lines from the three tables at the block's
// weight class; a class outside a table leaves out the lines that read it.
void fabricationLines(std::vector<FormulaLine>& lines, int& n) {
    const Calculation& s = SheetCalculation();
    WorkSlots w = SheetSlots();
    const int k = static_cast<int>(std::nearbyint(WeightClass(w)));
    const float s14 = AreaPerBlock(w), s15 = VolumePerBlock(w);
    const auto cell = [k](const Table3& t, int r) -> std::optional<float> {
        if (k < 0 || k > t.n3 || r > t.n2 || t.n1 < 1) return std::nullopt;
        return t.at(1, r, k);
    };
    const bool hasThird = k >= 0 && static_cast<std::size_t>(k) < s.input.tabA3.size();
    const float c = hasThird ? s.input.tabA3[static_cast<std::size_t>(k)] : 0.0f;
    const auto add = [&](std::vector<SheetPiece> pieces, bool ok) {
        ++n;
        if (ok) lines.push_back(FormulaLine{n, 3, 10, std::move(pieces)});
    };
    const auto both = [&](const char* title, int r, bool withResult) {
        const auto a = cell(s.input.tabA1, r), b = cell(s.input.tabA2, r);
        if (!a || !b) return add({}, false);
        std::vector<SheetPiece> p = {SheetText(title),        SheetNumber(singleNumber(*a)), SheetText("x"),
                                     SheetNumber(singleNumber(s14)), SheetText("x10/100 + "), SheetNumber(singleNumber(*b)),
                                     SheetText("x"),          SheetNumber(singleNumber(s15))};
        if (withResult) {
            p.push_back(SheetText("x10/100 ="));
            p.push_back(SheetNumber(number(hundredths(s14 * *a * 0.1 + s15 * *b * 0.1))));
        } else {
            p.push_back(SheetText("x10/100 "));
        }
        add(std::move(p), true);
    };
    both("一般世話役  =", 1, true);
    both("特殊作業員  =", 2, true);
    both("普通作業員  =", 3, false);
    if (const auto a = cell(s.input.tabA1, 3), b = cell(s.input.tabA2, 3); a && b && hasThird) {
        add({SheetText("               +"), SheetNumber(singleNumber(c)), SheetText("x"), SheetNumber(singleNumber(s15)),
             SheetText("x10/100 ="),
             SheetNumber(number(hundredths(s14 * *a * 0.1 + s15 * *b * 0.1 + s15 * c * 0.1)))},
            true);
    } else {
        add({}, false);
    }
    const double weight = cond(s, 0) / 10.0;
    if (weight <= 11) {
        both("ﾗﾌﾃﾚｰﾝｸﾚｰﾝ賃料=", 4, true);
        return;
    }
    const auto a = cell(s.input.tabA1, 4), b = cell(s.input.tabA2, 4);
    add(a ? std::vector<SheetPiece>{SheetText("ﾗﾌﾃﾚｰﾝｸﾚｰﾝ賃料="), SheetNumber(singleNumber(*a)), SheetText("x"),
                                    SheetNumber(singleNumber(s14)), SheetText("x10/100 ="),
                                    SheetNumber(number(hundredths(s14 * *a * 0.1)))}
          : std::vector<SheetPiece>{},
        a.has_value());
    add(b ? std::vector<SheetPiece>{SheetText("ｸﾛｰﾗｸﾚｰﾝ賃料  ="), SheetNumber(singleNumber(*b)), SheetText("x"),
                                    SheetNumber(singleNumber(s15)), SheetText("x10/100 ="),
                                    SheetNumber(number(hundredths(s15 * *b * 0.1)))}
          : std::vector<SheetPiece>{},
        b.has_value());
}

std::vector<FormulaLine> formulaLines(int16_t item) {
    std::vector<FormulaLine> lines;
    int n = 0;
    // The next line at column 3 + 10 cells.
    const auto next = [&](std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{++n, 3, 10, std::move(pieces)});
    };
    const Calculation& s = SheetCalculation();
    WorkSlots w = SheetSlots();
    switch (item) {
        case 1: {
            const float qt = HaulOutput(w);
            if (!(qt > 0)) break;
            next({SheetText("積載個数 n = "), SheetNumber(single(BlocksPerLoad)), SheetText("個")});
            next({SheetText("QT ="), SheetText("60 x n  / ((n x T1) + T2 )")});
            next({SheetText("   ="), SheetText("60 x"), SheetNumber(single(BlocksPerLoad)), SheetText("/ ("),
                  SheetNumber(single(BlocksPerLoad)), SheetText(" x"), SheetNumber(variant(TimePerBlock)), SheetText(" +"),
                  SheetNumber(variant(TimePerTrip)), SheetText(" )")});
            next({SheetText("   ="), SheetNumber(single(HaulOutput))});
            // The factor stands beside the first formula line.
            lines.push_back(FormulaLine{1, 5, 5,
                                        {SheetText(" 10 / QT  ="), SheetText("10 / "), SheetNumber(single(HaulOutput)),
                                         SheetText("="), SheetNumber(number(hundredths(10 / static_cast<double>(qt))))}});
            break;
        }
        case 2:
            if (!(ConstructionTime(w) > 0)) break;
            next({SheetText("Tc  ="), SheetNumber(number(0.8)), SheetText("x"), SheetNumber(variant(DrivingLength)),
                  SheetText("="), SheetNumber(single(ConstructionTime))});
            break;
        case 3:
            if (WeightClass(w) > 0) fabricationLines(lines, n);
            break;
        case 7:
            next({SheetText("普通作業員  ="), SheetText("1.5 x 1/8 x (2 x "), SheetNumber(variant(TransportDistance)),
                  SheetText("/ 30 + 0.25 x "), SheetNumber(single(GoodsWeight)), SheetText(") = "),
                  SheetNumber(single(CraneRental))});
            next({SheetText("ﾄﾗｯｸ運転    ="), SheetText("2 x "), SheetNumber(variant(TransportDistance)),
                  SheetText("/ 30 + 0.25 x "), SheetNumber(single(GoodsWeight)), SheetText(" = "),
                  SheetNumber(variant(TruckOperation))});
            break;
        case 8:
            if (cond(s, 8) != 2) break;
            next({SheetText("運搬に要する日数 ="), SheetNumber(single(MachineDistance)),
                  SheetText("Km /(輸送速度30km x 8) = "), SheetNumber(variant(TransportDays))});
            break;
        case 9:
            next({SheetText("最上部  = 200 / ("), SheetNumber(variant(UpperTiers)), SheetText("+"),
                  SheetNumber(variant(FootTiers)), SheetText(") = "), SheetNumber(variant(TopPart))});
            next({SheetText("一般部  = 200 x ("), SheetNumber(variant(UpperTiers)), SheetText("-1 ) / ("),
                  SheetNumber(variant(UpperTiers)), SheetText("+"), SheetNumber(variant(FootTiers)), SheetText(") = "),
                  SheetNumber(variant(GeneralPart))});
            next({SheetText("根固部  = 200 x "), SheetNumber(variant(FootTiers)), SheetText(" / ("),
                  SheetNumber(variant(UpperTiers)), SheetText("+"), SheetNumber(variant(FootTiers)), SheetText(") = "),
                  SheetNumber(variant(FootPart))});
            next({SheetText("中詰材     = "), SheetNumber(variant(FillingVolume)), SheetText(" x ( 1 + "),
                  SheetNumber(single(FillingLoss)), SheetText(") = "), SheetNumber(variant(FillingMaterial))});
            next({SheetText("吸出防止材 = "), SheetNumber(variant(SheetArea)), SheetText(" x ( 1 + "),
                  SheetNumber(single(SheetLoss)), SheetText(") = "), SheetNumber(variant(AntiSuctionMaterial))});
            break;
        case 11: {
            const double v4 = DailyOutput(w).number();
            if (!(v4 > 0)) break;
            next({SheetText("数量  = 10 / "), SheetNumber(variant(DailyOutput)), SheetText(" = "),
                  SheetNumber(number(10 / v4))});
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
    d.answerColumnOf = [](int16_t item) { return item == 9 ? 28.0 : 24.0; };
    d.answer = answer;
    d.formulaLines = formulaLines;
    return d;
}

}  // namespace calc::group3
