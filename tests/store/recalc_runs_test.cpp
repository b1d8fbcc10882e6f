// The recalculation runs over nested detail sheets, on a scratch data area.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/recalc_runs.h"
#include "store/sheet_area.h"
#include "store/sheet_recompute.h"
#include "store/slot_index.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace recalc_runs_test {

using storetest::RecordingProgress;
using storetest::SheetArea;

// The worked area, current district 2 (district 1 in brackets where it differs):
//
//   basic 101  plain  price 1,200 [1,000]  budget 900
//   basic 102  plain  price 2,500          budget 2,400  pipe material
//   basic 301  sheet, zappi "1":  101 x 3 (base 2), -2 x 10 %
//        3,600 + floor(10 x 36.00) = 3,960 [3,300]; budget 2,700 + 270 = 2,970
//   basic 300  sheet, zappi "2", sheet quantity 2, multiplier 1.5:
//              301 x 2, 102 x 0.5
//        7,920 + 1,250 = 9,170 (three digits: step 10, nothing to add)
//        x 1.5 = 13,755; / 2 = 6,877 [6,600 + 1,250 = 7,850 -> 11,775 -> 5,887]
//        budget 5,940 + 1,200 = 7,140 -> 10,710 -> 5,355
//        pipe floor(0.5 x 2,500) = 1,250 -> 1,875 -> 937
//   job 600    plain  price 4,000 (initial 3,900), budget 3,800
//   job 700    sheet: 101 x 1 -> 1,200, budget 900 (stored: price 1, budget 0)
//   job 500    sheet, zappi "1": 300 x 1, 600 x 2 (base 1), 700 x 1, -4 x 5 %
//        6,877 + 8,000 + 1,200 + floor(5 x 80.00) = 16,477 -> 16,480
//        budget 5,355 + 7,600 + 900 + 380 = 14,235 -> 14,240
//        pipe: 937 from the composed 300
class JobRun : public SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        r101 = basic(101, 1200, [](store::TankaRecordA& t) {
            t.Price[1] = 1000;
            t.BudgetPrice = 900;
        });
        r102 = basic(102, 2500, [](store::TankaRecordA& t) {
            t.BudgetPrice = 2400;
            t.KanzaiFlag = "1";
        });
        r301 = basicSheet(301, [](store::TankaRecordA& t) { t.ZappiMode = "1"; });
        basicLine(301, 101, 3, false, true);
        basicLine(301, -2, 10);
        r300 = basicSheet(300, [](store::TankaRecordA& t) {
            t.ZappiMode = "2";
            t.SheetQty = 2;
            t.Multiplier = 1.5f;
        });
        basicLine(300, 301, 2);
        basicLine(300, 102, 0.5);
        j600 = job(600, 4000, [](store::TankaRecordB& t) {
            t.Price[0] = 3900;
            t.BudgetPrice = {3700, 3800};
        });
        j700 = jobSheet(700, [](store::TankaRecordB& t) { t.Price = {5, 1}; });
        jobLine(700, 101, 1);
        j500 = jobSheet(500, [](store::TankaRecordB& t) {
            t.ZappiMode = "1";
            t.Price[0] = 77;
            t.BudgetPrice[0] = 66;
        });
        jobLine(500, 300, 1);
        jobLine(500, 600, 2, true, false, 1.5);
        jobLine(500, 700, 1);
        jobLine(500, -4, 5);
    }
    // A job run of the open job at the current district, its progress shown.
    store::RecalcRun jobRun(store::RecalcRunOptions options = {}) {
        options.progress = &progress;
        return store::StartJobRecalc(openJob(), shell::state().CurrentDistrict, options);
    }

    int32_t r101 = 0, r102 = 0, r301 = 0, r300 = 0, j600 = 0, j700 = 0, j500 = 0;
    RecordingProgress progress;
    ui::ScriptedDialogs dialogs;
};

