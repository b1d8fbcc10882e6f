/*
 * Describes the calculation sheet as data: formulaLines builds each item's formulas as lists of
 * pieces, mixing fixed text with values taken from the engine's slots. The results are not worked
 * out here, so a formula's text and the engine's calculation have to be changed together. Small
 * helpers hold the formulas that several items share, differing in a label at most. Sheet hands
 * linesNeeded, answer and formulaLines over as functions, and each works from the item or
 * calculation passed to it.
 */
#include "calc/groups/group15_sheet.h"

#include <cstddef>

#include "calc/groups/group15_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/math.h"

namespace calc::group15 {

namespace {

using namespace sheet;

// Item 6's driving and set-up base values as the sheet reads them; an index
// outside the table leaves the line out.
SheetPiece A2(int row, int c) {
    // Row and condition are captured by value because the lookup runs later, when the piece is
    // given a calculation. The bounds are tested before the table is read, and the upper ones are
    // inclusive: k equal to n3 is still a valid index.
    return SheetNumber([row, c](const Calculation& s) -> std::optional<WorkValue> {
        const int k = Answer(s, c);
        const Table3& t = s.input.tabA2;
        if (k < 0 || 1 > t.n1 || row > t.n2 || k > t.n3) return std::nullopt;
        return WorkValue(t.at(1, row, k));
    });
}

std::optional<std::string> answer(const Calculation& s, int i) {
    const auto [item, code, count] = AnswerOf(s, i);
    // A count of -1 marks a measure held in tenths, so 85 prints as "8.5m". The test for item 4's
    // count of 0 has to stand before the general one, which would otherwise take it for an option.
    // Option codes start at 1, hence code - 1.
    if (count == -1) return vb::NumText(code / 10.0) + "m";
    if (count == 0 && item == 4) return vb::NumText(static_cast<int>(code)) + "回";
    if (count >= 0) return OptionText(s, i, code - 1);
    return std::nullopt;
}

std::vector<SheetPiece> ratio(const char* label) {
    return {T(label), V(EmbedDepth), T(" / "), V(PileLength), T(" ="), S(EmbedRatio)};
}
// Numerator of a fraction printed over two lines, with fuelBottom as the denominator; only the
// set-up rate is halved above. Rates of 20, 30 and 10 with a coefficient of 1 read as (10 + 30 +
// 10) / (20 + 30 + 10), about 0.83. The two have to stay next to each other in a list.
std::vector<SheetPiece> fuelTop() {
    return {T("ｳｲﾝﾁ燃料消費量 =("), V(SetupRate), T("x1/2+"), V(ErectionRate), T("+("), V(DrivingRate), T("x"),
            S(EmbedCoefficient), T("))")};
}
std::vector<SheetPiece> fuelBottom() {
    return {T("                  /("), V(SetupRate), T("+"), V(ErectionRate), T("+("), V(DrivingRate), T("x"),
            S(EmbedCoefficient), T(")")};
}
std::vector<SheetPiece> output(const char* label) {
    return {T(label), S(DayHours), T("x"), T("10"), T("/ ("), V(SetupRate), T("+"), V(ErectionRate), T("+("),
            V(DrivingRate), T("x"), S(EmbedCoefficient), T(")) ")};
}
// The one-line form for items 2 and 3: the same halved set-up rate, but multiplied by 7 and
// divided by ten times the day's hours.
std::vector<SheetPiece> winchA() {
    return {T("ｳｲﾝﾁ運転時間=(("), V(SetupRate), T("x1/ 2)+"), V(ErectionRate), T("+("), V(DrivingRate), T("x"),
            S(EmbedCoefficient), T(")) * 7/("), S(DayHours), T("x10)")};
}
std::vector<SheetPiece> outputA() {
    return {T("1日当作業能力="), S(DayHours), T(" / ("), V(SetupRate), T(" + "), V(ErectionRate), T(" + ("),
            V(DrivingRate), T(" x "), S(EmbedCoefficient), T(")) * 10")};
}

std::optional<int16_t> linesNeeded(int16_t item) {
    // For items 1, 2, 3, 5 and 6 the number equals the lines formulaLines builds, such as nine for
    // item 2, so a formula added there changes this table too.
    static constexpr int16_t lines[] = {0, 5, 9, 7, 8, 8, 10};
    if (item < 1 || item > 6) return std::nullopt;
    return lines[item];
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    std::vector<std::vector<SheetPiece>> l;
    switch (item) {
        case 1:
            l = {ratio("根  入  率 = "),
                 {T("根入係数   ="), S(EmbedCoefficient)},
                 {T("土質係数   ="), V(SoilCoefficient)},
                 {T("世話役歩掛 ="), V(BaseForeman), T(" x "), V(SoilCoefficient), T(" x "), S(EmbedCoefficient), T(" ="),
                  V(ForemanRate)},
                 {T("作業員歩掛 ="), V(BaseWorker), T(" x "), V(SoilCoefficient), T(" x "), S(EmbedCoefficient), T(" ="),
                  V(WorkerRate)}};
            break;
        case 2: case 3: {
            // Item 2 prints its set-up and erection rates; item 3 drives only.
            l = {ratio("根  入  率 = "), {T("根入係数   ="), S(EmbedCoefficient)}};
            // These go in before the driving rate because a line's place in the list becomes its
            // number on the sheet.
            if (item == 2) {
                l.push_back({T("段取歩掛   ="), V(SetupRate)});
                l.push_back({T("建込歩掛   ="), V(ErectionRate)});
            }
            l.push_back({T("打込歩掛   ="), V(DrivingRate)});
            l.push_back(winchA());
            l.push_back({T("            ="), S(WinchTime)});
            l.push_back(outputA());
            l.push_back({T(item == 2 ? "             =" : "            ="), S(DailyOutput)});
            break;
        }
        case 4:
            // The factors 2.4, 4, 15 and 60 are only printed text here. As an example of the
            // chain, a 10 m pile gives 24; with no welding and three times in condition 6 the
            // preparation is 4 x 3 + 15 = 27; 51 / 0.85 = 60 per pile, and 60 x 6 hours / 60 gives
            // 6 piles a day.
            l = {{T("打撃時間 ="), T("2.4"), T(" x "), V(PileLength), T("="), V(StrikeTime)},
                 {T("溶接時間 ="), S(Joints), T(" x "), S(WeldPerJoint), T(" ="), V(WeldTime)},
                 {T("準備時間 ="), T("4"), T(" x "), S(Cond6), T(" + "), T("15"), T(" ="), V(PrepareTime)},
                 {T("1本当施工時間="), T("("), V(StrikeTime), T(" + "), V(WeldTime), T(" + "), V(PrepareTime), T(") / "),
                  V(Efficiency), T(" ="), S(PileTime)},
                 {T("1日当能力計算="), T("60"), T(" x "), V(WorkHours), T(" / "), S(PileTime), T(" ="), S(DailyOutput)}};
            break;
        case 5:
            l = {ratio("根  入  値 = "),
                 {T("根入係数   ="), S(EmbedCoefficient)},
                 {T("打込歩掛   ="), V(DrivingRate)},
                 fuelTop(),
                 fuelBottom(),
                 {T("               ="), S(WinchTime)},
                 output("1日当作業能力 ="),
                 {T("             ="), S(DailyOutput)}};
            break;
        case 6:
            // The driving and set-up factors come from table rows 1 and 2, chosen by conditions 3
            // and 4. The erection line multiplies out to 0.007 per unit, so 50 per metre over 8 m
            // gives 2.8.
            l = {ratio("根  入  値 = "),
                 {T("根入係数   ="), S(EmbedCoefficient)},
                 {T("打込歩掛   = "), V(PileLength), T("x"), T(vb::NumText(0.139)), T("x"), A2(1, 3), T("="),
                  V(DrivingRate)},
                 {T("段取歩掛   = "), V(PileLength), T("x"), T(vb::NumText(0.111)), T("x"), A2(2, 4), T("="),
                  V(SetupRate)},
                 {T("建込歩掛   ="), V(PerMetre), T("x"), V(PileLength), T("x .7 x 10 / 1000 ="), V(ErectionRate)},
                 fuelTop(),
                 fuelBottom(),
                 {T("               ="), S(WinchTime)},
                 output("1日当打設枚数 ="),
                 {T("              ="), S(DailyOutput)}};
            break;
        default: break;
    }
    std::vector<FormulaLine> lines;
    int n = 0;
    // Numbers run from 1 without gaps, whatever lines an item adds. An item outside 1 to 6 leaves
    // the list empty and gives no lines.
    for (auto& pieces : l) lines.push_back(FormulaLine{++n, 3, 10, std::move(pieces)});
    return lines;
}

}  // namespace

SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 24, answer, formulaLines); }

}  // namespace calc::group15
