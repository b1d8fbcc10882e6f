// The price computation of one detail sheet (basic: 28 districts; job: the
// current price, optionally the initial one), on lines held in memory.
#include <gtest/gtest.h>

#include <vector>

#include "store/sheet_compute.h"

namespace sheet_compute_test {

using store::BasicComponent;
using store::BasicSheetLine;
using store::ComputeBasicSheet;
using store::ComputeJobSheet;
using store::DeferredScaling;
using store::JobComponent;
using store::JobSheetLine;
using store::LineKind;
using store::SheetSettings;

BasicComponent Plain(double priceD1, double priceD2, double budget, double nijiD1 = 0) {
    BasicComponent c;
    c.price.fill(priceD1);
    c.price[1] = priceD2;
    c.niji[0] = nijiD1;
    c.budget = budget;
    return c;
}

SheetSettings Settings(char zappi, int16_t qty, double unitBase = 1.0, float multiplier = 1.0f,
                       bool sig4Off = false) {
    SheetSettings s;
    s.zappiMode = zappi;
    s.SheetQty = qty;
    s.UnitBase = unitBase;
    s.Multiplier = multiplier;
    s.sig4Off = sig4Off;
    return s;
}

TEST(SheetLines, CodesAreClassifiedByRange) {
    struct Case {
        int code;
        LineKind kind;
    } const cases[] = {
        {0, LineKind::Empty},       {1, LineKind::Priced},      {99999, LineKind::Priced},
        {-1, LineKind::Priced},     {-211, LineKind::Priced},   {-2, LineKind::RateBase2},
        {-3, LineKind::RateBase2},  {-5, LineKind::RateBase2},  {-193, LineKind::RateBase2},
        {-194, LineKind::RateBase2}, {-197, LineKind::RateBase2}, {-199, LineKind::RateBase2},
        {-4, LineKind::RateBase1},  {-200, LineKind::RateBase1}, {-210, LineKind::RateBase1},
    };
    for (const Case& c : cases) EXPECT_EQ(store::ClassifyLine(c.code), c.kind) << c.code;
}

TEST(SheetLines, LaterMarkersOverrideEarlierOnesExceptWeakOverStrong) {
    using K = store::RowMarker::Kind;
    struct Case {
        std::vector<int> codes;  // rows 1, 2, ...
        K kind;
        int row;
    } const cases[] = {
        {{5, 6}, K::None, 0},
        {{-2, 7, -2}, K::Ordinary, 3},
        {{-3, -50, 7}, K::Weak, 2},
        {{-2, -3}, K::Ordinary, 1},          // a weak marker never replaces a -2
        {{-3, -2}, K::Ordinary, 2},
        {{-2, -195}, K::Rounding, 2},
        {{-195, -2}, K::Ordinary, 2},
        {{-195, -3}, K::Rounding, 1},
        {{-194}, K::Rounding, 1},            // row 1 stays a rounding marker
        {{-198, -199, -4, -200}, K::None, 0},
    };
    for (const Case& c : cases) {
        store::RowMarker m;
        for (size_t i = 0; i < c.codes.size(); ++i) m.see(c.codes[i], static_cast<int>(i + 1));
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.row, c.row);
    }
}

// ---- basic sheets -----------------------------------------------------------

TEST(BasicSheet, EmptySheetGivesZeroEverywhere) {
    SheetSettings s = Settings('2', 1);
    s.UnitBase = 0;
    s.Multiplier = 0;
    const auto r = ComputeBasicSheet(s, {}, 1, DeferredScaling::AllValues);
    for (int d = 0; d < store::kDistrictCount; ++d) {
        EXPECT_EQ(r.price[d], 0);
        EXPECT_EQ(r.niji[d], 0);
    }
    EXPECT_EQ(r.budget, 0);
    EXPECT_EQ(r.kanzai, 0);
    EXPECT_EQ(r.shobun, 0);
    EXPECT_FALSE(r.rateFlag1);
    EXPECT_FALSE(r.rateFlag2);
    EXPECT_EQ(s.UnitBase, 1.0);  // corrected for the record
    EXPECT_EQ(s.Multiplier, 1.0f);
}