TEST_F(JobRun, RecomputesNestedSheetsBottomUpAndStampsThem) {
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, j500, 500);

    const store::TankaRecordA s301 = basicRecord(r301);
    EXPECT_EQ(s301.Price[2], 3960);
    EXPECT_EQ(s301.Price[1], 3300);
    EXPECT_EQ(s301.BudgetPrice, 2970);
    EXPECT_EQ(s301.RateFlag2, "1");
    EXPECT_EQ(s301.RegYearMonth, store::CurrentYearMonth());

    const store::TankaRecordA s300 = basicRecord(r300);
    EXPECT_EQ(s300.Price[2], 6877);
    EXPECT_EQ(s300.Price[1], 5887);
    EXPECT_EQ(s300.BudgetPrice, 5355);
    EXPECT_EQ(s300.KanzaiAmount, 937);
    EXPECT_EQ(s300.RegYearMonth, store::CurrentYearMonth());

    const store::TankaRecordB s500 = jobRecord(j500);
    EXPECT_EQ(s500.Price[1], 16480);
    EXPECT_EQ(s500.BudgetPrice[1], 14240);
    EXPECT_EQ(s500.KanzaiAmount[1], 937);
    EXPECT_EQ(s500.RateFlag1, "1");
    EXPECT_EQ(s500.RateFlag2, " ");
    EXPECT_EQ(s500.MeisaiMark, "+");
    // The initial elements are not touched.
    EXPECT_EQ(s500.Price[0], 77);
    EXPECT_EQ(s500.BudgetPrice[0], 66);
    EXPECT_EQ(jobRecord(j700).Price[1], 1200);
    EXPECT_EQ(jobRecord(j700).Price[0], 5);

    // Deepest first; the job sheet 700 is level 2 again after the basic chain.
    EXPECT_EQ(progress.finishOrder(), (std::vector<int>{3, 2, 2, 1}));
    EXPECT_TRUE(run.unregistered.empty());
    EXPECT_EQ(dialogs.beeps(), 0);
}

// A sheet the run would take past the amount bound (a basic price raised
// under it) is refused naming it, its record as it was; the run stops there
// with the words said, the sheets below it written.
TEST_F(JobRun, ASheetTheRunWouldTakePastTheBoundIsRefusedNamingIt) {
    store::TankaRecordA raised = basicRecord(r101);
    for (int d = 1; d <= 28; ++d) raised.Price[d] = 30000000000000;  // 3 × 10^13
    store::WriteTankaA(r101, raised);
    const store::TankaRecordA before300 = basicRecord(r300);
    const store::TankaRecordB before500 = jobRecord(j500);
    store::RecalcRun run = jobRun();
    std::string refused;
    try {
        store::RecalcJobTopSheet(run, j500, 500);
    } catch (const vb::PlatformError& e) {
        refused = e.text();
    }
    // 301 is 3 × 3 × 10^13 and 10 %: 9.9 × 10^13, within; 300 takes twice
    // that, × 1.5 / 2: past.
    EXPECT_EQ(refused, "明細 300 の単価は -100000000000000～100000000000000 の範囲で設定してください");
    EXPECT_EQ(basicRecord(r301).Price[2], 99000000000000);
    EXPECT_EQ(basicRecord(r300), before300);
    EXPECT_EQ(jobRecord(j500), before500);
}

TEST_F(JobRun, LevelLabelsShowTheSheetAndItsNewPrice) {
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, j500, 500);
    const std::string blank30(30, ' '), blank10(10, ' ');
    const std::string names = "  " + blank30 + "\n\r  " + blank30 + "\n\r  " + blank10 + "\n\r  " + blank10 + "\n\r";
    EXPECT_EQ(progress.captions[1], "B [ 1 ]    ( 500 )\n\r" + names + "       16,480");
    EXPECT_EQ(progress.captions[3], "A [ 3 ]   0- 0- 0\n\r  ( 301 )\n\r" + names + "        3,960");
}

// A sheet reached again in the same run is not computed again (its result
// cannot change within the run), but both lines count it. A new run computes
// it again.
TEST_F(JobRun, SameSubSheetOnTwoLinesIsComputedOncePerRun) {
    jobLine(500, 300, 1);
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, j500, 500);
    EXPECT_EQ(progress.timesWritten(300), 1);
    EXPECT_EQ(progress.timesWritten(301), 1);
    EXPECT_EQ(jobRecord(j500).Price[1], 23360);  // 16,477 + 6,877 = 23,354, lifted by 6
    store::RecalcJobTopSheet(run, j500, 500);
    EXPECT_EQ(progress.timesWritten(300), 1);  // the same run: nothing to do again
    run = jobRun();
    store::RecalcJobTopSheet(run, j500, 500);
    EXPECT_EQ(progress.timesWritten(300), 2);
    EXPECT_EQ(jobRecord(j500).Price[1], 23360);
}

