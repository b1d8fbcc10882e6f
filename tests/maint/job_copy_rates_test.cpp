// The copy with price adjustment: the rate rules, the rescaled prices, the
// rates per breakdown line spread into the sheets, the recheck and
// recomputation of the copy and the automatic target number.
#include <gtest/gtest.h>

#include "job/job_settings.h"
#include "job_copy_fixture.h"
#include "maint/copied_job_recalc.h"
#include "maint/copy_rates.h"
#include "maint/job_copy_runs.h"
#include "shell/paths.h"
#include "shell/rounding.h"
#include "store/recalc_runs.h"

namespace job_copy_rates_test {

using namespace copytest;

dec::Decimal decimal(const char* text) { return dec::Decimal::fromString(text); }

// The exact product cut to the yen and, above 9,999, to tens: 12,345 × 1.1
// = 13,579.5 gives 13,570. A rate that makes the price whole gives it whole:
// 3 % of 100,000 is 103,000 (the factor held as a Single, 1.0299999…, would
// store 102,990).
TEST(CopyRates, RescaledCurrentPricesAreTheExactProductCut) {
    struct Case {
        double price;
        double rate;
        double expected;
    };
    for (const Case c : {Case{12345, 10, 13570}, Case{800, -5, 760}, Case{100000, 3, 103000}, Case{12345, -10, 11110},
                         Case{5000, 7.5, 5375}}) {
        store::TankaRecordB p = jobPrice(1, c.price);
        maint::RescaleCurrentPrices(p, maint::FactorOfRate(c.rate), false);
        EXPECT_EQ(p.Price[1], c.expected) << c.price << " at " << c.rate;
        EXPECT_EQ(p.Price[0], c.price);  // the initial price stays
    }
}

TEST(CopyRates, LabourFixedAndComposedPricesKeepTheirPrices) {
    store::TankaRecordB labour = jobPrice(1, 1000, "2");
    maint::RescaleCurrentPrices(labour, decimal("1.5"), true);
    EXPECT_EQ(labour.Price[1], 1000);
    EXPECT_EQ(labour.NijiPrice[1], 500);
    maint::RescaleCurrentPrices(labour, decimal("1.5"), false);
    EXPECT_EQ(labour.Price[1], 1500);
    store::TankaRecordB other = jobPrice(2, 1000, "1");
    maint::RescaleCurrentPrices(other, decimal("1.5"), true);
    EXPECT_EQ(other.Price[1], 1500);
    store::TankaRecordB composed = jobPrice(3, 1000);
    composed.MeisaiMark = "+";
    maint::RescaleCurrentPrices(composed, decimal("1.5"), false);
    EXPECT_EQ(composed.Price[1], 1000);
}

TEST(CopyRates, TheAmountBoxGivesTheFactorOrBeepsBackToOne) {
    const maint::RateChange up = maint::AmountEntered(1100000, 1000000);
    EXPECT_FALSE(up.beep);
    EXPECT_EQ(up.factor, decimal("1.1"));
    EXPECT_EQ(up.rate, 10);
    // The factor is the decimal quotient A / D, whatever its digits.
    EXPECT_EQ(maint::AmountEntered(1000000, 3000000).factor, decimal("0.3333333333333333333333333333"));
    const maint::RateChange twice = maint::AmountEntered(2000000, 1000000);
    EXPECT_TRUE(twice.beep);
    EXPECT_EQ(twice.rate, 0);
    EXPECT_EQ(twice.factor, decimal("1"));
    const maint::RateChange none = maint::AmountEntered(500, 0);
    EXPECT_FALSE(none.beep);
    EXPECT_EQ(none.factor, decimal("1"));
    EXPECT_EQ(maint::AmountEntered(0, 1000000).factor, decimal("0"));
}

// The rate box shows (A − D) × 100 / D to one decimal, half away from
// zero, worked on the exact figures.
TEST(CopyRates, TheAmountBoxShowsItsRateToATenthHalfAway) {
    const struct {
        double amount, directCost, rate;
    } cases[] = {
        {1000500, 1000000, 0.1},    // 0.05
        {999500, 1000000, -0.1},    // −0.05
        {1002500, 1000000, 0.3},    // 0.25
        {1023000, 1000000, 2.3},    // 2.3
        {1077449, 1000000, 7.7},    // 7.7449
        {3999999, 3000000, 33.3},   // 33.33333…
        {1000000, 3000000, -66.7},  // −66.66666…
    };
    for (const auto& c : cases)
        EXPECT_EQ(maint::AmountEntered(c.amount, c.directCost).rate, c.rate) << c.amount << " of " << c.directCost;
}

TEST(CopyRates, TheRateBoxAcceptsUpToAHundredEitherWay) {
    for (double rate : {-100.0, 100.0}) {
        const maint::RateChange c = maint::RateEntered(rate, 1000000);
        EXPECT_TRUE(c.accepted) << rate;
        EXPECT_EQ(c.factor, decimal(rate < 0 ? "0" : "2"));
    }
    EXPECT_EQ(maint::RateEntered(-3, 1000000).factor, decimal("0.97"));
    EXPECT_EQ(maint::RateEntered(100, 1000000).amount, 2000000);
    const maint::RateChange refused = maint::RateEntered(100.1, 1000000);
    EXPECT_TRUE(refused.beep);
    EXPECT_FALSE(refused.accepted);
}

TEST(CopyRates, RoundAmountBySettingCutsByTheJobsMode) {
    struct Case {
        int16_t mode;
        double expected;
    };
    for (const Case c : {Case{1, 1234500}, Case{2, 1234000}, Case{-2, 1234000}, Case{3, 1234567}}) {
        int16_t mode = c.mode;
        EXPECT_EQ(shell::RoundAmountBySetting(1234567, mode), c.expected) << c.mode;
    }
}

// ---- the copy inside the area --------------------------------------------------------

class RateCopy : public TwoAreas {
protected:
    void SetUp() override {
        TwoAreas::SetUp();
        sourceRecord = addJob(source(), 5, 2);
        store::AppendTankaA(masterPrice(800, 1000));   // district 2: 1002
        store::AppendTankaA(masterPrice(900, 3000));   // 3002, only in the sheet
        inJob(source(), 5, [] {
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(100, 12345));
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(101, 800, "2"));
            store::TankaRecordB sheet = jobPrice(103, 0);
            sheet.MeisaiMark = "+";
            store::AppendTankaB(job::ShownJobFiles(), sheet);
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(104, 5000));  // only inside the sheet
            const store::UchiLine lines[] = {uchiLine(-1, 0, "大計"), uchiLine(100, 2), uchiLine(0, 0), uchiLine(101, 1),
                                             uchiLine(800, 3),        uchiLine(103, 1)};
            int32_t n = 0;
            for (const store::UchiLine& l : lines) store::WriteUchiLine(job::ShownJobFiles(), ++n, l);
            store::AppendMeiLine(job::ShownJobFiles(), sheetLine(104, 103, 2));
            store::AppendMeiLine(job::ShownJobFiles(), sheetLine(900, 103, 1));
        });
    }
    std::vector<store::TankaRecordB> copiedPrices() { return records<store::TankaRecordB>(fileOf(source(), 8, ".RDM")); }
    const store::TankaRecordB* priceOf(const std::vector<store::TankaRecordB>& prices, int32_t code) {
        for (const auto& p : prices)
            if (p.Code == code) return &p;
        return nullptr;
    }
    int32_t sourceRecord = 0;
};

