// Totals of a breakdown: section sums in the heading rows, the job record's
// totals and dewatering days, the ratios with their residual, and the
// direct-cost rounding choice. Every expected figure is worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "editor/uchi_commit.h"
#include "support/area_job.h"
#include "editor/uchi_line_ops.h"
#include "editor/uchi_totals.h"
#include "job/keihi_compute.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "uchi_fixture.h"

namespace uchi_totals_test {

using namespace editor;
using editortest::EditorTest;
using editortest::Line;
using editortest::Price;

class UchiTotalsTest : public EditorTest {
protected:
    // Unit prices of the small job:
    //  101 basic 1000 (district 1), secondary 900, budget 800
    //  102 basic 500, kind "1" (disposal)
    //  103 basic 300, pipe material
    //  201 job price, composed: 2000 / 1800 / 1500, disposal part 120, pipe
    //      part 50, kind "1" (ignored for a composed price); also registered as
    //      a basic price of 9999, which must not be taken.
    void SetUp() override {
        EditorTest::SetUp();
        basicPrice({101, 1000, 900, 800});
        basicPrice({102, 500, 0, 0, "1"});
        basicPrice({103, 300, 0, 0, " ", "1"});
        basicPrice({201, 9999, 9999, 9999});
        jobPrice({201, 2000, 1800, 1500, "1", " ", true, 120, 50});
    }
    // Rows: 1 line before any heading, 2 大計, 3 composed line, 4 中計,
    // 5 disposal line, 6 小計, 7 pipe line (marked for dewatering).
    UchiLines smallJob() {
        return writeLines({{101, 2},
                           {kDaikei, 0, false, "本工事"},
                           {201, 2},
                           {kChukei, 0, false, "土工"},
                           {102, 3},
                           {kShokei, 0, false, "掘削"},
                           {103, 1.5, true}});
    }
};

// The run reads the job's record from the job file and returns it as written;
// the job shown in memory (here with other texts and no work price) is the
// breakdown window's to replace, and the cost ratios are shares of the work
// price the file holds.
TEST_F(UchiTotalsTest, TheRunWorksOnTheStoredJobRecordAndLeavesTheJobShownAlone) {
    updateJob([](job::KojiRecord& r) {
        r.ContractPrice[1] = 20000;
        r.JobName1 = "保存済";
    });
    job::KojiRecord shown = jobRecord();
    shown.JobName1 = "画面の工事";
    shown.ContractPrice[1] = 0;
    job::state().JobRecordBuffer = shown;

    UchiLines lines = smallJob();
    const UchiTotals labels = ComputeUchiTotals(lines);
    EXPECT_EQ(job::state().JobRecordBuffer, shown);
    EXPECT_EQ(labels.Job, job::GetKojiRecord(1));
    EXPECT_EQ(labels.Job.DirectCost[1], 7950);
    EXPECT_EQ(text::rtrimBlanks(labels.Job.JobName1), "保存済");
    EXPECT_EQ(lines.WorkPrice, 20000);
    EXPECT_EQ(labels.Rows.CostRatios[3], 20);  // 4000 of 20000

    const UchiTotals rounded = StoreDirectRounding(lines, 2);
    EXPECT_EQ(job::state().JobRecordBuffer, shown);
    EXPECT_EQ(job::GetKojiRecord(1).DirectRounding, 2);
    EXPECT_EQ(rounded.Job.DirectCost[1], 7000);  // 7950 cut below 1,000
}

TEST_F(UchiTotalsTest, SmallJobFillsHeadingRowsAndJobRecord) {
    updateJob([](job::KojiRecord& r) {
        r.ContractPrice[1] = 20000;  // work price of an indirect-cost computation
        r.DirectCost[0] = 111;       // element 0 must survive
        r.TsumiageCodeCur[6] = -1;   // item 7 takes the breakdown's disposal total
    });
    UchiLines lines = smallJob();
    const UchiTotals labels = ComputeUchiTotals(lines);

    // Amounts: 101 2×1000=2000; 201 2×2000=4000 (secondary 3600, budget 3000,
    // disposal 240, pipe 100); 102 3×500=1500 (disposal 1500); 103 1.5×300=450
    // (pipe 450).
    const job::KojiRecord r = jobRecord();
    EXPECT_EQ(r.DirectCost[1], 7950);
    EXPECT_EQ(r.DirectCost[0], 111);
    EXPECT_EQ(r.DirectCostNiji[1], 1800 + 3600);
    EXPECT_EQ(r.DirectCostJikko[1], 1600 + 3000);
    EXPECT_EQ(r.DisposalInDirect[1], 240 + 1500);
    EXPECT_EQ(r.PipeMaterialCost[1], 100 + 450);
    EXPECT_EQ(r.JobDewateringDays[1], 8);
    EXPECT_EQ(job::PiledUpOf(job::ShownJobFiles(), r).TsumiageAmounts[6][1], 1740);
    EXPECT_EQ(labels.Job, r);

    struct Heading {
        int32_t rec;
        double main, niji, jikko, shobun, kanzai;
    };
    const Heading headings[] = {
        {2, 4000 + 1500 + 450, 3600, 3000, 240 + 1500, 100 + 450},  // 大計: rows 3..7
        {4, 1500 + 450, 0, 0, 1500, 450},                           // 中計: rows 5..7
        {6, 450, 0, 0, 0, 450},                                      // 小計: row 7
    };
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.rec);
        const store::UchiRecord u = lineRecord(h.rec);
        EXPECT_EQ(u.Amount[1], h.main);
        EXPECT_EQ(u.NijiAmount[1], h.niji);
        EXPECT_EQ(u.BudgetAmount[1], h.jikko);
        EXPECT_EQ(u.ShobunAmount, h.shobun);
        EXPECT_EQ(extRecord(h.rec).KanzaiAmount[1], h.kanzai);
        EXPECT_EQ(u.Amount[0], 0);
    }

    // Ratios of 7950: 2000 → Int(251.57+0.5001)/10 = 25.2, 4000 → 50.3,
    // 1500 → 18.9, 450 → 5.7; they sum to 100.1, so the largest (row 3) takes
    // the residual: 50.3 + 100 - 100.1 = 50.2. Cost ratios of 20000: 10, 20,
    // Int(7.5+0.5001) = 8, Int(2.25+0.5001) = 2.
    const UchiRowFigures& ed = labels.Rows;
    ASSERT_EQ(ed.LineRatios.size(), 9u);
    const char* ratios[] = {"0", "25.2", "74.8", "50.2", "24.6", "18.9", "5.7", "5.7"};
    const float costs[] = {0, 10, 30, 20, 10, 8, 2, 2};
    const double amounts[] = {0, 2000, 0, 4000, 0, 1500, 0, 450};
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vb::NumText(ed.LineRatios[static_cast<size_t>(i)]), ratios[i]);
        EXPECT_EQ(ed.CostRatios[static_cast<size_t>(i)], costs[i]);
        EXPECT_EQ(ed.Amounts[static_cast<size_t>(i)], amounts[i]);
    }
    EXPECT_EQ(ed.CostRatioTotal, 40);

    EXPECT_EQ(labels.DirectCost1, "          7,950");
    EXPECT_EQ(labels.DirectCost0, "            111");
    EXPECT_EQ(labels.Niji1, "          5,400");
    EXPECT_EQ(labels.Jikko1, "          4,600");
    EXPECT_EQ(labels.Shobun, "        1,740");
    EXPECT_EQ(labels.Kanzai, "          550");
    EXPECT_EQ(labels.DewaterTarget, "            450");
    EXPECT_EQ(labels.DewaterDays, "8日");
}