TEST_F(JobRun, StopWhileLevelThreeIsWalkedFinishesThePathAndNothingElse) {
    const std::string before700 = jobBytes(j700);
    shell::StopToken stop;
    progress.onLevelStart = [&stop](int level) {
        if (level == 3) stop.requestStop();
    };
    store::RecalcRun run = jobRun({.stop = stop});
    store::RecalcJobTopSheet(run, j500, 500);

    EXPECT_EQ(progress.finishOrder(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(basicRecord(r301).Price[2], 3960);
    EXPECT_EQ(basicRecord(r300).Price[2], 6877);
    // Sheet 700 was never reached: its record is exactly as it was, and the
    // top sheet used its stored price 1 (6,877 + 8,000 + 1 + 400 = 15,278).
    EXPECT_EQ(jobBytes(j700), before700);
    EXPECT_EQ(jobRecord(j500).Price[1], 15280);
}

TEST_F(JobRun, StopLeftFromAnEarlierRunDoesNotCutTheNextOneShort) {
    shell::StopToken earlier;
    earlier.requestStop();
    const store::RecalcRun stopped = jobRun({.stop = earlier});
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, j500, 500);
    EXPECT_EQ(jobRecord(j700).Price[1], 1200);
    EXPECT_EQ(jobRecord(j500).Price[1], 16480);
}

TEST_F(JobRun, UnregisteredCodeIsReportedInTheWalkAndAgainInTheComputation) {
    const int32_t j800 = jobSheet(800);
    jobLine(800, 999, 1);
    jobLine(800, 600, 1);
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, j800, 800);
    EXPECT_EQ(dialogs.beeps(), 2);
    const std::string notice = "明細   800 で No   999 が未登録です\r";
    EXPECT_EQ(store::UnregisteredNotice(800, 999), notice);
    EXPECT_EQ(progress.notices, notice + notice);
    EXPECT_EQ(run.unregistered, (std::vector<std::string>{notice, notice}));
    EXPECT_EQ(jobRecord(j800).Price[1], 4000);  // the unregistered line adds nothing
}

// Codes are resolved once per run: what one run found (or missed) is not
// carried into the next, whether the next is a top sheet on its own or the
// starter's loop.
TEST_F(JobRun, ACodeRegisteredAfterARunIsFoundByTheNext) {
    const int32_t j800 = jobSheet(800);
    jobLine(800, 999, 1);
    jobLine(800, 600, 1);
    {
        const store::RecalcRunCodes codes;
        store::RecalcRun run = jobRun();
        store::RecalcJobTopSheet(run, j800, 800);
    }
    EXPECT_EQ(jobRecord(j800).Price[1], 4000);
    const int32_t j999 = job(999, 250);
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, j800, 800);
    EXPECT_EQ(jobRecord(j800).Price[1], 4250);
    EXPECT_TRUE(run.unregistered.empty());
    // 999 now has a sheet: the starter's loop descends into it.
    store::TankaRecordB sheet = jobRecord(j999);
    sheet.MeisaiMark = "+";
    store::WriteTankaB(openJob(), j999, sheet);
    jobLine(999, 101, 2);
    run = jobRun();
    store::RecalcJobTopSheets(run, {{j800, 800}});
    EXPECT_EQ(jobRecord(j999).Price[1], 2400);
}

TEST_F(JobRun, AQuietRunSilencesLabelsAndNoticesButNotTheBeepOrTheFlag) {
    const int32_t j800 = jobSheet(800);
    jobLine(800, 999, 1);
    store::RecalcRun run = jobRun({.quiet = true});
    store::RecalcJobTopSheet(run, j800, 800);
    EXPECT_EQ(run.unregistered, std::vector<std::string>(2, store::UnregisteredNotice(800, 999)));
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_TRUE(progress.notices.empty());
    EXPECT_TRUE(progress.finished.empty());
    EXPECT_TRUE(progress.captions[1].empty());
}