TEST(BasicSheet, EachDistrictSumsItsOwnComponentPrices) {
    BasicComponent c;
    c.price[2] = 1250;  // district 3
    c.price[3] = 1300;  // district 4
    SheetSettings s = Settings(' ', 1);
    const auto r = ComputeBasicSheet(s, {{1, 100, 2, false, false, &c}}, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.price[2], 2500);
    EXPECT_EQ(r.price[3], 2600);
    EXPECT_EQ(r.price[0], 0);
}

TEST(BasicSheet, RateLineAddsItsPercentageOfTheBase) {
    // Base-2 amounts of 10,000 in every district; a 5 % base-2 line adds 500.
    // A 10 % base-1 line finds an empty base 1 and adds nothing.
    const BasicComponent c = Plain(10000, 10000, 0);
    SheetSettings s = Settings(' ', 1);
    const std::vector<BasicSheetLine> lines = {
        {1, 100, 1, false, true, &c},
        {2, -2, 5, false, false, nullptr},
        {3, -200, 10, false, false, nullptr},
    };
    const auto r = ComputeBasicSheet(s, lines, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.price[0], 10500);
    EXPECT_EQ(r.price[27], 10500);
    EXPECT_TRUE(r.rateFlag1);
    EXPECT_TRUE(r.rateFlag2);
    EXPECT_EQ(r.percentBase2Price, 10000);
    EXPECT_EQ(r.percentBase1Price, 0);
}

TEST(BasicSheet, ZappiOptionLiftsEveryDistrictTotal) {
    const BasicComponent c = Plain(123456, 5001, 0);
    struct Case {
        char mode;
        double district1, district2;
    } const cases[] = {
        {'2', 124000, 5010},
        {'1', 123500, 5001},
        {' ', 123456, 5001},
        {'3', 123456, 5001},
    };
    for (const Case& k : cases) {
        SheetSettings s = Settings(k.mode, 1);
        const auto r = ComputeBasicSheet(s, {{1, 100, 1, false, false, &c}}, 1, DeferredScaling::AllValues);
        EXPECT_EQ(r.price[0], k.district1) << k.mode;
        EXPECT_EQ(r.price[1], k.district2) << k.mode;
    }
}

TEST(BasicSheet, OrdinaryMarkerCutsToFourDigitsAndLeavesTheResidual) {
    // Sheet quantity 10, current-district total 12,345, a -2 line in row 3.
    const BasicComponent c = Plain(12345, 99999, 0);
    const std::vector<BasicSheetLine> lines = {
        {1, 100, 1, false, false, &c},
        {2, 101, 1, false, false, nullptr},  // not in the master: adds nothing
        {3, -2, 0, false, false, nullptr},
    };
    struct Case {
        float multiplier;
        bool sig4Off;
        double price, residual;
        int row;
    } const cases[] = {
        // 12,345 / 10 = 1,234 (four digits already); residual 12,345 - 12,340.
        {1.0f, false, 1234, 5, 3},
        // Multiplier 1.5 drops the marker: floor(floor(12,345 x 1.5) / 10).
        {1.5f, false, 1851, 0, 0},
        // With the cut off nothing is rounded and no row absorbs anything.
        {1.0f, true, 1234, 0, 0},
    };
    for (const Case& k : cases) {
        SheetSettings s = Settings(' ', 10, 1.0, k.multiplier, k.sig4Off);
        const auto r = ComputeBasicSheet(s, lines, 1, DeferredScaling::AllValues);
        EXPECT_EQ(r.price[0], k.price) << k.multiplier;
        EXPECT_EQ(r.residualPrice, k.residual) << k.multiplier;
        EXPECT_EQ(r.residualRow, k.row) << k.multiplier;
        // District 2: 99,999 / 10 = 9,999, below the four-digit cut.
        EXPECT_EQ(r.price[1], k.multiplier == 1.0f ? 9999 : 14999);
    }
}