TEST_F(RateCopy, OneRateRescalesEveryPlainPriceAndTheCopyIsRecomputed) {
    maint::RateJobCopy copy;
    copy.sourceRecord = sourceRecord;
    copy.targetNo = 8;
    copy.factor = maint::FactorOfRate(10);
    copy.labourFixed = true;
    ASSERT_TRUE(maint::CopyJobWithRates(copy));
    const auto prices = copiedPrices();
    std::vector<int32_t> codes;
    for (const auto& p : prices) codes.push_back(p.Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{800, 100, 101, 103, 104, 900}));
    EXPECT_EQ(priceOf(prices, 100)->Price, (store::Pair{12345, 13570}));
    EXPECT_EQ(priceOf(prices, 101)->Price, (store::Pair{800, 800}));    // labour stays
    EXPECT_EQ(priceOf(prices, 800)->Price, (store::Pair{1002, 1102}));  // the master at the job's district
    EXPECT_EQ(priceOf(prices, 104)->Price[1], 5500);
    EXPECT_EQ(priceOf(prices, 900)->Price[1], 3302);
    // The sheet recomputed from the rescaled prices: 2 × 5,500 + 3,302.
    EXPECT_EQ(priceOf(prices, 103)->Price[1], 14302);

    // The copy is the current job; its headings and totals recomputed.
    EXPECT_EQ(job::state().CurrentJobNo, 8);
    EXPECT_EQ(job::ShownJobFiles(), job::JobFilesIn(source(), 8));
    const auto lines = records<store::UchiRecord>(fileOf(source(), 8, ".UCH"));
    ASSERT_EQ(lines.size(), 5u);
    const double total = 2 * 13570 + 800 + 3 * 1102 + 14302;
    EXPECT_EQ(lines[0].Amount[1], total);
    EXPECT_EQ(lines[0].Amount[0], 0);  // the initial element is never written
    const job::KojiRecord rec = job::GetKojiRecord(copy.targetRecord);
    EXPECT_EQ(rec.JobNo, 8);
    EXPECT_EQ(rec.DirectCost[1], total);
    EXPECT_EQ(maint::FindJobInArea(source(), 8), copy.targetRecord);
    EXPECT_EQ(FiguresOffOwnFiles(source(), 8), "");
}

