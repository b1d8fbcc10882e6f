#include "calc/groups/group12_sheet.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group12_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"

namespace calc::group12 {

namespace {

SheetPiece T(std::string text) { return SheetText(std::move(text)); }
SheetPiece S(float& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece V(WorkValue& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece Result() {
    return SheetNumber([] { return std::optional<WorkValue>(SheetCalculation().result.value); });
}

// Table values the sheet reads itself; an index outside its table leaves
// the line out.
SheetPiece B1(int r, int c) {
    return SheetNumber([r, c]() -> std::optional<WorkValue> {
        const HeadedTables& t = SheetCalculation().input.tabB;
        if (r < 0 || c < 0 || r > t.Rows[1] || c > t.Cols[1]) return std::nullopt;
        return WorkValue(t.v1(r, c));
    });
}
SheetPiece B2(int r, int c) {
    return SheetNumber([r, c]() -> std::optional<WorkValue> {
        const HeadedTables& t = SheetCalculation().input.tabB;
        if (r < 0 || c < 0 || r > t.Rows[2] || c > t.Cols[2]) return std::nullopt;
        return WorkValue(t.v2(r, c));
    });
}
// The days of the distance class the engine found, at the plane of
// condition 0 (class 0 reads the never-filled 0).
SheetPiece ClassDaysOfTable() {
    return SheetNumber([]() -> std::optional<WorkValue> {
        const Calculation& s = SheetCalculation();
        const int plane = s.result.answers.empty() ? 0 : s.result.answers[0];
        const int k = static_cast<int>(std::nearbyint(DistanceClass(SheetSlots())));
        const Table3& t = s.input.tabA1;
        if (plane < 0 || k < 0 || plane > t.n1 || 3 > t.n2 || k > t.n3) return std::nullopt;
        return WorkValue(t.at(plane, 3, k));
    });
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

// A numeric answer by the item's scaling and unit, whatever its decimals;
// item 8's distance in tenths of a km, as its engine reads it.
std::optional<std::string> answer(int16_t item, int i) {
    const Calculation& s = SheetCalculation();
    const int16_t code = cond(s, i);
    const int16_t count =
        static_cast<std::size_t>(i) < s.input.texts.optionCounts.size() ? s.input.texts.optionCounts[static_cast<std::size_t>(i)] : 0;
    if (count >= 0) return optionText(s, i, code - 1);
    switch (item) {
        case 2: return vb::NumText(code / 10.0) + "m2";
        case 3: case 7: case 11: return vb::NumText(static_cast<int>(code)) + "m";
        case 9: return vb::NumText(code / 100.0);
        case 15: return vb::NumText(code / 10.0) + "m";
        case 18: return vb::NumText(code / 100.0) + "Km";
        default: return vb::NumText(code / 10.0) + "Km";
    }
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 2: case 3: case 9: case 15: case 16: case 17: case 18: return 4;
        case 5: case 6: case 8: case 10: case 11: return 5;
        case 7: case 13: case 14: return 6;
        case 12: return 7;
        default: return std::nullopt;
    }
}

std::vector<FormulaLine> formulaLines(int16_t item) {
    std::vector<FormulaLine> lines;
    int column = 3;
    const auto add = [&](int line, std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{line, column, 0, std::move(pieces)});
    };
    switch (item) {
        case 2:
            add(1, {T("q0="), S(Capacity), T("              A = "), V(Section)});
            add(2, {T("E1 ="), B2(1, 1), T(" x"), V(Section), T(" +"), B2(1, 2), T(" ="), V(Efficiency1),
                    T("   E2 ="), V(Efficiency2), T("    E ="), V(Efficiency1), T("x"), V(Efficiency2), T(" ="),
                    V(Efficiency)});
            add(3, {T("V0="), B1(1, 1), T(" x"), S(Capacity), T(" /"), V(Section), T("  ="), S(BaseOutput)});
            add(4, {T("L ="), T("V0 x  E"), T("  ="), S(BaseOutput), T(" x"), V(Efficiency), T("  ="), Result()});
            break;
        case 3:
            add(1, {T("q ="), S(Capacity), T("   f ="), S(Factor), T("   E ="), V(Efficiency)});
            add(2, {T("Cm="), S(CycleTime)});
            add(3, {T("Q ="), T("3600 x q x f x E / Cm "), T("  = 3600 x "), S(Capacity), T(" x "), S(Factor), T(" x "),
                    V(Efficiency), T(" / "), S(CycleTime), T("  ="), Result()});
            break;
        // The haulage days as the engine computes them; item 8 is computed
        // as item 10.
        case 5: case 6: case 8: case 10:
            column = 4;
            add(1, {T("運般日数 ="), ClassDaysOfTable(), T("x (1+"), V(SurchargeRate), T(")"), T("  ="), Result()});
            break;
        case 7:
            add(1, {T("q ="), S(Capacity)});
            add(2, {T("L = "), V(Distance)});
            add(3, {T("f ="), S(Factor)});
            add(4, {T("Cm="), B2(1, 1), T(" x "), V(Distance), T(" + "), B2(1, 2), T("  ="), S(CycleTime)});
            add(5, {T("E ="), V(Efficiency)});
            add(6, {T("Q ="), T("60 x q x f x E / Cm"), T("  ="), T("60 x"), S(Capacity), T("x"), S(Factor), T("x"),
                    V(Efficiency), T("/"), S(CycleTime), T("  ="), Result()});
            break;
        case 9:
            add(1, {T("q =0.8 x 0.98 = "), S(Capacity)});
            add(2, {T("Cm= "), S(CycleTime)});
            add(3, {T("V = 3600 / "), S(CycleTime), T(" x "), S(Capacity), T(" x "), V(Efficiency), T(" x "),
                    S(CollectionRate), T(" ="), Result()});
            break;
        case 11:
            add(1, {T("q ="), S(Capacity), T("          L = "), V(RoundedDistance), T("     Cm="), V(ScraperFixedTime),
                    T(" + 0.03 x "), V(RoundedDistance), T("  ="), S(CycleTime)});
            add(2, {T("f ="), S(Factor), T("              E ="), V(Efficiency)});
            add(3, {T("Q ="), T("60 x q x f x E / Cm"), T("  ="), T("60 x"), S(Capacity), T("x"), S(Factor), T("x"),
                    V(Efficiency), T("/"), S(CycleTime), T("  ="), Result()});
            break;
        case 12:
            column = 4;
            add(1, {T("q ="), S(Capacity)});
            add(2, {T("L = "), V(Distance)});
            add(3, {T("Cm="), S(CycleTime)});
            add(4, {T("E ="), V(Efficiency)});
            add(5, {T("Q ="), T("60 x q x E / Cm"), T("  ="), T("60 x"), S(Capacity), T("x"), V(Efficiency), T("/"),
                    S(CycleTime), T("  ="), Result()});
            break;
        case 13: case 16: case 17:
            column = 4;
            add(1, {T("q ="), S(Capacity)});
            add(2, {T("Cm="), S(CycleTime)});
            add(3, {T("E ="), V(Efficiency)});
            // Only item 13 sets the multiplier; items 16 and 17 never
            // multiply, whatever an earlier calculation left in its slot.
            if (item == 13 && Multiplier(SheetSlots()).number() > 0)
                add(4, {T("Q ="), T("3600 x q x E /Cm x"), V(Multiplier), T("= 3600 x"), S(Capacity), T(" x "),
                        V(Efficiency), T("/"), S(CycleTime), T("x"), V(Multiplier), T(" ="), Result()});
            else
                add(4, {T("Q ="), T("3600 x q x E / Cm "), T("  = 3600 x "), S(Capacity), T(" x "), V(Efficiency),
                        T(" / "), S(CycleTime), T("  ="), Result()});
            break;
        case 14:
            add(1, {T("q ="), S(Capacity)});
            add(2, {T("L = "), V(Distance), T("Km"), T("     E ="), V(Efficiency)});
            add(3, {T("Cm= B x L + a"), T("  ="), V(TimePerKm), T(" x "), V(Distance), T(" + "), S(FixedTime), T("  ="),
                    S(CycleTime)});
            add(4, {T("Q ="), T("60 x q x E / Cm "), T("  = 60 x "), S(Capacity), T(" x "), V(Efficiency), T(" / "),
                    S(CycleTime), T("  ="), Result()});
            break;
        case 15:
            column = 4;
            add(1, {T("q ="), S(Capacity)});
            add(2, {T("L = "), V(Distance)});
            add(3, {T("t1 = "), V(LoadingTime), T("   t3 = "), V(ThirdTime), T("   t4 = "), V(FourthTime)});
            add(4, {T("t2 = (2 x "), V(Distance), T(") / "), S(TravelSpeed), T(" ="), V(TravelTime)});
            add(5, {T("Cm="), V(LoadingTime), T("+"), V(TravelTime), T("+"), V(ThirdTime), T("+"), V(FourthTime),
                    T(" = "), S(CycleTime)});
            add(6, {T("E ="), V(Efficiency)});
            add(7, {T("Q ="), T("60 x q x E / Cm"), T("  ="), T("60 x"), S(Capacity), T("x"), V(Efficiency), T("/"),
                    S(CycleTime), T(" ="), Result()});
            add(8, {T("日当たり標準運転時間 = 6.9h/日")});
            break;
        case 18:
            column = 4;
            add(1, {T("q ="), S(Capacity)});
            add(2, {T("L = "), V(Distance), T("Km"), T("     E ="), V(Efficiency)});
            add(3, {T("Cm= B x L + a"), T("  ="), V(TimePerKm), T(" x "), V(Distance), T(" + "), S(FixedTime), T(" ="),
                    S(CycleTime)});
            add(4, {T("Q ="), T("60 x q x f x E / Cm "), T("  = 60 x "), S(Capacity), T(" x 1 x "), V(Efficiency),
                    T(" / "), S(CycleTime), T("="), Result()});
            add(5, {T("日当たり標準運転時間 = 6.9h/日")});
            break;
        // Items 1 and 4 compute nothing: no formula, so no figure of an
        // earlier calculation is printed as theirs.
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
    return d;
}

}  // namespace calc::group12
