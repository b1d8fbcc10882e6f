// The rounding of package prices, the premium of a unit price, the price
// shown, and the look-up of an item's price among the job's and the basic
// unit prices.
#include <gtest/gtest.h>

#include "job/koji_store.h"
#include "job/state.h"
#include "pricedb/pack_rules.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"

namespace pack_rules_test {

using namespace pricedb;

dec::Decimal D(const char* s) { return dec::Decimal::fromString(s); }

TEST(PackRounding, CutToYenAndFourSignificantDigitsUpFromTenThousand) {
    struct Case {
        double v, want;
    };
    const Case cases[] = {
        {10000.00001, 10000},   {10000, 10000},           {10010, 10010},         {9999.5, 9999},
        {9999.99999, 10000},    {12340.7, 12340},         {12341, 12350},         {123456, 123500},
        {1234001, 1235000},     {99999999, 100000000},    {123456789, 123460000}, {-12345.6, -12345},
        {-3.5, -3},             {0, 0},                   {876.5, 876},           {0.4, 0},
        {99999.9, 100000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundPackPrice(c.v, D("1"), kRoundingChoice), c.want) << c.v;
        // The choice is handed over and not read.
        EXPECT_EQ(RoundPackPrice(c.v, D("1"), 0), c.want) << c.v;
    }
    EXPECT_EQ(RoundPackPrice(100000, D("1.2"), 2), 120000);
}

TEST(PackRounding, SuppliedMaterialIsDeductedBeforeRounding) {
    const LessSupplied r = RoundPackPriceLessSupplied(100000, D("1.2"), 2, D("0.15"));
    EXPECT_DOUBLE_EQ(r.suppliedAmount, 15000);
    EXPECT_EQ(r.price, 105000);
    const LessSupplied none = RoundPackPriceLessSupplied(12346, D("1.109"), 2, D("0"));
    EXPECT_EQ(none.suppliedAmount, 0);
    EXPECT_EQ(none.price, RoundPackPrice(12346, D("1.109"), 2));
}

// Each cut on the exact product, with the rule's own guard: a product that
// is whole within the guard is that whole figure, where the binary product
// lands just below it and the cut takes a yen, a step or a tenth off.
TEST(PackRounding, ProductsWholeWithinTheGuardAreNotCutAStepLow) {
    const struct {
        const char* what;
        double base;
        const char* factor;
        double price;
    } cases[] = {
        // 1,000 × 4.72499999 = 4,724.99999; + 0.00001 is 4,725.
        {"a yen", 1000, "4.72499999", 4725},
        {"a yen on 2,500", 2500, "0.311199996", 778},  // 777.99999
        // 4,000 × 2.4999999975 = 9,999.99999: 10,000 (between 9,999 and
        // 10,000 the step is the yen).
        {"to ten thousand", 4000, "2.4999999975", 10000},
        // 12,346 × 1.109 = 13,691.714: 13,691, up to the step of 10: 13,700.
        {"the worked example", 12346, "1.109", 13700},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundPackPrice(c.base, D(c.factor), kRoundingChoice), c.price) << c.what;
    // 2,000 × 1.109 − 2,000 × 0.491500005 = 2,218 − 983.00001 = 1,234.99999.
    const LessSupplied net = RoundPackPriceLessSupplied(2000, D("1.109"), kRoundingChoice, D("0.491500005"));
    EXPECT_EQ(net.price, 1235);
    EXPECT_EQ(net.suppliedAmount, 983.00001);
    // The shown price: whole yen above 10 yen, a tenth below, each cut with
    // its guard: 2.499999 × 10 + 0.00001 is 25, 1.19999 × 10 + 0.0001 is 12.
    EXPECT_EQ(ShownPriceOf(2.499999), 2.5);
    EXPECT_EQ(RestoredShownPrice(1.19999), 1.2);
    // The area base is exact: 0.07 per ㎡ is 700 per ha and 1.23 is 123 per a.
    EXPECT_EQ(AreaBase(0.07, kAreaHectare), 700);
    EXPECT_EQ(AreaBase(1.23, kAreaAre), 123);
}

TEST(PackRounding, PremiumShownPriceAndAreaBase) {
    EXPECT_EQ(PremiumPrice(10001, 1.5), 15002);
    EXPECT_EQ(PremiumPrice(10001, 1), 10001);
    EXPECT_EQ(PremiumPrice(10001, 0), 10001);
    EXPECT_EQ(PremiumPrice(0, 1.5), 0);
    EXPECT_EQ(ShownPriceOf(12350), 12350);
    EXPECT_DOUBLE_EQ(ShownPriceOf(9.96), 9.9);
    EXPECT_DOUBLE_EQ(RestoredShownPrice(9.96), 9.9);
    EXPECT_EQ(RestoredShownPrice(10), 10);
    EXPECT_EQ(AreaBase(1.5, kAreaHectare), 15000);
    EXPECT_EQ(AreaBase(1.5, kAreaAre), 150);
    EXPECT_EQ(AreaBase(1.5, kAreaSquareMetre), 1.5);
    for (int x : {187, 189, 193, 196, 200, 203, 204, 761, 767, 808, 814}) EXPECT_TRUE(IsAreaPriced(x)) << x;
    for (int x : {186, 190, 195, 201, 205, 760, 768, 807, 815}) EXPECT_FALSE(IsAreaPriced(x)) << x;
    EXPECT_EQ(AreaUnitOfText("ha  "), kAreaHectare);
    EXPECT_EQ(AreaUnitOfText("a"), kAreaAre);
    EXPECT_EQ(AreaUnitOfText("m2"), kAreaSquareMetre);
}

class PackLookupTest : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        job::state().CurrentJobNo = 1;
        shell::state().CurrentDistrict = 3;
    }
    void jobPrice(int32_t code, double price, const std::string& kind) {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = code;
        b.Name = "ＡＢＣ";
        b.Spec = " 12 ";
        b.Unit = "m3";
        b.Price = {price, price};
        b.PriceKind = kind;
        store::AppendTankaB(job::ShownJobFiles());
    }
    void basicPrice(int32_t code, double price, const std::string& kind) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "基本";
        a.Unit = "t";
        a.Price[3] = price;
        a.Price[1] = 1;
        a.PriceKind = kind;
        a.ClassCode = {2, 5, 1};
        store::AppendTankaA(a);
    }
};