// A copy at 5 % stores whole what 1.05 makes whole: the job's own prices
// and the master prices it converts, current and secondary, the direct cost
// summed from them.
TEST_F(RateCopy, APercentageThatMakesAPriceWholeStoresItWhole) {
    const int32_t record = addJob(source(), 6, 2);
    store::AppendTankaA(masterPrice(810, 3598));  // district 2: 3,600, secondary 361.8
    inJob(source(), 6, [] {
        store::AppendTankaB(job::ShownJobFiles(), jobPrice(110, 4500));   // secondary 2,250
        store::AppendTankaB(job::ShownJobFiles(), jobPrice(111, 27800));  // secondary 13,900
        int32_t n = 0;
        for (const store::UchiLine& l : {uchiLine(110, 2), uchiLine(111, 1), uchiLine(810, 1)})
            store::WriteUchiLine(job::ShownJobFiles(), ++n, l);
    });
    maint::RateJobCopy copy;
    copy.sourceRecord = record;
    copy.targetNo = 9;
    copy.factor = maint::FactorOfRate(5);
    ASSERT_TRUE(maint::CopyJobWithRates(copy));
    const auto prices = records<store::TankaRecordB>(fileOf(source(), 9, ".RDM"));
    ASSERT_NE(priceOf(prices, 110), nullptr);
    EXPECT_EQ(priceOf(prices, 110)->Price, (store::Pair{4500, 4725}));
    EXPECT_EQ(priceOf(prices, 110)->NijiPrice[1], 2362);  // 2,362.5 cut
    EXPECT_EQ(priceOf(prices, 111)->Price[1], 29190);
    EXPECT_EQ(priceOf(prices, 111)->NijiPrice[1], 14590);  // 14,595 cut to tens
    EXPECT_EQ(priceOf(prices, 810)->Price, (store::Pair{3600, 3780}));
    EXPECT_EQ(priceOf(prices, 810)->NijiPrice[1], 379);  // 379.89 cut
    EXPECT_EQ(job::GetKojiRecord(copy.targetRecord).DirectCost[1], 2 * 4725 + 29190 + 3780);
}

TEST_F(RateCopy, RatesPerLineReachThePricesBehindEachLine) {
    maint::RateJobCopy copy;
    copy.sourceRecord = sourceRecord;
    copy.targetNo = 8;
    copy.perLine = true;
    copy.labourFixed = false;
    // Grid rows: 大計, 100, 101, 800, 103 (the deleted line is no row).
    copy.rows = {{1, 0}, {2, 10}, {4, 0}, {5, -5}, {6, 20}};
    ASSERT_TRUE(maint::CopyJobWithRates(copy));
    const auto prices = copiedPrices();
    EXPECT_EQ(priceOf(prices, 100)->Price[1], 13570);
    EXPECT_EQ(priceOf(prices, 101)->Price[1], 800);  // a row without a rate
    EXPECT_EQ(priceOf(prices, 800)->Price[1], 951);  // 1,002 at −5
    EXPECT_EQ(priceOf(prices, 104)->Price[1], 6000);  // inside the sheet of row 5
    EXPECT_EQ(priceOf(prices, 900)->Price[1], 3602);
}