TEST(BasicSheet, RoundingMarkerRoundsUpAndScalesAfterwards) {
    // A -195 line in row 2, sheet quantity 1, total 10,230.
    const BasicComponent c = Plain(10230, 12345, 10230);
    const std::vector<BasicSheetLine> lines = {
        {1, 100, 1, false, false, &c},
        {2, -195, 0, false, false, nullptr},
    };
    SheetSettings s = Settings(' ', 1);
    auto r = ComputeBasicSheet(s, lines, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.price[0], 10500);
    EXPECT_EQ(r.residualPrice, -270);
    EXPECT_EQ(r.residualRow, 2);
    EXPECT_EQ(r.price[1], 12500);
    EXPECT_EQ(r.budget, 10500);
    EXPECT_EQ(r.residualBudget, -270);

    // Multiplier 2 and conversion value 4 come after the rounding:
    // floor(10,500 x 2 / 4) = 5,250 (scaled first it would be 5,115 -> 5,200).
    s = Settings(' ', 1, 4.0, 2.0f);
    r = ComputeBasicSheet(s, lines, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.price[0], 5250);
    EXPECT_EQ(r.residualRow, 2);

    // Sheet quantity 2 drops the rounding marker: only divided.
    s = Settings(' ', 2);
    r = ComputeBasicSheet(s, lines, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.price[0], 5115);
    EXPECT_EQ(r.residualRow, 0);
    EXPECT_EQ(r.residualPrice, 0);
}

TEST(BasicSheet, RoundingMarkerInRowOneIsStillARoundingMarker) {
    // Coded as row x 1000 in one number, row 1 would read as an ordinary
    // marker on row 1000 and cut 12,345 to 12,340.
    const BasicComponent c = Plain(12345, 12345, 0);
    SheetSettings s = Settings(' ', 1);
    const auto r = ComputeBasicSheet(s, {{1, -194, 0, false, false, nullptr}, {2, 100, 1, false, false, &c}}, 1,
                                     DeferredScaling::AllValues);
    EXPECT_EQ(r.price[0], 12500);
    EXPECT_EQ(r.residualPrice, -155);
    EXPECT_EQ(r.residualRow, 1);
}

TEST(BasicSheet, DisposalCountsOnlyPositiveAmountsButPipeMaterialAnySign) {
    BasicComponent disposal = Plain(-500, -500, 0);
    disposal.priceKind = '1';
    BasicComponent pipe = Plain(-300, -300, 0);
    pipe.kanzaiFlag = '1';
    BasicComponent positive = Plain(800, 900, 0);
    positive.priceKind = '1';
    BasicComponent composed = Plain(5000, 5000, 0);
    composed.composed = true;
    composed.priceKind = '1';  // the flags of a composed price do not count
    composed.kanzaiFlag = '1';
    composed.shobun = 120;
    composed.kanzai = 70;
    SheetSettings s = Settings(' ', 1);
    const std::vector<BasicSheetLine> lines = {
        {1, 1, 1, false, false, &disposal},
        {2, 2, 1, false, false, &pipe},
        {3, 3, 1, false, false, &positive},
        {4, 4, 2, false, false, &composed},
    };
    // Disposal: 0 (negative) + 800 (current district 1) + 2 x 120 = 1,040.
    // Pipe: -300 + 2 x 70 = -160.
    const auto r = ComputeBasicSheet(s, lines, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.shobun, 1040);
    EXPECT_EQ(r.kanzai, -160);
    // Current district 2 reads district 2's price for the plain components.
    s = Settings(' ', 1);
    EXPECT_EQ(ComputeBasicSheet(s, lines, 2, DeferredScaling::AllValues).shobun, 1140);
}

