#include "calc/groups/group08_sheet.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group08_slots.h"
#include "calc/state.h"
#include "platform/vb/math.h"

namespace calc::group8 {

namespace {

SheetPiece T(std::string text) { return SheetText(std::move(text)); }
SheetPiece V(WorkValue& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece V(WorkValue& (*slot)(WorkSlots&, int), int n) {
    return SheetNumber([slot, n] { return std::optional<WorkValue>(slot(SheetSlots(), n)); });
}
SheetPiece S(float& (*slot)(WorkSlots&)) {
    return SheetNumber([slot] { return std::optional<WorkValue>(slot(SheetSlots())); });
}
SheetPiece S(float& (*slot)(WorkSlots&, int), int n) {
    return SheetNumber([slot, n] { return std::optional<WorkValue>(slot(SheetSlots(), n)); });
}
SheetPiece Result() {
    return SheetNumber([] { return std::optional<WorkValue>(SheetCalculation().result.value); });
}
SheetPiece Number(std::function<double()> value) {
    return SheetNumber([value] { return std::optional<WorkValue>(value()); });
}
// An element of the item's second table; nothing outside the table.
SheetPiece SecondTable(int a, int b, int c) {
    return SheetNumber([a, b, c]() -> std::optional<WorkValue> {
        const Table3& t = SheetCalculation().input.tabA2;
        if (a > t.n1 || b > t.n2 || c > t.n3) return std::nullopt;
        return WorkValue(t.at(a, b, c));
    });
}

double slotNumber(WorkValue& (*slot)(WorkSlots&)) { return slot(SheetSlots()).number(); }

int16_t cond(const Calculation& s, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < s.result.answers.size() ? s.result.answers[static_cast<std::size_t>(i)] : 0;
}

std::optional<std::string> answer(int16_t item, int i) {
    const Calculation& s = SheetCalculation();
    const int16_t code = cond(s, i);
    const int16_t count =
        static_cast<std::size_t>(i) < s.input.texts.optionCounts.size() ? s.input.texts.optionCounts[static_cast<std::size_t>(i)] : 0;
    if (count == -3) return vb::NumText(code / 1000.0) + "m";
    if (count == -2) return vb::NumText(code / 100.0) + "m";
    if (item < 1 || item > 10) return std::nullopt;
    if (count == -1) {
        const std::string v = vb::NumText(code / 10.0);
        switch (item) {
            case 1: return i == 3 ? v : v + "m";
            case 2: return i == 9 ? v + "時間" : v + "m";
            case 5: case 6: case 9: return v + "m";
            default: return std::nullopt;
        }
    }
    const std::string whole = vb::NumText(static_cast<int>(code));
    if (item == 1 && i == 6) return "φ" + whole + "mm";
    if ((item == 2 && i == 4) || (item == 3 && i == 2) || (item == 5 && i == 1) || (item == 6 && i == 0) ||
        (item == 9 && (i == 0 || i == 1)))
        return whole + "mm";
    if (item == 4 && i >= 2 && i <= 5) return whole + "m";
    if (item == 5 && i == 4) return whole + "本";
    if (item == 9 && i == 11) return whole + "回";
    if (i < 0 || static_cast<std::size_t>(i) >= s.input.texts.options.size() || code < 1) return std::nullopt;
    const auto& options = s.input.texts.options[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(code - 1) >= options.size()) return std::nullopt;
    return options[static_cast<std::size_t>(code - 1)];
}

// The table's value, raised where an item prints below it: item 2 to its
// productivity factor on line 14, item 5 to its eight formula lines, item 9
// to its fourteen conditions and item 10 to its lines 0 to 13.
std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 1: return 9;
        case 2: return 14;
        case 3: return 18;
        case 4: return 7;
        case 5: return 8;
        case 6: return 10;
        case 7: return 6;
        case 8: return 8;
        case 9: return 14;
        case 10: return 14;
        default: return std::nullopt;
    }
}

std::vector<FormulaLine> rotaryLines() {
    using namespace rotary;
    return {{1, 3, 1, {T("土質係数       α ="), V(SoilFactor)}},
            {2, 3, 1, {T("板厚係数       β ="), V(PlateFactor)}},
            {3, 3, 1, {T("杭径別施工日数 Ta ="), V(DaysByDiameter)}},
            {4, 3, 1,
             {T("施工日数       Ｔd ="), V(SoilFactor), T("x"), V(PlateFactor), T("x"), V(DaysByDiameter), T(" ="),
              Result()}}};
}

std::vector<FormulaLine> hammerLines() {
    using namespace hammer;
    const Calculation& s = SheetCalculation();
    const bool plate = cond(s, 0) == 1;
    std::vector<FormulaLine> lines;
    if (plate) lines.push_back({1, 3, 1, {T("板厚係数 α ="), V(PlateFactor)}});
    lines.push_back({2, 3, 1, {T("作業係数 β ="), V(WorkFactor)}});
    lines.push_back({3, 3, 1, {T("機種別施工日数  Ｔa ="), S(MachineDays)}});
    if (plate)
        lines.push_back({4, 3, 1,
                         {T("施工時間        Ｔd ="), V(PlateFactor), T("x"), V(WorkFactor), T("x"), S(MachineDays),
                          T(" ="), Result()}});
    else
        lines.push_back({4, 3, 1, {T("施工時間        Ｔd ="), V(WorkFactor), T("x"), S(MachineDays), T(" ="), Result()}});
    // The productivity factor from the daily working time (tenths of an hour).
    const int16_t hours = cond(s, 9);
    const double result = s.result.value;
    if (result > 0 && hours > 0) {
        const double t = hours / 10.0;
        lines.push_back({12, 5, 2, {T("歩掛係数 = 10 x Tc/60 x 1/T")}});
        lines.push_back({13, 5, 2, {T("         = 10 x"), Result(), T("/60 x 1/"), Number([t] { return t; })}});
        lines.push_back({14, 5, 2,
                         {T("         ="),
                          Number([result, t] { return std::floor(10 * result / 60 / t * 100 + 0.501) / 100; })}});
    }
    return lines;
}

std::vector<FormulaLine> downholeLines() {
    using namespace downhole;
    return {{1, 3, 9, {T(" \u3000T1 ="), V(LayerTime)}},
            {2, 3, 9, {T(" \u3000T2 ="), V(LengthTime)}},
            {3, 3, 9, {T(" \u3000T3 ="), V(DrillingTime)}},
            {4, 3, 9, {T(" \u3000T4 ="), V(ExtraTime)}},
            {5, 3, 9, {T("施工日数 \u3000Tc ="), Result()}}};
}

std::vector<FormulaLine> casingLines() {
    using namespace casing;
    const Calculation& s = SheetCalculation();
    WorkSlots w = SheetSlots();
    std::vector<FormulaLine> lines;
    lines.push_back({1, 3, 1, {T("1本当り施工日数 Dc ="), V(ExcavationDays), T(" + "), S(LengthDays), T("  = "), Result()}});
    if (ExcavationDays(w).number() > 0) {
        lines.push_back({2, 3, 1,
                         {T("1本当り掘削日数 Dc1="), T(" ("), V(LayerRate, 1), T(" x "), V(LayerThickness, 1), T(" + "),
                          V(LayerRate, 2), T(" x "), V(LayerThickness, 2), T(" +"), V(LayerRate, 3), T(" x "),
                          V(LayerThickness, 3), T(" +"), V(LayerRate, 4), T(" x "), V(LayerThickness, 4), T(")")}});
        lines.push_back({3, 3, 1, {T("                   ="), V(ExcavationDays)}});
    }
    const double result = s.result.value;
    if (result > 0)
        lines.push_back({4, 3, 1, {T("歩掛係数  = 1 / "), Result(), T(" = "), Number([result] { return 1 / result; })}});
    return lines;
}

std::vector<FormulaLine> reverseLines() {
    using namespace reverse;
    return {{1, 3, 1,
             {T("掘削機の運転日数 dR ="), T("1.51"), T("x"), V(Factor, 1), T("x"), V(Factor, 2), T("x"), V(BaseDays), T("="),
              V(ExcavatorDays)}},
            {2, 3, 1,
             {T("ｸﾛｰﾗｸﾚｰﾝ運転日数 d\uFF651="), V(Factor, 1), T("x"), V(Factor, 3), T("x"), V(BaseDays), T("="),
              V(Crane1Days)}},
            {3, 3, 1,
             {T("ｸﾛｰﾗｸﾚｰﾝ運転日数 d\uFF652="), V(Factor, 1), T("x"), V(Factor, 4), T("x"), V(BaseDays), T("="),
              V(Crane2Days)}},
            {4, 3, 1,
             {T("圧入引抜機運転日数dH="), T("1.51"), T("x"), V(Factor, 1), T("x"), V(BaseDays), T("="), V(PressDays)}},
            {5, 3, 1,
             {T("ﾊﾞｯｸﾎｳの運転日数 dB ="), T("1.09"), T("x"), V(Factor, 1), T("x"), V(Factor, 2), T("x"), V(BaseDays),
              T("="), V(BackhoeDays)}},
            {6, 3, 1, {T("労務歩掛        Ｍ ="), V(Factor, 1), T("x"), V(BaseDays), T("="), V(LabourFactor)}},
            {7, 3, 1,
             {T("ｺﾝｸﾘｰﾄ使用量\u3000  Ｑ ="), T(" (π/4) x"), S(Diameter), T("^2 x"), V(ConcreteLength), T("x"),
              T("1.12"), T("="), S(Concrete)}},
            {8, 3, 1,
             {T("杭N本当り施工日数 d="), V(BaseDays), T(" x "), V(PileCount), T(" x "), V(Factor, 1), T(" = "),
              V(DaysForPiles)}}};
}

std::vector<FormulaLine> augerLines() {
    using namespace auger;
    return {{1, 3, 1,
             {T("土質係数α = "), V(LayerThickness, 1), T("x"), SecondTable(1, 1, 1), T("+"), V(LayerThickness, 2), T("x"),
              SecondTable(1, 2, 1), T("+"), V(LayerThickness, 3), T("x"), SecondTable(1, 1, 2), T("+"),
              V(LayerThickness, 4), T("x"), SecondTable(1, 1, 2), T("/"), V(TotalThickness)}},
            {2, 3, 1, {T("           ="), V(SoilFactor)}},
            {3, 3, 1, {T("施工日数 d ="), V(TableDays), T("x"), V(SoilFactor), T("/"), S(WorkFactor), T("="), Result()}},
            {4, 3, 1,
             {T("ｺﾝｸﾘｰﾄ使用量\u3000  Ｑ ="), T(" (π/4) x"), S(Diameter), T("^2 x"), V(PileLength), T("x"), T("1.18"),
              T("x 10 ="), S(Concrete)}}};
}

std::vector<FormulaLine> innerLines() {
    using namespace inner;
    return {{1, 3, 1, {T("10本当り施工日数 Td ="), V(ListFactor), T("x"), V(SecondFactor), T("x"), V(DaysPerPile)}},
            {2, 3, 1, {T("                   ="), Result()}}};
}

std::vector<FormulaLine> deepLines() {
    using namespace deep;
    return {{1, 3, 1, {T("1ｍ当り施工日数 d1 ="), S(DaysPerMetre)}},
            {2, 3, 1,
             {T("1本当り施工歩掛 d  ="), S(DaysPerMetre), T("x ("), V(Weight1), T("x"), V(Ground1), T("+"), V(Weight2),
              T("x"), V(Ground2), T(") / ("), V(Ground1), T(" + "), V(Ground2), T(")"), T(" x "),
              Number([] { return slotNumber(Ground1) + slotNumber(Ground2); }), T(" = "), Result()}}};
}

std::vector<FormulaLine> boringLines() {
    using namespace boring;
    const int16_t grouting = cond(SheetCalculation(), 10);
    std::vector<FormulaLine> lines;
    const auto add = [&](int line, std::vector<SheetPiece> pieces) {
        lines.push_back({line, 3, 9, std::move(pieces)});
    };
    add(1, {T("T1 = "), V(LayerThickness, 1), T("x"), V(LayerRate, 1), T("+"), V(LayerThickness, 2), T("x"),
            V(LayerRate, 2), T("+"), V(LayerThickness, 3), T("x"), V(LayerRate, 3), T("+"), V(LayerThickness, 4), T("x"),
            V(LayerRate, 4), T("+"), S(Layer5Thickness), T("x"), V(LayerRate, 5), T("= "), V(LayerTime)});
    add(2, {T("T2 = "), V(LengthTime)});
    add(3, {T("T3 = "), T("("), V(AllowancePart), T("+"), V(ExcessPart), T(") x"), S(CountFactor), T("="), V(CountTime)});
    add(5, {T("施工日数 Tc = "), V(LayerTime), T("+"), V(LengthTime), T("+"), V(CountTime), T(" = "), Result()});
    const auto perMetre = [](WorkValue& (*slot)(WorkSlots&)) { return Number([slot] { return slotNumber(slot) / 1000; }); };
    if (grouting == 1)
        add(7, {T("モルタル使用料 = "), T("3.14"), T(" / "), T("4"), T(" x "), perMetre(MortarDiameter), T("^2 x "),
                V(GroutLength), T("x ( 1 +"), S(MortarLoss), T(") = "), S(Mortar)});
    if (grouting == 2) {
        add(7, {T("モルタル使用料 = "), T("3.14"), T(" / "), T("4"), T(" x ("), perMetre(DrilledDiameter), T("^2 - "),
                perMetre(PileDiameter), T("^2) x "), V(GroutLength), T("x ( 1 +"), S(MortarLoss), T(") = "), S(Mortar)});
        add(9, {T("ｺﾝｸﾘｰﾄ  使用料 = "), T("3.14"), T(" / "), T("4"), T(" x "), perMetre(PileDiameter), T("^2 x "),
                V(GroutLength), T("x ( 1 +"), S(ConcreteLoss), T(") ="), S(Concrete)});
    }
    add(10, {T("ﾋﾞｯﾄ損耗費率 = "), V(LayerThickness, 1), T("x"), S(BitWear, 1), T("+"), V(LayerThickness, 2), T("x"),
             S(BitWear, 2), T("+"), V(LayerThickness, 3), T("x"), S(BitWear, 3), T("+"), V(LayerThickness, 4), T("x"),
             S(BitWear, 4), T("+"), S(Layer5Thickness), T("x"), S(BitWear, 5), T("/("), V(LayerThickness, 1), T("+"),
             V(LayerThickness, 2), T("+"), V(LayerThickness, 3), T("+"), V(LayerThickness, 4), T("+"),
             S(Layer5Thickness), T(")= "), S(BitWearRate), T("%")});
    add(11, {T("（ﾋﾞｯﾄ損耗費 =労務費・機械損料の合計金額に率を乗じた金額）")});
    return lines;
}

std::vector<FormulaLine> soilCementLines() {
    using namespace soilcement;
    std::vector<FormulaLine> lines;
    const auto add = [&](int line, std::vector<SheetPiece> pieces) {
        lines.push_back({line, 3, 9, std::move(pieces)});
    };
    add(0, {T("L3  =  1.5 x "), V(SecondDiameter), T(" + 0.5 x "), V(ColumnDiameter), T(" = "), V(Length3)});
    add(1, {T("Le = "), V(Length1), T(" + "), V(Length2), T(" + "), V(Length3), T(" = "), V(TotalLength)});
    add(2, {T("Tg1 = "), V(Length1), T(" x "), V(Speed, 1), T(" = "), V(DrillTime, 1)});
    add(3, {T("Tg2 = "), V(Length2), T(" x "), V(Speed, 2), T(" = "), V(DrillTime, 2)});
    add(4, {T("Tg3 = "), V(Length3), T(" x "), V(Speed, 3), T("= "), V(DrillTime, 3)});
    add(5, {T("Tg  = "), V(DrillTime, 1), T(" + "), V(DrillTime, 2), T(" + "), V(DrillTime, 3), T("= "), V(DrillTotal)});
    add(6, {T("Ts  = 110 + "), V(SettingLength), T(" x 0.3 + "), V(LengthClass), T("x 21 = "), V(SettingTime)});
    add(7, {T("TW  = "), V(WeldingTime)});
    add(8, {T("Tc  = "), V(DrillTotal), T(" + "), V(SettingTime), T(" + "), V(WeldingTime), T(" = "), Result()});
    add(9, {T("C1  = "), V(ColumnDiameter), T(" x "), V(ColumnDiameter), T(" x π/4 x "), V(Length1),
            T(" x 0.15 x (1 + "), V(Surcharge), T(") = "), S(Cement, 1)});
    add(10, {T("C2  = "), V(ColumnDiameter), T(" x "), V(ColumnDiameter), T(" x π/4 x "), V(Length2), T(" x ("),
             V(CementContent), T("/1000 x (1 + "), V(Surcharge), T(") = "), S(Cement, 2)});
    add(11, {T("C3  = "), V(ColumnDiameter), T(" x "), V(ColumnDiameter), T(" x π/4 x "), V(Length3),
             T(" x 1.5 x (1 + "), V(Surcharge), T(") = "), S(Cement, 3)});
    add(12, {T("Q1  = "), S(Cement, 1), T(" + "), S(Cement, 2), T(" + "), S(Cement, 3), T(" = "), S(CementTotal)});
    add(13, {T("Q2  = "), S(CementTotal), T(" x 1000 x "), V(QuantityFactor), T(" = "), V(Quantity2)});
    return lines;
}

std::vector<FormulaLine> formulaLines(int16_t item) {
    switch (item) {
        case 1: return rotaryLines();
        case 2: return hammerLines();
        case 3: return downholeLines();
        case 4: return casingLines();
        case 5: return reverseLines();
        case 6: return augerLines();
        case 7: return innerLines();
        case 8: return deepLines();
        case 9: return boringLines();
        case 10: return soilCementLines();
        default: return {};
    }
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

}  // namespace calc::group8
