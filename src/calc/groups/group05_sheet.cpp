/*
 * Builds the definition of the calculation sheet from three functions: the line count of an item,
 * the text of an answer and the formula lines. The formula lines are lists of pieces, fixed text
 * mixed with figures taken from the calculation's slots, tables and result, and formulaLines
 * passes items from 14 up to cleaningLines. The formulas only show the arithmetic and compute
 * nothing for the rows, so a change to a rule in ItemRows has to be repeated here by hand.
 */
#include "calc/groups/group05_sheet.h"

#include <cmath>

#include "calc/groups/group05_engine.h"
#include "calc/groups/group05_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/math.h"

namespace calc::group5 {

namespace {

using namespace sheet;

SheetPiece CR() { return R(); }

// A figure of item 8 from the calculation's input.
template <typename Figure>
SheetPiece Item8(Figure figure) {
    // The figure is captured by copy because the piece is used after Item8 has returned; an absent
    // figure is passed on as no number.
    return SheetNumber([figure](const Calculation& c) -> std::optional<WorkValue> {
        const std::optional<double> v = figure(c.input);
        if (!v) return std::nullopt;
        return WorkValue(*v);
    });
}

// A number by its scaling, with the unit of its item.
std::optional<std::string> answer(const Calculation& s, int i) {
    // An index without an answer yields no text instead of reading past the end.
    if (i < 0 || static_cast<std::size_t>(i) >= s.result.answers.size()) return std::nullopt;
    const auto [item, c, count] = AnswerOf(s, i);
    const auto cond = [&s](int k) { return Answer(s, k); };
    const auto option = [&s](int cond, int k) { return OptionText(s, cond, k); };
    // A count of 0 or less marks a number and its scaling: 0 whole, -1 tenths, -2 hundredths, -3
    // thousandths. A positive count falls through to the option texts. For example 125 at -2 shows
    // as 1.25m for item 10.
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
            // Must come before the range test below, which would label these two answers of items
            // 20 and 21 as km.
            if ((item == 20 && i == 2) || (item == 21 && i == 6)) return v + "m3";
            if (item >= 14 && item <= 21) return v + "km";
            return v;
        }
        case -3: return vb::NumText(c / 1000.0) + "m2";
        default: break;
    }
    // When condition 0 is 2 the text at index 3 is shown whatever condition 2 holds; otherwise its
    // own option is shown.
    if (item == 4 && i == 2) return option(2, cond(0) == 2 ? 3 : cond(2) - 1);
    if (item == 2 && i == 2) {
        // This pair of answers leaves condition 2 without any text on the sheet.
        if (cond(0) == 1 && cond(4) == 2) return std::nullopt;
        return option(2, cond(2) - 1);
    }
    // Answers count from 1 and option texts from 0, so answer 3 shows the text at index 2.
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
        // Items 5 and 7 and numbers outside the group get no value at all, which differs from the
        // 0 that items 9 to 11 return.
        default: return item >= 14 && item <= 21 ? std::optional<int16_t>(7) : std::nullopt;
    }
}

// Spells out the product that ItemRows::crewRows computes as 100 * crew(factor). Factor 1, result
// 6, hours 8 and quantity 200 give 6 / 8 / 200 * 100 = 0.375.
std::vector<SheetPiece> crewLine(const char* label, SingleSlot factor) {
    return {T(label), S(factor), T(" x "), CR(), T(" / "), V(DayHours), T(" x 1 / "), V(Quantity), T(" x 100")};
}