// Worked sheets, computed by hand. Current district 1; district 2 in brackets.
//
// Sheet W1: zappi "1", sheet quantity 7, multiplier and conversion 1.
//   row 1  X  qty 1    price 3,702 [3,800]  niji 100  budget 3,500  base 2
//   row 2  Y  qty 1    price 10,000 [12,000]          budget 9,000  base 2
//   row 3  -2 qty 5 (%)
//   totals    13,702 [15,800]; rate line floor(5 x 137.02) = 685 [790]
//             -> 14,387 [16,590]; zappi 3 [0] -> 14,390 [16,590]
//   per unit  floor(14,390 / 7) = 2,055 [2,370]; four digits already
//   residual  14,390 - 7 x 2,055 = 5 in row 3
//   budget    12,500 + floor(5 x 125) = 13,125; zappi 5 -> 13,130
//             / 7 = 1,875; residual 13,130 - 13,125 = 5
//   niji      100 + floor(5 x 1) = 105 -> 15 [0]
//
// Sheet W2: zappi "2", sheet quantity 3, multiplier 1.5, conversion 2.5.
//   row 1  Z  qty 2.5  price 4,321  base 2 -> floor(10,802.5) = 10,802
//   row 2  -3 qty 10 (%) -> floor(10 x 108.02) = 1,080; total 11,882
//   zappi three digits: step 100 -> 11,900
//   x 1.5 = 17,850; / 2.5 = 7,140; / 3 = 2,380 (marker dropped by the
//   multiplier: no cut, no residual)
TEST(BasicSheet, WorkedSheets) {
    BasicComponent x = Plain(3702, 3800, 3500, 100);
    BasicComponent y = Plain(10000, 12000, 9000);
    SheetSettings s1 = Settings('1', 7);
    const auto w1 = ComputeBasicSheet(s1,
                                      {{1, 11, 1, false, true, &x},
                                       {2, 12, 1, false, true, &y},
                                       {3, -2, 5, false, false, nullptr}},
                                      1, DeferredScaling::AllValues);
    EXPECT_EQ(w1.price[0], 2055);
    EXPECT_EQ(w1.price[1], 2370);
    EXPECT_EQ(w1.residualPrice, 5);
    EXPECT_EQ(w1.residualRow, 3);
    EXPECT_EQ(w1.budget, 1875);
    EXPECT_EQ(w1.residualBudget, 5);
    EXPECT_EQ(w1.niji[0], 15);
    EXPECT_EQ(w1.niji[1], 0);
    EXPECT_TRUE(w1.rateFlag2);
    EXPECT_FALSE(w1.rateFlag1);

    BasicComponent z = Plain(4321, 4321, 0);
    SheetSettings s2 = Settings('2', 3, 2.5, 1.5f);
    const auto w2 = ComputeBasicSheet(s2, {{1, 13, 2.5, false, true, &z}, {2, -3, 10, false, false, nullptr}}, 1,
                                      DeferredScaling::AllValues);
    EXPECT_EQ(w2.price[0], 2380);
    EXPECT_EQ(w2.residualRow, 0);
    EXPECT_EQ(w2.residualPrice, 0);
}

TEST(BasicSheet, SheetQuantityZeroGivesZeroUnlessZappiRaisesIt) {
    const BasicComponent c = Plain(5000, 5000, 0);
    SheetSettings s = Settings(' ', 0);
    auto r = ComputeBasicSheet(s, {{1, 1, 1, false, false, &c}}, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.price[0], 0);
    EXPECT_EQ(s.SheetQty, 0);
    s = Settings('2', 0);
    r = ComputeBasicSheet(s, {{1, 1, 1, false, false, &c}}, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.price[0], 5000);
    EXPECT_EQ(s.SheetQty, 1);
}

