// The copy with price adjustment is whole or nothing together with its
// recalculation: the sample job copied at a rate, killed at each of its
// writes (the files built, the sheets, breakdown and totals recomputed, the
// indirect costs, the job put in place and registered), then the area
// opened again, leaves the area as it was or exactly as the uninterrupted
// copy leaves it, never a registered job whose figures stop part-way.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "job/hosei_tables.h"
#include "job/koji_store.h"
#include "job_copy_fixture.h"
#include "maint/copy_rates.h"
#include "maint/job_copy_commit.h"
#include "maint/job_copy_runs.h"
#include "store/cost_item_names.h"
#include "store/slot_index.h"
#include "store/write_step.h"
#include "support/child_process.h"
#include "support/data_area.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"

namespace rate_copy_whole_test {

using namespace copytest;
namespace fs = std::filesystem;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The area as the job form has it open when it offers the copy: current,
// with its correction tables and cost item names read.
void openArea(const std::string& program, const std::string& area) {
    vb::setProgramFolder(program);
    shell::state().DataFolderPath = area;
    job::LoadHoseiTables();
    store::LoadCostItemNames();
}

// The sample job copied to `targetNo` (overwritten when registered) with
// its prices changed by `rate` percent.
maint::RateJobCopy copyOf(const std::string& area, int32_t targetNo, double rate) {
    maint::RateJobCopy c;
    c.sourceRecord = maint::FindJobInArea(area, sample::kSampleJobNo);
    c.targetNo = targetNo;
    c.targetRecord = maint::FindJobInArea(area, targetNo);
    c.factor = maint::FactorOfRate(rate);
    return c;
}

// The child: the copy, killed at its VARNEL_KILL_AT-th write (-1: it runs to
// its end and reports how many writes it made).
TEST(RateCopyKilledInChild, Copies) {
    VARNEL_CHILD_ONLY();
    ui::ScriptedDialogs quiet;
    const std::string area = env("VARNEL_KILL_AREA") + "/";
    openArea(env("VARNEL_KILL_PROGRAM"), area);
    maint::RateJobCopy c =
        copyOf(area, std::atoi(env("VARNEL_KILL_TARGET").c_str()), std::atof(env("VARNEL_KILL_RATE").c_str()));
    const int64_t from = store::WriteStep::writesForTest();
    store::WriteStep::failAfterWritesForTest(std::atoi(env("VARNEL_KILL_AT").c_str()), true);
    EXPECT_TRUE(maint::CopyJobWithRates(c));
    testsupport::reportProgress("writes " + std::to_string(store::WriteStep::writesForTest() - from));
}

class RateCopyWhole : public testsupport::DataArea {
protected:
    // The sample job with its temporary water (2002, a plain price the copy
    // changes) as piled-up item 1: the copy's indirect costs depend on which
    // job's prices they are piled from.
    void prepareArea() override {
        sample::writeSampleArea(area.path().string());
        sample::writeSampleJob(area.path().string());
        PileUpPrice(area.path().string() + "/", sample::kSampleJobNo, 2002);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
    }
    void TearDown() override {
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        DataArea::TearDown();
    }

