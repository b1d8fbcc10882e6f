// Recomputation of one basic or job sheet from its lines on disk.
#include <gtest/gtest.h>

#include "store/sheet_area.h"
#include "store/sheet_recompute.h"

namespace sheet_recompute_test {

using storetest::SheetArea;

// Worked basic sheet 400, current district 2 (district 1 in brackets):
//
//   row 1  301 (composed, stored 3,960 [3,300], budget 2,970,
//              disposal 30, pipe 20)                 x 2    base 2
//   row 2  101 price 1,200 [1,000], niji 50, budget 900  x 1.5  base 1 and 2
//   row 3  103 disposal kind, price 800              x 1
//   row 4  -2    5 % of base 2
//   row 5  -200 10 % of base 1
//
//   prices    7,920 + 1,800 + 800 = 10,520 [6,600 + 1,500 + 800 = 8,900]
//   base 2    9,720 -> floor(5 x 97.20) = 486 [8,100 -> 405]
//   base 1    1,800 -> floor(10 x 18.00) = 180 [1,500 -> 150]
//   total     11,186 [9,455]
//   niji      75 + floor(5 x 0.75) + floor(10 x 0.75) = 75 + 3 + 7 = 85
//   budget    5,940 + 1,350 = 7,290 + floor(5 x 72.90) = 364 + 135 = 7,789
//   disposal  2 x 30 + 800 = 860;  pipe 2 x 20 = 40
//
// With zappi "2" (three digits), sheet quantity 3, conversion 0 (read as 1):
//   11,186 -> 11,200; / 3 = 3,733 (four digits already); residual
//   11,200 - 11,199 = 1 in row 4 [9,455 -> 9,460 -> 3,153]
//   budget 7,789 -> 7,790 / 3 = 2,596, residual 2; niji 28; disposal 286; pipe 13
class BasicSheet400 : public SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        basic(101, 1200, [](store::TankaRecordA& t) {
            t.Price[1] = 1000;
            t.BudgetPrice = 900;
            for (int d = 1; d <= 28; ++d) t.NijiPrice[d] = 50;
        });
        basic(103, 800, [](store::TankaRecordA& t) { t.PriceKind = "1"; });
        basicSheet(301, [](store::TankaRecordA& t) {
            for (int d = 1; d <= 28; ++d) t.Price[d] = 3960;
            t.Price[1] = 3300;
            t.BudgetPrice = 2970;
            t.ShobunAmount = 30;
            t.KanzaiAmount = 20;
        });
        r400 = basicSheet(400, [](store::TankaRecordA& t) {
            t.ZappiMode = "2";
            t.SheetQty = 3;
            t.UnitBase = 0;
            t.RegYearMonth = 201910;
        });
        basicLine(400, 301, 2, false, true);
        basicLine(400, 101, 1.5, true, true);
        basicLine(400, 103, 1);
        basicLine(400, -2, 5);
        basicLine(400, -200, 10);
    }

    void recompute(const std::function<void(store::TankaRecordA&)>& change = {}) {
        if (change) {
            store::TankaRecordA t = basicRecord(r400);
            change(t);
            store::state().TankaBufferA = t;
            store::WriteTankaA(r400);
        }
        store::ReadTankaA(r400);
        store::ListSheetLinesA();
        const store::State& st = store::state();
        written = store::RecalcBasicSheetRecord(r400, st.SheetLineRecsA, st.SheetLinePriceRecsA, {}, &result);
    }

    int32_t r400 = 0;
    store::TankaRecordA written;
    store::BasicSheetResult result;
};

TEST_F(BasicSheet400, WritesAllDistrictsTheResidualAndThePercentageBases) {
    recompute();
    const store::TankaRecordA t = basicRecord(r400);
    EXPECT_EQ(t.Price[2], 3733);
    EXPECT_EQ(t.Price[1], 3153);
    EXPECT_EQ(t.Price[28], 3733);
    EXPECT_EQ(t.NijiPrice[2], 28);
    EXPECT_EQ(t.BudgetPrice, 2596);
    EXPECT_EQ(t.ShobunAmount, 286);
    EXPECT_EQ(t.KanzaiAmount, 13);
    EXPECT_EQ(t.RateFlag1, "1");
    EXPECT_EQ(t.RateFlag2, "1");
    EXPECT_EQ(t.MeisaiMark, "+");
    EXPECT_EQ(t.UnitBase, 1.0);         // a conversion value of 0 is written as 1
    EXPECT_EQ(t.RegYearMonth, 201910);  // not stamped here
    EXPECT_EQ(written, t);

    EXPECT_EQ(result.residualPrice, 1);
    EXPECT_EQ(result.residualBudget, 2);
    EXPECT_EQ(result.residualRow, 4);
    EXPECT_EQ(result.percentBase1Price, 1800);
    EXPECT_EQ(result.percentBase1Niji, 75);
    EXPECT_EQ(result.percentBase2Price, 9720);
    EXPECT_EQ(result.percentBase2Niji, 75);
}

