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
    EXPECT_FLOAT_EQ(s.KEstQty[1], 0.37038f);
    EXPECT_FLOAT_EQ(s.REstQty[1], 0.14815f);
    EXPECT_FLOAT_EQ(s.REstQty[2], 0.13169f);
    EXPECT_FLOAT_EQ(s.ZEstQty[1], 0.6173f);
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
    EXPECT_FLOAT_EQ(s.ZEstQty[1], 0.00007f);  // 0.25 × 1.5 / 5,000 cut to five decimals

    s.ZSupplied[0] = "1";
    ComputePackPrice(s, kAreaHectare, kRoundingChoice);
    EXPECT_NEAR(s.PackPrice, 15000 * s.PriceFactor, 1e-6);
    EXPECT_NEAR(s.SuppliedAmount, 15000 * 0.275, 1e-6);
    EXPECT_EQ(s.RoundedPrice, RoundPackPriceLessSupplied(15000, s.PriceFactor, 2, s.SuppliedFactor).price);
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
    EXPECT_EQ(s.KRatio, (std::array<float, 5>{30, 0, 0, 0, 0}));
    EXPECT_EQ(s.KCode[0], 0);
    EXPECT_EQ(s.KSpec[0], "");
    EXPECT_EQ(s.ZSupplied[0], "0");
    EXPECT_EQ(cell(s.KPrice, 1, 0), Currency{});
    EXPECT_EQ(s.WorkWeekOption, 0);
    EXPECT_EQ(s.StdPrice, 12346);
    EXPECT_EQ(s.RoundedPrice, 13700);
    EXPECT_FLOAT_EQ(s.ZEstQty[1], 0.6173f);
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
    const store::PackRecord r = FillPackRecord(s, 187, "12");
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
            EXPECT_FLOAT_EQ(s.KFactor[0], 1.3f);
        } else {
            EXPECT_EQ(cell(s.KUnitPrice, 1, 0), yen(10000));
            EXPECT_EQ(cell(s.KUnitPrice, 1, 1), yen(13000));
            EXPECT_EQ(s.KFactor[0], 0);
        }
        EXPECT_DOUBLE_EQ(s.ShownPrice, 9.9);
    }
}

}  // namespace
