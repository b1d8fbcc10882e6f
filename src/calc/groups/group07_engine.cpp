/*
 * Turns one item's answers and tables into a surcharge multiplier M, factors K1..Kn and a rounded
 * correction factor. CalcGroup7 sizes and zeroes the result's arrays, then runItem looks up the
 * item's row in kItems, calls its rule function and closes the product in the way that row names.
 * The rule functions work through one Run, which reads answers and tables and writes M and K
 * straight into the result. A table read out of bounds does not stop the rules but sets a flag in
 * Run, so the arrays must be sized before runItem and the flag tested after it.
 */
#include "calc/groups/group07_engine.h"

#include <optional>
#include <vector>

#include "calc/calculation.h"
#include "calc/groups/checked_steps.h"
#include "calc/groups/group07_slots.h"
#include "calc/groups/group_formula.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/math.h"

namespace calc {

namespace group7 {

// The count sizes the K array, which the rules index without a check, so it must reach the highest
// factor an item's rules write. It may be larger than the number of factors multiplied: item 1
// keeps 9 and multiplies 6, item 23 keeps 9 and multiplies 2.
int FactorCount(int item) {
    switch (item) {
        case 1: case 23: case 32: return 9;
        case 13: return 8;
        case 16: return 7;
        case 12: return 6;
        case 2: case 17: case 19: case 29: return 5;
        case 11: case 26: case 33: case 34: case 37: return 4;
        case 3: case 4: case 6: case 7: case 9: case 10: case 15: case 30: return 3;
        case 20: case 24: return 1;
        default: return item >= 1 && item <= 41 ? 2 : 0;
    }
}

double SheetSurchargePercent(vb::Single multiplier) {
    const float rate = (GroupFormula::take(multiplier) - 1.0f) * 100.0f;
    // The extra 0.0001 makes up for a Single difference that falls just short of a half. For 1.005
    // the rate is about 0.4999995; adding 0.5001 passes 1 and gives 1 percent, where adding 0.5
    // would give 0.
    return vb::Int(static_cast<double>(rate) + 0.5001);
}

}  // namespace group7

namespace {

// One run of an item's rules. A table read outside its table is remembered
// and leaves its target as it was; the remaining rules still run.
class Run {
public:
    explicit Run(EngineRun& s) : s_(s) {}

    // A condition beyond the end of the answers reads as 0, the same as an unanswered one, so the
    // rules need no length check of their own.
    int16_t C(int n) const {
        return n >= 0 && static_cast<std::size_t>(n) < s_.in.answers.size() ? s_.in.answers[static_cast<std::size_t>(n)]
                                                                          : int16_t{0};
    }
    std::optional<float> A1(int t, int r, int c) { return read(s_.in.tabA1, t, r, c); }
    std::optional<float> A2(int t, int r, int c) { return read(s_.in.tabA2, t, r, c); }
    static void take(vb::Single& target, std::optional<float> v) {
        if (v) target = *v;
    }
    bool failed() const { return failed_; }

    // Slot 1 holds the multiplier; CalcGroup7 must have given the array two slots before a rule
    // touches it.
    vb::Single& M() { return s_.out.marketAddRate[1]; }
    vb::Single& K(int k) { return s_.out.marketFactorK[static_cast<std::size_t>(k)]; }
    // Kk := the value when the condition holds, else 1.
    void factor(int k, bool when, std::optional<float> (Run::*read)(int, int, int), int t, int r, int c) {
        // The read comes in as a member pointer with its indexes so that it runs only when the
        // condition holds. With item 1's answer 7 at 9, row 12 is never looked up and cannot fail
        // the run. A plain take(target, A1(...)) reads first, so there the rule itself has to test
        // the answer.
        K(k) = 1.0f;
        if (when) take(K(k), (this->*read)(t, r, c));
    }
    // A surcharge takes the place of the first factor.
    void surcharge() {
        // This changes the stored K1 as well as the product. With M 1.1 and K1 1.05 the item gets
        // 1.1, not 1.155; with M at 1 or below, K1 stays.
        if (M() > 1.0f) K(1) = 1.0f;
    }
    // Int(x × 100000 + 0.5) / 100000 of the exact product.
    static double R5(const dec::Decimal& x) {
        const dec::Decimal scale = dec::Decimal::fromInt(100000);
        return ((x * scale + dec::Decimal::fromDouble(0.5)).floor() / scale).toDouble();
    }
    // The product of the Single factors as the decimals they show, exactly:
    // the correction factor multiplies a price, and three factors of 1.05
    // make 1.157625 (rounded up to 1.15763), not 1.1576248… (rounded down).
    dec::Decimal product(bool withM, int last) {
        dec::Decimal p = withM ? dec::Decimal::fromSingle(M()) : dec::Decimal::fromInt(1);
        // Only K1 to Klast count. Factors the item keeps beyond that stay in the result but do not
        // affect the price.
        for (int k = 1; k <= last; ++k) p *= dec::Decimal::fromSingle(K(k));
        return p;
    }

private:
    std::optional<float> read(const Table3& t, int a, int b, int c) {
        // The upper bounds are inclusive and index 0 is accepted, so a 0 answer used as a row or
        // column reads entry 0 and is not a failure here. If that entry brings a 0 into the
        // product, CalcGroup7 catches the 0 result.
        if (a < 0 || b < 0 || c < 0 || a > t.n1 || b > t.n2 || c > t.n3) {
            failed_ = true;
            return std::nullopt;
        }
        return t.at(a, b, c);
    }