// A run started while another waits in its events (a window's run from an
// event of the first) has a context of its own: its stop, its progress and
// its unregistered codes stay its own, and the first run goes on with its
// own stop, progress and done sheets.
TEST_F(JobRun, ARunStartedDuringAnotherLeavesTheFirstRunsContextAlone) {
    const int32_t j800 = jobSheet(800);
    jobLine(800, 999, 1);
    jobLine(800, 600, 1);
    RecordingProgress innerProgress;
    store::RecalcRun inner;
    progress.onLevelStart = [&](int level) {
        if (level != 3 || !inner.job.none()) return;
        shell::StopToken innerStop;
        innerStop.requestStop();
        inner = store::StartJobRecalc(openJob(), shell::state().CurrentDistrict,
                                      {.stop = innerStop, .progress = &innerProgress});
        store::RecalcJobTopSheet(inner, j800, 800);
    };
    shell::StopToken outerStop;
    store::RecalcRun outer = jobRun({.stop = outerStop});
    store::RecalcJobTopSheet(outer, j500, 500);

    // The inner run was stopped before its first line: only its computation
    // met the unregistered code, and only the inner progress shows it.
    const std::string notice = store::UnregisteredNotice(800, 999);
    EXPECT_EQ(inner.unregistered, std::vector<std::string>{notice});
    EXPECT_EQ(innerProgress.notices, notice);
    EXPECT_EQ(innerProgress.finishOrder(), std::vector<int>{1});
    EXPECT_EQ(jobRecord(j800).Price[1], 4000);

    // The outer run was not stopped by the inner stop and walked every sheet.
    EXPECT_FALSE(outer.stopRequested());
    EXPECT_TRUE(outer.unregistered.empty());
    EXPECT_TRUE(progress.notices.empty());
    EXPECT_EQ(progress.finishOrder(), (std::vector<int>{3, 2, 2, 1}));
    EXPECT_EQ(jobRecord(j700).Price[1], 1200);
    EXPECT_EQ(jobRecord(j500).Price[1], 16480);
    EXPECT_EQ(outer.jobDone, (std::unordered_set<int32_t>{j500, -r300, -r301, j700}));
    EXPECT_EQ(inner.jobDone, std::unordered_set<int32_t>{});
}

TEST_F(JobRun, BasicSheetLinesArePricedFromTheBasicMasterOnly) {
    // Code 301 also exists as a job price with a sheet of its own; the basic
    // sheet 300 still descends into (and is priced from) the basic 301.
    const int32_t j301 = jobSheet(301, [](store::TankaRecordB& t) { t.Price = {9, 9}; });
    jobLine(301, 600, 1);
    const std::string before = jobBytes(j301);
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, -r300, 300);
    EXPECT_EQ(jobBytes(j301), before);
    EXPECT_EQ(basicRecord(r300).Price[2], 6877);
    EXPECT_EQ(progress.finishOrder(), (std::vector<int>{2, 1}));
}