// The job's price wins over a basic one of the same code (its class is
// three NULs); 単価区分 "4" marks "*"; the basic price is that of the
// current district; a code on file nowhere is not found.
TEST_F(PackLookupTest, JobPriceFirstThenBasicAtTheCurrentDistrict) {
    jobPrice(2001, 1234.5, "4");
    basicPrice(2001, 999, "");
    basicPrice(5001, 777, "4");

    const PackItemPrice job = LookupPackItemPrice(job::ShownJobFiles(), 2001);
    EXPECT_EQ(job.price, dec::Currency::fromDouble(1234.5));
    EXPECT_EQ(job.name, "ABC12");
    EXPECT_EQ(job.unit, "m3");
    EXPECT_EQ(job.mark, "*");
    EXPECT_EQ(job.notFound, 0);
    EXPECT_EQ(job.classCode, std::string(3, '\0'));

    const PackItemPrice basic = LookupPackItemPrice(job::ShownJobFiles(), 5001);
    EXPECT_EQ(basic.price, dec::Currency::fromInt(777));
    EXPECT_EQ(basic.mark, "*");
    EXPECT_EQ(basic.classCode, std::string("\x02\x05\x01", 3));

    const PackItemPrice none = LookupPackItemPrice(job::ShownJobFiles(), 9999);
    EXPECT_EQ(none.price, dec::Currency{});
    EXPECT_TRUE(none.name.empty() && none.unit.empty() && none.mark.empty());
    EXPECT_EQ(none.notFound, 1);
    EXPECT_EQ(none.classCode, std::string(3, '\0'));
}

}  // namespace
