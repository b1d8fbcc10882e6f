// The sample job of the sample data area: it opens as a registered job, its
// prices, breakdown, indirect costs and whole work are what the program's
// engines compute from its lines (priced again here, nothing changes), and
// its sheets nest a job sheet and a basic sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "calc/compute.h"
#include "calc/groups/group05_rows.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "editor/mei_entry.h"
#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"
#include "job/hosei_tables.h"
#include "job/keihi_compute.h"
#include "job/kijun.h"
#include "job/kijun_sheet.h"
#include "job/zentai_keihi.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_store.h"
#include "platform/text/fixed_field.h"
#include "pricedb/pack_recalc.h"
#include "store/pack_record.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/price_lookup.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/data_area.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"

namespace sample_job_test {

class SampleJob : public testsupport::DataArea {
protected:
    void prepareArea() override {
        sample::writeSampleArea(area.path().string());
        sample::writeSampleJob(area.path().string());
    }
    void SetUp() override {
        DataArea::SetUp();
        // The job opened as the job form opens it.
        job::FindJobSlot(sample::kSampleJobNo);
        job::State& s = job::state();
        ASSERT_GT(s.CurrentJobRecord, 0);
        s.CurrentJobNo = sample::kSampleJobNo;
        job::ReadKojiRecord(s.CurrentJobRecord);
        shell::state().CurrentDistrict = s.JobRecordBuffer.District;
    }
    static job::KojiRecord stored() { return job::GetKojiRecord(job::state().CurrentJobRecord); }
};

TEST_F(SampleJob, IsRegisteredWithItsHeaderAndItsWholeWork) {
    const job::KojiRecord r = stored();
    EXPECT_EQ(r.JobNo, sample::kSampleJobNo);
    EXPECT_EQ(text::rtrimBlanks(r.JobName1), "県道１号線道路改良工事");
    EXPECT_EQ(r.WorkType, 4);
    EXPECT_EQ(r.District, sample::kSampleJobDistrict);
    EXPECT_EQ(r.ContractMode, 1);
    EXPECT_EQ(r.ZentaiNo, sample::kSampleWholeWorkNo);
    ASSERT_TRUE(job::LoadZentaiByNumber(sample::kSampleWholeWorkNo));
    const job::ZentaiRecord& w = job::state().ZentaiRecordBuffer;
    EXPECT_EQ(w.ZentaiKijunNo, sample::kSampleKijunRule);
    EXPECT_EQ(w.ZentaiKoshu, 4);
    EXPECT_EQ(w.ZentaiChokko, r.DirectCost[1]);
    EXPECT_GT(w.ZentaiKojihi, w.ZentaiChokko);
}

// The whole work's low-bid threshold rule (kijun.mas in adata) gives an
// investigation threshold and a minimum limit below its work price: 97 % of
// the direct cost among their parts.
TEST_F(SampleJob, TheWholeWorksThresholdRuleGivesItsThresholdPrices) {
    sample::writeSampleKijunRules(root.path().string() + "/adata");
    ASSERT_TRUE(job::LoadZentaiByNumber(sample::kSampleWholeWorkNo));
    job::ZentaiRecord w = job::state().ZentaiRecordBuffer;
    const job::KijunRule rule = job::LoadKijunRule(w.ZentaiKijunNo);
    EXPECT_EQ(rule.RateChoku, (std::array<int16_t, 2>{97, 97}));
    const job::WholeWorkKeihi computed = job::CalcZentaiKeihi(w);
    w = computed.Record;
    const job::KijunAmounts a = job::ComputeKijunAmounts(rule, w, computed.Keihi);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(a.ChokkoPart[c], job::KijunPart(97, w.ZentaiChokko));
        EXPECT_GT(a.Price[c], 0);
        EXPECT_LT(a.Price[c], w.ZentaiKojihi);
    }
}