// A code that is none of the job's prices is looked up among them before
// the basic master, and a damaged job index is noted at every such look-up
// of every run (each code once per run), as a look-up on its own notes it.
// Sheet 500 names 300 and 600, 700; sheet 700 names 101.
TEST_F(JobRun, EveryMissAmongTheJobsPricesIsCheckedForADamagedIndex) {
    const std::string index = openJob().path(store::files::kJobCodeIndex);
    const struct {
        const char* name;
        std::function<void()> damage;
        int64_t notesPerRun;
        std::vector<std::string> unregistered;
    } cases[] = {
        {"InStep", [] {}, 0, {}},
        // The last price stored without its slot: the misses of 300 and 101
        // are doubtful; the prices found are still taken.
        {"LastSlotLost", [&] { store::SlotIndex(index, store::kCodeSlots).writeSlot(j500, "00000"); }, 2, {}},
        // No slot at all: 300, 600 and 700 missed (the last two then
        // registered nowhere, in the walk and in the computation).
        {"IndexEmptied",
         [&] { vb::truncateFile(index, 0); },
         3,
         {store::UnregisteredNotice(500, 600), store::UnregisteredNotice(500, 700), store::UnregisteredNotice(500, 600),
          store::UnregisteredNotice(500, 700)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh area.
        TearDown();
        std::filesystem::remove_all(area.path());
        std::filesystem::remove_all(program.path());
        SetUp();
        c.damage();
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            const int64_t before = store::DamageNoteCount();
            store::RecalcRun run = jobRun();
            store::RecalcJobTopSheet(run, j500, 500);
            EXPECT_EQ(store::DamageNoteCount() - before, c.notesPerRun);
            EXPECT_EQ(run.unregistered, c.unregistered);
        }
        const std::vector<std::string> notes = store::TakeDamageNotes();
        EXPECT_EQ(notes.size(), c.notesPerRun == 0 ? 0u : 1u);
        for (const std::string& note : notes)
            EXPECT_EQ(note, shell::FileNamePart(index) + " の索引が壊れています。「ｲﾝﾃﾞｯｸｽ修復」を実行してください。");
        if (c.unregistered.empty()) {
            EXPECT_EQ(jobRecord(j500).Price[1], 16480);
        }
    }
}

// A chain of composed basic sheets c1 -> c2 -> ... -> c10 -> 101. The tenth
// is below the deepest level: it keeps its stored price 7, which then climbs
// the chain unchanged.
class DeepChain : public SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        basic(101, 1200);
        for (int k = 1; k <= 10; ++k) {
            recs.push_back(basicSheet(1000 + k, [](store::TankaRecordA& t) {
                for (int d = 1; d <= 28; ++d) t.Price[d] = 7;
            }));
            basicLine(1000 + k, k < 10 ? 1000 + k + 1 : 101, 1);
        }
    }
    store::RecalcRun jobRun() {
        return store::StartJobRecalc(openJob(), shell::state().CurrentDistrict, {.progress = &progress});
    }
    std::vector<int32_t> recs;
    RecordingProgress progress;
    ui::ScriptedDialogs dialogs;
};

TEST_F(DeepChain, JobRunStopsDescendingAtLevelNineSilently) {
    const std::string tenth = basicBytes(recs[9]);
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, -recs[0], 1001);
    EXPECT_EQ(basicBytes(recs[9]), tenth);
    EXPECT_EQ(basicRecord(recs[0]).Price[2], 7);
    EXPECT_EQ(progress.finished.size(), 9u);
    EXPECT_EQ(dialogs.beeps(), 0);
}

// c1 also uses c9 directly. Reached through the chain, c9 sits at level 9
// and its c10 is left out; reached from c1 it is at level 2, so it is
// computed again with c10 below it: a sheet computed short of the nesting
// limit does not count as done for the run.
TEST_F(DeepChain, ASheetCutShortByTheNestingLimitIsComputedAgainWhenReachedHigherUp) {
    basicLine(1001, 1009, 1);
    store::RecalcRun run = jobRun();
    store::RecalcJobTopSheet(run, -recs[0], 1001);
    EXPECT_EQ(basicRecord(recs[9]).Price[2], 1200);  // c10 computed from 101 on the second path
    EXPECT_EQ(basicRecord(recs[8]).Price[2], 1200);
    EXPECT_EQ(basicRecord(recs[0]).Price[2], 7 + 1200);  // c2's chain still carries the old 7
}

TEST_F(DeepChain, BasicRunBeepsWhereATenthLevelWouldBeNeeded) {
    const std::string tenth = basicBytes(recs[9]);
    store::RecalcRun run = store::StartBasicRecalc({}, &progress);
    EXPECT_TRUE(store::RecalcBasicCandidate(run, recs[0]));
    EXPECT_EQ(basicBytes(recs[9]), tenth);
    EXPECT_EQ(basicRecord(recs[0]).Price[2], 7);
    EXPECT_EQ(dialogs.beeps(), 1);
    for (int level = 1; level <= 9; ++level) {
        EXPECT_NE(progress.captions[level].find("( " + std::to_string(1000 + level) + " )"), std::string::npos);
    }
    // Each level wrote its own label; the levels finish deepest first.
    EXPECT_EQ(progress.finishOrder(), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

// The basic run over the worked basic sheets, plus a second candidate 310
// that also uses 301 and a line whose code is in no master.
class BasicRun : public SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        basic(101, 1200, [](store::TankaRecordA& t) { t.BudgetPrice = 900; });
        r301 = basicSheet(301, [](store::TankaRecordA& t) { t.ZappiMode = "1"; });
        basicLine(301, 101, 3, false, true);
        basicLine(301, -2, 10);
        r300 = basicSheet(300);
        basicLine(300, 301, 2);
        r310 = basicSheet(310);
        basicLine(310, 301, 1);
        basicLine(310, 999, 4);
        basicLine(310, -5, 3);
    }
    // A basic run of the open area, its progress shown.
    store::RecalcRun basicRun(const shell::StopToken& stop = {}) { return store::StartBasicRecalc(stop, &progress); }
    int32_t r301 = 0, r300 = 0, r310 = 0;
    RecordingProgress progress;
    ui::ScriptedDialogs dialogs;
};