TEST_F(RateCopy, ASheetThatContainsItselfIsRefusedBeforeAnythingIsWritten) {
    inJob(source(), 5, [] { store::AppendMeiLine(job::ShownJobFiles(), sheetLine(103, 103, 1)); });
    const testsupport::FolderFiles before = testsupport::readFolderFiles(area.path());
    maint::RateJobCopy copy;
    copy.sourceRecord = sourceRecord;
    copy.targetNo = 8;
    copy.perLine = true;
    copy.rows = {{6, 20}};
    EXPECT_THROW(maint::CopyJobWithRates(copy), maint::CopyRefused);
    EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(area.path())), "");
}

// The limits of the copy with rates per line: up to 999 grid rows, sheets of
// up to 300 lines and up to 9 sheet levels are copied; one more is refused
// with its message before anything is written.
TEST_F(RateCopy, RatesPerLineBeyondTheLimitsAreRefusedBeforeAnythingIsWritten) {
    inJob(source(), 5, [] {
        // Sheet 105 of 301 lines, sheet 106 of 300; the chain 201 > 202 > … > 210
        // of ten sheets, whose last one holds the plain price 104.
        for (const int32_t code : {105, 106, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210}) {
            store::TankaRecordB sheet = jobPrice(code, 0);
            sheet.MeisaiMark = "+";
            store::AppendTankaB(job::ShownJobFiles(), sheet);
        }
        for (int i = 0; i < 301; ++i) store::AppendMeiLine(job::ShownJobFiles(), sheetLine(104, 105, 1));
        for (int i = 0; i < 300; ++i) store::AppendMeiLine(job::ShownJobFiles(), sheetLine(104, 106, 1));
        for (int32_t code = 201; code < 210; ++code) store::AppendMeiLine(job::ShownJobFiles(), sheetLine(code + 1, code, 1));
        store::AppendMeiLine(job::ShownJobFiles(), sheetLine(104, 210, 1));
        // Lines 7 to 10: the sheets of 301 and 300 lines, ten levels, nine levels.
        int32_t n = 6;
        for (const int32_t code : {105, 106, 201, 202}) store::WriteUchiLine(job::ShownJobFiles(), ++n, uchiLine(code, 1));
    });
    struct Case {
        const char* what;
        std::vector<maint::RowRate> rows;  // without a rate a row's line is not read
        std::string refusal;               // empty: copied
    };
    const Case cases[] = {
        {"999 rows", std::vector<maint::RowRate>(999, {2, 0}), ""},
        {"1000 rows", std::vector<maint::RowRate>(1000, {2, 0}), "内訳表の行数が999行を超えるためコピーできません。"},
        {"300 lines", {{8, 10}}, ""},
        {"301 lines", {{7, 10}}, "明細 No   105 の行数が300行を超えるためコピーできません。"},
        {"9 levels", {{10, 10}}, ""},
        {"10 levels", {{9, 10}}, "明細の階層が9段を超えるためコピーできません。"},
    };
    int32_t target = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        maint::RateJobCopy copy;
        copy.sourceRecord = sourceRecord;
        copy.targetNo = ++target;
        copy.perLine = true;
        copy.rows = c.rows;
        const testsupport::FolderFiles before = testsupport::readFolderFiles(area.path());
        if (c.refusal.empty()) {
            ASSERT_TRUE(maint::CopyJobWithRates(copy));
            const auto prices = records<store::TankaRecordB>(fileOf(source(), target, ".RDM"));
            // The rate reached the plain price at the bottom of the sheets.
            EXPECT_EQ(priceOf(prices, 104)->Price[1], c.rows.size() == 1 ? 5500 : 5000);
            continue;
        }
        try {
            maint::CopyJobWithRates(copy);
            ADD_FAILURE() << "copied";
        } catch (const maint::CopyRefused& refused) {
            EXPECT_EQ(std::string(refused.what()), c.refusal);
        }
        EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(area.path())), "");
        EXPECT_EQ(maint::FindJobInArea(source(), target), 0);
    }
}

// ---- the recheck and recomputation -------------------------------------------------------

class CopiedJobRecalc : public TwoAreas {
protected:
    void makeCurrent(const std::vector<store::UchiLine>& lines) {
        const int32_t r = addJob(source(), 8);
        inJob(source(), 8, [&] {
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(10, 100));
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(20, 1000));
            int32_t n = 0;
            for (const store::UchiLine& l : lines) store::WriteUchiLine(job::ShownJobFiles(), ++n, l);
        });
        store::AppendTankaA(masterPrice(800, 1000));
        job::state().CurrentJobRecord = static_cast<int16_t>(r);
        job::state().CurrentJobNo = 8;
        job::ReadKojiRecord(r);
    }
    std::vector<store::UchiRecord> lines() { return records<store::UchiRecord>(fileOf(source(), 8, ".UCH")); }
};