TEST_F(BasicSheet400, OptionsOfTheSheetChangeTheUnitPrice) {
    struct Case {
        const char* zappi;
        float multiplier;
        double unitBase;
        const char* sig4Off;
        double price;  // current district
        double residual;
        int row;
    } const cases[] = {
        // Four digits: 11,186 -> 11,190, / 3 = 3,730 exactly.
        {"1", 1.0f, 1.0, " ", 3730, 0, 4},
        // No 諸雑費: 11,186 / 3 = 3,728, residual 11,186 - 11,184 = 2.
        {" ", 1.0f, 1.0, " ", 3728, 2, 4},
        // Multiplier and conversion drop the marker:
        // 11,200 x 1.25 = 14,000; / 2 = 7,000; / 3 = 2,333.
        {"2", 1.25f, 2.0, " ", 2333, 0, 0},
        // The four-digit cut switched off: no residual, no row.
        {"2", 1.0f, 1.0, "1", 3733, 0, 0},
    };
    for (const Case& k : cases) {
        recompute([&](store::TankaRecordA& t) {
            t.ZappiMode = k.zappi;
            t.Multiplier = k.multiplier;
            t.UnitBase = k.unitBase;
            t.Sig4Off = k.sig4Off;
        });
        EXPECT_EQ(basicRecord(r400).Price[2], k.price) << k.zappi << " " << k.multiplier;
        EXPECT_EQ(result.residualPrice, k.residual) << k.zappi << " " << k.multiplier;
        EXPECT_EQ(result.residualRow, k.row) << k.zappi << " " << k.multiplier;
    }
}

TEST_F(BasicSheet400, HandEnteredBudgetIsKeptButItsResidualStillComputed) {
    recompute([](store::TankaRecordA& t) {
        t.BudgetManual = "1";
        t.BudgetPrice = 12345;
    });
    EXPECT_EQ(basicRecord(r400).BudgetPrice, 12345);
    EXPECT_EQ(result.residualBudget, 2);
}

TEST_F(SheetArea, BasicSheetWithoutLinesIsZeroedAndMarkedComposed) {
    const int32_t r = basic(500, 999, [](store::TankaRecordA& t) {
        t.BudgetPrice = 50;
        t.KanzaiAmount = 5;
        t.RateFlag1 = "1";
    });
    store::ReadTankaA(r);
    store::ListSheetLinesA();
    store::RecalcBasicSheetRecord(r, store::state().SheetLineRecsA, store::state().SheetLinePriceRecsA, {});
    const store::TankaRecordA t = basicRecord(r);
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(t.Price[d], 0);
    EXPECT_EQ(t.BudgetPrice, 0);
    EXPECT_EQ(t.KanzaiAmount, 0);
    EXPECT_EQ(t.RateFlag1, " ");
    EXPECT_EQ(t.MeisaiMark, "+");
}

// Job sheet 900, current district 2:
//   row 1  job 610  price 2,000 (initial 1,500), budget 1,900  x 3 (initial 1)
//   row 2  basic 101  price 1,200, budget 900                 x 2.5
//   row 3  -195  rounding marker (0 % of an empty base 2)
//   row 4  job 620  price 1,234, budget 1,000                 x 1
//   total 6,000 + 3,000 + 1,234 = 10,234; after the marker 1,234
//   price = 1,234 + RoundUpTo100Or500(9,000) = 10,234 (9,000 stays), residual 0
//   budget 5,700 + 2,250 + 1,000 = 8,950: 1,000 + RoundUp(7,950 -> 8,000)
//          = 9,000, residual -50
//   multiplier 2 afterwards: 20,468; budget manual: stored 4,444 kept
TEST_F(SheetArea, JobSheetKeepsInitialValuesAndAHandEnteredBudget) {
    job(610, 2000, [](store::TankaRecordB& t) {
        t.Price[0] = 1500;
        t.BudgetPrice = {1, 1900};
    });
    job(620, 1234, [](store::TankaRecordB& t) { t.BudgetPrice = {1, 1000}; });
    basic(101, 1200, [](store::TankaRecordA& t) { t.BudgetPrice = 900; });
    const int32_t j900 = jobSheet(900, [](store::TankaRecordB& t) {
        t.Multiplier = 2.0f;
        t.BudgetManual = "1";
        t.BudgetPrice = {3333, 4444};
        t.Price[0] = 111;
    });
    const std::vector<int32_t> lines = {jobLine(900, 610, 3, false, false, 1), jobLine(900, 101, 2.5),
                                        jobLine(900, -195, 0), jobLine(900, 620, 1)};
    const store::JobSheetResult r = store::RecalcJobSheetRecord(openJob(), shell::state().CurrentDistrict, j900, lines, [](int32_t code) {
        if (code == 610) return 1;
        if (code == 620) return 2;
        return -1;  // basic 101 is record 1 of the master
    });
    const store::TankaRecordB t = jobRecord(j900);
    EXPECT_EQ(t.Price[1], 20468);
    EXPECT_EQ(t.Price[0], 111);
    EXPECT_EQ(t.BudgetPrice[1], 4444);
    EXPECT_EQ(t.BudgetPrice[0], 3333);
    EXPECT_EQ(t.RegYearMonth, store::CurrentYearMonth());
    EXPECT_EQ(r.residualPrice, 0);
    EXPECT_EQ(r.residualBudget, -50);
    EXPECT_EQ(r.residualRow, 3);
    EXPECT_EQ(r.residualInitial, 0);  // not computed by the current-price computation
}

}  // namespace