TEST_F(BasicRun, SharedSubSheetIsRecomputedOnceAndDoneCandidatesAreSkipped) {
    shell::StopToken earlier;  // an earlier run was stopped
    earlier.requestStop();
    const store::RecalcRun stopped = basicRun(earlier);
    store::RecalcRun run = basicRun();
    EXPECT_TRUE(store::RecalcBasicCandidate(run, r300));
    EXPECT_FALSE(store::RecalcBasicCandidate(run, r301));  // done as a sub-sheet of 300
    EXPECT_TRUE(store::RecalcBasicCandidate(run, r310));
    EXPECT_FALSE(store::RecalcBasicCandidate(run, r310));

    EXPECT_EQ(progress.timesWritten(301), 1);
    EXPECT_EQ(basicRecord(r300).Price[2], 7920);
    // 3,960 + the -5 line: 3 % of an empty base 2 adds 0; 999 adds nothing.
    EXPECT_EQ(basicRecord(r310).Price[2], 3960);
    EXPECT_EQ(basicRecord(r310).RateFlag2, "1");
    EXPECT_EQ(basicRecord(r301).RegYearMonth, 0);  // the basic run does not stamp
    EXPECT_EQ(store::TankaRecordCountB(openJob()), 0);  // the run works on the basic master only

    EXPECT_EQ(run.unregistered, (std::vector<std::string>{"明細   310   999 が未登録です\r"}));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(progress.notices, "明細   310   999 が未登録です\r");
    EXPECT_EQ(progress.captions[1].substr(0, 18), " [ 1 ]   0- 0- 0  ");
}

TEST_F(BasicRun, StopMidRunLeavesUnvisitedSheetsAsTheyWere) {
    // Stop as soon as 301 (level 2 below 300) starts: 301 and 300 are still
    // written; the starter then ends its loop, so 310 keeps its record.
    const std::string before310 = basicBytes(r310);
    shell::StopToken stop;
    progress.onLevelStart = [&stop](int level) {
        if (level == 2) stop.requestStop();
    };
    store::RecalcRun run = basicRun(stop);
    store::RecalcBasicCandidates(run, {r300, r310});
    EXPECT_TRUE(stop.stopRequested());
    EXPECT_EQ(progress.finishOrder(), (std::vector<int>{2, 1}));
    EXPECT_EQ(basicRecord(r300).Price[2], 7920);
    EXPECT_EQ(basicBytes(r310), before310);
}