TEST_F(UchiTotalsTest, RoundingChoiceCutsOnlyTheStoredDirectCost) {
    // The choice is stored, the direct cost cut; the ratios still come from
    // 7950. A stored choice beyond ±2 is reset to 0; -1 and -2 act as 1, 2.
    struct Case {
        int16_t stored;
        double direct;
        int16_t after;
    };
    const Case cases[] = {{0, 7950, 0}, {1, 7900, 1}, {2, 7000, 2}, {-1, 7900, -1}, {-2, 7000, -2}, {3, 7950, 0}};
    UchiLines lines = smallJob();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        updateJob([&](job::KojiRecord& r) { r.DirectRounding = c.stored; });
        const UchiTotals labels = ComputeUchiTotals(lines);
        const job::KojiRecord r = jobRecord();
        EXPECT_EQ(r.DirectCost[1], c.direct);
        EXPECT_EQ(r.DirectRounding, c.after);
        EXPECT_EQ(labels.DirectCost1.substr(labels.DirectCost1.find_first_not_of(' ')),
                  c.direct == 7950 ? "7,950" : c.direct == 7900 ? "7,900" : "7,000");
        EXPECT_EQ(vb::NumText(labels.Rows.LineRatios[1]), "25.2");
    }

    // Choosing in the list stores the index and recomputes.
    StoreDirectRounding(lines, 2);
    EXPECT_EQ(jobRecord().DirectRounding, 2);
    EXPECT_EQ(jobRecord().DirectCost[1], 7000);
    StoreDirectRounding(lines, -1);  // nothing selected
    EXPECT_EQ(jobRecord().DirectRounding, 0);
    EXPECT_EQ(jobRecord().DirectCost[1], 7950);
}

