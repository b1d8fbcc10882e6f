/*
 * Computes group 2's results: outputs looked up in tables, a construction time, and quantities
 * scaled from the answers. CalcGroup2 checks the required answers, lets one Run method compute the
 * item, closes the result and then has sheetFigures derive the printed figures. The methods share
 * the work slots and the result through Run, and a lookup or division that fails sets a flag
 * instead of stopping the run. The closing step reads that flag, so it has to come after the
 * item's method and before the figures.
 */
#include "calc/groups/group02_engine.h"

#include <cmath>
#include <optional>

#include "calc/groups/group02_slots.h"
#include "calc/calculation.h"
#include "calc/groups/checked_steps.h"
#include "shell/rounding.h"

namespace calc {

// The code is a length in tenths of a metre: 250 is 25.0 m and gives class 1, 251 gives class 2,
// 501 gives class 3. A length of 3 m or less comes back unchanged, so 30 stays 30. Codes 1 to 3
// map to themselves, which matters because item3 writes the class back over the answer and a
// second pass must not change it.
int16_t group2::Item3LengthClass(int16_t code) {
    // Each test sees the code as the one before left it; a class already
    // found reads as a length of 0.3 m or less and stays.
    int16_t c0 = code;
    auto length = [&] { return c0 / 10.0; };
    if (length() > 3 && length() <= 25) c0 = 1;
    if (length() > 25 && length() <= 50) c0 = 2;
    if (length() > 50) c0 = 3;
    return c0;
}

namespace {

using namespace group2;

// One run of the engine. A step that cannot be computed (an index outside
// its table, a zero divisor) stores nothing and is remembered; the closing
// then makes the result 0.
class Run {
public:
    // Keeps references, so the EngineRun must outlive the Run. The slots are written in place as
    // each step is computed.
    explicit Run(EngineRun& s) : s_(s), w_(s.out.work) {}

    bool failed() const { return failed_; }

    // An answer that does not exist reads as 0, the same as one not given, so the item methods
    // need no range checks of their own.
    int16_t cond(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < s_.out.answers.size() ? s_.out.answers[static_cast<std::size_t>(i)]
                                                                            : int16_t{0};
    }

    std::optional<float> t1(double a, double b, double c) { return at(s_.in.tabA1, a, b, c); }
    std::optional<float> t2(double a, double b, double c) { return at(s_.in.tabA2, a, b, c); }
    std::optional<float> t3(double n) {
        const auto i = index(n);
        // This table is a plain list, so its size is the first index outside it; the three-way
        // tables in at() take their bounds as valid indexes.
        if (!i || *i >= static_cast<int>(s_.in.tabA3.size())) return fail();
        return s_.in.tabA3[static_cast<std::size_t>(*i)];
    }
    std::optional<double> divide(double a, double b) {
        // An exact zero divisor is recorded as a failure, so no infinity or undefined value
        // reaches the slots or the result.
        if (b == 0) return fail();
        return a / b;
    }
    // Stores a computed value; a failed step leaves the target as it was.
    template <typename T, typename V>
    static void put(T& target, const std::optional<V>& v) {
        // Because a failed step writes nothing, a slot can still hold an earlier value; the
        // failure flag is what keeps such a value from counting.
        if (v) target = *v;
    }
    void result(const std::optional<float>& v) {
        // On a failed lookup the old value stays for the moment, and CalcGroup2 sets it to 0 once
        // the method has returned.
        if (v) s_.out.value = *v;
    }

