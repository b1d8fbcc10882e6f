/*
 * Describes the calculation sheet through functions handed to sheet::Definition: the line count
 * per item, the text of an answer and the formula lines. The formula lines name slot accessors and
 * do no arithmetic, so the engine must have filled the slots for the same item first. Because
 * items 7 and 9 share slots with item 8 under other names, each case may use only the accessors of
 * its own items.
 */
#include "calc/groups/group04_sheet.h"

#include "calc/groups/group04_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "platform/vb/math.h"

namespace calc::group4 {

namespace {

using namespace sheet;

// Numeric answers by their decimals and unit; item 8's whole numbers with
// their unit; item 6's diameter; other options by their text.
std::optional<std::string> answer(const Calculation& s, int cond) {
    // Checked before AnswerOf, so a condition the calculation lacks gives no text.
    if (cond < 0 || static_cast<std::size_t>(cond) >= s.result.answers.size()) return std::nullopt;
    // The number n tells how to read the code: -1 means tenths, so 125 shows as 12.5, and -2 means
    // hundredths, so 125 shows as 1.25. Other values fall through to whole numbers and options.
    const auto [item, code, n] = AnswerOf(s, cond);
    if (n == -1) {
        const std::string v = vb::NumText(code / 10.0);
        // Item 9's sheet-pile length is a length like the others.
        if (item == 6 || item == 8 || item == 9) return v + "m";
        if (item == 7) return v + (cond == 5 ? "Kg/m" : "m");
        return v + "時間";
    }
    if (n == -2) {
        const std::string v = vb::NumText(code / 100.0);
        if (item == 7) return v + (cond == 3 || cond == 4 ? "m" : "Kg/m");
        if (item == 9) return v + (cond == 4 ? "t" : "m");
        return v + "m";
    }
    const std::string digits = vb::NumText(static_cast<int>(code));
    if (item == 6 && cond == 2) return "φ" + digits;
    if (item == 8) {
        if (cond == 5 || cond == 6 || cond == 9) return digits + "本";
        if (cond == 8) return digits + "組";
        if (cond == 11) return digits + "日";
        return digits + "m";
    }
    // Option codes count from 1, so the first option is passed as 0.
    return OptionText(s, cond, code - 1);
}

std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 7: case 9: return 4;
        case 8: return 8;
        default: return std::nullopt;
    }
}

// V takes the accessors that return a WorkValue and S those that return a float, so a slot whose
// type changes needs the other wrapper here.
std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    Lines lines(3, 0);
    switch (item) {
        case 7: case 9:
            lines.add(1, {T("供用日数 = "), V(Length), T(" / "), V(DepthDivisor), T(" x 1.5 = "), V(ServiceDays)});
            if (item == 7)
                lines.add(2, {T("使用数量 = "), V(MassPerMetre), T(" / "), S(PileWidth), T(" / 1000 x "), V(SetupLength),
                              T(" x "), V(PileLength), T(" x 2 = "), R()});
            // The uses are already rounded to a whole number, so 100 / 30 is followed by 3.
            lines.add(3, {T("使用回数 = "), V(Length), T(" / "), V(SetupLength), T(" = "), V(Uses)});
            lines.add(4, {T("損耗費  :  1 / 2 x ( "), V(Uses), T(" + 1 ) = "), V(Wear)});
            break;
        case 8:
            // The two counts are the entered ones where given, otherwise the rounded quotients.
            lines.add(1, {T("本　数 = "), V(Group1Length), T(" / "), S(Spacing), T(" + "), V(Group2Length), T(" / "),
                          S(Spacing), T(" = "), V(Group1Points), T(" + "), V(Group2Points), T(" = "), V(WellPoints)});
            // The days as they are computed: length 1 at 10 m a day,
            // lengths 2 and 3 at 8, length 4 at 7 and length 5 at 6.
            // Written close so that the line stays within the frame.
            lines.add(2, {T("実日数 = "), V(Length1), T("/"), S(Progress1), T(" + ("), V(Length2), T("+"), V(Length3),
                          T(")/"), S(Progress2), T(" + "), V(Length4), T("/"), S(Progress3), T(" + "), S(Length5),
                          T("/"), S(Progress4), T(" = "), V(Days1), T("+"), V(Days23), T("+"), V(Days4), T("+"),
                          V(Days5), T(" = "), V(ActualDays)});
            // The jet days are rounded up before they are added: 20 actual days and 100 points
            // give 20 + 3 = 23, not 22.3. Service days that were entered are printed as they are.
            lines.add(3, {T("供用日 = "), V(ActualDays), T(" + 0.023 x "), V(WellPoints), T(" = "), S(SiteDays)});
            lines.add(4, {T("ｳｴﾙﾎﾟｲﾝﾄ一現場当り : 50 / "), S(Spacing), T("+ 1  = "), S(PointsPerSite)});
            lines.add(5, {T("ｳｴﾙﾎﾟｲﾝﾄ供用日当り : "), S(PointsPerSite), T(" x "), S(SiteDays), T(" = "), S(PointDays)});
            lines.add(6, {T("ﾍｯﾀﾞｰﾗｲﾝ供用日当り : "), S(HeaderLength), T(" x "), S(SiteDays), T(" = "), S(HeaderDays)});
            lines.add(8, {T("ｼﾞｪｯﾄ装置供用日当り : 0.023 x "), V(WellPoints), T(" = "), V(JetDays), T("日")});
            break;
        // Items without formulas return what an untouched Lines yields.
        default: break;
    }
    return lines.take();
}

}  // namespace

SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 30, answer, formulaLines); }

}  // namespace calc::group4