TEST(BasicSheet, DeferredScalingOfDisposalAndPipeDependsOnTheCaller) {
    BasicComponent c = Plain(10230, 10230, 0);
    c.composed = true;
    c.shobun = 1000;
    c.kanzai = 600;
    const std::vector<BasicSheetLine> lines = {{1, -195, 0, false, false, nullptr}, {2, 1, 1, false, false, &c}};
    SheetSettings s = Settings(' ', 1, 1.0, 2.0f);
    auto r = ComputeBasicSheet(s, lines, 1, DeferredScaling::AllValues);
    EXPECT_EQ(r.price[0], 21000);
    EXPECT_EQ(r.shobun, 2000);
    EXPECT_EQ(r.kanzai, 1200);
    s = Settings(' ', 1, 1.0, 2.0f);
    r = ComputeBasicSheet(s, lines, 1, DeferredScaling::PricesAndBudget);
    EXPECT_EQ(r.price[0], 21000);
    EXPECT_EQ(r.shobun, 1000);
    EXPECT_EQ(r.kanzai, 600);
}

// ---- job sheets -------------------------------------------------------------

JobComponent JobPrice(double price, double budget = 0, double niji = 0, double initialPrice = -1) {
    JobComponent c;
    c.price = price;
    c.initialPrice = initialPrice < 0 ? price : initialPrice;
    c.budget = budget;
    c.niji = niji;
    return c;
}

JobSheetLine JobLine(int row, int code, double qty, const JobComponent* c = nullptr, bool base1 = false,
                     bool base2 = false, double initialQty = -1) {
    JobSheetLine l;
    l.row = row;
    l.code = code;
    l.quantity = qty;
    l.initialQuantity = initialQty < 0 ? qty : initialQty;
    l.component = c;
    l.base1 = base1;
    l.base2 = base2;
    return l;
}

TEST(JobSheet, RateLinesAndTheirFlags) {
    const JobComponent c = JobPrice(12345);
    SheetSettings s = Settings(' ', 1);
    auto r = ComputeJobSheet(s, {JobLine(1, 100, 1, &c, true)}, false);
    EXPECT_FALSE(r.rateFlag1);
    EXPECT_FALSE(r.rateFlag2);
    EXPECT_EQ(r.price, 12345);
    // A base-1 line of 10 % on a base of 12,345 adds floor(10 x 123.45) = 1,234.
    s = Settings(' ', 1);
    r = ComputeJobSheet(s, {JobLine(1, 100, 1, &c, true), JobLine(2, -4, 10)}, false);
    EXPECT_TRUE(r.rateFlag1);
    EXPECT_FALSE(r.rateFlag2);
    EXPECT_EQ(r.price, 13579);
}

TEST(JobSheet, UnregisteredLineAddsNothing) {
    const JobComponent c = JobPrice(700, 600, 50);
    SheetSettings s = Settings(' ', 1);
    const auto with = ComputeJobSheet(s, {JobLine(1, 1, 2, &c), JobLine(2, 999, 3)}, false);
    EXPECT_EQ(with.price, 1400);
    EXPECT_EQ(with.budget, 1200);
    EXPECT_EQ(with.niji, 100);
}

TEST(JobSheet, DisposalAndPipeMaterial) {
    JobComponent disposal = JobPrice(-500);
    disposal.priceKind = '1';
    JobComponent pipe = JobPrice(-300);
    pipe.kanzaiFlag = '1';
    JobComponent composed = JobPrice(9000);
    composed.composed = true;
    composed.shobun = 400;
    composed.kanzai = 250;
    SheetSettings s = Settings(' ', 1);
    const auto r = ComputeJobSheet(
        s, {JobLine(1, 1, 1, &disposal), JobLine(2, 2, 1, &pipe), JobLine(3, 3, 0.5, &composed)}, false);
    EXPECT_EQ(r.shobun, 200);
    EXPECT_EQ(r.kanzai, -300 + 125);
}

TEST(JobSheet, MarkersDroppedBySheetQuantityOrMultiplier) {
    const JobComponent c = JobPrice(12345, 12345);
    struct Case {
        int markerCode;
        int16_t qty;
        float multiplier;
        double price;
    } const cases[] = {
        // Rounding marker with sheet quantity 2: only divided.
        {-195, 2, 1.0f, 6172},
        // Ordinary marker with multiplier 2: no cut, no residual.
        {-2, 1, 2.0f, 24690},
    };
    for (const Case& k : cases) {
        SheetSettings s = Settings(' ', k.qty, 1.0, k.multiplier);
        const auto r = ComputeJobSheet(s, {JobLine(1, 1, 1, &c), JobLine(2, k.markerCode, 0)}, false);
        EXPECT_EQ(r.price, k.price) << k.markerCode;
        EXPECT_EQ(r.residualRow, 0) << k.markerCode;
        EXPECT_EQ(r.residualPrice, 0) << k.markerCode;
    }
}