// Every line of the breakdown priced by hand from the stores at the job's
// district adds up to the direct cost the job record holds, to the yen; each
// heading holds the sum of the lines of its section.
TEST_F(SampleJob, TheDirectCostIsTheSumOfItsLinesToTheYen) {
    const job::KojiRecord r = stored();
    double total = 0, section = 0;
    int32_t headings = 0, lines = 0;
    for (int32_t rec : store::ListUchiLines(job::ShownJobFiles())) {
        const store::UchiLine l = store::GetUchiLine(job::ShownJobFiles(), rec);
        if (editor::isHeadingCode(l.line.Code)) {
            ++headings;
            continue;
        }
        const store::ResolvedPrice p = store::ResolvePrice(job::ShownJobFiles(), l.line.Code);
        ASSERT_TRUE(p) << l.line.Code;
        const double price = p.component(sample::kSampleJobDistrict).price;
        EXPECT_GT(price, 0) << l.line.Code;
        const double amount = store::AmountOf(l.line.Quantity[1], price);
        total += amount;
        section += amount;
        ++lines;
    }
    EXPECT_EQ(headings, 6);
    EXPECT_EQ(lines, 8);
    EXPECT_EQ(r.DirectCost[1], total);
    EXPECT_EQ(total, std::floor(total));
    EXPECT_GT(total, 1000000);
    // The 大計 (the first line) holds the whole.
    EXPECT_EQ(store::GetUchiLine(job::ShownJobFiles(), store::ListUchiLines(job::ShownJobFiles()).front()).line.Amount[1], total);
}

// Priced again by the breakdown's totals, the job sheets' recomputation and
// the indirect-cost run, the stored files do not change: the sample holds
// the engines' own figures.
TEST_F(SampleJob, PricingItAgainChangesNothing) {
    const auto before = areaFiles();
    for (int32_t code : {2011, 2012, sample::kCalculatedPrice}) {
        const auto p = store::LookupTankaB(job::ShownJobFiles(), code);
        ASSERT_TRUE(p) << code;
        editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), p.record);
        editor::RecomputeMeiSheet(sheet);
    }
    editor::UchiLines lines = editor::LoadUchiLines(job::ShownJobFiles());
    editor::ComputeUchiTotals(lines);
    const auto pack = store::LookupTankaB(job::ShownJobFiles(), sample::kPackagePrice);
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pricedb::RecalcPackPrice(job::ShownJobFiles(), pack.record).written);
    job::LoadHoseiTables();
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    const job::KojiRecord& shown = job::state().JobRecordBuffer;
    job::state().JobRecordBuffer =
        job::RecalcKojiKeihi(shown, job::state().CurrentJobRecord, job::PiledUpOf(job::ShownJobFiles(), shown)).Record;
    EXPECT_EQ(areaFiles(), before);

    const job::KojiRecord r = stored();
    EXPECT_GT(r.KyotuAmount[1], 0);
    EXPECT_GT(r.GenbaAmount[1], 0);
    EXPECT_GT(r.IppanAmount[1], 0);
    EXPECT_GT(r.ContractPrice[1], r.DirectCost[1] + r.KyotuAmount[1] + r.GenbaAmount[1]);
    EXPECT_GT(r.TaxAmount[1], 0);
}

// Written again, the job's files come out byte for byte the same (the
// build writes the area anew whenever its generator changes), and the
// caller's open job is left as it was.
TEST_F(SampleJob, WritingItAgainGivesTheSameFilesAndKeepsTheCallersState) {
    const auto before = areaFiles();
    const int32_t record = job::state().CurrentJobRecord;
    sample::writeSampleJob(area.path().string());
    EXPECT_EQ(areaFiles(), before);
    EXPECT_EQ(job::state().CurrentJobRecord, record);
    EXPECT_EQ(job::ShownJobFiles().base, "n0000001");
    EXPECT_EQ(shell::state().DataFolderPath, area.path().string() + "/");
}

