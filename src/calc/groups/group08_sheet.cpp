/*
 * Turns a finished group 8 calculation into the content of its printed sheet: the answers as text
 * with their units, and for each item the formula lines with the engine's figures in place. No
 * formula is worked out here. A line is a list of pieces, where T is fixed text, V and S name work
 * slots of the two slot types, and R stands for the result. The items reuse slot numbers with
 * different meanings, so each line function opens its own item's namespace, and the slots must
 * come from a completed run of that same item.
 */
#include "calc/groups/group08_sheet.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group08_answers.h"
#include "calc/groups/group08_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "platform/vb/math.h"

namespace calc::group8 {

namespace {

using namespace sheet;
using namespace printed;

// A negative count marks a typed number stored as a whole code: -3 is thousandths, -2 hundredths
// and -1 tenths, so code 125 is 0.125, 1.25 or 12.5. Other counts mean a whole number or a chosen
// option. Nothing is returned where the item has no text for the answer.
std::optional<std::string> answer(const Calculation& s, int i) {
    const auto [item, code, count] = AnswerOf(s, i);
    if (count == -3) return vb::NumText(code / 1000.0) + "m";
    if (count == -2) return vb::NumText(code / 100.0) + "m";
    if (item < 1 || item > 10) return std::nullopt;
    if (count == -1) {
        const std::string v = vb::NumText(code / 10.0);
        switch (item) {
            // Condition 3 of item 1 is a bare figure; the item's other tenths are metres.
            case 1: return i == 3 ? v : v + "m";
            case 2: return i == 9 ? v + "時間" : v + "m";
            case 5: case 6: case 9: return v + "m";
            default: return std::nullopt;
        }
    }
    // From here the code is taken as typed. The measured answers come before the test for codes
    // below 1, so a typed 0 still prints with its unit.
    const std::string whole = vb::NumText(static_cast<int>(code));
    if (item == 1 && i == kRotaryDiameter) return RotaryDiameterText(whole);
    if ((item == 2 && i == 4) || (item == 3 && i == 2) || (item == 5 && i == 1) || (item == 6 && i == 0) ||
        (item == 9 && (i == 0 || i == 1)))
        return whole + "mm";
    if (item == 4 && i >= 2 && i <= 5) return whole + "m";
    if (item == 5 && i == 4) return whole + "本";
    if (item == 9 && i == 11) return whole + "回";
    // Only option choices are left. Code 0 is no choice and prints nothing; codes count from 1 and
    // the option index from 0, so code 3 asks for index 2.
    if (code < 1) return std::nullopt;
    return OptionText(s, i, code - 1);
}

// The table's value, raised where an item prints below it: item 2 to its
// productivity factor on line 14, item 5 to its eight formula lines, item 9
// to its fourteen conditions and item 10 to its lines 0 to 13.
std::optional<int16_t> linesNeeded(int16_t item) {
    // These figures must cover the highest line number the item's formula function uses; a line
    // added there may need a larger figure here.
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
    // The first three lines show each factor alone, and the fourth repeats the same slots as a
    // product ending in the result.
    return {{1, 3, 1, {T("土質係数       α ="), V(SoilFactor)}},
            {2, 3, 1, {T("板厚係数       β ="), V(PlateFactor)}},
            {3, 3, 1, {T("杭径別施工日数 Ta ="), V(DaysByDiameter)}},
            {4, 3, 1,
             {T("施工日数       Ｔd ="), V(SoilFactor), T("x"), V(PlateFactor), T("x"), V(DaysByDiameter), T(" ="),
              R()}}};
}

std::vector<FormulaLine> hammerLines(const Calculation& c) {
    using namespace hammer;
    const bool plate = Answer(c, 0) == 1;
    std::vector<FormulaLine> lines;
    if (plate) lines.push_back({1, 3, 1, {T("板厚係数 α ="), V(PlateFactor)}});
    lines.push_back({2, 3, 1, {T("作業係数 β ="), V(WorkFactor)}});
    lines.push_back({3, 3, 1, {T("機種別施工日数  Ｔa ="), S(MachineDays)}});
    if (plate)
        lines.push_back({4, 3, 1,
                         {T("施工時間        Ｔd ="), V(PlateFactor), T("x"), V(WorkFactor), T("x"), S(MachineDays),
                          T(" ="), R()}});
    else
        lines.push_back({4, 3, 1, {T("施工時間        Ｔd ="), V(WorkFactor), T("x"), S(MachineDays), T(" ="), R()}});
    // The productivity factor from the daily working time (tenths of an hour).
    if (!Read(c, HammerFactor).empty()) {
        // The engine fills this slot only when there is a result and a daily time. With a result
        // of 24 and condition 9 at 80, that is 8 hours, the factor is 10 x 24 / 60 / 8 = 0.5.
        lines.push_back({12, 5, 2, {T("歩掛係数 = 10 x Tc/60 x 1/T")}});
        lines.push_back({13, 5, 2, {T("         = 10 x"), R(), T("/60 x 1/"), V(DailyHours)}});
        lines.push_back({14, 5, 2, {T("         ="), V(HammerFactor)}});
    }
    return lines;
}

std::vector<FormulaLine> downholeLines() {
    using namespace downhole;
    // The last line prints the result alone and not as a sum, because the engine may also multiply
    // the four times by the item's extra factor.
    return {{1, 3, 9, {T(" \u3000T1 ="), V(LayerTime)}},
            {2, 3, 9, {T(" \u3000T2 ="), V(LengthTime)}},
            {3, 3, 9, {T(" \u3000T3 ="), V(DrillingTime)}},
            {4, 3, 9, {T(" \u3000T4 ="), V(ExtraTime)}},
            {5, 3, 9, {T("施工日数 \u3000Tc ="), R()}}};
}

std::vector<FormulaLine> casingLines(const Calculation& c) {
    using namespace casing;
    std::vector<FormulaLine> lines;
    lines.push_back({1, 3, 1, {T("1本当り施工日数 Dc ="), V(ExcavationDays), T(" + "), S(LengthDays), T("  = "), R()}});
    if (Read(c, ExcavationDays).number() > 0) {
        lines.push_back({2, 3, 1,
                         {T("1本当り掘削日数 Dc1="), T(" ("), V(LayerRate, 1), T(" x "), V(LayerThickness, 1), T(" + "),
                          V(LayerRate, 2), T(" x "), V(LayerThickness, 2), T(" +"), V(LayerRate, 3), T(" x "),
                          V(LayerThickness, 3), T(" +"), V(LayerRate, 4), T(" x "), V(LayerThickness, 4), T(")")}});
        lines.push_back({3, 3, 1, {T("                   ="), V(ExcavationDays)}});
    }
    // The factor is the reciprocal of the result: 0.8 days a pile gives 1.25. The engine sets it
    // only when there is a result, so it can be empty.
    lines.push_back({4, 3, 1, {T("歩掛係数  = 1 / "), R(), T(" = "), Filled(CasingFactor)}});
    return lines;
}

std::vector<FormulaLine> reverseLines() {
    using namespace reverse;
    // Each line ends in its own slot, and the calculation's result is not printed for this item.
    // The figures 1.51, 1.09 and 1.12 are plain text, so a change to the engine's constants has to
    // be repeated here. Factor 1 enters every line but the concrete one, which for a diameter of 1
    // m and a length of 10 m gives 0.7854 x 10 x 1.12, about 8.8.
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
             {T("土質係数α = "), V(LayerThickness, 1), T("x"), TableA(2, 1, 1, 1), T("+"), V(LayerThickness, 2), T("x"),
              TableA(2, 1, 2, 1), T("+"), V(LayerThickness, 3), T("x"), TableA(2, 1, 1, 2), T("+"),
              V(LayerThickness, 4), T("x"), TableA(2, 1, 1, 2), T("/"), V(TotalThickness)}},
            {2, 3, 1, {T("           ="), V(SoilFactor)}},
            {3, 3, 1, {T("施工日数 d ="), V(TableDays), T("x"), V(SoilFactor), T("/"), S(WorkFactor), T("="), R()}},
            {4, 3, 1,
             {T("ｺﾝｸﾘｰﾄ使用量\u3000  Ｑ ="), T(" (π/4) x"), S(Diameter), T("^2 x"), V(PileLength), T("x"), T("1.18"),
              T("x 10 ="), S(Concrete)}}};
}