// Worked job sheet J1: zappi "1", sheet quantity 1, multiplier 1.2, rounding
// marker -195 in row 2 (the price is rounded before the multiplier).
//   row 1  A  qty 1  price 6,010  budget 6,010  (before the marker)
//   row 2  -195 qty 0 (%)
//   row 3  B  qty 1  price 4,230  budget 4,000  (after the marker: kept exact)
//   price 10,240; zappi four digits: step 10 -> already a multiple
//   price  = 4,230 + RoundUpTo100Or500(10,240 - 4,230 = 6,010 -> 6,100) = 10,330
//   residual 10,240 - 10,330 = -90 in row 2
//   then x 1.2 = 12,396
//   budget 10,010; zappi: step 10 -> 10,010; 4,000 + RoundUp(6,010) = 10,100;
//   residual -90; x 1.2 = 12,120
TEST(JobSheet, WorkedSheetWithRoundingMarker) {
    const JobComponent a = JobPrice(6010, 6010);
    const JobComponent b = JobPrice(4230, 4000);
    SheetSettings s = Settings('1', 1, 1.0, 1.2f);
    const auto r = ComputeJobSheet(s, {JobLine(1, 1, 1, &a), JobLine(2, -195, 0), JobLine(3, 2, 1, &b)}, false);
    EXPECT_EQ(r.price, 12396);
    EXPECT_EQ(r.residualPrice, -90);
    EXPECT_EQ(r.residualRow, 2);
    EXPECT_EQ(r.budget, 12120);
    EXPECT_EQ(r.residualBudget, -90);
}

TEST(JobSheet, RoundingMarkerInRowOneKeepsTheLinesBelowExact) {
    // Everything priced sits below the marker, so nothing is left to round.
    const JobComponent c = JobPrice(12345);
    SheetSettings s = Settings(' ', 1);
    const auto r = ComputeJobSheet(s, {JobLine(1, -194, 0), JobLine(2, 1, 1, &c)}, false);
    EXPECT_EQ(r.price, 12345);
    EXPECT_EQ(r.residualPrice, 0);
    EXPECT_EQ(r.residualRow, 1);
}

// Worked job sheet J2 with the initial price (the editor's view):
//   row 1  C  current qty 3, initial qty 2; current price 3,702, initial 3,500; base 2
//   row 2  -2 qty 10 (%) both
//   current: 11,106 + floor(10 x 111.06) = 1,110 -> 12,216; zappi "2": step 100 -> 12,300
//            / sheet quantity 4 = 3,075; residual 12,300 - 12,300 = 0, row 2
//   initial: 7,000 + 700 = 7,700; zappi step 10 -> 7,700; / 4 = 1,925; residual 0
TEST(JobSheet, InitialPriceFollowsTheInitialQuantities) {
    const JobComponent c = JobPrice(3702, 0, 0, 3500);
    SheetSettings s = Settings('2', 4);
    const auto r = ComputeJobSheet(s, {JobLine(1, 1, 3, &c, false, true, 2), JobLine(2, -2, 10)}, true);
    EXPECT_EQ(r.price, 3075);
    EXPECT_EQ(r.initial, 1925);
    EXPECT_EQ(r.residualRow, 2);
    EXPECT_EQ(r.residualInitial, 0);
    SheetSettings plain = Settings('2', 4);
    EXPECT_EQ(ComputeJobSheet(plain, {JobLine(1, 1, 3, &c, false, true, 2), JobLine(2, -2, 10)}, false).initial, 0);
}

}  // namespace