TEST_F(CopiedJobRecalc, HeadingRowsCollectTheLinesUnderThem) {
    makeCurrent({uchiLine(-1, 0), uchiLine(-1, 0), uchiLine(-3, 0), uchiLine(10, 2), uchiLine(20, 1), uchiLine(-2, 0),
                 uchiLine(10, 5), uchiLine(800, 1)});
    const int16_t record = job::state().CurrentJobRecord;
    const job::KojiRecord written = maint::RecalcCopiedJob(job::ShownJobFiles(), job::GetKojiRecord(record), record);
    EXPECT_EQ(written, job::GetKojiRecord(record));
    const auto l = lines();
    EXPECT_EQ(l[0].Amount[1], 0);     // two 大計 rows in a row: the first sums nothing
    EXPECT_EQ(l[1].Amount[1], 1700);  // everything after the second
    EXPECT_EQ(l[2].Amount[1], 1200);  // 小計: the two lines up to the 中計
    EXPECT_EQ(l[5].Amount[1], 500);   // 中計: the lines after it
    EXPECT_EQ(l[5].NijiAmount[1], 250);
    EXPECT_EQ(dialogs.beeps(), 1);  // the line priced from the master adds nothing
    EXPECT_EQ(job::GetKojiRecord(job::state().CurrentJobRecord).DirectCost[1], 1700);
}

TEST_F(CopiedJobRecalc, AnUnknownCodeIsReportedAndPassedOver) {
    makeCurrent({uchiLine(123, 1), uchiLine(10, 1)});
    // The record given is checked, not the job shown nor the stored one.
    const int16_t record = job::state().CurrentJobRecord;
    job::KojiRecord given = job::GetKojiRecord(record);
    given.TsumiageCodeCur[0] = 800;  // only in the master: not registered for the job
    const job::KojiRecord shown = job::state().JobRecordBuffer;
    dialogs.answer(vb::vbOK).answer(vb::vbOK);
    maint::RecalcCopiedJob(job::ShownJobFiles(), given, record);
    EXPECT_EQ(job::state().JobRecordBuffer, shown);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"内訳表で No   123が未登録です", "積上経費で No   800が未登録です"}));
    EXPECT_EQ(job::GetKojiRecord(job::state().CurrentJobRecord).DirectCost[1], 100);
}

// A stop asked of another run, still open while the copy's recalculation
// runs, does not cut that recalculation short: the nested sheet is
// recomputed first and the sheet above it and the job's direct cost take its
// new price.
TEST_F(CopiedJobRecalc, AStopLeftFromBeforeDoesNotCutTheRunShort) {
    makeCurrent({uchiLine(30, 2)});
    for (const int32_t code : {30, 31}) {
        store::TankaRecordB sheet = jobPrice(code, 1);
        sheet.MeisaiMark = "+";
        store::AppendTankaB(job::ShownJobFiles(), sheet);
    }
    store::AppendMeiLine(job::ShownJobFiles(), sheetLine(31, 30, 2));  // 30 = 2 × 31
    store::AppendMeiLine(job::ShownJobFiles(), sheetLine(10, 31, 3));  // 31 = 3 × 100
    shell::StopToken earlier;
    earlier.requestStop();
    const store::RecalcRun other =
        store::StartJobRecalc(job::ShownJobFiles(), shell::state().CurrentDistrict, {.stop = earlier});
    job::state().JobRecordBuffer = maint::RecalcCopiedJob(job::ShownJobFiles(), job::state().JobRecordBuffer, job::state().CurrentJobRecord);
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), 31).value.Price[1], 300);
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), 30).value.Price[1], 600);
    EXPECT_EQ(job::GetKojiRecord(job::state().CurrentJobRecord).DirectCost[1], 1200);
}

// ---- the automatic target number -------------------------------------------------------------

TEST_F(RateCopy, TheAutomaticNumberIsTheFirstFreeOneAfterKnoIni) {
    area.writeText("Kno.INI", "5\r\n");
    addJob(source(), 6);
    addJob(source(), 7);
    EXPECT_EQ(maint::ProposeTargetJobNo(), 8);
    fs::remove(area.file("Kno.INI"));
    EXPECT_EQ(maint::ProposeTargetJobNo(), 1);
}

}  // namespace
