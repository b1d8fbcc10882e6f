#include "calc/groups/group07_sheet.h"

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group07_options.h"
#include "calc/groups/group07_slots.h"
#include "calc/groups/group_formula.h"
#include "calc/groups/sheet_pieces.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/math.h"

namespace calc::group7 {

namespace {

using sheet::T;

// Factor Kk as the Single it is; a factor the item does not keep makes its
// line fail, so it is not printed.
SheetPiece F(int k) {
    return SheetNumber(
        [k](const Calculation& c) { return std::optional<WorkValue>(WorkValue(GroupFormula::take(Factor(c, k)))); });
}
// The surcharge as the engine's percentage.
SheetPiece P() { return sheet::V(SurchargePercent); }
SheetPiece Result() {
    return SheetNumber([](const Calculation& c) { return std::optional<WorkValue>(WorkValue(CorrectionFactor(c))); });
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 20: return 2;
        case 4: case 14: return 4;
        case 3: case 5: case 8: case 15: case 18: case 22: case 23: case 24: case 31: return 5;
        case 7: case 9: case 10: case 16: case 21: case 25: case 27: case 28: case 30: return 6;
        case 6: case 11: case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41: return 7;
        case 2: case 17: case 26: return 8;
        case 1: case 32: return 9;
        case 12: return 10;
        case 13: return 11;
        case 29: return 13;
        default: return std::nullopt;
    }
}

std::optional<std::string> answer(const Calculation& s, int cond) {
    const int16_t item = s.input.item;
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.result.answers.size()) return std::nullopt;
    const int16_t code = s.result.answers[static_cast<std::size_t>(cond)];
    // Item 22's joint area is a number of square metres, whatever its list.
    if (item == 22 && cond == 3) return vb::NumText(code / 1000.0) + "m2";
    const std::optional<int> k = AnsweredOption(item, cond, s.result.answers, code);
    if (!k) return std::nullopt;
    return sheet::OptionText(s, cond, *k);
}

// The formula block, one line under the other from block line 1.
class Block {
public:
    void line(std::vector<SheetPiece> pieces) {
        lines_.push_back(FormulaLine{++counter_, 3, 14, std::move(pieces)});
    }
    void surcharge() { line({T("加算率 ="), P(), T("%")}); }
    void factor(int k, std::string label = {}) {
        line({T(label.empty() ? "   K" + std::to_string(k) + "  =" : label), F(k)});
    }
    void factors(int from, int to) {
        for (int k = from; k <= to; ++k) factor(k);
    }
    // The product line with the surcharge, over factors 1..n.
    void productWithSurcharge(int n) {
        std::vector<SheetPiece> p{T("歩掛係数 = (1 +"), P(), T("/ 100 ) x")};
        joined(p, n);
        line(std::move(p));
    }
    void product(std::string head, int n) {
        std::vector<SheetPiece> p{T(std::move(head))};
        joined(p, n);
        line(std::move(p));
    }
    std::vector<FormulaLine> take() { return std::move(lines_); }

private:
    static void joined(std::vector<SheetPiece>& p, int n) {
        for (int k = 1; k <= n; ++k) {
            if (k > 1) p.push_back(T("x"));
            p.push_back(F(k));
        }
    }
    int counter_ = 0;
    std::vector<FormulaLine> lines_;
};

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    Block b;
    // The engine did not run for an item outside the group: its result is
    // another calculation's.
    if (item < 1 || item > 41 || item == 20) return {};
    // A calculation whose answers do not hold shows its answers only.
    if (item != 3 && CorrectionFactor(c) == 0) return {};
    switch (item) {
        case 24: case 25:
            b.surcharge();
            b.factor(1);
            // Item 25's second factor is part of its product as well.
            b.productWithSurcharge(item == 25 ? 2 : 1);
            break;
        case 5: case 8: case 18: case 21: case 23: case 27: case 28: case 31: case 35: case 36: case 38: case 39:
        case 40: case 41:
            b.surcharge();
            b.factors(1, 2);
            b.productWithSurcharge(2);
            break;
        case 4: case 6: case 7: case 9: case 10: case 11: case 30:
            b.surcharge();
            b.factors(1, 3);
            b.productWithSurcharge(3);
            break;
        case 33: case 34: case 37:
            b.surcharge();
            b.factors(1, 4);
            b.productWithSurcharge(4);
            break;
        case 17: case 32: case 16: {
            const int n = item == 17 ? 5 : item == 32 ? 6 : 7;
            b.surcharge();
            b.factors(1, n);
            b.productWithSurcharge(n);
            break;
        }
        case 1:
            b.surcharge();
            b.factors(1, 5);
            b.factor(6, "   T   =");
            b.productWithSurcharge(6);
            break;
        case 12:
            b.surcharge();
            b.factors(1, 3);
            b.factor(4, "   K6  =");
            b.factor(5, "   K8  =");
            b.factor(6, "   K9  =");
            b.productWithSurcharge(6);
            break;
        case 15: case 19:
            b.factor(1);
            b.product("補正係数 =  ", 1);
            break;
        case 2: case 26:
            b.factors(1, 2);
            // Item 2's third factor is part of its product as well.
            b.product("補正係数 =  ", item == 2 ? 3 : 2);
            break;
        case 13:
            b.factors(1, 6);
            b.product("補正係数 =  ", 6);
            break;
        case 29:
            b.factors(1, 5);
            b.product("補正係数 = ", 5);
            break;
        case 22:
            b.factors(1, 2);
            b.product("歩掛係数 =  ", 2);
            break;
        case 14:
            b.factor(1, "     K1  =");
            // The second factor is part of the product as well.
            b.product("歩掛係数 =", 2);
            break;
        default: break;  // item 3: the result line alone
    }
    b.line({T("         ="), Result()});
    return b.take();
}

}  // namespace

SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 26, answer, formulaLines); }

}  // namespace calc::group7