    // The copy in a child on `folder` (a copy of the prepared area), killed
    // at write `at` (-1: not killed); whether it was killed, and the writes
    // of a copy that ran to its end.
    struct Run {
        bool killed = false;
        int64_t writes = -1;
    };
    Run runChild(const fs::path& folder, int32_t targetNo, double rate, int64_t at) {
        fs::remove_all(folder);
        fs::copy(area.path(), folder, fs::copy_options::recursive);
        testsupport::ChildOptions options;
        options.env = {{"VARNEL_KILL_PROGRAM", program.path().string()},
                       {"VARNEL_KILL_AREA", folder.string()},
                       {"VARNEL_KILL_TARGET", std::to_string(targetNo)},
                       {"VARNEL_KILL_RATE", std::to_string(rate)},
                       {"VARNEL_KILL_AT", std::to_string(at)}};
        testsupport::ChildProcess child("RateCopyKilledInChild.Copies", options);
        Run run;
        EXPECT_TRUE(child.started());
        EXPECT_TRUE(child.wait(std::chrono::seconds(120))) << "at " << at;
        run.killed = WIFSIGNALED(child.status());
        if (!run.killed) {
            EXPECT_EQ(WEXITSTATUS(child.status()), 0) << child.output();
        }
        for (const std::string& line : child.progress())
            if (line.rfind("writes ", 0) == 0) run.writes = std::stoll(line.substr(7));
        return run;
    }
};

// The job prices of job `copyNo` that the copy rescaled from job `sourceNo`
// (plain, not labour: 労務費固定), each against its current price worked in
// whole sen with integers: floor(old × (100 + rate) / 100), above 9,999 cut
// to tens. "" when all agree, else each that differs. The uninterrupted copy
// is the figure the killed runs are held to, so it is held to this.
std::string PricesOffTheRate(const std::string& folder, int32_t sourceNo, int32_t copyNo, int rate) {
    const auto pricesOf = [&](int32_t no) {
        std::map<int32_t, store::TankaRecordB> out;
        const std::string path = folder + job::FileBaseOf(no) + ".RDM";
        for (int32_t r = 1; r <= vb::RecordFile(path, store::TankaRecordB::kLength).recordCount(); ++r) {
            const auto p = store::readRecord<store::TankaRecordB>(path, r);
            if (p.Code > 0) out.emplace(p.Code, p);
        }
        return out;
    };
    const auto source = pricesOf(sourceNo), copy = pricesOf(copyNo);
    std::string off;
    int checked = 0;
    for (const auto& [code, old] : source) {
        if (old.MeisaiMark == "+" || old.PriceKind == "2" || !copy.contains(code)) continue;
        const double sen = old.Price[1] * 100;
        if (sen != std::floor(sen) || sen < 0) continue;
        int64_t yen = static_cast<int64_t>(sen) * (100 + rate) / 10000;
        if (yen > 9999) yen = yen / 10 * 10;
        ++checked;
        if (copy.at(code).Price[1] != static_cast<double>(yen))
            off += std::to_string(code) + ": " + std::to_string(copy.at(code).Price[1]) + " for " +
                   std::to_string(yen) + "; ";
    }
    return checked == 0 ? "no price rescaled" : off;
}

// The two copies, each a test of its own: into a new job, and over a
// registered one.
struct Case {
    const char* what;
    int32_t target;
    double rate;
};
const Case kCases[] = {{"NewJob301AtPlus10", 301, 10}, {"Job302OverwrittenAtMinus5", 302, -5}};

// The kill points of each copy are taken in slices, each a test of its
// own, so that the test program's parts spread them: slice k takes every
// kSlices-th point from the k-th.
constexpr int kSlices = 4;
class RateCopyWholeCase : public RateCopyWhole, public ::testing::WithParamInterface<std::tuple<Case, int>> {};

TEST_P(RateCopyWholeCase, KilledAtAnyWriteTheNextOpeningGivesTheOldAreaOrTheUninterruptedCopy) {
    // Job 302 is there to be overwritten: the sample job copied unchanged.
    {
        const std::string here = area.path().string() + "/";
        openArea(program.path().string(), here);
        maint::AreaJobCopy plain;
        plain.sourceFolder = plain.targetFolder = here;
        plain.sourceRecord = maint::FindJobInArea(here, sample::kSampleJobNo);
        plain.targetNo = 302;
        ASSERT_TRUE(maint::CopyJobBetweenAreas(plain));
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
    }
    const Case& c = std::get<0>(GetParam());
    const int slice = std::get<1>(GetParam());
    const Tree before = readTree(area.path());
    int kills = 0, half = 0;
    std::string halfFiles;
    const fs::path ref = root.path() / "uninterrupted";
    const Run whole = runChild(ref, c.target, c.rate, -1);
    ASSERT_FALSE(whole.killed);
    ASSERT_GT(whole.writes, 50);
    const Tree after = readTree(ref);
    {
        // The uninterrupted copy is recomputed: its direct cost follows
        // the rate (labour prices stay), its indirect costs the direct
        // cost.
        const std::string folder = ref.string() + "/";
        const job::KojiRecord source =
            job::GetKojiRecord(folder, maint::FindJobInArea(ref.string(), sample::kSampleJobNo));
        const job::KojiRecord copy = job::GetKojiRecord(folder, maint::FindJobInArea(ref.string(), c.target));
        EXPECT_EQ(copy.DirectCost[1] > source.DirectCost[1], c.rate > 0);
        EXPECT_NE(copy.DirectCost[1], source.DirectCost[1]);
        EXPECT_NE(copy.ContractPrice[1], source.ContractPrice[1]);
        // Its figures are those its own files give, so the killed runs
        // that end as it does are right too.
        EXPECT_EQ(FiguresOffOwnFiles(folder, c.target), "");
        EXPECT_EQ(PricesOffTheRate(folder, sample::kSampleJobNo, c.target, static_cast<int>(c.rate)), "");
    }
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();

    // Every third write while the files are built, then every write of
    // the recalculation and of the commit (the last third or so); this
    // slice's share of them.
    std::vector<int64_t> points;
    for (int64_t at = 0; at <= whole.writes; at += at < whole.writes * 3 / 5 ? 3 : 1) points.push_back(at);
    const fs::path run = root.path() / "killed";
    for (std::size_t i = static_cast<std::size_t>(slice); i < points.size(); i += kSlices) {
        const int64_t at = points[i];
        const Run r = runChild(run, c.target, c.rate, at);
        if (r.killed) ++kills;
        // The next opening of the area.
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        ui::ScriptedDialogs opening;
        opening.onUnexpected = [](const std::string&) {};
        const maint::InterruptedJobCopy left = maint::FinishInterruptedJobCopy(run.string() + "/");
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        const std::string v = verdict(readTree(run), before, after);
        if (v != "before" && v != "after") {
            ++half;
            halfFiles += "[" + std::to_string(at) + ": " + v + "] ";
        }
        EXPECT_TRUE(v == "before" || v == "after") << "killed at write " << at << ": " << v;
        // The opening says what it did: a copy stopped before it was
        // whole is taken back, one stopped later finished.
        const maint::InterruptedJobCopy said = !r.killed       ? maint::InterruptedJobCopy::None
                                               : v == "before" ? maint::InterruptedJobCopy::PutBack
                                                               : maint::InterruptedJobCopy::Finished;
        EXPECT_EQ(left, said) << "killed at write " << at;
        if (!r.killed) {
            EXPECT_EQ(v, "after") << "at " << at << ": ran to its end";
        }
    }
    std::cout << "kills " << kills << ", areas neither as before nor as the uninterrupted copy " << half << " "
              << halfFiles << "\n";
    // Some sixty runs of each copy are killed, some fifteen in each slice.
    EXPECT_GT(kills, 40 / kSlices);
}

INSTANTIATE_TEST_SUITE_P(Copies, RateCopyWholeCase,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Range(0, kSlices)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).what) + "_Slice" +
                                    std::to_string(std::get<1>(i.param));
                         });

}  // namespace rate_copy_whole_test
