// The computations behind the sheet viewers: the job sheet with its initial
// price (written back) and the basic sheet computed without a write.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "store/sheet_area.h"
#include "store/sheet_recompute.h"

namespace viewed_sheet_compute_test {

using storetest::SheetArea;

class ViewedSheets : public SheetArea {
protected:
    // Job codes 7xx are records of the job's .RDM, resolved by code.
    store::CodeResolver resolver() {
        return [this](int32_t code) {
            for (size_t i = 0; i < jobCodes.size(); ++i)
                if (jobCodes[i] == code) return jobRecs[i];
            return 0;
        };
    }
    int32_t jobPrice(int32_t code, double price) {
        const int32_t r = job(code, price);
        jobCodes.push_back(code);
        jobRecs.push_back(r);
        return r;
    }
    std::vector<int32_t> jobCodes, jobRecs;
};

// Job sheet 900: rows 1..3 priced 50,000 (base B), 30,000 (base B) and
// 20,000, row 4 a -2 line of quantity 0; total 100,000.
TEST_F(ViewedSheets, JobSheetPerUnitPriceResidualAndRow) {
    jobPrice(701, 50000);
    jobPrice(702, 30000);
    jobPrice(703, 20000);
    struct Case {
        const char* what;
        int16_t sheetQty;
        double unitBase;
        double price, residual;
        int row;
        int16_t storedQty;
    } const cases[] = {
        {"quantity 3", 3, 1.0, 33330, 10, 4, 3},
        {"conversion 2 drops the marker", 3, 2.0, 16666, 0, 0, 3},
        {"quantity 0 counts as 1", 0, 1.0, 100000, 0, 4, 1},
    };
    for (const Case& c : cases) {
        const int32_t sheet = jobSheet(900, [&](store::TankaRecordB& t) {
            t.SheetQty = c.sheetQty;
            t.UnitBase = c.unitBase;
        });
        const std::vector<int32_t> lines = {jobLine(900, 701, 1, false, true), jobLine(900, 702, 1, false, true),
                                            jobLine(900, 703, 1), jobLine(900, -2, 0)};
        store::TankaRecordB written;
        const store::JobSheetResult r = store::RecalcJobSheetRecord(openJob(), shell::state().CurrentDistrict, sheet, lines, resolver(), true, &written);
        const store::TankaRecordB t = jobRecord(sheet);
        EXPECT_EQ(t, written) << c.what;
        EXPECT_EQ(t.Price[1], c.price) << c.what;
        EXPECT_EQ(t.SheetQty, c.storedQty) << c.what;
        EXPECT_EQ(r.initial, c.price) << c.what;  // initial quantities equal the current ones here
        EXPECT_EQ(r.residualPrice, c.residual) << c.what;
        EXPECT_EQ(r.residualInitial, c.residual) << c.what;
        EXPECT_EQ(r.residualRow, c.row) << c.what;
        EXPECT_EQ(r.base2Price, 80000) << c.what;
    }
}

TEST_F(ViewedSheets, JobSheetGroupBRateLineAddsItsPercentageOfTheBase) {
    jobPrice(701, 100000);
    jobPrice(702, 23456);
    const int32_t sheet = jobSheet(901);
    const std::vector<int32_t> lines = {jobLine(901, 701, 1, false, true), jobLine(901, 702, 1, false, true),
                                        jobLine(901, -5, 5)};
    const store::JobSheetResult r = store::RecalcJobSheetRecord(openJob(), shell::state().CurrentDistrict, sheet, lines, resolver(), true);
    EXPECT_EQ(r.base2Price, 123456);
    EXPECT_EQ(r.beforeSozappi, 123456 + 6172);
    // The -5 line is also a (weak) marker: 129,628 is cut to 129,600.
    EXPECT_EQ(jobRecord(sheet).Price[1], 129600);
    EXPECT_EQ(r.residualPrice, 28);
    EXPECT_EQ(r.residualRow, 3);
    EXPECT_EQ(jobRecord(sheet).RateFlag2, "1");
}

// Lines 12,345, a -195 round-up marker of quantity 0, and 1,234: the basic
// sheet rounds the whole per-unit price up, the job sheet keeps the lines
// after the marker exact. Without the third line both agree.
TEST_F(ViewedSheets, RoundUpMarkerInBasicAndJobSheets) {
    struct Case {
        bool third;
        double basicPrice, basicResidual, jobPrice, jobResidual;
    } const cases[] = {
        {true, 14000, -421, 13734, -155},
        {false, 12500, -155, 12500, -155},
    };
    for (const Case& c : cases) {
        const int32_t b1 = basic(101, 12345);
        const int32_t b2 = basic(102, 1234);
        const int32_t bs = basicSheet(400);
        std::vector<int32_t> lineRecs = {basicLine(400, 101, 1), basicLine(400, -195, 0)};
        std::vector<int32_t> priceRecs = {b1, 0};
        if (c.third) {
            lineRecs.push_back(basicLine(400, 102, 1));
            priceRecs.push_back(b2);
        }
        const std::string before = basicBytes(bs);
        store::BasicSheetResult basicResult;
        const store::TankaRecordA t = store::ComputeBasicSheetRecord(bs, lineRecs, priceRecs, {}, &basicResult);
        EXPECT_EQ(t.Price[2], c.basicPrice) << c.third;
        EXPECT_EQ(basicResult.residualPrice, c.basicResidual) << c.third;
        EXPECT_EQ(basicResult.residualRow, 2) << c.third;
        EXPECT_EQ(basicBytes(bs), before) << "the basic computation writes nothing";

        jobCodes.clear();
        jobRecs.clear();
        jobPrice(701, 12345);
        jobPrice(702, 1234);
        const int32_t js = jobSheet(900);
        std::vector<int32_t> lines = {jobLine(900, 701, 1), jobLine(900, -195, 0)};
        if (c.third) lines.push_back(jobLine(900, 702, 1));
        const store::JobSheetResult jobResult =
            store::RecalcJobSheetRecord(openJob(), shell::state().CurrentDistrict, js, lines, resolver(), true);
        EXPECT_EQ(jobRecord(js).Price[1], c.jobPrice) << c.third;
        EXPECT_EQ(jobResult.residualPrice, c.jobResidual) << c.third;
        EXPECT_EQ(jobResult.residualInitial, c.jobResidual) << c.third;
        EXPECT_EQ(jobResult.residualRow, 2) << c.third;
    }
}

// Basic sheet: 12,345 in base B and a -2 line of quantity 5: 12,345 + 617 =
// 12,962, cut to 12,960. A multiplier outside 0.0001..1,000,000 counts as 1;
// one inside keeps applying (and drops the four-digit marker).
TEST_F(ViewedSheets, BasicSheetRateLineAndMultiplierRange) {
    const int32_t b1 = basic(101, 12345);
    struct Case {
        float multiplier;
        float counted;
        double price;
    } const cases[] = {
        {1.0f, 1.0f, 12960},          {0.0f, 1.0f, 12960},       {0.00005f, 1.0f, 12960},
        {2000000.0f, 1.0f, 12960},    {0.0001f, 0.0001f, 1},     {1000000.0f, 1000000.0f, 12962000000.0},
    };
    for (const Case& c : cases) {
        const int32_t bs = basicSheet(400, [&](store::TankaRecordA& t) { t.Multiplier = c.multiplier; });
        const std::vector<int32_t> lineRecs = {basicLine(400, 101, 1, false, true), basicLine(400, -2, 5)};
        store::BasicSheetResult r;
        const store::TankaRecordA t = store::ComputeBasicSheetRecord(bs, lineRecs, {b1, 0}, {}, &r);
        EXPECT_EQ(r.percentBase2Price, 12345) << c.multiplier;
        EXPECT_EQ(r.beforeSozappi, 12962) << c.multiplier;
        EXPECT_EQ(t.Multiplier, c.counted) << c.multiplier;
        EXPECT_EQ(t.Price[2], c.price) << c.multiplier;
        EXPECT_EQ(basicRecord(bs).Multiplier, c.multiplier) << "nothing written";
    }
}

}  // namespace
