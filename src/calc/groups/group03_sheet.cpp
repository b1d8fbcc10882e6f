/*
 * Supplies what the calculation sheet prints for the group: the text of an answer, the number of
 * lines an item needs and its formula lines. Sheet hands these three functions to the shared
 * definition. The formulas are mostly literal text with slot values set between, so the arithmetic
 * shown is not carried out here; the results come from the slots the engine filled. Item 3 also
 * reads its tables directly at the weight class.
 */
#include "calc/groups/group03_sheet.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group03_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/math.h"

namespace calc::group3 {

namespace {

using namespace sheet;

// Item 6's conditions 1 list the placing options of every answer of
// condition 0 in one list; the answer's own options start here.
std::optional<int> placingOffset(int16_t c0) {
    // Element 0 is padding. The distance to the next entry is the number of options an answer has:
    // answer 2 starts at 2 and answer 3 at 5, so answer 2 has three.
    static constexpr int kOffsets[] = {0, 0, 2, 5, 7, 9, 11, 13, 16, 19, 21, 23};
    if (c0 < 1 || c0 > 11) return std::nullopt;
    return kOffsets[c0];
}

// A negative count marks a typed number held as a scaled integer, and its size gives the decimals;
// otherwise the code picks an option text. Nothing is returned for a combination the item does not
// have.
std::optional<std::string> answer(const Calculation& s, int i) {
    const auto [item, code, count] = AnswerOf(s, i);
    const auto v = [code](double d) { return vb::NumText(code / d); };
    switch (count) {
        // The scale follows condition 3, as in Item3Decimals: code 1234 prints as 12.34 with
        // option 2 and as 1.234 otherwise.
        case -3:
            if (item != 3) return std::nullopt;
            return v(Answer(s, 3) == 2 ? 100 : 1000) + (i == 1 ? "m2/個" : "m3/個");
        case -2:
            if (item != 2) return std::nullopt;
            return v(100) + "m";
        case -1:
            // Tenths: 125 prints as 12.5, with the unit chosen by item and condition.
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
    // The code counts from 1 within the options of condition 0's answer: answer 3 with code 2
    // gives 2 - 1 + 5, index 6 of the joint list.
    if (item == 6 && i == 1) {
        const auto offset = placingOffset(Answer(s, 0));
        if (!offset) return std::nullopt;
        return OptionText(s, 1, code - 1 + *offset);
    }
    // These two codes are themselves the number of tiers, so no option list is looked up.
    if (item == 9 && (i == 3 || i == 4)) return vb::NumText(code) + "段";
    return OptionText(s, i, code - 1);
}

// Item 1's four lines and item 3's six match the highest line numbers their formulas use; items
// such as 4 reserve lines without having formulas.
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

// A cell (1, r, class) of the first or second table at the block's weight
// class; nothing outside the table.
SheetPiece ClassCell(int table, int r) {
    // The lambda holds table and row by value, as it runs after this function has returned. It
    // applies the bounds of the row computation but gives an empty value where that one throws.
    return SheetNumber([table, r](const Calculation& c) -> std::optional<WorkValue> {
        const int k = static_cast<int>(std::nearbyint(Read(c, WeightClass)));
        const Table3& t = table == 1 ? c.input.tabA1 : c.input.tabA2;
        if (k < 0 || k > t.n3 || r > t.n2 || t.n1 < 1) return std::nullopt;
        return WorkValue(t.at(1, r, k));
    });
}
// The list table's entry at the weight class; nothing outside it.
SheetPiece ClassEntry() {
    return SheetNumber([](const Calculation& c) -> std::optional<WorkValue> {
        const int k = static_cast<int>(std::nearbyint(Read(c, WeightClass)));
        if (k < 0 || static_cast<std::size_t>(k) >= c.input.tabA3.size()) return std::nullopt;
        return WorkValue(c.input.tabA3[static_cast<std::size_t>(k)]);
    });
}

// Item 3's crew and crane lines, lines 1 to 6 of the block; a line whose
// table cell or figure the engine could not form is left out.
void fabricationLines(const Calculation& c, std::vector<FormulaLine>& lines) {
    // The line number is passed in and not counted, so a line left out does not shift those below
    // it.
    const auto add = [&](int n, std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{n, 3, 10, std::move(pieces)});
    };
    const auto both = [&](int n, const char* title, int r) {
        std::vector<SheetPiece> p = {T(title), ClassCell(1, r), T("x"), S(AreaPerBlock), T("x10/100 + "),
                                     ClassCell(2, r), T("x"), S(VolumePerBlock)};
        if (n == 3) {
            p.push_back(T("x10/100 "));
        } else {
            p.push_back(T("x10/100 ="));
            p.push_back(Filled(FabricationFigure, n == 5 ? 4 : n));
        }
        add(n, std::move(p));
    };
    both(1, "一般世話役  =", 1);
    both(2, "特殊作業員  =", 2);
    both(3, "普通作業員  =", 3);
    add(4, {T("               +"), ClassEntry(), T("x"), S(VolumePerBlock), T("x10/100 ="),
            Filled(FabricationFigure, 3)});
    // The same limit as in blockRows: up to 11 one crane line joins both shares, above it area and
    // volume get a line and a figure each.
    if (Answer(c, 0) / 10.0 <= 11) {
        both(5, "ﾗﾌﾃﾚｰﾝｸﾚｰﾝ賃料=", 4);
        return;
    }
    add(5, {T("ﾗﾌﾃﾚｰﾝｸﾚｰﾝ賃料="), ClassCell(1, 4), T("x"), S(AreaPerBlock), T("x10/100 ="),
            Filled(FabricationFigure, 4)});
    add(6, {T("ｸﾛｰﾗｸﾚｰﾝ賃料  ="), ClassCell(2, 4), T("x"), S(VolumePerBlock), T("x10/100 ="),
            Filled(FabricationFigure, 5)});
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    std::vector<FormulaLine> lines;
    int n = 0;
    // The next line at column 3 + 10 cells.
    const auto next = [&](std::vector<SheetPiece> pieces) {
        lines.push_back(FormulaLine{++n, 3, 10, std::move(pieces)});
    };
    switch (item) {
        case 1: {
            // Without an output there is nothing to divide by, so the item prints no formula at
            // all.
            if (!(Read(c, HaulOutput) > 0)) break;
            next({T("積載個数 n = "), S(BlocksPerLoad), T("個")});
            // The formula appears first in symbols, then with its numbers, then as the result.
            next({T("QT ="), T("60 x n  / ((n x T1) + T2 )")});
            next({T("   ="), T("60 x"), S(BlocksPerLoad), T("/ ("),
                  S(BlocksPerLoad), T(" x"), V(TimePerBlock), T(" +"),
                  V(TimePerTrip), T(" )")});
            next({T("   ="), S(HaulOutput)});
            // The factor stands beside the first formula line.
            lines.push_back(FormulaLine{1, 5, 5,
                                        {T(" 10 / QT  ="), T("10 / "), S(HaulOutput),
                                         T("="), Filled(HaulFactor)}});
            break;
        }
        case 2:
            if (!(Read(c, ConstructionTime) > 0)) break;
            next({T("Tc  ="), K(0.8), T("x"), V(DrivingLength),
                  T("="), S(ConstructionTime)});
            break;
        case 3:
            if (Read(c, WeightClass) > 0) fabricationLines(c, lines);
            break;
        case 7:
            // The coefficients are plain text, so a change of the engine's formula must be
            // repeated here. The result is the slot that also gives row 1 its quantity.
            next({T("普通作業員  ="), T("1.5 x 1/8 x (2 x "), V(TransportDistance),
                  T("/ 30 + 0.25 x "), S(GoodsWeight), T(") = "),
                  S(CraneRental)});
            next({T("ﾄﾗｯｸ運転    ="), T("2 x "), V(TransportDistance),
                  T("/ 30 + 0.25 x "), S(GoodsWeight), T(" = "),
                  V(TruckOperation)});
            break;
        case 8:
            // The same answer gives row 7 its days in ComputeRowQuantities, so the line appears
            // just when that row has a use for it.
            if (Answer(c, 8) != 2) break;
            // 30 km x 8 is 240 km a day: 600 km makes 2.5 days before rounding.
            next({T("運搬に要する日数 ="), S(MachineDistance),
                  T("Km /(輸送速度30km x 8) = "), V(TransportDays)});
            break;
        case 9:
            // The three shares split 200 over the tiers: with 3 upper and 1 foot tier they are 50,
            // 100 and 50.
            next({T("最上部  = 200 / ("), V(UpperTiers), T("+"),
                  V(FootTiers), T(") = "), V(TopPart)});
            next({T("一般部  = 200 x ("), V(UpperTiers), T("-1 ) / ("),
                  V(UpperTiers), T("+"), V(FootTiers), T(") = "),
                  V(GeneralPart)});
            next({T("根固部  = 200 x "), V(FootTiers), T(" / ("),
                  V(UpperTiers), T("+"), V(FootTiers), T(") = "),
                  V(FootPart)});
            // The loss is a fraction: a volume of 100 with 0.1 gives 110.
            next({T("中詰材     = "), V(FillingVolume), T(" x ( 1 + "),
                  S(FillingLoss), T(") = "), V(FillingMaterial)});
            next({T("吸出防止材 = "), V(SheetArea), T(" x ( 1 + "),
                  S(SheetLoss), T(") = "), V(AntiSuctionMaterial)});
            break;
        case 11:
            // The figure has its own slot; ComputeRowQuantities divides 10 by the output itself
            // for row 1.
            next({T("数量  = 10 / "), V(DailyOutput), T(" = "), Filled(QuantityFactor)});
            break;
        default: break;
    }
    return lines;
}

}  // namespace

SheetDefinition Sheet() {
    SheetDefinition d = sheet::Definition(linesNeeded, 20, answer, formulaLines);
    // Set after the shared definition is built, so that item 9's answers start further right than
    // the others'.
    d.answerColumnOf = [](int16_t item) { return item == 9 ? 28.0 : 24.0; };
    return d;
}

}  // namespace calc::group3