TEST_F(UchiTotalsTest, EqualRatiosGiveTheResidualToTheFirstRow) {
    basicPrice({301, 1, 0, 0});
    UchiLines lines = writeLines({{301, 1}, {301, 1}, {301, 1}});
    const UchiRowFigures ed = ComputeUchiTotals(lines).Rows;
    EXPECT_EQ(vb::NumText(ed.LineRatios[1]), "33.4");
    EXPECT_EQ(vb::NumText(ed.LineRatios[2]), "33.3");
    EXPECT_EQ(vb::NumText(ed.LineRatios[3]), "33.3");
    // No work price yet: every cost ratio is 0.
    EXPECT_EQ(ed.CostRatios[1], 0);
    EXPECT_EQ(ed.CostRatioTotal, 0);
}

TEST_F(UchiTotalsTest, TheRatioBiasLiftsAFractionJustBelowAHalf) {
    // Lines of 10, 100 and 19,891 yen: 20,001 in all, and a work price of
    // 20,001. 10 is 0.49997 ‰ of the total, lifted to 1 ‰ by the bias of
    // 0.5001 (0.1 %); 100 is 4.99975 ‰ (0.5 %); 19,891 is 994.50027 ‰
    // (99.5 %). The ratios then add up to 100.1, and the largest row gives
    // the 0.1 back. The cost ratio of 100 yen is 0.499975 % of the work
    // price, lifted to 1 by the same bias.
    basicPrice({401, 10, 0, 0});
    basicPrice({402, 100, 0, 0});
    basicPrice({403, 19891, 0, 0});
    updateJob([](job::KojiRecord& r) { r.ContractPrice[1] = 20001; });
    UchiLines lines = writeLines({{401, 1}, {402, 1}, {403, 1}});
    const UchiRowFigures ed = ComputeUchiTotals(lines).Rows;
    EXPECT_EQ(vb::NumText(ed.LineRatios[1]), "0.1");
    EXPECT_EQ(vb::NumText(ed.LineRatios[2]), "0.5");
    EXPECT_EQ(vb::NumText(ed.LineRatios[3]), "99.4");
    EXPECT_EQ(ed.CostRatios[1], 0);
    EXPECT_EQ(ed.CostRatios[2], 1);
    EXPECT_EQ(ed.CostRatios[3], 99);
    EXPECT_EQ(ed.CostRatioTotal, 100);
}

TEST_F(UchiTotalsTest, DisposalAndPipeSignRules) {
    // A plain disposal price with a negative quantity reduces the main total
    // but adds nothing to disposal; a plain pipe price of any sign counts; an
    // unregistered code and a heading-less line add to no heading.
    UchiLines lines = writeLines({{102, -2}, {103, -1}, {777, 5}, {101, 1}});
    const UchiRowFigures rows = ComputeUchiTotals(lines).Rows;
    const job::KojiRecord r = jobRecord();
    EXPECT_EQ(r.DirectCost[1], -1000 - 300 + 1000);
    EXPECT_EQ(r.DisposalInDirect[1], 0);
    EXPECT_EQ(r.PipeMaterialCost[1], -300);
    EXPECT_EQ(rows.Amounts[3], 0);  // 777 is registered nowhere
    // Main sum ≤ 0: no ratios.
    EXPECT_EQ(rows.LineRatios[4], 0);
}

TEST_F(UchiTotalsTest, BasicPriceOfTheCurrentDistrict) {
    shell::state().CurrentDistrict = 5;
    UchiLines lines = writeLines({{101, 2}});
    ComputeUchiTotals(lines);
    EXPECT_EQ(jobRecord().DirectCost[1], 2 * 1004);  // district 5 price is 1000 + 4
}