// A run leaves a sheet's header alone when every field it writes is stored
// as it computes it, and writes the header as computed when one is stored
// otherwise (minus zero for zero too) or when the record does not encode as
// stored; fields it does not write never make it write. Alike with the
// progress shown (the header read whole) and without (only its parts read).
TEST_F(BasicRun, AHeaderIsWrittenExactlyWhenAFieldItWritesIsStoredOtherwise) {
    store::RecalcRun run = basicRun();
    store::RecalcBasicCandidates(run, {r300});
    const std::string settled = basicBytes(r300);
    const store::TankaRecordA computed = store::TankaRecordA::decode(settled);
    const std::string data = std::string(store::files::kTankaData);
    const std::string path = area.file(data);

    auto number = [](auto v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
    struct Case {
        const char* what;
        const char* field;
        int at;  // byte offset within the field
        std::string bytes;
        bool written;
    };
    const char flag2 = settled[static_cast<std::size_t>(store::TankaRecordA::offset("RateFlag2"))];
    const Case cases[] = {
        {"price of district 5", "Price", 4 * 8, number(1.0), true},
        {"minus zero secondary price", "NijiPrice", 0, number(-0.0), true},
        {"pipe material", "KanzaiAmount", 0, number(3.0), true},
        {"disposal", "ShobunAmount", 0, number(4.0), true},
        {"budget", "BudgetPrice", 0, number(5.0), true},
        {"rate flag 2", "RateFlag2", 0, std::string(1, flag2 == '1' ? ' ' : '1'), true},
        {"rate flag 1", "RateFlag1", 0, "\x81", true},
        {"sheet quantity 0, taken as 1", "SheetQty", 0, number(int16_t{0}), true},
        {"a name byte no text decodes to", "Name", 3, "\xFF", true},
        {"the memo", "Memo", 0, "X", false},
        {"the month stamp, which the basic run does not write", "RegYearMonth", 0, number(202612.0f), false},
    };
    const auto old = std::filesystem::last_write_time(path) - std::chrono::hours(1);
    for (const bool shown : {true, false}) {

        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (shown ? ", progress shown" : ", no progress"));
            std::string bytes = area.readText(data);
            std::string damaged = settled;
            damaged.replace(static_cast<std::size_t>(store::TankaRecordA::offset(c.field) + c.at), c.bytes.size(),
                            c.bytes);
            bytes.replace(static_cast<std::size_t>(store::TankaRecordA::kLength * (r300 - 1)),
                          static_cast<std::size_t>(store::TankaRecordA::kLength), damaged);
            area.writeText(data, bytes);
            std::filesystem::last_write_time(path, old);

            run = store::StartBasicRecalc({}, shown ? &progress : nullptr);
            store::RecalcBasicCandidates(run, {r300});

            // Written: the record as stored, with every field the run writes as computed.
            store::TankaRecordA expected = store::TankaRecordA::decode(damaged);
            expected.UnitBase = computed.UnitBase;
            expected.Multiplier = computed.Multiplier;
            expected.SheetQty = computed.SheetQty;
            expected.Price = computed.Price;
            expected.NijiPrice = computed.NijiPrice;
            expected.KanzaiAmount = computed.KanzaiAmount;
            expected.ShobunAmount = computed.ShobunAmount;
            expected.BudgetPrice = computed.BudgetPrice;
            expected.RateFlag2 = computed.RateFlag2;
            expected.RateFlag1 = computed.RateFlag1;
            expected.MeisaiMark = computed.MeisaiMark;
            EXPECT_EQ(basicBytes(r300), c.written ? expected.encode() : damaged);
            EXPECT_EQ(std::filesystem::last_write_time(path) != old, c.written);
        }
    }
}

// What a run found of the master and the sheet lines serves the next run
// only while their files are as the run left them: a price registered for a
// line's code, and a line given another component, between two runs are
// priced by the second as by a run that found everything anew.
TEST_F(BasicRun, ARunAfterAChangeToTheMasterOrTheLinesFindsItAnew) {
    auto run = [&] {
        store::RecalcRun basic = basicRun();
        store::RecalcBasicCandidates(basic, {r300, r310});
        return basicBytes(r310);
    };
    auto fresh = [&] {
        store::ForgetKeptRunCodes();
        vb::closeOpenFiles();
        return run();
    };
    run();
    basic(999, 100);  // the code line 4 of 310 names, found nowhere until now
    const std::string registered = run();
    EXPECT_EQ(store::TankaRecordA::decode(registered).Price[2], 3960 + 400);
    EXPECT_EQ(fresh(), registered);

    store::MeiLineRecordA line = store::GetMeiLineA(4);  // 310's first line: 301 x 1
    ASSERT_EQ(line.ComponentCode, 301);
    line.ComponentCode = 101;
    store::WriteMeiLineA(4, line);
    const std::string changed = run();
    EXPECT_EQ(store::TankaRecordA::decode(changed).Price[2], 1200 + 400);
    EXPECT_EQ(fresh(), changed);
}

TEST(RecalcLabels, ClassNumbersKeepTheirLastTwoCharacters) {
    EXPECT_EQ(store::ClassNumberText(5), " 5");
    EXPECT_EQ(store::ClassNumberText(12), "12");
    EXPECT_EQ(store::ClassNumberText(0), " 0");
    EXPECT_EQ(store::ClassNumberText(123), "23");
}

}  // namespace