std::vector<FormulaLine> innerLines() {
    using namespace inner;
    return {{1, 3, 1, {T("10本当り施工日数 Td ="), V(ListFactor), T("x"), V(SecondFactor), T("x"), V(DaysPerPile)}},
            {2, 3, 1, {T("                   ="), R()}}};
}

std::vector<FormulaLine> deepLines() {
    using namespace deep;
    // The weights are averaged over the two ground lengths and then multiplied by their sum. With
    // weights 0.57 and 1.12 on 4 m and 6 m the average is (2.28 + 6.72) / 10 = 0.9, times 10 m is
    // 9, and 0.5 days per metre makes 4.5. The sum is a slot of its own because a piece can print
    // a slot but not add two.
    return {{1, 3, 1, {T("1ｍ当り施工日数 d1 ="), S(DaysPerMetre)}},
            {2, 3, 1,
             {T("1本当り施工歩掛 d  ="), S(DaysPerMetre), T("x ("), V(Weight1), T("x"), V(Ground1), T("+"), V(Weight2),
              T("x"), V(Ground2), T(") / ("), V(Ground1), T(" + "), V(Ground2), T(")"), T(" x "),
              V(GroundSum), T(" = "), R()}}};
}

std::vector<FormulaLine> boringLines(const Calculation& c) {
    using namespace boring;
    const int16_t grouting = Answer(c, 10);
    std::vector<FormulaLine> lines;
    const auto add = [&](int line, std::vector<SheetPiece> pieces) {
        lines.push_back({line, 3, 9, std::move(pieces)});
    };
    // Layer 5 is read with S and layers 1 to 4 with V because their slots differ in type; the
    // accessor and the piece have to match.
    add(1, {T("T1 = "), V(LayerThickness, 1), T("x"), V(LayerRate, 1), T("+"), V(LayerThickness, 2), T("x"),
            V(LayerRate, 2), T("+"), V(LayerThickness, 3), T("x"), V(LayerRate, 3), T("+"), V(LayerThickness, 4), T("x"),
            V(LayerRate, 4), T("+"), S(Layer5Thickness), T("x"), V(LayerRate, 5), T("= "), V(LayerTime)});
    add(2, {T("T2 = "), V(LengthTime)});
    add(3, {T("T3 = "), T("("), V(AllowancePart), T("+"), V(ExcessPart), T(") x"), S(CountFactor), T("="), V(CountTime)});
    add(5, {T("施工日数 Tc = "), V(LayerTime), T("+"), V(LengthTime), T("+"), V(CountTime), T(" = "), R()});
    if (grouting == 1)
        add(7, {T("モルタル使用料 = "), T("3.14"), T(" / "), T("4"), T(" x "), V(DiameterInMetres, 1), T("^2 x "),
                V(GroutLength), T("x ( 1 +"), S(MortarLoss), T(") = "), S(Mortar)});
    // Here the mortar fills the ring between the drilled diameter (2) and the pile diameter (3),
    // and the concrete fills the pile. For 1.2 m and 1.0 m over 10 m, before losses, that is 0.785
    // x (1.44 - 1) x 10 = 3.454 of mortar and 7.85 of concrete.
    if (grouting == 2) {
        add(7, {T("モルタル使用料 = "), T("3.14"), T(" / "), T("4"), T(" x ("), V(DiameterInMetres, 2), T("^2 - "),
                V(DiameterInMetres, 3), T("^2) x "), V(GroutLength), T("x ( 1 +"), S(MortarLoss), T(") = "), S(Mortar)});
        add(9, {T("ｺﾝｸﾘｰﾄ  使用料 = "), T("3.14"), T(" / "), T("4"), T(" x "), V(DiameterInMetres, 3), T("^2 x "),
                V(GroutLength), T("x ( 1 +"), S(ConcreteLoss), T(") ="), S(Concrete)});
    }
    // The wear rate is the layers' wear averaged by thickness, so a thick layer weighs more than a
    // thin one.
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
    // This item numbers its lines from 0, so its fourteen lines end at 13. Length 3 follows from
    // the two diameters: 0.8 and 1.0 give 1.2 + 0.5 = 1.7.
    add(0, {T("L3  =  1.5 x "), V(SecondDiameter), T(" + 0.5 x "), V(ColumnDiameter), T(" = "), V(Length3)});
    add(1, {T("Le = "), V(Length1), T(" + "), V(Length2), T(" + "), V(Length3), T(" = "), V(TotalLength)});
    add(2, {T("Tg1 = "), V(Length1), T(" x "), V(Speed, 1), T(" = "), V(DrillTime, 1)});
    add(3, {T("Tg2 = "), V(Length2), T(" x "), V(Speed, 2), T(" = "), V(DrillTime, 2)});
    add(4, {T("Tg3 = "), V(Length3), T(" x "), V(Speed, 3), T("= "), V(DrillTime, 3)});
    add(5, {T("Tg  = "), V(DrillTime, 1), T(" + "), V(DrillTime, 2), T(" + "), V(DrillTime, 3), T("= "), V(DrillTotal)});
    // A setting length of 20 and length class 2 give 110 + 6 + 42 = 158.
    add(6, {T("Ts  = 110 + "), V(SettingLength), T(" x 0.3 + "), V(LengthClass), T("x 21 = "), V(SettingTime)});
    add(7, {T("TW  = "), V(WeldingTime)});
    add(8, {T("Tc  = "), V(DrillTotal), T(" + "), V(SettingTime), T(" + "), V(WeldingTime), T(" = "), R()});
    // The surcharge slot holds a joint factor while the engine loops and the surcharge only at the
    // end, so these three lines are right only after a completed run.
    add(9, {T("C1  = "), V(ColumnDiameter), T(" x "), V(ColumnDiameter), T(" x π/4 x "), V(Length1),
            T(" x 0.15 x (1 + "), V(Surcharge), T(") = "), S(Cement, 1)});
    // Dividing by 1000 puts the content on the scale of the fixed 0.15 and 1.5 of the neighbouring
    // lines: 300 becomes 0.3.
    add(10, {T("C2  = "), V(ColumnDiameter), T(" x "), V(ColumnDiameter), T(" x π/4 x "), V(Length2), T(" x ("),
             V(CementContent), T("/1000 x (1 + "), V(Surcharge), T(") = "), S(Cement, 2)});
    add(11, {T("C3  = "), V(ColumnDiameter), T(" x "), V(ColumnDiameter), T(" x π/4 x "), V(Length3),
             T(" x 1.5 x (1 + "), V(Surcharge), T(") = "), S(Cement, 3)});
    add(12, {T("Q1  = "), S(Cement, 1), T(" + "), S(Cement, 2), T(" + "), S(Cement, 3), T(" = "), S(CementTotal)});
    add(13, {T("Q2  = "), S(CementTotal), T(" x 1000 x "), V(QuantityFactor), T(" = "), V(Quantity2)});
    return lines;
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    // Items 2, 4 and 9 receive the calculation because their answers or slots decide which lines
    // exist; the others have a fixed set. An unknown item has no lines.
    switch (c.input.item) {
        case 1: return rotaryLines();
        case 2: return hammerLines(c);
        case 3: return downholeLines();
        case 4: return casingLines(c);
        case 5: return reverseLines();
        case 6: return augerLines();
        case 7: return innerLines();
        case 8: return deepLines();
        case 9: return boringLines(c);
        case 10: return soilCementLines();
        default: return {};
    }
}

}  // namespace

// The functions themselves are handed over, so one definition serves every calculation of the
// group.
SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 30, answer, formulaLines); }

}  // namespace calc::group8