TEST_F(UchiTotalsTest, DewateringDaysOfTheMarkedLines) {
    // Price 1 yen per unit, so the quantity is the target amount.
    basicPrice({301, 1, 0, 0});
    struct Case {
        double target;
        int16_t days;
    };
    const Case cases[] = {{0, 0}, {1, 8}, {399999, 8}, {1000000, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        UchiLines lines = writeLines({{301, c.target, true}, {301, 5000, false}});
        const UchiTotals labels = ComputeUchiTotals(lines);
        EXPECT_EQ(jobRecord().JobDewateringDays[1], c.days);
        EXPECT_EQ(labels.DewaterDays, std::to_string(c.days) + "日");
    }
}

TEST_F(UchiTotalsTest, EmptyBreakdownClearsTotalsAndTheCostRatioTotal) {
    updateJob([](job::KojiRecord& r) { r.ContractPrice[1] = 20000; });
    UchiLines lines = smallJob();
    ASSERT_EQ(ComputeUchiTotals(lines).Rows.CostRatioTotal, 40);

    // Every line deleted: the files hold blank records only.
    UchiLines none = writeLines({{0}, {0}, {0}, {0}, {0}, {0}, {0}});
    ASSERT_EQ(none.count(), 0);
    const UchiTotals labels = ComputeUchiTotals(none);
    const job::KojiRecord r = jobRecord();
    EXPECT_EQ(r.DirectCost[1], 0);
    EXPECT_EQ(r.DirectCostNiji[1], 0);
    EXPECT_EQ(r.DirectCostJikko[1], 0);
    EXPECT_EQ(r.DisposalInDirect[1], 0);
    EXPECT_EQ(r.PipeMaterialCost[1], 0);
    EXPECT_EQ(r.JobDewateringDays[1], 0);
    EXPECT_EQ(labels.Rows.CostRatioTotal, 0);
    EXPECT_EQ(labels.DirectCost1, "              0");
    EXPECT_EQ(labels.DewaterDays, "0日");
}

// A commit prices its own line again and adds the sums up from what the
// last run kept for the other rows. Whatever happens between the commits
// (lines added, inserted or deleted, headings changed, a price or a line
// changed behind the window's back, another district), the figures shown and
// the files left are those of a computation from the files alone.
TEST_F(UchiTotalsTest, CommitsLeaveWhatAFreshComputationFromTheFilesGives) {
    using Step = std::function<std::optional<UchiTotals>(UchiLines&)>;
    auto qty = [](int32_t row, double q) -> Step {
        return [=](UchiLines& l) { return CommitUchiQty(l, row, q); };
    };
    auto code = [](int32_t row, double c) -> Step {
        return [=](UchiLines& l) { return CommitUchiCode(l, row, c, false); };
    };
    auto mark = [](int32_t row, int column, bool shown) -> Step {
        return [=](UchiLines& l) { return ToggleUchiMark(l, row, column, shown).totals; };
    };
    auto heading = [](int32_t row, const char* name) -> Step {
        return [=](UchiLines& l) { return CommitUchiHeadingName(l, row, name); };
    };
    auto insertRow = [](int32_t row) -> Step {
        return [=](UchiLines& l) -> std::optional<UchiTotals> {
            EXPECT_EQ(InsertUchiRow(l, row), InsertResult::Inserted);
            return std::nullopt;
        };
    };
    auto deleteRows = [](int32_t first, int32_t last) -> Step {
        return [=](UchiLines& l) {
            ui::ScriptedDialogs dlg;
            dlg.answer(ui::vbYes);
            return DeleteUchiRows(l, first, last, 1);
        };
    };
    // The totals of the whole breakdown again, as 再計算 shows them after
    // the activation priced the rows.
    const Step totalsAgain = [](UchiLines& l) { return UchiTotalsAgain(l); };
    auto elsewhere = [](std::function<void()> change) -> Step {
        return [=](UchiLines&) -> std::optional<UchiTotals> {
            change();
            return std::nullopt;
        };
    };
    // Prices changed through their stores, as the price windows write them.
    const Step jobPriceChanged = elsewhere([] {
        const int32_t r = store::FindTankaByCodeB(job::ShownJobFiles(), 201);
        store::state().TankaBufferB.Price[1] = 2500;
        store::WriteTankaB(job::ShownJobFiles(), r);
    });
    const Step basicPriceChanged = elsewhere([] {
        const int32_t r = store::FindTankaByCodeA(102);
        store::state().TankaBufferA.Price[1] = 650;
        store::WriteTankaA(r);
    });
    // Line 5's quantity overwritten with no number by another program.
    const Step lineDamaged = elsewhere([this] {
        store::UchiRecord u = lineRecord(5);
        u.Quantity[1] = std::numeric_limits<double>::quiet_NaN();
        std::fstream f(testsupport::areaJob("n0000001").path(store::files::kJobUchi), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4 * store::UchiRecord::kLength);
        const std::string bytes = u.encode();
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    const Step otherDistrict = elsewhere([] { shell::state().CurrentDistrict = 5; });

    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool keptAfter;  // the last run's results still hold at the end
    };
    const Case cases[] = {
        {"QuantitiesUnderEveryLevel", {qty(1, 5), qty(3, 0.75), qty(5, 4), qty(7, 0), qty(3, 2)}, true},
        {"CodesAndMarks", {code(5, 101), mark(1, 11, false), qty(1, 3), mark(7, 11, true), qty(5, 2)}, true},
        {"LinesAddedAtTheEnd", {code(8, 102), qty(8, 2), code(9, kShokei), code(10, 201), qty(10, 1)}, true},
        {"HeadingsChanged",
         {code(4, kShokei), qty(5, 2), code(6, 101), qty(6, 2), heading(2, "別工事"), code(7, kDaikei), qty(3, 1)},
         true},
        {"RowsInsertedAndDeleted", {insertRow(3), code(3, 103), qty(3, 2), deleteRows(5, 6), qty(1, 7)}, true},
        {"ARefusedCodeBetween", {qty(1, 3), code(1, 777), code(8, 99998), qty(3, 3)}, true},
        {"PricesChangedBehindTheWindow", {qty(1, 3), jobPriceChanged, qty(5, 1), basicPriceChanged, qty(1, 4)}, true},
        {"AnotherDistrict", {qty(1, 2), otherDistrict, qty(3, 1)}, true},
        {"TotalsAgainAfterPricesChangedBehindTheWindow",
         {totalsAgain, qty(1, 3), totalsAgain, jobPriceChanged, totalsAgain, basicPriceChanged, totalsAgain},
         true},
        {"TotalsAgainInAnotherDistrict", {totalsAgain, otherDistrict, totalsAgain}, true},
        {"ALineDamagedBehindTheWindow", {qty(1, 3), lineDamaged, qty(3, 1)}, false},
    };
    auto joined = [](const UchiTotals& t) {
        return t.DirectCost1 + "|" + t.Niji1 + "|" + t.Jikko1 + "|" + t.Shobun + "|" + t.Kanzai + "|" +
               t.DewaterTarget + "|" + t.DewaterDays;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh area.
        TearDown();
        for (const auto& e : std::filesystem::directory_iterator(area.path())) std::filesystem::remove_all(e.path());
        SetUp();
        updateJob([](job::KojiRecord& r) { r.ContractPrice[1] = 20000; });
        UchiLines lines = smallJob();
        UchiTotals after = ComputeUchiTotals(lines);
        for (const Step& step : c.steps)
            if (std::optional<UchiTotals> t = step(lines)) after = std::move(*t);
        const std::string shown = joined(after);
        EXPECT_EQ(UchiTotalsKeptHold(lines), c.keptAfter);
        const auto files = areaFiles();

        // Everything the program kept forgotten; the lines read anew from disk.
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        UchiLines fresh = LoadUchiLines(job::ShownJobFiles());
        const UchiTotals recomputed = ComputeUchiTotals(fresh);
        EXPECT_EQ(joined(recomputed), shown);
        EXPECT_EQ(fresh.LineRecs, lines.LineRecs);
        EXPECT_EQ(fresh.LineCode, lines.LineCode);
        EXPECT_EQ(fresh.LineTankaRec, lines.LineTankaRec);
        EXPECT_EQ(recomputed.Rows.Amounts, after.Rows.Amounts);
        EXPECT_EQ(recomputed.Rows.LineRatios, after.Rows.LineRatios);
        EXPECT_EQ(recomputed.Rows.CostRatios, after.Rows.CostRatios);
        EXPECT_EQ(recomputed.Rows.CostRatioTotal, after.Rows.CostRatioTotal);
        EXPECT_EQ(recomputed.Kept, after.Kept);
        // The same sums written again.
        const auto again = areaFiles();
        for (const auto& [name, bytes] : files) EXPECT_TRUE(again.at(name) == bytes) << name;
        EXPECT_EQ(again.size(), files.size());
    }
}

}  // namespace