    void item3();
    void item4(int16_t& invalid);
    void item6();
    void item7();
    void item8();
    void item9(int16_t& invalid);
    void item11();
    void item12();
    void quantityItem(int item);

private:
    std::nullopt_t fail() {
        // The flag is not reset within a Run, so a later step that works does not hide an earlier
        // failure. Each calculation makes its own Run.
        failed_ = true;
        return std::nullopt;
    }
    // A table index as a whole number; an index that is not whole never
    // occurs (every index comes from a code or a class).
    static std::optional<int> index(double x) {
        // Written as a negation so that an undefined number is turned away together with negative
        // ones. The upper limit keeps the conversion to int in range.
        if (!(x >= 0) || x > 32767) return std::nullopt;
        return static_cast<int>(x);
    }
    std::optional<float> at(const Table3& t, double a, double b, double c) {
        const auto ia = index(a), ib = index(b), ic = index(c);
        // The bounds n1, n2 and n3 are themselves valid indexes, and so is 0. An index of 0 is
        // thus an ordinary lookup and not a failure.
        if (!ia || !ib || !ic || *ia > t.n1 || *ib > t.n2 || *ic > t.n3) return fail();
        return t.at(*ia, *ib, *ic);
    }

    EngineRun& s_;
    WorkSlots& w_;
    bool failed_ = false;
};

// The extra 0.0001 lifts a half that binary arithmetic holds slightly low: 1.235 becomes 123.5 +
// 0.5001 = 124.0001 and gives 1.24, while 1.234 gives 1.23.
double round2(double x) { return std::floor(x * 100 + 0.5001) / 100; }
double round0(double x) { return std::floor(x + 0.5001); }

// Item 3: daily sheets by the length class of condition 0.
void Run::item3() {
    const int16_t column = cond(1);
    Key(w_) = column;
    const int16_t c0 = group2::Item3LengthClass(cond(0));
    // The answer itself is replaced by its class, so whoever reads the result's answers afterwards
    // finds 1 to 3 here instead of the length.
    s_.out.answers[0] = c0;
    ClassOrCode(w_) = c0;
    Column(w_) = column;
    // A code that got no class, such as 30 for 3.0 m, becomes 0 here. The result is then 0 without
    // a lookup, and CalcGroup2 marks it invalid.
    LengthClass(w_) = c0 >= 1 && c0 <= 3 ? static_cast<float>(c0) : 0.0f;
    if (LengthClass(w_) == 0 || column == 0) s_.out.value = 0;
    else result(t1(cond(2), column, LengthClass(w_)));
}

// Item 4: the base output from the tables, then a reduction factor.
void Run::item4(int16_t& invalid) {
    const int16_t c0 = cond(0), c1 = cond(1), c3 = cond(3), c4 = cond(4);
    Key(w_) = cond(2);
    ClassOrCode(w_) = c1;
    Column(w_) = int16_t{0};
    // Condition 2 serves as the table column for methods 1 to 3. Any other method leaves the
    // column 0 and ends in the refusal below.
    if (c0 >= 1 && c0 <= 3) Column(w_) = cond(2);
    s_.out.value = 0;
    const double column = Column(w_).number();
    // Without a table column there is no output: the calculation is invalid
    // rather than a storable price of 0.
    if (column == 0) {
        // CalcGroup2 returns at once on this flag, so the printed figures are not derived for this
        // case.
        invalid = 1;
        return;
    }
    if (c0 == 3) {
        // Method 3 takes its output straight from the third table, with no rounding and no
        // reduction; the Reduction and BaseOutput slots are not written.
        result(t3(column));
        return;
    }
    // Groups condition 3 into bands for the first table: 1 to 3, 4 to 5, 6 to 8 and 9 to 10 become
    // 1 to 4, anything else 0. The second table, used further down, takes condition 3 ungrouped.
    const int b = c3 >= 1 && c3 <= 3 ? 1 : c3 <= 5 && c3 >= 4 ? 2 : c3 >= 6 && c3 <= 8 ? 3 : c3 >= 9 && c3 <= 10 ? 4 : 0;
    // Condition 4 at 0 or 1 means no reduction and reads the first table by band; from 2 on the
    // second table gives the base that is then reduced.
    if (c4 == 0 || c4 == 1) {
        int a = 0;
        if (c0 == 1) {
            switch (c1) {
                case 1: a = 1; break;
                case 3: a = 4; break;
                case 4: a = 5; break;
                case 5: a = 6; break;
                case 6: a = 7; break;
                case 7: a = 8; break;
                default: a = 0; break;
            }
            // For method 1, band 4 keeps its table row for condition 1 = 1 alone; the other rows
            // fall back to index 0.
            if (b == 4 && c1 != 1) a = 0;
            result(t1(a, b, column));
        } else if (c0 == 2) {
            a = c1 == 1 ? 3 : c1 == 2 ? 2 : 0;
            result(t1(a, b, column));
        }
    } else if (c4 >= 2 && c3 > 0) {
        if (c0 == 1) result(t2(1, c3, column));
        else if (c0 == 2 && c1 == 1) result(t2(3, c3, column));
        else if (c0 == 2 && c1 == 2) result(t2(2, c3, column));
    }
    // The base is rounded to hundredths before the factor is applied, so the reduced figure
    // follows from the base the slot keeps.
    s_.out.value = round2(s_.out.value);
    float factor = 0;
    switch (c4) {
        case 2: factor = 1.0f; break;
        case 3: factor = 0.66f; break;
        case 4: factor = 0.5f; break;
        case 5: factor = 0.4f; break;
        case 6: factor = 0.34f; break;
        // Here 0 means that no factor applies: the result stays at hundredths and the slot holds
        // 0.
        default: factor = 0; break;
    }
    Reduction(w_) = factor;
    BaseOutput(w_) = static_cast<float>(s_.out.value);
    // The reduced output is a whole number: 20.5 x 0.66 = 13.53 gives 14. Even the factor 1 of
    // code 2 rounds, turning 20.5 into 21.
    if (factor > 0) s_.out.value = round0(static_cast<double>(BaseOutput(w_)) * static_cast<double>(factor));
}

// Item 6's reduction factor for conditions 1, 3, 5 and 6; 1 for none.
float item6Reduction(int16_t c1, int16_t c3, int16_t c5, int16_t c6) {
    // Codes 3 to 6 of condition 6 are the four columns of the factor table. Code 2 has no column,
    // so it gives the factor 1 although item6 counts it as reduced.
    if (c6 < 3 || c6 > 6) return 1.0f;
    int band = -1;
    if (c5 >= 2 && c5 <= 10) band = 0;
    else if (c5 >= 12 && c5 <= 15) band = 1;
    // Condition 5 at 11 lies in neither band and gets no reduction, as does anything below 2 or
    // above 15.
    if (band < 0) return 1.0f;
    static constexpr float kFactors[2][4][4] = {
        {{0.67f, 0.51f, 0.42f, 0.35f}, {0.63f, 0.46f, 0.37f, 0.30f}, {0.70f, 0.54f, 0.44f, 0.38f},
         {0.74f, 0.60f, 0.50f, 0.43f}},
        {{0.69f, 0.54f, 0.44f, 0.37f}, {0.66f, 0.49f, 0.39f, 0.33f}, {0.72f, 0.57f, 0.48f, 0.41f},
         {0.77f, 0.63f, 0.54f, 0.48f}},
    };
    int row = -1;
    // Condition 1 matters for condition 3 = 1 alone, where it chooses between the first two rows.
    if (c3 == 1) row = c1 == 2 ? 0 : 1;
    else if (c3 == 2) row = 2;
    else if (c3 == 3) row = 3;
    if (row < 0) return 1.0f;
    // With conditions 1, 3, 5 and 6 at 2, 1, 12 and 4 this reads band 1, row 0, column 1, which is
    // 0.54.
    return kFactors[band][row][c6 - 3];
}

// Item 6: the table by method, then a reduction factor.
void Run::item6() {
    const int16_t c0 = cond(0), c1 = cond(1), c2 = cond(2), c3 = cond(3), c4 = cond(4), c5 = cond(5), c6 = cond(6);
    Key(w_) = c4;
    Second(w_) = c5;
    s_.out.value = 0;
    if (c0 == 1) {
        // The tables hold the plain rows at 1 to 4 and the reduced ones at 5 to 8, so each reduced
        // row lies four above its plain one.
        const bool reduced = c6 > 1;
        // Rows of the method (1, 1, 1), (1, 2, 1) and (2, x, k) for k = 1..3.
        const int single = reduced ? 5 : 1;
        // Indexed by condition 3 less 1; the rows are not in the order of the answers, since
        // answer 1 takes row 3 and answer 2 row 2.
        const int rows[3] = {reduced ? 7 : 3, reduced ? 6 : 2, reduced ? 8 : 4};
        // Condition 2 chooses between the first and the second table. A combination that matches
        // none of the four tests leaves the result 0, which ends as invalid.
        if (c1 == 1 && c2 == 1 && c3 == 1) result(t1(single, c4, c5));
        else if (c1 == 1 && c2 == 2 && c3 == 1) result(t2(single, c4, c5));
        else if (c1 == 2 && c3 >= 1 && c3 <= 3 && c2 == 1) result(t1(rows[c3 - 1], c4, c5));
        else if (c1 == 2 && c3 >= 1 && c3 <= 3 && c2 == 2) result(t2(rows[c3 - 1], c4, c5));
        if (reduced) {
            const float factor = item6Reduction(c1, c3, c5, c6);
            Reduction(w_) = factor;
            // A factor of 1 skips the rounding too, so the table value stands unchanged and
            // BaseOutput is not written.
            if (factor != 1.0f) {
                // Must be stored before the next line replaces the result. A table value of 40
                // with the factor 0.67 keeps 40 here and gives 26.8, rounded to 27.
                BaseOutput(w_) = static_cast<float>(s_.out.value);
                s_.out.value = round0(static_cast<double>(factor) * s_.out.value);
            }
        }
    } else if (c0 == 2 && c4 > 0) {
        // Method 2 has no output for condition 5 from 6 to 10; otherwise condition 4 alone selects
        // the value.
        if (c5 >= 6 && c5 <= 10) s_.out.value = 0;
        else result(t3(c4));
    }
}

// Item 7: daily extracted sheets.
void Run::item7() {
    const int16_t c0 = cond(0), c1 = cond(1);
    Key(w_) = c0;
    s_.out.value = 0;
    // Answers outside the range skip the lookup and leave 0, so CalcGroup2 reports them as invalid
    // and not as a table failure.
    if (c1 > 0 && c0 >= 1 && c0 <= 3) result(t1(1, c0, c1));
}

// Item 8: daily piles.
void Run::item8() {
    const int16_t c0 = cond(0), c1 = cond(1), c2 = cond(2), c3 = cond(3), c4 = cond(4);
    Key(w_) = c3;
    Second(w_) = c4;
    s_.out.value = 0;
    if (c0 == 1) {
        // The table rows do not follow the order of the answers: the pair 2, 1 reads row 3 and the
        // pair 2, 2 row 2. The pair 1, 2 has no row and leaves 0.
        if (c1 == 1 && c2 == 1) result(t1(1, c3, c4));
        else if (c1 == 2 && c2 == 1) result(t1(3, c3, c4));
        else if (c1 == 2 && c2 == 2) result(t1(2, c3, c4));
    } else if (c0 == 2 && c3 > 0) {
        result(t3(c3));
    }
}

// Item 9: the construction time Tc = (Ts + Tb) / efficiency.
void Run::item9(int16_t& invalid) {
    const int16_t c0 = cond(0), c1 = cond(1);
    // Lengths and strengths are answered in hundredths, so 1250 is 12.5. The time divisor further
    // down is answered in tenths.
    const double depth = cond(2) / 100.0, total = cond(3) / 100.0, sandy = cond(4) / 100.0;
    const double sandyStrength = cond(5) / 100.0, cohesive = cond(6) / 100.0, cohesiveStrength = cond(7) / 100.0;
    Key(w_) = depth;
    TotalLength(w_) = total;
    SandyPart(w_) = sandy;
    SandyStrength(w_) = sandyStrength;
    CohesivePart(w_) = cohesive;
    CohesiveStrength(w_) = cohesiveStrength;
    TimeDivisor(w_) = cond(13) / 10.0;
    // Cleared first because put leaves a slot alone when its lookup fails, and because method 2
    // does not write the slopes; without this, values of an earlier calculation could stay.
    for (WorkValue* v : {&SandySlope(w_), &CohesiveSlope(w_), &SandyWorkTime(w_), &CohesiveWorkTime(w_),
                         &WorkTime(w_), &DrivingFactor(w_), &DrivingTime(w_)})
        *v = int16_t{0};
    SandyConstant(w_) = 0;
    CohesiveConstant(w_) = 0;
    s_.out.value = 0;
    if (c0 == 1) {
        put(PrepSlope(w_), t1(1, 1, 1));
        put(PrepConstant(w_), t1(1, 1, 2));
        put(SandySlope(w_), t1(2, 1, 1));
        put(SandyConstant(w_), t1(2, 1, 2));
        put(CohesiveSlope(w_), t1(2, 2, 1));
        put(CohesiveConstant(w_), t1(2, 2, 2));
        // Method 1 derives the time per unit length from the soil's strength along a straight
        // line: slope 0.05, strength 20 and constant 1.5 give 2.5.
        SandyWorkTime(w_) =
            round2(SandySlope(w_).number() * sandyStrength + static_cast<double>(SandyConstant(w_)));
        CohesiveWorkTime(w_) =
            round2(CohesiveSlope(w_).number() * cohesiveStrength + static_cast<double>(CohesiveConstant(w_)));
        put(DrivingFactor(w_), t1(4, c1, 1));
        put(Efficiency(w_), t1(5, 1, 1));
    } else if (c0 == 2) {
        put(PrepSlope(w_), t1(1, 2, 1));
        put(PrepConstant(w_), t1(1, 2, 2));
        // Method 2 reads both times directly from the table, so the strengths have no part in it.
        put(SandyWorkTime(w_), t1(3, 1, 1));
        put(CohesiveWorkTime(w_), t1(3, 2, 1));
        put(DrivingFactor(w_), t1(4, c1, 2));
        put(Efficiency(w_), t1(5, 1, 2));
    } else {
        // Without a method no table value applies; an earlier run's values
        // never make a time.
        invalid = 1;
        PrepSlope(w_) = int16_t{0};
        PrepConstant(w_) = int16_t{0};
        Efficiency(w_) = 0;
    }
    // The mean of the two soil times, weighted by their lengths: 6 m at 1.5 and 4 m at 2 give (9 +
    // 8) / 10 = 1.7. With both lengths 0 the division fails and the result becomes 0.
    if (const auto gamma = divide(SandyWorkTime(w_).number() * sandy + CohesiveWorkTime(w_).number() * cohesive,
                                  sandy + cohesive))
        WorkTime(w_) = round2(*gamma);
    PrepTime(w_) = round2(PrepSlope(w_).number() * depth + PrepConstant(w_).number());
    // Uses the mean already rounded to hundredths, so the time can be recomputed from the figure
    // in the slot.
    DrivingTime(w_) = round2(WorkTime(w_).number() * total * DrivingFactor(w_).number());
    // With no efficiency there is nothing to divide by, and the result stays 0.
    if (Efficiency(w_) > 0) {
        // A reference to the slot: the adjustments below change the stored efficiency itself, so
        // it ends as the value used in the division.
        float& e = Efficiency(w_);
        const int16_t adjustments[4] = {cond(8), cond(9), cond(10), cond(11)};
        for (int k = 0; k < 4; ++k) {
            // Answer 1 takes off 0.05 for any of conditions 8 to 11, but answer 3 adds 0.05 for
            // conditions 10 and 11 alone. Starting from 0.75, the answers 1, 2, 3, 2 come back to
            // 0.75.
            if (adjustments[k] == 1) e = static_cast<float>(static_cast<double>(e) - 0.05);
            else if (adjustments[k] == 3 && k >= 2) e = static_cast<float>(static_cast<double>(e) + 0.05);
        }
        if (const auto tc = divide(PrepTime(w_).number() + DrivingTime(w_).number(), static_cast<double>(e)))
            s_.out.value = round2(*tc);
    }
    // The parts are compared in hundredths, as answered.
    if (TimeDivisor(w_).number() == 0) invalid = 1;
    // Whole numbers, so the sum is exact: 620 + 380 must equal 1000. The computed time is kept,
    // but the calculation is marked invalid.
    if (cond(4) + cond(6) != cond(3)) invalid = 1;
    // A strength is required just for a soil that is present, and for method 1, the one whose
    // times depend on it.
    if (c0 == 1 && ((sandy > 0 && sandyStrength <= 0) || (cohesive > 0 && cohesiveStrength <= 0))) invalid = 1;
}

// Item 11: daily sheets by a length class in steps of 1 m.
void Run::item11() {
    const int16_t c0 = cond(0), c2 = cond(2);
    Key(w_) = c2 / 100.0;
    ClassOrCode(w_) = static_cast<float>(cond(1));
    BaseOutput(w_) = static_cast<float>(cond(3));
    // 0.01..1 is class 1, up to 8.01..9 class 9 (bounds inclusive).
    LengthClassOf(w_) = static_cast<int16_t>(c2 >= 1 && c2 <= 900 ? (c2 + 99) / 100 : 0);
    s_.out.value = 0;
    DepthClass(w_) = int16_t{0};
    const double row = static_cast<double>(ClassOrCode(w_));
    if (c0 == 1) result(t1(row, BaseOutput(w_), LengthClassOf(w_).number()));
    else if (c0 == 2) result(t1(row + 2, BaseOutput(w_), LengthClassOf(w_).number()));
}

// Item 12: daily sheets by length and depth classes.
void Run::item12() {
    const int16_t c1 = cond(1);
    const double length = cond(3) / 100.0;
    Key(w_) = length;
    Depth(w_) = static_cast<float>(cond(2) / 10.0);
    BaseOutput(w_) = static_cast<float>(cond(0));
    // Reset before the test below, because a combination without a row must be recognised by this
    // 0; the length class from an earlier run may still stand in its slot.
    TableRow(w_) = int16_t{0};
    const float kind = BaseOutput(w_);
    if ((c1 == 1 || c1 == 2) && (kind == 1 || kind == 2)) {
        // Upper bounds of the length classes of each table row.
        static const std::vector<double> kBounds[4] = {
            {2, 4, 6, 8, 10, 12}, {2, 4, 6, 8, 10, 13, 16}, {2, 4, 6, 8}, {2, 4, 6, 8, 10, 11}};
        // Two kinds for each value of condition 1: condition 1 = 2 with kind 1 gives row 3, whose
        // bounds are kBounds[2].
        const int row = (c1 - 1) * 2 + static_cast<int>(kind);
        TableRow(w_) = static_cast<int16_t>(row);
        int16_t cls = 0;
        if (length >= 0) {
            const auto& bounds = kBounds[row - 1];
            for (std::size_t k = 0; k < bounds.size(); ++k) {
                // The first bound not exceeded decides, bounds included: in row 3 a length of 6.5
                // gives class 4. A length beyond the last bound keeps class 0.
                if (length <= bounds[k]) {
                    cls = static_cast<int16_t>(k + 1);
                    break;
                }
            }
        }
        LengthClassOf(w_) = cls;
    }
    if (c1 == 1 || c1 == 2) {
        const float d = Depth(w_);
        int16_t cls = 0;
        if (d >= 0 && d <= 10) cls = 1;
        else if (d >= 10.001f && d <= 20) cls = 2;
        else if (d >= 20.001f && d <= 30) cls = 3;
        else if (d >= 30.001f && d <= (c1 == 1 ? 35.0f : 40.0f)) cls = 4;
        DepthClass(w_) = cls;
    }
    // One missing class is enough for a result of 0. Testing this first keeps index 0 from being
    // looked up as if it were a class.
    if (LengthClassOf(w_).number() == 0 || DepthClass(w_).number() == 0 || TableRow(w_).number() == 0)
        s_.out.value = 0;
    else
        result(t1(TableRow(w_).number(), LengthClassOf(w_).number(), DepthClass(w_).number()));
}

// Items 13 to 20: a quantity taken from a condition and its multipliers.
void Run::quantityItem(int item) {
    // An unanswered multiplier counts as 1, so the products formed in sheetFigures do not turn to
    // 0.
    const auto orOne = [](int16_t c) { return c == 0 ? int16_t{1} : c; };
    bool half = false;
    switch (item) {
        case 13: case 15:
            s_.out.value = cond(1) / 100.0;
            Key(w_) = cond(2);
            Multiplier(w_) = orOne(cond(4));
            half = true;
            break;
        case 14:
            s_.out.value = cond(1) / 100.0;
            Key(w_) = cond(2) / 10.0;
            Multiplier(w_) = int16_t{1};
            break;
        case 16:
            s_.out.value = cond(1);
            Key(w_) = cond(2);
            Multiplier(w_) = int16_t{1};
            break;
        case 17:
            s_.out.value = cond(0) / 100.0;
            Key(w_) = cond(1);
            Multiplier(w_) = orOne(cond(3));
            half = true;
            break;
        case 18:
            s_.out.value = cond(1) / 100.0;
            Key(w_) = cond(2);
            Multiplier(w_) = int16_t{1};
            break;
        case 19: {
            s_.out.value = cond(1) / 100.0;
            Key(w_) = cond(2);
            const int16_t c0 = cond(0);
            if (c0 == 1) {
                // Condition 0 does not change the quantity of item 19; it sets the two factors
                // that sheetFigures multiplies with it.
                Multiplier(w_) = 0.67;
                Second(w_) = 0.06;
            } else if (c0 == 2) {
                Multiplier(w_) = 0.22;
                Second(w_) = 0.04;
            } else {
                Multiplier(w_) = int16_t{0};
                Second(w_) = int16_t{0};
            }
            break;
        }
        case 20: {
            PieceArea(w_) = static_cast<float>(cond(0) / 1000.0);
            Second(w_) = cond(1) / 1000.0;
            const int16_t c4 = cond(4);
            // An answer other than 1 or 2 gives 0 days, hence a quantity of 0 and an invalid
            // calculation.
            TurnoverDays(w_) = int16_t{c4 == 1 ? int16_t{30} : c4 == 2 ? int16_t{15} : int16_t{0}};
            // The quantity is days x area x 2: condition 0 = 1500 is an area of 1.5, and with 30
            // days this gives 90.
            s_.out.value = round2(TurnoverDays(w_).number() * static_cast<double>(PieceArea(w_)) * 2);
            Key(w_) = cond(2);
            Multiplier(w_) = orOne(cond(3));
            half = true;
            break;
        }
        default: break;
    }
    // Comes after the switch because it needs the multiplier set there. A multiplier of 3 gives
    // exactly 2; one of 4 gives 2.5 before the rounding.
    if (half) HalfCount(w_) = static_cast<float>(shell::RoundUpDigits((Multiplier(w_).number() + 1) * 0.5, 0));
}

// The conditions an item needs answered before it computes.
bool required(const Run& r, int item) {
    // The last condition that must be answered, counted from condition 0: item 3 needs 0 to 2,
    // items 11 and 12 need 0 to 3. With -1 the loop does not run and the item's own method deals
    // with missing answers.
    int last = -1;
    switch (item) {
        case 1: case 2: case 4: case 5: case 6: last = 0; break;
        case 3: last = 2; break;
        case 11: case 12: last = 3; break;
        default: last = -1; break;
    }
    for (int i = 0; i <= last; ++i)
        if (r.cond(i) == 0) return false;
    return true;
}

// The figures the sheet prints beside the result, from the result as the
// run left it (whenever the run computes; a refusal leaves every slot as it
// was).
void sheetFigures(EngineRun& s, int item) {
    WorkSlots& w = s.out.work;
    // Emptied first, so that figures of another item or of an earlier run are not printed beside
    // this result.
    for (WorkValue* v : {&TenOverOutput(w), &PartSum(w), &HourFactor(w, 1), &HourFactor(w, 2), &HourFactor(w, 3),
                         &HourFactor(w, 4), &KeyFactor(w), &HalfFactor(w), &UsesFactor(w), &UsesKeyFactor(w),
                         &SecondFactor(w)})
        *v = WorkValue();
    const double r = s.out.value;
    const auto set = [](WorkValue& slot, double x) {
        // A figure that is not finite leaves its slot empty.
        if (std::isfinite(x)) slot = x;
    };
    switch (item) {
        case 3: case 4: case 6: case 7: case 8: case 11: case 12:
            if (r != 0) {
                // Item 7 is rounded to thousandths, the others to hundredths: a result of 24 gives
                // 0.417 for item 7 and 0.42 otherwise. The test for 0 above keeps the division
                // defined.
                const double scale = std::pow(10.0, item == 7 ? 3 : 2);
                set(TenOverOutput(w), std::floor(10 / r * scale + 0.501) / scale);
            }
            break;
        case 9: {
            set(PartSum(w), SandyPart(w).number() + CohesivePart(w).number());
            // Without a divisor the first two figures stay empty; the third and fourth do not
            // depend on it. A result of 30 with the divisor 8 gives 10 x 30 / 60 / 8 = 0.625 for
            // the first.
            if (const double divisor = TimeDivisor(w).number(); divisor != 0) {
                const double perHour = 10 * r / 60 / divisor;
                set(HourFactor(w, 1), perHour * 1);
                set(HourFactor(w, 2), perHour * 2);
            }
            set(HourFactor(w, 3), 10 * r / 60);
            set(HourFactor(w, 4), 10 * r / 60 * 0.6);
            break;
        }
        // The products use the key, multiplier and second factor that quantityItem stored, so they
        // are meaningful after that method has run.
        case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20:
            set(KeyFactor(w), r * Key(w).number());
            set(HalfFactor(w), static_cast<double>(HalfCount(w)) * r);
            set(UsesFactor(w), r * Multiplier(w).number());
            set(UsesKeyFactor(w), r * Multiplier(w).number() * Key(w).number());
            set(SecondFactor(w), r * Second(w).number());
            break;
        default: break;
    }
}

}  // namespace

// The item methods may set invalid but do not clear it, and neither do the closing tests, so a
// refusal made inside item9 survives a positive result.
CalcResult CalcGroup2(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    // Gives the answers at least one element, since item3 writes to answers[0] directly, without
    // the range check of cond.
    if (s.out.answers.empty()) s.out.answers.assign(1, 0);
    Run run(s);
    // Tested before an item method runs, so a refusal here leaves the work slots untouched.
    if (!required(run, item)) {
        invalid = 1;
        return result;
    }
    switch (item) {
        case 3: run.item3(); break;
        case 4:
            run.item4(invalid);
            if (invalid != 0) return result;
            break;
        case 6: run.item6(); break;
        case 7: run.item7(); break;
        case 8: run.item8(); break;
        case 9: run.item9(invalid); break;
        case 11: run.item11(); break;
        case 12: run.item12(); break;
        case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: run.quantityItem(item); break;
        // Items 1, 2, 5 and 10 have no formula: they compute no result, and
        // the result of another calculation never counts.
        default: s.out.value = 0; break;
    }
    // Has to precede both the test for a positive result and sheetFigures, so that neither works
    // with a value left by a failed step.
    if (run.failed() || !std::isfinite(s.out.value)) s.out.value = 0;
    // Zero and negative results are both invalid, which is how the unmatched combinations in the
    // item methods end up refused.
    if (!(s.out.value > 0)) invalid = 1;
    sheetFigures(s, item);
    return result;
}

}  // namespace calc