// The cleaning items 14 to 21: the operating time, the crew and the
// running cost.
std::vector<FormulaLine> cleaningLines(int16_t item) {
    Lines lines(3, 20);
    switch (item) {
        case 14: case 15: {
            lines.cells = 20;
            lines.add(1, {T("1日当り運転時間 = "), V(Quantity), T(" / "), V(CleaningRate), T(" + "), V(Distance), T(" / "),
                          V(TravelRate), T("= "), CR()});
            // The same product as crewLine but without the closing x 100, because items 14 and 15
            // are worked out for one unit.
            const auto crew = [&](int line, const char* label, SheetPiece factor) {
                lines.add(line, {T(label), std::move(factor), T(" x "), CR(), T(" / "), V(DayHours), T(" x 1 / "),
                                 V(Quantity)});
            };
            if (item == 14) {
                // Items of this kind have no slot for the factors: 0.8 and 1.2 are also written
                // out in ItemRows::crewRows and must stay equal to them.
                crew(2, "一般世話役      = ", K(0.8));
                crew(3, "普通作業員      = ", K(1.2));
            } else {
                crew(2, "一般世話役      = ", S(Crew1));
                crew(3, "特殊作業員      = ", S(Crew2));
                crew(4, "普通作業員      = ", S(Crew3));
            }
            lines.add(item == 14 ? 4 : 5, {T("運転経費　      = "), CR(), T(" / "), V(Quantity)});
            break;
        }
        case 16:
            lines.cells = 20;
            lines.add(1, {T("必要運転時間 = "), V(Quantity), T(" / ("), V(CleaningRate), T("x"), V(RateFactor), T(") + "),
                          V(Distance), T(" / "), V(TravelRate), T("= "), CR()});
            // The division by the hours is written first here, yet the value is the same as the
            // crew figure on row 1.
            lines.add(2, {T("一般世話役   = 1 / "), V(DayHours), T("  x  "), S(Crew1), T(" x "), CR(), T(" / "),
                          V(Quantity)});
            lines.add(3, {T("普通作業員   = 1 / "), V(DayHours), T("  x  "), S(Crew2), T(" x "), CR(), T(" / "),
                          V(Quantity)});
            lines.add(4, {T("運転経費     = "), CR(), T(" / "), V(Quantity)});
            break;
        case 17: case 18: case 19: case 20: case 21: {
            // A running line number, because the time formula takes two lines for items 17 to 20
            // and three for item 21, and the crew lines follow directly after it.
            int line = 1;
            if (item <= 19) {
                lines.cells = 20;
                lines.add(line++, {T("運転時間   = "), V(Quantity), T(" / "), V(CleaningRate), T(" + "), V(Quantity),
                                   T(" x "), S(TimeFactor), T(" x "), V(TimeFactor2), T(" + "), V(Distance), T(" / "),
                                   V(TravelRate)});
                lines.add(line++, {T("            = "), CR()});
            } else if (item == 20) {
                lines.cells = 15;
                lines.add(line++, {T("運転時間   = "), S(TimeFactor), T(" x "), V(Quantity), T(" / "), V(CleaningRate),
                                   T(" + "), V(Distance), T(" / "), V(TravelRate)});
                lines.add(line++, {T("           = "), CR()});
            } else {
                lines.cells = 4;
                // Works out the basin time first, since the operating time on the next line uses
                // it as a factor.
                lines.add(line++, {T("清掃時間   = "), V(BasinTimeA), T(" x "), S(TimeFactor), T(" + "), V(BasinTimeB),
                                   T(" = "), V(BasinTime)});
                lines.add(line++, {T("運転時間   = "), V(Quantity), T(" x "), V(BasinTime), T(" x "), S(BasinFactor),
                                   T(" + "), V(Distance), T(" / "), V(TravelRate), T(" + "), V(Quantity), T(" x "),
                                   S(ExtraFactor), T(" x "), V(TimeFactor2), T(" + "), V(CountTime), T(" x "),
                                   V(Count)});
                lines.add(line++, {T("           = "), CR()});
            }
            lines.add(line++, crewLine("一般世話役 = ", Crew1));
            lines.add(line++, crewLine("普通作業員 = ", Crew2));
            lines.add(line, {T("運転経費   = "), CR(), T(" / "), V(Quantity), T(" x 100")});
            break;
        }
        default: break;
    }
    return lines.take();
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    // Items from 14 up leave here, so the daily output and the cases below concern only the lower
    // numbers.
    if (item >= 14) return cleaningLines(item);
    Lines lines(3, 10);
    // The daily output beside the first condition.
    if (item <= 4 || item == 6 || item == 7 || item == 8) {
        // Items 7 and 8 take the output from a table cell and the others from the result. Item 8's
        // cell is the one DailyOutput stores and ItemRows::item8 divides 100 by.
        SheetPiece output = item == 7 ? TableA(2, 3, 1, 1) : item == 8 ? TableA(1, 1, 1, 1) : CR();
        lines.at(1, 6, 0, {T("日当り施工量 ="), std::move(output)});
    }
    // The usage lines of the paving items: the formula with its figures, then
    // the usage the engine worked out.
    const auto usage = [&] { lines.add(2, {T("       = "), Filled(Usage)}); };
    switch (item) {
        case 1:
            // Answers 1 and 2 show a density factor and answer 3 does not, matching row 4 in
            // ItemRows::item1. Any other answer leaves the usage lines out.
            if (Answer(c, 0) == 1 || Answer(c, 0) == 2) {
                lines.add(1, {T("使用量 = 100x"), V(Thickness), T("/1000x"), V(Density), T("x(1+"), V(ExtraRate), T(")")});
                usage();
            } else if (Answer(c, 0) == 3) {
                lines.add(1, {T("使用量 = 100 x "), V(Thickness), T("/ 1000 x (1 +"), V(ExtraRate), T(")")});
                usage();
            }
            break;
        case 2:
            // No density appears, just as ItemRows::item2 leaves it out of row 3.
            lines.add(1, {T("使用量 ="), Filled(LayerThickness), T(" x (1 +"), V(ExtraRate), T(")")});
            usage();
            break;
        case 3:
            lines.add(1, {T("使用量 = 100 x"), V(Thickness), T(" / 1000 x "), V(Density), T(" x (1 +"), V(ExtraRate),
                          T(")")});
            usage();
            break;
        case 4: case 6:
            lines.add(1, {T("使用量 ="), Filled(LayerThickness), T(" x "), V(Density), T(" x (1 +"), V(ExtraRate),
                          T(")")});
            usage();
            break;
        case 8:
            // Shows the formula in symbols first; the next line puts figures in the same order for
            // t, M and K, and the third gives the usage. M and K come from the two cells that row
            // 4 of the item multiplies.
            lines.add(1, {T("使用量 = "), T("100 x t x M x (1 + K)")});
            // No engine runs for item 8: its figures come from its tables.
            lines.add(2, {T("       = "), T("100 x "), Item8(Item8Thickness), T("x "), TableA(2, 2, 1, 1),
                          T(" x (1 +"), TableA(2, 1, 1, 1), T(")")});
            lines.add(3, {T("       = "), Item8(Item8Usage)});
            break;
        case 9: {
            // The terms the engine computed with: TD counted by condition
            // 6's option less one, TF by condition 9.
            std::vector<SheetPiece> first{T("作業歩掛 = (")};
            if (Read(c, TB1).number() > 0) {
                first.push_back(V(TB1));
            } else {
                first.push_back(V(TB));
                first.push_back(T(" + "));
                first.push_back(V(TB2));
            }
            // The elements of a braced list are const, so each is copied into p and the move
            // empties only that copy.
            for (SheetPiece p : {T(" + "), V(TD), T(" x "), S(TDCount), T(" + "), V(TF), T(" x "), S(TFCount),
                                 T(") x "), K(0.66)})
                first.push_back(std::move(p));
            lines.add(1, std::move(first));
            lines.add(2, {T("        = "), CR()});
            lines.add(3, {T("     TB = "), V(TB)});
            lines.add(4, {T("     TB2= "), V(TB2)});
            lines.add(5, {T("     TB1= "), V(TB1)});
            lines.add(6, {T("     TD = "), V(TD)});
            lines.add(7, {T("     TF = "), V(TF)});
            break;
        }
        case 10: case 11: case 12: case 13:
            lines.add(1, {T("1橋当り施工日数 = "), V(DaysPerUnit), T(" x "), V(Quantity), T(" + "), V(FixedDays), T(" = "),
                          CR()});
            break;
        default: break;
    }
    return lines.take();
}

}  // namespace

SheetDefinition Sheet() {
    // The three functions keep no state between calls, so what they return depends only on the
    // item or calculation they are given.
    SheetDefinition d = sheet::Definition(linesNeeded, 30, answer, formulaLines);
    d.startsNewPage = [](int16_t item) { return item == 9; };
    return d;
}

}  // namespace calc::group5
