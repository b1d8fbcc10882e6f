/*
 * Builds the calculation sheet of group 12 as data: how an answer is worded and which formula
 * lines an item prints. Sheet() hands linesNeeded, answer and formulaLines to sheet::Definition,
 * and formulaLines passes items from 13 up on to cycleLines. Most figures are read back from the
 * engine's work slots, while B1, B2 and ClassDaysOfTable go to the input tables. Several slot
 * names share one slot, so each case has to use the names that belong to its item.
 */
#include "calc/groups/group12_sheet.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group12_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/math.h"

namespace calc::group12 {

namespace {

using namespace sheet;

// Table values the sheet reads itself; an index outside its table leaves
// the line out.
SheetPiece B1(int r, int c) {
    // r and c are captured by value because the piece meets its calculation only after B1 has
    // returned, when references to the parameters would dangle.
    return SheetNumber([r, c](const Calculation& calc) -> std::optional<WorkValue> {
        const HeadedTables& t = calc.input.tabB;
        // Both limits are inclusive: with Rows[1] = 3, row 3 is read and row 4 gives nullopt.
        // Index 1 of Rows and Cols belongs to v1, as index 2 belongs to v2 in the next function,
        // so the numbers must change together.
        if (r < 0 || c < 0 || r > t.Rows[1] || c > t.Cols[1]) return std::nullopt;
        return WorkValue(t.v1(r, c));
    });
}
SheetPiece B2(int r, int c) {
    return SheetNumber([r, c](const Calculation& calc) -> std::optional<WorkValue> {
        const HeadedTables& t = calc.input.tabB;
        if (r < 0 || c < 0 || r > t.Rows[2] || c > t.Cols[2]) return std::nullopt;
        return WorkValue(t.v2(r, c));
    });
}
// The days of the distance class the engine found, at the plane of
// condition 0 (class 0 reads the never-filled 0).
SheetPiece ClassDaysOfTable() {
    return SheetNumber([](const Calculation& s) -> std::optional<WorkValue> {
        // With no answers at all the plane falls back to 0 instead of reading an empty vector.
        const int plane = s.result.answers.empty() ? 0 : s.result.answers[0];
        // The class sits in a float slot, so it is rounded to the nearest whole number before it
        // serves as an index. That slot is also Capacity, so this piece makes sense only for the
        // haulage-day items. Plane 2 and class 4 read the entry (2, 3, 4).
        const int k = static_cast<int>(std::nearbyint(Read(s, DistanceClass)));
        const Table3& t = s.input.tabA1;
        if (plane < 0 || k < 0 || plane > t.n1 || 3 > t.n2 || k > t.n3) return std::nullopt;
        return WorkValue(t.at(plane, 3, k));
    });
}

// A numeric answer by the item's scaling and unit, whatever its decimals;
// item 8's distance in tenths of a km, as its engine reads it.
std::optional<std::string> answer(const Calculation& s, int i) {
    const auto [item, code, count] = AnswerOf(s, i);
    // A count of 0 or more marks a condition with options. Its code counts from 1 and OptionText
    // from 0, so code 3 asks for option 2.
    if (count >= 0) return OptionText(s, i, code - 1);
    // The divisors have to agree with NumericScale in the group's row rules. The same code 125
    // stands for 12.5 in item 2, for 125 in item 7 and for 1.25 in item 18.
    switch (item) {
        case 2: return vb::NumText(code / 10.0) + "m2";
        case 3: case 7: case 11: return vb::NumText(static_cast<int>(code)) + "m";
        case 9: return vb::NumText(code / 100.0);
        case 15: return vb::NumText(code / 10.0) + "m";
        case 18: return vb::NumText(code / 100.0) + "Km";
        default: return vb::NumText(code / 10.0) + "Km";
    }
}

// The figure is not the number of formula lines: item 15 adds eight of them and still answers 4
// here. Items 1 and 4 and unknown numbers give nullopt.
std::optional<int16_t> linesNeeded(int16_t item) {
    switch (item) {
        case 2: case 3: case 9: case 15: case 16: case 17: case 18: return 4;
        case 5: case 6: case 8: case 10: case 11: return 5;
        case 7: case 13: case 14: return 6;
        case 12: return 7;
        default: return std::nullopt;
    }
}

// Items 13 to 18: the excavation, carrier and hauling cycles.
std::vector<FormulaLine> cycleLines(const Calculation& c) {
    const int16_t item = c.input.item;
    Lines lines(3, 0);
    switch (item) {
        // These three items print 3600 because their cycle time is in seconds; items 14, 15 and 18
        // print 60 for a cycle time in minutes.
        case 13: case 16: case 17:
            lines.column = 4;
            lines.add(1, {T("q ="), S(Capacity)});
            lines.add(2, {T("Cm="), S(CycleTime)});
            lines.add(3, {T("E ="), V(Efficiency)});
            // Only item 13 sets the multiplier; items 16 and 17 never
            // multiply, whatever an earlier calculation left in its slot.
            if (item == 13 && Read(c, Multiplier).number() > 0)
                lines.add(4, {T("Q ="), T("3600 x q x E /Cm x"), V(Multiplier), T("= 3600 x"), S(Capacity), T(" x "),
                              V(Efficiency), T("/"), S(CycleTime), T("x"), V(Multiplier), T(" ="), R()});
            else
                lines.add(4, {T("Q ="), T("3600 x q x E / Cm "), T("  = 3600 x "), S(Capacity), T(" x "), V(Efficiency),
                              T(" / "), S(CycleTime), T("  ="), R()});
            break;
        case 14:
            lines.add(1, {T("q ="), S(Capacity)});
            lines.add(2, {T("L = "), V(Distance), T("Km"), T("     E ="), V(Efficiency)});
            // The figures follow the letters B, L and a in order: 2.5 minutes per km over 4 km
            // plus a fixed time of 10 gives Cm = 20.
            lines.add(3, {T("Cm= B x L + a"), T("  ="), V(TimePerKm), T(" x "), V(Distance), T(" + "), S(FixedTime),
                          T("  ="), S(CycleTime)});
            lines.add(4, {T("Q ="), T("60 x q x E / Cm "), T("  = 60 x "), S(Capacity), T(" x "), V(Efficiency),
                          T(" / "), S(CycleTime), T("  ="), R()});
            break;
        // Slot S(14) holds the travel speed for this item and the fixed time for items 14 and 18,
        // so those lines cannot be shared with it.
        case 15:
            lines.column = 4;
            lines.add(1, {T("q ="), S(Capacity)});
            lines.add(2, {T("L = "), V(Distance)});
            lines.add(3, {T("t1 = "), V(LoadingTime), T("   t3 = "), V(ThirdTime), T("   t4 = "), V(FourthTime)});
            // Twice the distance covers the way out and back: 120 m at a speed of 60 gives t2 = 4.
            // It has its own line after t1, t3 and t4 because it is derived, and the sum for Cm
            // follows it.
            lines.add(4, {T("t2 = (2 x "), V(Distance), T(") / "), S(TravelSpeed), T(" ="), V(TravelTime)});
            lines.add(5, {T("Cm="), V(LoadingTime), T("+"), V(TravelTime), T("+"), V(ThirdTime), T("+"), V(FourthTime),
                          T(" = "), S(CycleTime)});
            lines.add(6, {T("E ="), V(Efficiency)});
            lines.add(7, {T("Q ="), T("60 x q x E / Cm"), T("  ="), T("60 x"), S(Capacity), T("x"), V(Efficiency),
                          T("/"), S(CycleTime), T(" ="), R()});
            // Fixed text that depends on no slot; item 18 prints the same words, so a change of
            // the hours has to be made in both places.
            lines.add(8, {T("日当たり標準運転時間 = 6.9h/日")});
            break;
        case 18:
            lines.column = 4;
            lines.add(1, {T("q ="), S(Capacity)});
            lines.add(2, {T("L = "), V(Distance), T("Km"), T("     E ="), V(Efficiency)});
            lines.add(3, {T("Cm= B x L + a"), T("  ="), V(TimePerKm), T(" x "), V(Distance), T(" + "), S(FixedTime),
                          T(" ="), S(CycleTime)});
            // The factor f is written as a plain 1 here, whereas items 3, 7 and 11 print it from
            // the Factor slot.
            lines.add(4, {T("Q ="), T("60 x q x f x E / Cm "), T("  = 60 x "), S(Capacity), T(" x 1 x "), V(Efficiency),
                          T(" / "), S(CycleTime), T("="), R()});
            lines.add(5, {T("日当たり標準運転時間 = 6.9h/日")});
            break;
        default: break;
    }
    return lines.take();
}

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    if (item >= 13) return cycleLines(c);
    Lines lines(3, 0);
    switch (item) {
        case 2:
            lines.add(1, {T("q0="), S(Capacity), T("              A = "), V(Section)});
            // E1 is a straight line in the section A, with slope B2(1, 1) and constant B2(1, 2). A
            // slope of 0.02 and a constant of 0.7 give 0.9 at A = 10, and with E2 = 0.9 the line
            // ends in E = 0.81.
            lines.add(2, {T("E1 ="), B2(1, 1), T(" x"), V(Section), T(" +"), B2(1, 2), T(" ="), V(Efficiency1),
                          T("   E2 ="), V(Efficiency2), T("    E ="), V(Efficiency1), T("x"), V(Efficiency2), T(" ="),
                          V(Efficiency)});
            // BaseOutput is the slot other items use for Cm; item 2 has no cycle time, and the
            // next line multiplies this V0 by E.
            lines.add(3, {T("V0="), B1(1, 1), T(" x"), S(Capacity), T(" /"), V(Section), T("  ="), S(BaseOutput)});
            lines.add(4, {T("L ="), T("V0 x  E"), T("  ="), S(BaseOutput), T(" x"), V(Efficiency), T("  ="), R()});
            break;
        case 3:
            lines.add(1, {T("q ="), S(Capacity), T("   f ="), S(Factor), T("   E ="), V(Efficiency)});
            lines.add(2, {T("Cm="), S(CycleTime)});
            lines.add(3, {T("Q ="), T("3600 x q x f x E / Cm "), T("  = 3600 x "), S(Capacity), T(" x "), S(Factor),
                          T(" x "), V(Efficiency), T(" / "), S(CycleTime), T("  ="), R()});
            break;
        // The haulage days as the engine computes them; item 8 is computed
        // as item 10.
        case 5: case 6: case 8: case 10:
            lines.column = 4;
            // The rate shares its slot with Efficiency. Two days at a rate of 0.1 come to 2.2. The
            // days are read from the table because the ClassDays slot is described for items 5, 8
            // and 10 but not for item 6.
            lines.add(1, {T("運般日数 ="), ClassDaysOfTable(), T("x (1+"), V(SurchargeRate), T(")"), T("  ="), R()});
            break;
        case 7:
            lines.add(1, {T("q ="), S(Capacity)});
            lines.add(2, {T("L = "), V(Distance)});
            lines.add(3, {T("f ="), S(Factor)});
            lines.add(4, {T("Cm="), B2(1, 1), T(" x "), V(Distance), T(" + "), B2(1, 2), T("  ="), S(CycleTime)});
            lines.add(5, {T("E ="), V(Efficiency)});
            lines.add(6, {T("Q ="), T("60 x q x f x E / Cm"), T("  ="), T("60 x"), S(Capacity), T("x"), S(Factor),
                          T("x"), V(Efficiency), T("/"), S(CycleTime), T("  ="), R()});
            break;
        case 9:
            // The two factors are fixed text and their product, 0.784, comes from the slot, so the
            // text has to follow if the engine's figure changes.
            lines.add(1, {T("q =0.8 x 0.98 = "), S(Capacity)});
            lines.add(2, {T("Cm= "), S(CycleTime)});
            // The fourth factor is the collection rate, kept in the slot of f. A cycle of 28 s,
            // 0.784 per cycle, E = 0.5 and a rate of 1 give 50.4.
            lines.add(3, {T("V = 3600 / "), S(CycleTime), T(" x "), S(Capacity), T(" x "), V(Efficiency), T(" x "),
                          S(CollectionRate), T(" ="), R()});
            break;
        case 11:
            // The distance printed is the one brought to a multiple of 5 m, since Cm rests on it;
            // the entered distance appears among the answers. A fixed time of 1.5 and 50 m give
            // 1.5 + 0.03 x 50 = 3.
            lines.add(1, {T("q ="), S(Capacity), T("          L = "), V(RoundedDistance), T("     Cm="),
                          V(ScraperFixedTime), T(" + 0.03 x "), V(RoundedDistance), T("  ="), S(CycleTime)});
            lines.add(2, {T("f ="), S(Factor), T("              E ="), V(Efficiency)});
            lines.add(3, {T("Q ="), T("60 x q x f x E / Cm"), T("  ="), T("60 x"), S(Capacity), T("x"), S(Factor),
                          T("x"), V(Efficiency), T("/"), S(CycleTime), T("  ="), R()});
            break;
        case 12:
            lines.column = 4;
            lines.add(1, {T("q ="), S(Capacity)});
            lines.add(2, {T("L = "), V(Distance)});
            lines.add(3, {T("Cm="), S(CycleTime)});
            lines.add(4, {T("E ="), V(Efficiency)});
            lines.add(5, {T("Q ="), T("60 x q x E / Cm"), T("  ="), T("60 x"), S(Capacity), T("x"), V(Efficiency),
                          T("/"), S(CycleTime), T("  ="), R()});
            break;
        // Items 1 and 4 compute nothing: no formula, so no figure of an
        // earlier calculation is printed as theirs.
        default: break;
    }
    return lines.take();
}

}  // namespace

SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 30, answer, formulaLines); }

}  // namespace calc::group12
