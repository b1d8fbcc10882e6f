// The copy with price adjustment prices the copy's indirect costs with the
// piled-up amounts of the copy's own prices, whatever runs between its
// steps: another job's piled-up amounts read and its indirect costs computed
// before every write of the copy leave the area byte for byte as the
// uninterrupted copy leaves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "job/hosei_tables.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job_copy_fixture.h"
#include "maint/copy_rates.h"
#include "maint/job_copy_commit.h"
#include "maint/job_copy_runs.h"
#include "platform/vb/reset_registry.h"
#include "store/cost_item_names.h"
#include "store/slot_index.h"
#include "store/write_step.h"
#include "support/data_area.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"

namespace rate_copy_beside_other_job_test {

using namespace copytest;
namespace fs = std::filesystem;

class RateCopyBesideOtherJob : public testsupport::DataArea {
protected:
    // The sample job with its temporary water (2002, a plain price the copy
    // raises) as piled-up item 1, so its indirect costs depend on the
    // piled-up amounts of its own prices.
    void prepareArea() override {
        sample::writeSampleArea(area.path().string());
        sample::writeSampleJob(area.path().string());
        PileUpPrice(area.path().string() + "/", sample::kSampleJobNo, 2002);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
    }
    void TearDown() override {
        store::WriteStep::beforeEachWriteForTest({});
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        DataArea::TearDown();
    }

    // The sample job of `folder` (its record there) with its piled-up
    // amounts and indirect costs computed, as a window of it does while the
    // copy runs; nothing is stored.
    static job::PricedJob priceSampleJob(const std::string& folder) {
        const job::KojiRecord source = job::GetKojiRecord(folder, maint::FindJobInArea(folder, sample::kSampleJobNo));
        return job::CalcKojiKeihi(source, 0, job::PiledUpOf(job::JobFilesIn(folder, source.JobNo), source),
                                  job::KeihiStore::BufferOnly);
    }

    // A copy of the prepared area at `folder`, opened as the job form has it
    // when it offers the copy, with the sample job copied to a new job 301
    // at +10 %; `meanwhile` runs before each write of the copy. The area's
    // files afterwards.
    Tree copiedArea(const fs::path& folder, const std::function<void()>& meanwhile) {
        fs::remove_all(folder);
        fs::copy(area.path(), folder, fs::copy_options::recursive);
        vb::resetSharedState();
        const std::string here = folder.string() + "/";
        vb::setProgramFolder(program.path().string());
        shell::state().DataFolderPath = here;
        job::LoadHoseiTables();
        store::LoadCostItemNames();
        maint::RateJobCopy copy;
        copy.sourceRecord = maint::FindJobInArea(here, sample::kSampleJobNo);
        copy.targetNo = 301;
        copy.factor = maint::FactorOfRate(10);
        ui::ScriptedDialogs quiet;
        store::WriteStep::beforeEachWriteForTest(meanwhile);
        const bool copied = maint::CopyJobWithRates(copy);
        store::WriteStep::beforeEachWriteForTest({});
        EXPECT_TRUE(copied);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        return readTree(folder);
    }
};

TEST_F(RateCopyBesideOtherJob, AnotherJobPricedBetweenTheStepsLeavesTheCopyAsTheUninterruptedOne) {
    const fs::path alone = root.path() / "alone";
    const Tree uninterrupted = copiedArea(alone, {});

    // The copy's own piled-up amounts differ from the source job's (its
    // prices went up by 10 %): amounts taken from the wrong job would show.
    const std::string aloneFolder = alone.string() + "/";
    const job::KojiRecord copyRecord = job::GetKojiRecord(aloneFolder, maint::FindJobInArea(aloneFolder, 301));
    const job::PiledUp copyAmounts = job::PiledUpOf(job::JobFilesIn(aloneFolder, 301), copyRecord);
    const job::KojiRecord sourceRecord = priceSampleJob(aloneFolder).Record;
    const job::PiledUp sourceAmounts =
        job::PiledUpOf(job::JobFilesIn(aloneFolder, sample::kSampleJobNo), sourceRecord);
    double copyItems = 0, sourceItems = 0;
    for (int i = 1; i <= 14; ++i) {
        copyItems += copyAmounts.amount(i, 1);
        sourceItems += sourceAmounts.amount(i, 1);
    }
    ASSERT_NE(copyItems, 0);
    ASSERT_NE(copyItems, sourceItems);
    ASSERT_NE(copyRecord.IppanAmount[1], 0);
    EXPECT_EQ(FiguresOffOwnFiles(aloneFolder, 301), "");
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();

    const fs::path beside = root.path() / "beside";
    const std::string besideFolder = beside.string() + "/";
    int priced = 0;
    const Tree interleaved = copiedArea(beside, [&] {
        priceSampleJob(besideFolder);
        ++priced;
    });
    ASSERT_GT(priced, 0);

    const job::KojiRecord besideRecord = job::GetKojiRecord(besideFolder, maint::FindJobInArea(besideFolder, 301));
    EXPECT_EQ(besideRecord.IppanAmount[1], copyRecord.IppanAmount[1]);
    EXPECT_EQ(besideRecord.ContractPrice[1], copyRecord.ContractPrice[1]);
    EXPECT_EQ(FiguresOffOwnFiles(besideFolder, 301), "");
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();
    EXPECT_EQ(verdict(interleaved, {}, uninterrupted), "after");
}

}  // namespace rate_copy_beside_other_job_test
