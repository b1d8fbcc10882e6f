// The package price computation on the worked example (K 30, R 40, Z 25 on
// a standard price of 12,346), with a supplied material, per hectare, with
// no ratios; the reset; and the copies into and out of the stored record.
#include <gtest/gtest.h>

#include "pricedb/pack_calc.h"
#include "pricedb/pack_rules.h"

namespace pack_calc_test {

using namespace pricedb;
using store::cell;
using dec::Currency;

Currency yen(double v) { return Currency::fromDouble(v); }

// K1 30 % at 10,000/12,000; R1 24 % at 20,000/22,000, R2 16 % at 15,000;
// Z1 25 % at 5,000/5,500; group shares K 30, R 40, Z 25.
PackCalcState example() {
    PackCalcState s;
    s.StdPrice = 12346;
    s.KRatio = {30, 30, 0, 0, 0};
    s.RRatio = {40, 24, 16, 0, 0};
    s.ZRatio = {25, 25, 0, 0, 0};
    cell(s.KPrice, 1, 0) = yen(10000);
    cell(s.KUnitPrice, 1, 1) = yen(12000);
    cell(s.RPrice, 1, 0) = yen(20000);
    cell(s.RUnitPrice, 1, 1) = yen(22000);
    cell(s.RPrice, 2, 0) = yen(15000);
    cell(s.RUnitPrice, 2, 1) = yen(15000);
    cell(s.ZUnitPrice, 1, 0) = yen(5000);
    cell(s.ZUnitPrice, 1, 1) = yen(5500);
    return s;
}

TEST(PackCalc, WorkedExample) {
    PackCalcState s = example();
    ComputePackPrice(s, kAreaSquareMetre, kRoundingChoice);
    EXPECT_NEAR(s.PriceFactor, 1.109, 1e-9);
    EXPECT_EQ(s.SuppliedFactor, 0);
    EXPECT_EQ(s.RoundedPrice, 13700);
    EXPECT_EQ(s.PackPrice, 13700);
    EXPECT_EQ(s.ShownPrice, 13700);
    EXPECT_EQ(s.SuppliedAmount, 0);
    EXPECT_EQ(s.KEstQty[1], 0.37038f);
    EXPECT_EQ(s.REstQty[1], 0.14815f);
    EXPECT_EQ(s.REstQty[2], 0.13169f);
    EXPECT_EQ(s.ZEstQty[1], 0.6173f);
    EXPECT_EQ(s.SEstQty[1], 0);
    // The premium and quantity step priced the area columns.
    EXPECT_EQ(cell(s.KPrice, 1, 1), yen(12000));
    EXPECT_EQ(cell(s.ZPrice, 1, 0), yen(5000));
    EXPECT_EQ(cell(s.ZPrice, 1, 1), yen(5500));
}

TEST(PackCalc, SuppliedMaterialIsDeductedAndTheGrossPriceKept) {
    PackCalcState s = example();
    s.ZSupplied[0] = "1";
    ComputePackPrice(s, kAreaSquareMetre, kRoundingChoice);
    EXPECT_NEAR(s.SuppliedFactor, 0.275, 1e-9);
    EXPECT_NEAR(s.SuppliedAmount, 3395.15, 1e-6);
    EXPECT_EQ(s.RoundedPrice, 10300);
    EXPECT_EQ(s.ShownPrice, 10300);
    EXPECT_NEAR(s.PackPrice, 12346 * 1.109, 1e-6);

    // The mark taken away: no supplied part, the last amount stays.
    s.ZSupplied[0] = "0";
    ComputePackPrice(s, kAreaSquareMetre, kRoundingChoice);
    EXPECT_EQ(s.SuppliedFactor, 0);
    EXPECT_NEAR(s.SuppliedAmount, 3395.15, 1e-6);
    EXPECT_EQ(s.PackPrice, 13700);
}

// Per hectare the base is the ㎡ price × 10,000 in every product with the
// factor, the gross price with a supplied material included; the estimated
// quantities stay on the ㎡ price.
TEST(PackCalc, PricePerHectareUsesTheAreaBaseEverywhere) {
    PackCalcState s = example();
    s.StdPrice = 1.5;
    ComputePackPrice(s, kAreaHectare, kRoundingChoice);
    EXPECT_EQ(AreaBase(s.StdPrice, kAreaHectare), 15000);
    EXPECT_EQ(s.RoundedPrice, 16640);
    EXPECT_EQ(s.ZEstQty[1], 0.00007f);  // 0.25 × 1.5 / 5,000 cut to five decimals

    s.ZSupplied[0] = "1";
    ComputePackPrice(s, kAreaHectare, kRoundingChoice);
    EXPECT_NEAR(s.PackPrice, 15000 * s.PriceFactor, 1e-6);
    EXPECT_NEAR(s.SuppliedAmount, 15000 * 0.275, 1e-6);
    EXPECT_EQ(s.RoundedPrice, RoundPackPriceLessSupplied(15000, dec::Decimal::fromDouble(s.PriceFactor), 2,
                                                         dec::Decimal::fromDouble(s.SuppliedFactor))
                                  .price);
}

// The estimated quantity (share / sum of the item ratios) × (ratio / 100) ×
// P0 / s (× the area quantity a of a material or the market item when a is
// neither 0 nor 1), cut to five decimals, with shares, ratios and quantities
// that the 32-bit fields hold a little below or above their decimals (33.3
// is 33.29999923…, 16.7 is 16.7000007…, 0.7 is 0.69999998…): each figure is
// whole or ends before the fifth decimal, so the binary values would give it
// one step of the cut low (0.99899 for 0.999, 9.99999 for 10).
TEST(PackCalc, EstimatedQuantitiesAreWorkedFromTheDecimalsTheRatiosShow) {
    struct Case {
        const char* what;
        int group;                   // kGroupK, kGroupR, kGroupZ or kGroupS
        std::array<float, 5> ratio;  // [0] the group's share, [i] item i (S: [1] its share)
        double p0;                   // the package's standard price
        std::array<double, 2> s;     // the standard prices of items 1 and 2
        float a;                     // area quantity of Z or S item 1
        std::array<float, 2> q;      // by hand: the quantities of items 1 and 2
    };
    const Case cases[] = {
        // 33.3 / 33.3 × 0.333 × 3,000 / 1,000 = 0.999
        {"K 33.3 %, item 33.3 %, 3,000 over 1,000", kGroupK, {33.3f, 33.3f}, 3000, {1000, 0}, 0, {0.999f, 0}},
        // 33.3 / 100 × 1 × 10,000 / 333 = 10
        {"K 33.3 %, item 100 %, 10,000 over 333", kGroupK, {33.3f, 100}, 10000, {333, 0}, 0, {10, 0}},
        // 33.3 / 33.3 × 0.333 × 1,000 / 7 = 47.571428… cut to 47.57142
        {"K 33.3 %, 1,000 over 7: the cut", kGroupK, {33.3f, 33.3f}, 1000, {7, 0}, 0, {47.57142f, 0}},
        // 40 / (23.3 + 16.7) × 0.233 × 10,000 / 233 = 10, and 0.167 × 10,000 / 167 = 10
        {"R 40 %, items 23.3 % and 16.7 %", kGroupR, {40, 23.3f, 16.7f}, 10000, {233, 167}, 0, {10, 10}},
        // 7.7 / 7.7 × 0.077 × 1,000 / 77 = 1
        {"R 7.7 %, item 7.7 %, 1,000 over 77", kGroupR, {7.7f, 7.7f}, 1000, {77, 0}, 0, {1, 0}},
        // 2.3 / 2.3 × 0.023 × 1,000 / 23 = 1
        {"Z 2.3 %, item 2.3 %, 1,000 over 23", kGroupZ, {2.3f, 2.3f}, 1000, {23, 0}, 0, {1, 0}},
        // 0.999 × 1.5 = 1.4985
        {"Z 33.3 %, 3,000 over 1,000, area quantity 1.5", kGroupZ, {33.3f, 33.3f}, 3000, {1000, 0}, 1.5f, {1.4985f, 0}},
        // 10 / 10 × 0.1 × 1,000 / 100 × 0.7 = 0.7
        {"Z 10 %, 1,000 over 100, area quantity 0.7", kGroupZ, {10, 10}, 1000, {100, 0}, 0.7f, {0.7f, 0}},
        // 0.333 × 3,000 / 1,000 = 0.999
        {"S 33.3 % of 3,000 over 1,000", kGroupS, {0, 33.3f}, 3000, {1000, 0}, 0, {0.999f, 0}},
        // 0.007 × 10,000 / 70 × 2.3 = 2.3
        {"S 0.7 % of 10,000 over 70, area quantity 2.3", kGroupS, {0, 0.7f}, 10000, {70, 0}, 2.3f, {2.3f, 0}},
    };
    for (const Case& c : cases) {
        PackCalcState s;
        s.StdPrice = c.p0;
        auto* ratio = c.group == kGroupK   ? &s.KRatio
                      : c.group == kGroupR ? &s.RRatio
                      : c.group == kGroupZ ? &s.ZRatio
                                           : &s.SRatio;
        for (std::size_t i = 0; i < 5; ++i) (*ratio)[i] = c.ratio[i];
        for (int i = 1; i <= 2; ++i) {
            const Currency sp = yen(c.s[static_cast<std::size_t>(i - 1)]);
            if (c.group == kGroupK) cell(s.KPrice, i, 0) = sp;
            if (c.group == kGroupR) cell(s.RPrice, i, 0) = sp;
            if (c.group == kGroupZ) cell(s.ZUnitPrice, i, 0) = sp;
        }
        if (c.group == kGroupZ) cell(s.ZQty, 1, 1) = c.a;
        if (c.group == kGroupS) {
            cell(s.SUnitPrice, 1, 0) = yen(c.s[0]);
            cell(s.SQty, 1, 1) = c.a;
        }
        ComputePackPrice(s, kAreaSquareMetre, kRoundingChoice);
        const auto& q = c.group == kGroupK   ? s.KEstQty
                        : c.group == kGroupR ? s.REstQty
                        : c.group == kGroupZ ? s.ZEstQty
                                             : s.SEstQty;
        EXPECT_EQ(q[1], c.q[0]) << c.what;
        EXPECT_EQ(q[2], c.q[1]) << c.what;
    }
}

TEST(PackCalc, EdgesOfTheFactor) {
    PackCalcState none;
    none.StdPrice = 5000;
    ComputePackPrice(none, kAreaSquareMetre, kRoundingChoice);
    EXPECT_EQ(none.PriceFactor, 1);
    EXPECT_EQ(none.RoundedPrice, 5000);

    // A standard price of 0 adds nothing but its ratio still rescales; a
    // supplied item priced 0 makes no supplied part.
    PackCalcState s = example();
    s.ZRatio = {25, 20, 5, 0, 0};
    s.ZSupplied[1] = "1";
    cell(s.ZUnitPrice, 2, 1) = yen(900);
    ComputePackPrice(s, kAreaSquareMetre, kRoundingChoice);
    const double tz = 25 * (0.20 * 1.1) / 25;
    EXPECT_NEAR(s.PriceFactor, 0.424 + 0.36 + tz + 0.05, 1e-9);
    EXPECT_EQ(s.SuppliedFactor, 0);
    EXPECT_EQ(s.ZEstQty[2], 0);

    // A machine premium of 1.5 on 10,001.
    PackCalcState k;
    cell(k.KUnitPrice, 1, 1) = yen(10001);
    k.KFactor[0] = 1.5f;
    ApplyItemPremiums(k);
    EXPECT_EQ(cell(k.KPrice, 1, 1), yen(15002));
}

TEST(PackCalc, ResetKeepsGroupSharesAndResults) {
    PackCalcState s = example();
    ComputePackPrice(s, kAreaSquareMetre, kRoundingChoice);
    s.KSpec[0] = "ﾊﾞｯｸﾎｳ";
    s.KCode[0] = 3001;
    s.ZSupplied[0] = "1";
    s.WorkWeekOption = 2;
    ResetPackCalc(s);
    EXPECT_EQ(s.KRatio, (std::array<vb::Single, 5>{30.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(s.KCode[0], 0);
    EXPECT_EQ(s.KSpec[0], "");
    EXPECT_EQ(s.ZSupplied[0], "0");
    EXPECT_EQ(cell(s.KPrice, 1, 0), Currency{});
    EXPECT_EQ(s.WorkWeekOption, 0);
    EXPECT_EQ(s.StdPrice, 12346);
    EXPECT_EQ(s.RoundedPrice, 13700);
    EXPECT_EQ(s.ZEstQty[1], 0.6173f);
}

TEST(PackRecordCopies, FillStoresTheCalculationAndRestoreReadsItBack) {
    PackCalcState s = example();
    ComputePackPrice(s, kAreaSquareMetre, kRoundingChoice);
    s.CondLevelId[1] = 3;
    s.CondLevelText[1] = "大型";
    s.CondLevelText[2] = "　C種変形";
    s.CondLevelPrintText[2] = "B種";
    s.CondLevelFlag[2] = 3;
    s.CondLevelHno[2] = 12;
    s.KSpec[0] = "ﾊﾞｯｸﾎｳ 排出ｶﾞｽ対策型 基準値 " + std::string(40, 'x');  // too long for 50 bytes
    s.RSpec[0] = "普通作業員";
    s.ZSupplied[0] = "1";
    const store::PackRecord r = FillPackRecord(s, 187, 12);
    EXPECT_EQ(r.WorkTypeId, 187);
    EXPECT_EQ(r.StdDataId, 12);
    EXPECT_EQ(r.FixedOne, 1);
    EXPECT_EQ(r.RoundingChoice, 2);
    EXPECT_EQ(r.KFactorMark[0], '\0');
    // A level without print text prints its listed text, in the state too.
    EXPECT_EQ(s.CondLevelPrintText[1], "大型");
    EXPECT_EQ(r.CondLevelPrintText[1], "大型");
    // The machine text lost the two words and then fitted.
    EXPECT_EQ(s.KSpec[0], "ﾊﾞｯｸﾎｳ   " + std::string(40, 'x'));
    EXPECT_EQ(r.KSpec[0], s.KSpec[0]);
    EXPECT_EQ(r.RoundedPrice, 13700);

    const std::string bytes = r.encode();
    PackCalcState back;
    RestorePackCalc(back, store::PackRecord::decode(bytes));
    EXPECT_EQ(back.CondLevelFlag[2], 3);
    EXPECT_EQ(back.CondLevelHno[2], 12);
    EXPECT_EQ(back.ZSupplied[0], "1");
    EXPECT_EQ(cell(back.KUnitPrice, 1, 1), yen(12000));
    EXPECT_EQ(back.ShownPrice, 13700);
    EXPECT_EQ(back.WorkTypeId, 0);  // read from the record by the window itself
}

// 0x31 or 0x20 at the mark: the machine unit prices come from KPrice and
// the premiums are 0; a NUL keeps them as stored.
TEST(PackRecordCopies, OlderRecordsTakeTheMachineUnitPricesFromKPrice) {
    store::PackRecord r;
    r.WorkTypeId = 5;
    cell(r.KPrice, 1, 0) = yen(10000);
    cell(r.KPrice, 1, 1) = yen(13000);
    cell(r.KUnitPrice, 1, 1) = yen(999);
    r.KFactor[0] = 1.3f;
    r.RoundedPrice = 9.96;
    for (char mark : {'1', ' ', '\0'}) {
        std::string b = r.encode();
        b[3266] = mark;
        PackCalcState s;
        RestorePackCalc(s, store::PackRecord::decode(b));
        SCOPED_TRACE(int(mark));
        if (mark == '\0') {
            EXPECT_EQ(cell(s.KUnitPrice, 1, 1), yen(999));
            EXPECT_EQ(s.KFactor[0], 1.3f);
        } else {
            EXPECT_EQ(cell(s.KUnitPrice, 1, 0), yen(10000));
            EXPECT_EQ(cell(s.KUnitPrice, 1, 1), yen(13000));
            EXPECT_EQ(s.KFactor[0], 0);
        }
        EXPECT_DOUBLE_EQ(s.ShownPrice, 9.9);
    }
}

}  // namespace