    EngineRun& s_;
    bool failed_ = false;
};

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The first table, for the factors read from it.
constexpr auto a1 = &Run::A1;

// How an item's factors make its correction factor: with the surcharge M
// (which replaces the first factor where one applies) or without it, half up
// to 5 decimals; or without M, to 6 significant digits.
enum Closing { kSurcharged, kWithM, kWithoutM, kSixDigits };

// The rules of each item: they set M and the factors K1..Kn from the
// answers and the tables (false: the answers give no factors, and the
// result is 0).
bool item1(Run& x, int) {
    x.M() = 1.0f;
    if (x.C(2) >= 1) Run::take(x.M(), x.A1(1, x.C(2), 1));
    x.factor(1, x.C(3) == 1, a1, 2, 1, 1);
    x.factor(2, x.C(4) == 1, a1, 2, 2, 1);
    const int c7 = x.C(7);
    // Answers 2 to 4 read rows 5 to 7; any other answer leaves K5 at 1.
    x.factor(5, in(c7, 2, 4), a1, 2, c7 + 3, 1);
    const int c1 = x.C(1);
    if (c1 >= 1) {
        x.K(6) = 1.0f;
        // Options 1 and 6 share column 1; the others up to 5 use the column of their own number.
        Run::take(x.K(6), c1 == 6 ? x.A2(1, 1, 1) : x.A2(1, 1, c1));
        if (c7 >= 2 && (c1 == 3 || c1 == 4)) x.K(6) = 1.0f;
    } else {
        x.K(6) = 1.0f;
    }
    x.factor(4, x.C(6) == 1, a1, 2, 4, 1);
    if (x.C(6) == 1) x.K(6) = 1.0f;
    x.factor(3, x.C(5) == 1, a1, 2, 3, 1);
    // The cancelling steps run after K1, K2 and K6 are set, or a later read would bring a
    // cancelled factor back. Answer 5 leaves K3 standing in place of K1, K2 and K6.
    if (x.C(5) == 1) x.K(6) = x.K(1) = x.K(2) = 1.0f;
    // This comes last and gives nothing back. With answer 0 at 2 and answer 5 at 1, factors K1,
    // K2, K3, K4 and K6 all end at 1, and only M and K5 can still change the price.
    if (x.C(0) == 2) x.K(3) = x.K(4) = 1.0f;
    return true;
}

bool item2(Run& x, int) {
    // M may be 0 here because the six-digit closing leaves it out of the product; it reaches only
    // the stored multiplier and the surcharge percentage.
    x.M() = 0.0f;
    x.K(1) = x.K(2) = x.K(3) = 1.0f;
    const int c2 = x.C(2);
    if (x.C(4) == 2 && in(c2, 1, 4)) Run::take(x.K(1), x.A2(1, 1, 1));
    if (x.C(5) == 2) {
        if (in(c2, 1, 4)) Run::take(x.K(2), x.A2(1, 2, 1));
        else if (c2 == 5) Run::take(x.K(2), x.A2(1, 2, 2));
    }
    if (in(c2, 1, 4)) Run::take(x.M(), x.A2(1, 5, 1));
    else if (c2 == 5) Run::take(x.M(), x.A2(1, 5, 2));
    return true;
}

bool item4(Run& x, int) {
    x.M() = 1.0f;
    // Factor k has a table of its own, number k + 1. An unanswered condition 0 uses row 1 like
    // option 1, and every higher option uses row 2.
    for (int k = 1; k <= 3; ++k) x.factor(k, x.C(k) == 1, a1, k + 1, x.C(0) <= 1 ? 1 : 2, 1);
    return true;
}

bool item5(Run& x, int) {
    const int c0 = x.C(0);
    const int c = in(c0, 1, 4) ? 1 : in(c0, 5, 6) ? 2 : 0;
    // Returning false makes runItem give 0, which CalcGroup7 turns into the invalid flag.
    if (c == 0) return false;  // every factor stays 0
    Run::take(x.M(), x.A1(1, x.C(2), c));
    x.factor(1, x.C(3) == 1, a1, 2, 1, c);
    x.factor(2, x.C(4) == 1, a1, 2, 2, c);
    return true;
}

bool items6And7(Run& x, int item) {
    const int c0 = x.C(0), c3 = x.C(3);
    x.M() = 1.0f;
    // Item 6 has four surcharge options and item 7 three, so option 4 on item 7 leaves M at 1
    // instead of reading a row.
    if (in(c3, 1, item == 6 ? 4 : 3)) Run::take(x.M(), x.A1(1, c3, c0));
    x.factor(1, x.C(4) == 1, a1, 2, 1, c0);
    x.factor(2, x.C(5) == 1, a1, 2, 2, c0);
    x.factor(3, x.C(6) == 1, a1, 2, 3, c0);
    return true;
}

bool item8(Run& x, int) {
    const int c0 = x.C(0);
    x.M() = x.K(1) = x.K(2) = 1.0f;
    // Above 3 nothing is read and M, K1 and K2 stay 1, so the correction factor is 1 and the run
    // is not invalid.
    if (c0 <= 3) {
        if (in(x.C(1), 1, 3)) Run::take(x.M(), x.A1(1, x.C(1), c0));
        if (x.C(2) == 1) Run::take(x.K(1), x.A1(1, 4, c0));
        if (x.C(3) == 1) Run::take(x.K(2), x.A1(1, 5, c0));
    }
    return true;
}

bool item9(Run& x, int) {
    const int c0 = x.C(0);
    for (int k = 1; k <= 3; ++k) x.factor(k, x.C(k + 1) == 1, a1, 2, k, c0);
    x.M() = 1.0f;
    return true;
}

bool item10(Run& x, int) {
    const int c0 = x.C(0), c2 = x.C(2);
    x.M() = 1.0f;
    // This table holds the surcharge as an addition, so 1 is added: an entry of 0.05 makes M 1.05.
    // A failed read leaves M at 1.
    if (c2 >= 1 && c0 >= 1)
        if (const auto v = x.A1(1, c2, c0)) x.M() = *v + 1.0f;
    for (int k = 1; k <= 3; ++k) x.factor(k, x.C(k + 2) == 1, a1, 1, k + 4, c0);
    return true;
}

bool item11(Run& x, int) {
    const int c0 = x.C(0), c2 = x.C(2);
    x.M() = 1.0f;
    if (in(c2, 1, 4)) Run::take(x.M(), x.A1(1, c2, c0));
    x.factor(1, x.C(3) == 1, a1, 2, 1, c0);
    x.factor(2, x.C(4) == 1, a1, 2, 2, c0);
    x.factor(3, in(c0, 1, 3) && x.C(5) == 1, a1, 2, 3, c0);
    return true;
}

bool item12(Run& x, int) {
    const int c0 = x.C(0), c2 = x.C(2), c5 = x.C(5);
    x.M() = 1.0f;
    if (in(c2, 1, 18)) Run::take(x.M(), x.A1(1, c2, c0));
    x.factor(1, x.C(3) == 1, a1, 1, 4, c0);
    x.factor(2, x.C(4) == 1, a1, 1, 5, c0);
    x.factor(3, in(c5, 1, 3), a1, 1, c5 + 5, c0);
    x.K(4) = x.K(5) = x.K(6) = 1.0f;
    // The option of answer 6 that brings K4 depends on answer 0: option 1 when that is 1, option 2
    // when that is 2.
    if ((c0 == 1 && x.C(6) == 1) || (c0 == 2 && x.C(6) == 2)) Run::take(x.K(4), x.A1(1, 9, c0));
    if (c0 == 3 && x.C(7) == 1) Run::take(x.K(5), x.A1(1, 10, c0));
    if ((c0 == 17 || c0 == 18) && x.C(8) == 1) Run::take(x.K(6), x.A1(1, 12, c0));
    return true;
}

bool item13(Run& x, int) {
    x.M() = 1.0f;
    for (int k = 1; k <= 8; ++k) x.K(k) = 1.0f;
    const int c1 = x.C(1);
    // Answers 4 to 9 belong to K1 to K6 and to rows 1 to 6, hence i - 3. K7 and K8 stay 1 and are
    // not multiplied.
    for (int i = 4; i <= 9; ++i) {
        if (x.C(i) != 1) continue;
        int c = 0;
        switch (c1) {
            case 1: c = 1; break;
            case 2: c = 2; break;
            case 3: case 4: c = 3; break;
            // Answer 8, which is K5, has no entry for options 5 and 6, so column 0 here means that
            // the read is skipped.
            case 5: case 6: c = i == 8 ? 0 : 3; break;
            case 7: c = 4; break;
            case 8: c = x.C(2) == 7 ? 6 : 5; break;
            case 9: case 10: case 11: c = 7; break;
            default: break;
        }
        if (c != 0) Run::take(x.K(i - 3), x.A1(1, i - 3, c));
    }
    // K2 gives way when K1 or K3 also raises the price, while K1 and K3 may stand together. With
    // K1 1.1, K2 1.05 and K3 1.2, K2 becomes 1.
    if (x.K(1) > 1.0f && x.K(2) > 1.0f) x.K(2) = 1.0f;
    if (x.K(3) > 1.0f && x.K(2) > 1.0f) x.K(2) = 1.0f;
    return true;
}

bool items14And22(Run& x, int item) {
    const int c0 = x.C(0);
    x.M() = x.K(1) = x.K(2) = 1.0f;
    int c = 0;
    if (item == 14) c = in(c0, 1, 2) ? 1 : in(c0, 3, 6) ? 2 : 0;
    else c = in(c0, 1, 3) ? 1 : in(c0, 4, 7) ? 2 : 0;
    if (c != 0) {
        if (x.C(1) == 1) Run::take(x.K(1), x.A1(2, 1, c));
        if (x.C(2) == 1) Run::take(x.K(2), x.A1(2, 2, c));
    }
    return true;
}

bool item15(Run& x, int) {
    x.M() = x.K(1) = 1.0f;
    if (x.C(3) == 1 && x.C(1) >= 1) Run::take(x.K(1), x.A1(1, 1, x.C(1)));
    return true;
}

bool items16To18(Run& x, int item) {
    const int c0 = x.C(0);
    // Item 17 has one more condition ahead of the surcharge than items 16 and 18, so its surcharge
    // and factor answers sit one place later. K1 comes from answer 4 there and from answer 3 on
    // the other two.
    const int mRow = item == 17 ? x.C(3) : x.C(2);
    const int n = item == 16 ? 7 : item == 17 ? 5 : 2;
    const int shift = item == 17 ? 3 : 2;
    Run::take(x.M(), x.A1(1, mRow, c0));
    // A 0 entry means no surcharge and must become 1, or the product would be 0. M also still
    // holds its starting 0 after a failed read, but that run stays marked as failed.
    if (x.M() == 0.0f) x.M() = 1.0f;
    for (int k = 1; k <= n; ++k) x.factor(k, x.C(k + shift) == 1, a1, 2, k, c0);
    // K3 cancels the surcharge here, before the closing step looks at M. That step then sees 1 and
    // leaves K1 in the product.
    if (item == 16 && x.K(3) > 1.0f) x.M() = 1.0f;
    return true;
}

bool item19(Run& x, int) {
    x.M() = 0.0f;
    // Only K1 is multiplied for this item. M stays 0 without harm because the six-digit closing
    // ignores it.
    x.K(1) = x.K(2) = x.K(3) = 1.0f;
    const int c2 = x.C(2);
    if (x.C(4) == 2) {
        if (c2 == 1) Run::take(x.K(1), x.A2(1, 2, 1));
        else if (in(c2, 2, 4)) Run::take(x.K(1), x.A2(1, 2, 2));
    }
    return true;
}

bool item21(Run& x, int) {
    Run::take(x.M(), x.A1(1, x.C(0), 1));
    x.factor(1, x.C(1) == 1, a1, 1, 3, 1);
    x.factor(2, x.C(2) == 1, a1, 1, 4, 1);
    return true;
}

bool item23(Run& x, int) {
    const int c0 = x.C(0);
    const auto V = [&](int r) -> std::optional<float> {
        // Answer 0 picks both table and column: 1 to 5 share column 1 of table 1, 6 to 9 take its
        // columns 2 to 5, and 10 to 14 take columns 1 to 5 of table 2. So 12 reads table 2, column
        // 3. Any other answer gives 1 and reads nothing.
        if (in(c0, 1, 5)) return x.A1(1, r, 1);
        if (in(c0, 6, 9)) return x.A1(1, r, c0 - 4);
        if (in(c0, 10, 14)) return x.A1(2, r, c0 - 9);
        return 1.0f;
    };
    x.M() = 1.0f;
    if (x.C(2) == 2) Run::take(x.M(), V(1));
    else if (x.C(2) == 3) Run::take(x.M(), V(2));
    x.K(1) = x.K(2) = 1.0f;
    if (x.C(3) == 1) Run::take(x.K(1), V(3));
    if (x.C(4) == 1) Run::take(x.K(2), V(4));
    return true;
}

bool item24(Run& x, int) {
    x.M() = 1.0f;
    if (x.C(1) == 1) Run::take(x.M(), x.A1(1, 1, 1));
    // The surcharge does not replace K1 on this item: M 1.1 and K1 1.05 give 1.155.
    x.factor(1, x.C(2) == 1, a1, 1, 2, 1);
    return true;
}

bool item25(Run& x, int) {
    const int c0 = x.C(0), c1 = x.C(1);
    x.M() = x.K(1) = x.K(2) = 1.0f;
    int c = 0;
    if (c0 == 1 && c1 == 1) c = 1;
    else if (c0 == 1 && in(c1, 2, 4)) c = 2;
    else if (c0 == 2 && in(c1, 1, 3)) c = 3;
    else if (c0 == 2 && in(c1, 4, 5)) c = 4;
    else if (c0 == 3) c = 5;
    if (c != 0) {
        Run::take(x.M(), x.A1(1, x.C(2), c));
        x.factor(1, x.C(3) == 1, a1, 1, 4, c);
        x.factor(2, x.C(4) == 1, a1, 1, 5, c);
        // This must follow the row 5 read, since row 6 takes its place when both answers apply.
        // Columns 3 and 4 have no such step.
        if ((c == 1 || c == 2 || c == 5) && x.C(5) == 2) Run::take(x.K(2), x.A1(1, 6, c));
    }
    return true;
}

bool item26(Run& x, int) {
    x.M() = 1.0f;
    for (int k = 1; k <= 4; ++k) x.K(k) = 1.0f;
    if (x.C(2) == 2) Run::take(x.K(1), x.A1(1, 1, 1));
    if (x.C(3) == 1) Run::take(x.K(2), x.A1(1, 2, 1));
    // A 0 entry counts as no correction; left alone, it would make the product 0 and the run
    // invalid.
    if (x.K(1) == 0.0f) x.K(1) = 1.0f;
    if (x.K(2) == 0.0f) x.K(2) = 1.0f;
    return true;
}

bool item27(Run& x, int) {
    const int c = x.C(0) == 7 ? 2 : 1;
    x.M() = x.K(1) = x.K(2) = 1.0f;
    // Option 1 carries no surcharge, so the rows start at option 2: answer 3 reads row 2.
    if (x.C(0) >= 1 && x.C(1) >= 2) Run::take(x.M(), x.A1(1, x.C(1) - 1, c));
    if (x.C(2) == 1) Run::take(x.K(1), x.A1(1, 4, c));
    if (x.C(3) == 2) Run::take(x.K(2), x.A1(1, 5, c));
    return true;
}

bool item28(Run& x, int) {
    x.M() = 1.0f;
    if (x.C(2) == 1 && x.C(0) >= 1) Run::take(x.M(), x.A1(1, 1, 1));
    x.factor(1, x.C(3) == 1, a1, 1, 2, 1);
    x.factor(2, x.C(4) == 1, a1, 1, 3, 1);
    return true;
}

bool item29(Run& x, int) {
    const int c1 = x.C(1);
    const bool first = c1 == 1 || c1 == 2;
    x.M() = 0.0f;
    for (int k = 1; k <= 5; ++k) x.K(k) = 1.0f;
    // Options 2 to 4 read rows 1 to 3. Across this item, options 1 and 2 of condition 1 use column
    // 1, option 3 column 2 and option 4 column 3, and a factor without an entry for that option
    // stays 1.
    if (in(x.C(3), 2, 4) && first) Run::take(x.K(1), x.A1(1, x.C(3) - 1, 1));
    if (x.C(4) == 2) {
        if (first) Run::take(x.K(2), x.A1(1, 4, 1));
        else if (c1 == 4) Run::take(x.K(2), x.A1(1, 4, 3));
    }
    if (x.C(5) == 2 && first) Run::take(x.K(3), x.A1(1, 5, 1));
    if (x.C(6) == 2) {
        if (first) Run::take(x.K(4), x.A1(1, 6, 1));
        else if (c1 == 3) Run::take(x.K(4), x.A1(1, 6, 2));
    }
    if (x.C(7) == 2) {
        if (first) Run::take(x.K(5), x.A1(1, 7, 1));
        else if (c1 == 4) Run::take(x.K(5), x.A1(1, 7, 3));
    }
    return true;
}

bool item30(Run& x, int) {
    const int c0 = x.C(0), c1 = x.C(1);
    int c = 0;
    if (c0 == 1) c = c1 == 1 ? 1 : in(c1, 2, 6) ? 2 : c1 == 7 ? 4 : c1 == 8 ? 6 : 0;
    else if (c0 == 2) c = 4;
    // For these options the row after the usual one applies. The steps below read the usual row
    // and then overwrite it: K1 takes row 6 over row 5, and K2 row 8 over row 7.
    const bool g = c0 == 1 && (c1 == 2 || c1 == 3 || c1 == 6);
    x.M() = 1.0f;
    if (c == 1 || c == 2) {
        switch (x.C(2)) {
            case 1: Run::take(x.M(), x.A1(1, 1, c)); break;
            case 2:
                Run::take(x.M(), x.A1(1, 2, c));
                if (c1 == 2 || c1 == 3 || c1 == 6) Run::take(x.M(), x.A1(1, 3, c));
                break;
            case 3: Run::take(x.M(), x.A1(1, 4, c)); break;
            default: break;
        }
    }
    x.K(1) = 1.0f;
    if (x.C(3) == 1 && c >= 1) {
        Run::take(x.K(1), x.A1(1, 5, c));
        if (g) Run::take(x.K(1), x.A1(1, 6, c));
    }
    x.K(2) = 1.0f;
    if (x.C(4) == 1 && c >= 1) {
        Run::take(x.K(2), x.A1(1, 7, c));
        if (g) Run::take(x.K(2), x.A1(1, 8, c));
    }
    // Answers 1 to 4 read rows 9 to 12.
    x.factor(3, in(x.C(5), 1, 4), a1, 1, 8 + x.C(5), c);
    return true;
}

bool item31(Run& x, int) {
    const int c0 = x.C(0);
    // Anything but option 2, an unanswered condition included, reads row 1. M gets no default of 1
    // first, so a 0 entry makes the result 0.
    Run::take(x.M(), x.C(1) == 2 ? x.A1(1, 2, c0) : x.A1(1, 1, c0));
    x.factor(1, x.C(2) == 1, a1, 1, 3, c0);
    x.factor(2, x.C(3) == 1, a1, 1, 4, c0);
    return true;
}

bool item32(Run& x, int) {
    const int c0 = x.C(0);
    int c = 0;
    bool f = false;
    // The options of condition 0 fold into five columns, and f marks the end of the first two
    // groups, where K3 reads row 5 instead of row 4. Answer 12 gives column 2 with f set.
    if (in(c0, 1, 4)) c = 1;
    else if (in(c0, 5, 6)) c = 1, f = true;
    else if (in(c0, 7, 10)) c = 2;
    else if (in(c0, 11, 12)) c = 2, f = true;
    else if (in(c0, 13, 18)) c = 3;
    else if (in(c0, 19, 22)) c = 4;
    else if (c0 == 23) c = 5;
    x.M() = 1.0f;
    if ((c == 3 || c == 4) && x.C(1) == 2) Run::take(x.M(), x.A1(1, 1, c));
    x.K(1) = x.K(2) = 1.0f;
    if (c >= 1) {
        if (x.C(2) == 1) Run::take(x.K(1), x.A1(1, 2, c));
        if (x.C(3) == 1) Run::take(x.K(2), x.A1(1, 3, c));
    }
    for (int k = 3; k <= 6; ++k) x.K(k) = 1.0f;
    if ((c == 1 || c == 2) && x.C(4) == 1) Run::take(x.K(3), f ? x.A1(1, 5, c) : x.A1(1, 4, c));
    if (c == 3 || c == 4) {
        if (x.C(5) == 2) Run::take(x.K(4), x.A1(1, 6, c));
        if (x.C(6) == 1) Run::take(x.K(5), x.A1(1, 7, c));
    }
    if (in(c, 1, 4) && x.C(7) == 1) {
        Run::take(x.K(6), x.A1(1, 8, c));
        // K6 stands in for K3 to K5, so they are cleared after their own reads. K1, K2 and M stay
        // in force.
        x.K(3) = x.K(4) = x.K(5) = 1.0f;
    }
    return true;
}

bool item33(Run& x, int) {
    const int c0 = x.C(0);
    Run::take(x.M(), x.C(2) == 2 ? x.A1(1, 2, c0) : x.A1(1, 1, c0));
    x.factor(1, x.C(3) == 1, a1, 1, 3, c0);
    x.factor(2, x.C(4) == 1, a1, 1, 4, c0);
    x.factor(3, in(x.C(5), 1, 4), a1, 1, 4 + x.C(5), c0);
    x.factor(4, x.C(6) == 1, a1, 1, 9, c0);
    return true;
}

bool item34(Run& x, int) {
    const int c0 = x.C(0);
    const int c = in(c0, 1, 4) ? 1 : in(c0, 5, 8) ? 2 : 0;
    const bool second = in(c0, 5, 8);
    x.M() = 1.0f;
    if (x.C(1) == 1 && c != 0) Run::take(x.M(), x.A1(1, 1, c));
    x.factor(1, x.C(2) == 1 && c != 0, a1, 1, 2, c);
    x.factor(2, x.C(3) == 1 && c != 0, a1, 1, 3, c);
    // Answer 4 is the column here, not the row as in the neighbouring factors, and only options 5
    // to 8 of condition 0 have this factor.
    x.factor(3, in(x.C(4), 1, 3) && second, a1, 1, 4, x.C(4));
    x.factor(4, x.C(5) == 1 && second, a1, 1, 5, 2);
    return true;
}

bool items35_36_38_39(Run& x, int) {
    x.M() = 1.0f;
    if (x.C(1) == 1) Run::take(x.M(), x.A1(1, 1, 1));
    x.factor(1, x.C(2) == 1, a1, 1, 2, 1);
    x.factor(2, x.C(3) == 1, a1, 1, 3, 1);
    return true;
}

bool item37(Run& x, int) {
    x.M() = 1.0f;
    if (x.C(0) == 2) Run::take(x.M(), x.A1(1, 1, 1));
    else if (x.C(0) == 3) Run::take(x.M(), x.A1(1, 1, 2));
    for (int k = 1; k <= 4; ++k) x.factor(k, x.C(k) == 1, a1, 1, k + 1, 1);
    return true;
}

bool items40And41(Run& x, int) {
    const int c0 = x.C(0);
    x.M() = x.K(1) = x.K(2) = 1.0f;
    if (c0 >= 1) {
        // Only option 2 of condition 0 can carry a surcharge; the other factors use the column of
        // the option itself.
        if (c0 == 2 && x.C(1) == 1) Run::take(x.M(), x.A1(1, 1, 2));
        if (x.C(2) == 1) Run::take(x.K(1), x.A1(1, 2, c0));
        if (x.C(3) == 1) Run::take(x.K(2), x.A1(1, 3, c0));
    }
    return true;
}

struct ItemRules {
    int item;
    bool (*rules)(Run&, int);
    Closing closing;
    int factors;  // K1..Kn in the product
};

// Items 3 and 20 have no factors: they are priced from their tables alone.
constexpr ItemRules kItems[] = {
    {1, item1, kSurcharged, 6},
    {2, item2, kSixDigits, 3},
    {4, item4, kWithM, 3},
    {5, item5, kSurcharged, 2},
    {6, items6And7, kSurcharged, 3},
    {7, items6And7, kSurcharged, 3},
    {8, item8, kSurcharged, 2},
    {9, item9, kWithM, 3},
    {10, item10, kSurcharged, 3},
    {11, item11, kSurcharged, 3},
    {12, item12, kSurcharged, 6},
    {13, item13, kWithoutM, 6},
    {14, items14And22, kWithM, 2},
    {22, items14And22, kWithM, 2},
    {15, item15, kWithoutM, 1},
    {16, items16To18, kSurcharged, 7},
    {17, items16To18, kSurcharged, 5},
    {18, items16To18, kSurcharged, 2},
    {19, item19, kSixDigits, 1},
    {21, item21, kSurcharged, 2},
    {23, item23, kSurcharged, 2},
    {24, item24, kWithM, 1},
    {25, item25, kSurcharged, 2},
    {26, item26, kWithoutM, 2},
    {27, item27, kSurcharged, 2},
    {28, item28, kSurcharged, 2},
    {29, item29, kSixDigits, 5},
    {30, item30, kSurcharged, 3},
    {31, item31, kSurcharged, 2},
    {32, item32, kSurcharged, 6},
    {33, item33, kSurcharged, 4},
    {34, item34, kSurcharged, 4},
    {35, items35_36_38_39, kSurcharged, 2},
    {36, items35_36_38_39, kSurcharged, 2},
    {38, items35_36_38_39, kSurcharged, 2},
    {39, items35_36_38_39, kSurcharged, 2},
    {37, item37, kSurcharged, 4},
    {40, items40And41, kSurcharged, 2},
    {41, items40And41, kSurcharged, 2},
};

// The rules of one item; the result is the item's correction factor.
double runItem(Run& x, int item) {
    // Rows are found by item number, so their order in the table is free. An item without a row
    // gives 0.
    for (const ItemRules& r : kItems) {
        if (r.item != item) continue;
        if (!r.rules(x, item)) return 0;
        switch (r.closing) {
            // The replacement waits until the rules have finished, because some of them set M back
            // to 1.
            case kSurcharged: x.surcharge(); return Run::R5(x.product(true, r.factors));
            case kWithM: return Run::R5(x.product(true, r.factors));
            case kWithoutM: return Run::R5(x.product(false, r.factors));
            // Six significant digits differ from five decimals below 1: three factors of 0.95 make
            // 0.857375, kept whole here but rounded to 0.85738 by R5.
            case kSixDigits: return x.product(false, r.factors).roundHalfAway(6).toDouble();
        }
    }
    return 0;
}

}  // namespace

CalcResult CalcGroup7(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& flag = result.invalid;
    flag = 0;
    const int item = s.in.item;
    if (item < 1 || item > 41) return result;
    const std::size_t n = static_cast<std::size_t>(group7::FactorCount(item));
    // One slot more than the count lets Kk sit at index k; slot 0 stays 0 and is never multiplied.
    s.out.marketFactorK.assign(n + 1, 0.0f);
    // Item 20 keeps the multiplier of the run before it.
    s.out.marketAddRate = s.in.marketAddRate;
    if (item != 20) s.out.marketAddRate.assign(2, 0.0f);
    // The value 0 with flag 0 is a normal end for these two items, so they must leave before the
    // test that treats 0 as invalid.
    if (item == 3 || item == 20) {
        // No factors: these items are priced from their tables alone.
        s.out.value = 0;
        return result;
    }
    Run run(s);
    const double factor = runItem(run, item);
    // The percentage is written before the failure test, so a failed run carries one too. It comes
    // from M alone, whether or not M entered the product.
    group7::SurchargePercent(s.out.work) = group7::SheetSurchargePercent(s.out.marketAddRate[1]);
    s.out.value = run.failed() ? 0.0 : factor;
    // A factor of 0 (a 0 code taken as a table index) is no correction the
    // item can be priced with.
    if (run.failed() || s.out.value == 0) {
        s.out.value = 0;
        flag = 1;
    }
    return result;
}

}  // namespace calc
