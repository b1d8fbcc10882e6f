/*
 * Turns the answer codes of items 7, 8 and 9 into lengths, counts and days by dividing out their
 * decimals, and leaves them in the work slots that the rows and the sheet read later. CalcGroup4
 * picks the branch by item and checks the number of answers before a branch reads them. Item 4 is
 * only checked for missing answers. Items 7 and 9 share rentalDays, which reads slots, so their
 * lengths and depth must be stored before it runs. Some slots mean different things for item 8, so
 * a slot is meaningful only together with its item.
 */
#include "calc/groups/group04_engine.h"

#include <cmath>

#include "calc/groups/group04_slots.h"
#include "calc/calculation.h"
#include "calc/groups/checked_steps.h"

namespace calc {

namespace {

using namespace group4;

// The constant added before the floor sets the rounding: 0.5001 rounds half up, 0.99999 rounds up,
// and 0.0001 only absorbs floating-point error just under a whole number.
double Int(double x) { return std::floor(x); }

// The index is not checked here; CalcGroup4 ensures 12 answers before a caller runs.
double c(const EngineRun& s, int i) { return s.in.answers[static_cast<std::size_t>(i)]; }

// The divisor of the depth class, compared in Single precision so that the
// decimal bounds are exact: below 1.8 m 10, below 2.8 m 8, below 3.8 m 7, up
// to 4.5 m 6, deeper 0.
int16_t depthDivisor(float d) {
    // A depth code of 180 becomes 1.8f, which is not below the bound, so it gets 8; a depth of 0
    // gets 10.
    if (d < 1.8f) return 10;
    if (d < 2.8f) return 8;
    if (d < 3.8f) return 7;
    if (d <= 4.5f) return 6;
    return 0;
}

// Uses, wear and service days of items 7 and 9 from L, the length per
// set-up and the depth already in the slots.
void rentalDays(WorkSlots& w) {
    const double l = Length(w).number();
    const double setup = SetupLength(w).number();
    // Uses and wear stay 0 without a set-up length, which also avoids a division by zero.
    Wear(w) = int16_t{0};
    Uses(w) = int16_t{0};
    if (setup > 0) {
        // 100 m at 30 m per set-up is 3.33, so 3 uses and a wear of (3 + 1) * 0.5 = 2.
        const double uses = Int(l / setup + 0.5001);
        Uses(w) = uses;
        Wear(w) = (uses + 1) * 0.5;
    }
    ServiceDays(w) = int16_t{0};
    DepthDivisor(w) = depthDivisor(Depth(w));
    if (DepthDivisor(w).number() > 0) ServiceDays(w) = group4::RentalServiceDays(l, Depth(w));
}

void rental7(EngineRun& s) {
    WorkSlots& w = s.out.work;
    Length(w) = c(s, 1) / 10;
    PileLength(w) = c(s, 2) / 10;
    Depth(w) = static_cast<float>(c(s, 3) / 100);
    PileWidth(w) = static_cast<float>(c(s, 4) / 100);
    MassPerMetre(w) = c(s, 5) / 10;
    SetupLength(w) = c(s, 6) / 10;
    s.out.value = 0;
    const double perMetre = MassPerMetre(w).number(), setup = SetupLength(w).number();
    const double pile = PileLength(w).number(), width = PileWidth(w);
    // A width of 0 must not reach the division, so the mass stays 0, which StoreRefusal then
    // refuses. Example: 15 kg/m, width 0.25 m, set-up 10 m and piles of 3 m give 15 / 0.25 / 1000
    // * 10 * 3 * 2 = 3.6 t, rounded to two decimals.
    if (perMetre > 0 && setup > 0 && pile > 0 && width > 0)
        s.out.value = Int(perMetre / width / 1000 * setup * pile * 2 * 100 + 0.5001) / 100;
    rentalDays(w);
}

// Length and set-up length come in hundredths here, but in tenths for item 7. The mass is an
// answer, not a result, so the value stays 0 and RowQuantities takes the mass from its slot.
void rental9(EngineRun& s) {
    WorkSlots& w = s.out.work;
    Length(w) = c(s, 1) / 100;
    PileLength(w) = c(s, 2) / 10;
    Depth(w) = static_cast<float>(c(s, 3) / 100);
    Mass(w) = static_cast<float>(c(s, 4) / 100);
    SetupLength(w) = c(s, 5) / 100;
    s.out.value = 0;
    rentalDays(w);
}

void wellPoints(EngineRun& s) {
    WorkSlots& w = s.out.work;
    const double l1 = c(s, 0) / 10, l2 = c(s, 1) / 10, l3 = c(s, 2) / 10, l4 = c(s, 3) / 10;
    Length1(w) = l1;
    Length2(w) = l2;
    Length3(w) = l3;
    Length4(w) = l4;
    Length5(w) = static_cast<float>(c(s, 4) / 10);
    const double l5 = Length5(w);
    const double group1 = l1 + l2, group2 = l3 + l4 + l5;
    Group1Length(w) = group1;
    Group2Length(w) = group2;
    Length(w) = group1 + group2;

    Spacing(w) = static_cast<float>(c(s, 7));
    Sets(w) = static_cast<float>(c(s, 8));
    PointsPerSite(w) = static_cast<float>(c(s, 9));
    const double spacing = Spacing(w);
    // An answer of 0 means "derive it": a spacing of 1.5 gives Int(33.33) + 1 = 34 points. The
    // point counts and the service days below follow the same rule.
    if (PointsPerSite(w) == 0 && spacing > 0) PointsPerSite(w) = static_cast<float>(Int(50 / spacing + 0.0001) + 1);

    Group1Points(w) = s.in.answers[5];
    Group2Points(w) = s.in.answers[6];
    if (Group1Points(w).number() == 0 && spacing > 0) Group1Points(w) = Int(group1 / spacing + 0.5001);
    if (Group2Points(w).number() == 0 && spacing > 0) Group2Points(w) = Int(group2 / spacing + 0.5001);
    const double points1 = Group1Points(w).number();
    const double points = points1 + Group2Points(w).number();
    WellPoints(w) = points;

    // These slots feed the printed formula only. The day counts below repeat the same figures as
    // literals, so both must change together.
    Progress1(w) = 10;
    Progress2(w) = 8;
    Progress3(w) = 7;
    Progress4(w) = 6;
    SiteDays(w) = static_cast<float>(c(s, 11));

    // Each band is rounded by itself before the sum, so a 4 m stretch at 10 m a day counts 0 days.
    const double d1 = Int(l1 / 10 + 0.5001), d23 = Int((l2 + l3) / 8 + 0.5001);
    const double d4 = Int(l4 / 7 + 0.5001), d5 = Int(l5 / 6 + 0.5001);
    Days1(w) = d1;
    Days23(w) = d23;
    Days4(w) = d4;
    Days5(w) = d5;
    const double actual = d1 + d23 + d4 + d5;
    ActualDays(w) = actual;

    // Rounded up: 100 points give 2.3, so 3 days, while 0 points give 0.
    const double jet = Int(points * 0.023 + 0.99999);
    JetDays(w) = jet;
    JetDaysGroup1(w) = Int(points1 * 0.023 + 0.99999);
    JetDaysUsed(w) = jet;
    // Must come before the products below, which multiply by the service days.
    if (SiteDays(w) == 0) SiteDays(w) = static_cast<float>(jet + actual);

    const double days = SiteDays(w);
    PointDays(w) = static_cast<float>(Int(static_cast<double>(PointsPerSite(w)) * days + 0.0001));
    HeaderLength(w) = static_cast<float>(c(s, 10) / 10);
    HeaderDays(w) = static_cast<float>(Int(static_cast<double>(HeaderLength(w)) * days + 0.0001));
}

}  // namespace

// AnswerRangeOf searches by halving over this function, so the result must not fall as the length
// grows.
double group4::RentalServiceDays(double length, float depth) {
    const int16_t divisor = depthDivisor(depth);
    return divisor > 0 ? Int(length / divisor * 1.5 + 0.5001) : 0;
}

CalcResult CalcGroup4(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& invalid = result.invalid;
    const int item = s.in.item;
    invalid = 0;
    if (item == 4) {
        // Condition 2 is left out, so it may be 0 without making the item invalid.
        for (int i : {0, 1, 3, 4, 5})
            if (static_cast<std::size_t>(i) >= s.in.answers.size() || s.in.answers[static_cast<std::size_t>(i)] == 0) {
                invalid = 1;
                return result;
            }
        return result;
    }
    if (item != 7 && item != 8 && item != 9) return result;
    // The items read conditions 0 to 11.
    if (s.in.answers.size() < 12) {
        s.out.value = 0;
        invalid = 1;
        return result;
    }
    if (item == 7) rental7(s);
    else if (item == 9) rental9(s);
    else wellPoints(s);
    return result;
}

}  // namespace calc