// The wall's sheet nests the job's foundation sheet and a basic sheet that
// is itself three sheets deep; its price is the sum of its lines per metre.
TEST_F(SampleJob, TheWallsSheetNestsAJobSheetAndABasicSheet) {
    const auto wall = store::LookupTankaB(job::ShownJobFiles(), 2012);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall.value.MeisaiMark, "+");
    std::vector<int32_t> components;
    for (int32_t rec : store::SheetLinesOf(job::ShownJobFiles(), 2012)) components.push_back(store::GetMeiLine(job::ShownJobFiles(), rec).ComponentCode);
    EXPECT_EQ(components, (std::vector<int32_t>{5201, 2011, 104, -2}));
    const auto foundation = store::LookupTankaB(job::ShownJobFiles(), 2011);
    ASSERT_TRUE(foundation);
    EXPECT_GT(foundation.value.Price[1], 0);
    EXPECT_GT(wall.value.Price[1], foundation.value.Price[1]);
}

// The paving price keeps its calculation: reopened, the stored answers run
// the engine again and make the same sheet, line for line.
TEST_F(SampleJob, TheCalculatedPriceReopensOnItsStoredAnswers) {
    const auto paving = store::LookupTankaB(job::ShownJobFiles(), sample::kCalculatedPrice);
    ASSERT_TRUE(paving);
    const calc::StoredCalculation stored = calc::StoredCalculationOf(paving.value);
    EXPECT_EQ(stored.group, sample::kCalcGroup);
    EXPECT_EQ(stored.item, sample::kCalcItem);
    for (std::size_t k = 0; k < sample::kCalcAnswers.size(); ++k) EXPECT_EQ(stored.codes[k], sample::kCalcAnswers[k]);
    EXPECT_GT(paving.value.Price[1], 0);

    calc::registerGroups();
    const std::optional<calc::Calculation> reopened = calc::RunItemCalculation(stored);
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ(reopened->result.invalid, 0);
    EXPECT_GT(reopened->result.value, 0);
    const std::vector<double> values(sample::kCalcAnswers.begin(), sample::kCalcAnswers.end());
    const std::vector<int32_t> lines = calc::group5::RowLines(sample::kCalcItem, values);
    const calc::Calculation& open = *reopened;
    const std::vector<double> quantities = calc::group5::RowQuantities(open);
    std::vector<std::pair<int32_t, double>> expected;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        if (calc::group5::IsPercentRow(sample::kCalcItem, static_cast<int>(r) + 1)) {
            if (quantities[r] > 0) expected.emplace_back(lines[r], quantities[r]);
            continue;
        }
        if (lines[r] <= 0) continue;
        const calc::PricedRow row = calc::PriceResourceRow(open.input, lines[r], quantities[r]);
        if (row.priced()) expected.emplace_back(row.code, quantities[r]);
    }
    std::vector<std::pair<int32_t, double>> sheet;
    for (int32_t rec : store::SheetLinesOf(job::ShownJobFiles(), sample::kCalculatedPrice)) {
        const store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), rec);
        sheet.emplace_back(l.ComponentCode, l.Quantity[1]);
    }
    EXPECT_EQ(sheet, expected);
    EXPECT_GE(sheet.size(), 4u);
    calc::clearGroups();
}

// The package price carries its calculation as 登録 stores it: the work
// type and kind on the price, the composition, the items' codes and the
// rounded price in its package record, and the list of the job's package
// prices names it.
TEST_F(SampleJob, ThePackagePriceCarriesItsCalculation) {
    const auto pack = store::LookupTankaB(job::ShownJobFiles(), sample::kPackagePrice);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack.value.PriceKind, "9");
    EXPECT_EQ(pack.value.PackWorkType, sample::kPackWorkType);
    EXPECT_EQ(text::rtrimBlanks(pack.value.Name), "路盤工");
    EXPECT_GT(pack.value.Price[1], 0);
    const store::PackRecord r = store::ReadPackRecord(job::ShownJobFiles(), pack.record);
    EXPECT_EQ(r.StdDataId, sample::kPackComposition);
    EXPECT_EQ(r.KCode[0], 5001);
    EXPECT_EQ(r.RCode[0], 101);
    EXPECT_EQ(r.ZCode[0], 211);
    EXPECT_EQ(r.RoundedPrice, pack.value.Price[1]);
    const auto listed = pricedb::ListPackPrices(job::ShownJobFiles());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].code, sample::kPackagePrice);
}

}  // namespace
