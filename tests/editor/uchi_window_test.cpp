// The breakdown window as a person uses it on the sample data area: opened
// from the job form with 見積作成, codes and quantities typed into the grid
// and committed with Enter, closed back to the job form and opened again.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "editor/forms/uchi.h"
#include "editor/uchi_totals.h"
#include "editor/uchi_window_fixture.h"
#include "job/file_names.h"
#include "job/forms/ktoroku.h"
#include "job/forms/register_forms.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/uchi_store.h"
#include "support/scratch.h"

namespace uchi_window_test {

using editortest::UchiWindow;

TEST_F(UchiWindow, TypedLinesAreStoredAndShownAgainAfterReopening) {
    editor::uchi& u = openBreakdown("7");
    EXPECT_EQ(u.Caption().rfind("内　訳　表", 0), 0u);
    EXPECT_EQ(u.LabelCODE.caption(), "7");
    EXPECT_EQ(u.LabelKNM1.caption(), "水路工事");
    EXPECT_FALSE(u.LabHENKO.isVisibleTo(&u));
    EXPECT_EQ(u.ss.maxRows(), 1);  // no line yet: the entry row only
    EXPECT_EQ(u.ss.activeCol(), 2);
    EXPECT_EQ(u.ss.activeRow(), 1);
    const std::string emptyTotals = totals(u);

    // An unregistered code beeps, stores nothing and keeps the cursor in the code cell.
    typeEnter(u, "99998");
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(u.lines().count(), 0);
    EXPECT_EQ(u.ss.activeCol(), 2);
    EXPECT_EQ(u.ss.activeRow(), 1);

    // Enter on an empty code cell beeps too.
    u.ss.setText(2, 1, "");
    typeEnter(u, "");
    EXPECT_EQ(dialogs.beeps(), 2);

    u.ss.setText(2, 1, "");
    typeEnter(u, "101");
    ASSERT_EQ(u.lines().count(), 1);
    EXPECT_EQ(u.ss.maxRows(), 2);  // the new line and a fresh entry row
    EXPECT_EQ(u.ss.activeCol(), 6);
    EXPECT_EQ(u.ss.activeRow(), 1);
    EXPECT_NE(u.ss.getText(4, 1).find("普通作業員"), std::string::npos);
    typeEnter(u, "2");
    EXPECT_EQ(u.ss.activeCol(), 2);
    EXPECT_EQ(u.ss.activeRow(), 2);
    const std::string oneLine = totals(u);
    EXPECT_NE(oneLine, emptyTotals);

    typeEnter(u, "102");
    typeEnter(u, "3");
    ASSERT_EQ(u.lines().count(), 2);
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_NE(u.ss.getText(4, 2).find("特殊作業員"), std::string::npos);
    const std::string twoLines = totals(u);
    EXPECT_NE(twoLines, oneLine);
    const std::vector<Shown> before = rows(u);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].code, "101");
    EXPECT_EQ(before[1].code, "102");
    EXPECT_EQ(before[0].qty, "2.000");
    // District 1 of the sample area: 101 at 22,000 × 2 and 102 at 25,800 × 3;
    // the budget prices equal the prices, the secondary ones are 0.
    EXPECT_EQ(before[0].amount, "44,000");
    EXPECT_EQ(before[1].amount, "77,400");
    EXPECT_EQ(before[2], (Shown{}));
    EXPECT_EQ(oneLine, "         44,000|              0|         44,000");
    EXPECT_EQ(twoLines, "        121,400|              0|        121,400");

    // The totals reached the job's record.
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectCost[1], 121400);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectCostNiji[1], 0);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectCostJikko[1], 121400);

    // 閉じる goes back to the job form, which shows the same job.
    u.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded("uchi"));
    ASSERT_TRUE(ui::forms().isLoaded("KTOROKU"));
    EXPECT_EQ(ui::forms().get<job::KTOROKU>("KTOROKU").imNO.text(), "7");

    editor::uchi& again = openBreakdown("7");
    EXPECT_EQ(again.lines().count(), 2);
    EXPECT_EQ(rows(again), before);
    EXPECT_EQ(totals(again), twoLines);
    EXPECT_EQ(again.ss.activeRow(), 3);
}

TEST_F(UchiWindow, ACodeOutsideTheCodeRangeIsRefusedBeforeAnyLookUp) {
    editor::uchi& u = openBreakdown("8");
    // The window takes codes from -3 to 99999 as typed: a fraction beyond
    // either end is refused too, not rounded into the range (-3.4 would
    // otherwise become a 小計 heading, 99999.3 the price 99999).
    int beeps = 0;
    for (const char* typed : {"-4", "100000", "-3.4", "99999.3", "9999999999"}) {
        u.ss.setText(2, 1, "");
        u.ss.setActiveCell(2, 1);
        typeEnter(u, typed);
        EXPECT_EQ(dialogs.beeps(), ++beeps) << typed;
        EXPECT_EQ(u.lines().count(), 0) << typed;
        EXPECT_EQ(u.ss.activeCol(), 2) << typed;
        EXPECT_EQ(u.ss.activeRow(), 1) << typed;
    }
    EXPECT_EQ(store::UchiLineCount(job::ShownJobFiles()), 0);
}

TEST_F(UchiWindow, RowsAreInsertedAndDeletedFromTheButtonsBesideTheGrid) {
    editor::uchi& u = openBreakdown("9");
    typeEnter(u, "101");
    typeEnter(u, "2");
    typeEnter(u, "102");
    typeEnter(u, "3");
    ASSERT_EQ(u.lines().count(), 2);
    const std::string twoLines = totals(u);

    // An empty row at row 1: the lines move down, nothing is asked, the totals stay.
    u.ss.setActiveCell(2, 1);
    u.Comins.click();
    ASSERT_EQ(u.lines().count(), 3);
    EXPECT_EQ(u.ss.maxRows(), 4);
    EXPECT_EQ(u.ss.getText(2, 2), "101");
    EXPECT_EQ(u.ss.getText(2, 3), "102");
    EXPECT_EQ(u.ss.getText(6, 2), "2.000");
    EXPECT_EQ(totals(u), twoLines);
    // Insertion on the entry row below the last line does nothing.
    u.ss.setActiveCell(2, 4);
    u.Comins.click();
    EXPECT_EQ(u.lines().count(), 3);

    // The inserted row holds a (blank) line: deleting it asks too.
    dialogs.answer(ui::vbYes);
    u.ss.setActiveCell(2, 1);
    u.Comdel.click();
    ASSERT_EQ(u.lines().count(), 2);
    EXPECT_EQ(u.ss.getText(2, 1), "101");
    EXPECT_EQ(totals(u), twoLines);

    // A line is deleted only after Yes; the totals follow.
    dialogs.answer(ui::vbNo).answer(ui::vbYes);
    u.ss.setActiveCell(2, 1);
    u.Comdel.click();
    EXPECT_EQ(u.lines().count(), 2);
    u.ss.setActiveCell(2, 1);
    u.Comdel.click();
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[2].prompt, "1行を削除します");
    ASSERT_EQ(u.lines().count(), 1);
    EXPECT_EQ(u.ss.maxRows(), 2);
    EXPECT_EQ(u.ss.getText(2, 1), "102");
    EXPECT_EQ(u.ss.getText(2, 2), "");
    EXPECT_NE(totals(u), twoLines);

    // What the file holds now is what a fresh window shows.
    const std::vector<Shown> shown = rows(u);
    u.cancel.click();
    editor::uchi& again = openBreakdown("9");
    EXPECT_EQ(rows(again), shown);
}

// 行挿入 between two lines: the new row shows nothing (no code, no 未登録, no
// zeros), and every 構成比 cell stays with the line it belongs to at once,
// without waiting for the next commit.
TEST_F(UchiWindow, AnInsertedRowIsEmptyAndTheRatiosStayWithTheirLines) {
    editor::uchi& u = twoLines("12");
    const std::string ratio1 = u.ss.getText(20, 1), ratio2 = u.ss.getText(20, 2);
    ASSERT_FALSE(ratio1.empty());
    ASSERT_NE(ratio1, ratio2);
    const int beeps = dialogs.beeps();

    u.ss.setActiveCell(2, 2);
    u.Comins.click();
    ASSERT_EQ(u.lines().count(), 3);
    for (int c = 1; c <= u.ss.maxCols(); ++c) EXPECT_EQ(u.ss.getText(c, 2), "") << "column " << c;
    EXPECT_EQ(dialogs.beeps(), beeps) << "an empty row is no unregistered code";
    struct Row {
        int row;
        const char* code;
        std::string ratio;
    } rows[] = {{1, "101", ratio1}, {3, "102", ratio2}, {4, "", ""}};
    for (const Row& r : rows) {
        EXPECT_EQ(u.ss.getText(2, r.row), r.code) << r.row;
        EXPECT_EQ(u.ss.getText(20, r.row), r.ratio) << r.row;
    }
    // A second insertion above everything moves every ratio down again.
    u.ss.setActiveCell(2, 1);
    u.Comins.click();
    EXPECT_EQ(u.ss.getText(20, 1), "");
    EXPECT_EQ(u.ss.getText(20, 2), ratio1);
    EXPECT_EQ(u.ss.getText(20, 3), "");
    EXPECT_EQ(u.ss.getText(20, 4), ratio2);
}

}  // namespace

namespace uchi_window_test {

// A window whose unload fails with the given error.
class FailingUnload : public ui::Form {
public:
    FailingUnload(const std::string& name, std::function<void()> fail) : ui::Form(name), fail_(std::move(fail)) {}
    void Form_Unload(int16_t&) override { fail_(); }

private:
    std::function<void()> fail_;
};

TEST_F(UchiWindow, ClosingSkipsARuntimeErrorOfAnotherWindowsUnloadButNoOtherFault) {
    // Each fails once, so that the windows can be closed afterwards.
    ui::forms().add("FAILRUN", [] {
        return std::make_unique<FailingUnload>("FAILRUN", [failed = false]() mutable {
            if (!std::exchange(failed, true)) vb::raise(vb::err::FileNotFound);
        });
    });
    ui::forms().add("FAILBUG", [] {
        return std::make_unique<FailingUnload>("FAILBUG", [failed = false]() mutable {
            if (!std::exchange(failed, true)) throw std::logic_error("unload fault");
        });
    });
    ui::forms().add("LATER", [] { return std::make_unique<ui::Form>("LATER"); });

    // A runtime error (53) of one window's unload skips that window; the
    // windows after it are still unloaded.
    openBreakdown("5");
    ui::forms().load("FAILRUN");
    ui::forms().load("LATER");
    EXPECT_NO_THROW(ui::forms().unload("uchi"));
    EXPECT_FALSE(ui::forms().isLoaded("uchi"));
    EXPECT_FALSE(ui::forms().isLoaded("LATER"));

    // Anything else is a fault and reaches the caller instead of vanishing.
    ui::forms().unloadAll();
    openBreakdown("5");
    ui::forms().load("FAILBUG");
    EXPECT_THROW(ui::forms().unload("uchi"), std::logic_error);
}

// A run of commits keeps the totals, the rows' amounts and ratios and the
// stored sums as a computation from the files alone gives them: the window
// works from the lines it holds in memory, and nothing may drift.
TEST_F(UchiWindow, TotalsAfterASequenceOfCommitsEqualAFreshComputationFromDisk) {
    openBreakdown("9").cancel.click();
    struct L {
        int32_t code;
        double qty;
    };
    const L written[] = {{-1, 0}, {101, 2}, {5201, 3}, {-3, 0}, {102, 1.5}, {5101, 12}, {201, 4}, {-3, 0}, {5004, 7}, {103, 1}};
    int32_t n = 0;
    for (const L& l : written) {
        store::UchiLine u;
        u.line.Code = l.code;
        u.line.Quantity = {l.qty, l.qty};
        if (l.code < 0) u.line.HeadingName = "見出し";
        store::WriteUchiLine(job::ShownJobFiles(), ++n, u);
    }
    editor::uchi& u = openBreakdown("9");
    ASSERT_EQ(u.lines().count(), 10);
    enterAt(u.ss, 6, 2, "5");         // quantities
    enterAt(u.ss, 6, 6, "0.75");
    enterAt(u.ss, 6, 3, "1");
    enterAt(u.ss, 2, 7, "202");       // another price on a line
    typeEnter(u, "6");
    dialogs.answer(ui::vbCancel);     // Enter there asks before opening the basic price
    enterAt(u.ss, 11, 5);             // the dewatering mark
    enterAt(u.ss, 2, 11, "104");      // a new line at the end
    typeEnter(u, "2.5");
    enterAt(u.ss, 6, 9, "");          // a quantity emptied
    ASSERT_EQ(u.lines().count(), 11);

    auto labels = [](editor::uchi& w) {
        return w.Labelkei[1].caption() + "|" + w.Labelkei[2].caption() + "|" + w.LabelNIJI[1].caption() + "|" +
               w.LabelJIKO[1].caption() + "|" + w.Label1TAISHOU.caption() + "|" + w.LabelNISU.caption();
    };
    const std::string shownLabels = labels(u);
    std::vector<std::vector<std::string>> shownCells;
    for (int r = 1; r <= u.lines().count(); ++r) {
        shownCells.emplace_back();
        for (int c : {8, 9, 16, 18, 20}) shownCells.back().push_back(u.ss.getText(c, r));
    }
    const editor::UchiRowFigures kept = u.totals().Rows;
    const store::JobFiles shown = u.lines().Files;
    const std::vector<std::string> files = {shown.path(store::files::kJobUchi), shown.path(store::files::kJobUchiExt),
                                            shell::dataFile(job::files::kJobs)};
    auto bytesOf = [&] {
        std::vector<std::string> out;
        for (const std::string& f : files) out.push_back(area.readText(std::filesystem::path(f).filename().string()));
        return out;
    };
    const std::vector<std::string> stored = bytesOf();

    // Everything the program kept forgotten; the lines read anew from disk.
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();
    editor::UchiLines fresh = editor::LoadUchiLines(shown);
    const editor::UchiTotals t = editor::ComputeUchiTotals(fresh);
    EXPECT_EQ(t.DirectCost1 + "|" + t.Shobun + "|" + t.Niji1 + "|" + t.Jikko1 + "|" + t.DewaterTarget + "|" + t.DewaterDays,
              shownLabels);
    EXPECT_EQ(t.Rows.Amounts, kept.Amounts);
    EXPECT_EQ(t.Rows.LineRatios, kept.LineRatios);
    EXPECT_EQ(t.Rows.CostRatios, kept.CostRatios);
    EXPECT_EQ(bytesOf(), stored);  // the same sums written again
    // The window opened again on the files alone shows the same (closing it
    // computes the indirect costs, so the cost ratios show from then on).
    u.cancel.click();
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();
    editor::uchi& again = openBreakdown("9");
    EXPECT_EQ(labels(again), shownLabels);
    for (int r = 1; r <= again.lines().count(); ++r) {
        std::vector<std::string> cells;
        for (int c : {8, 9, 16, 18, 20}) cells.push_back(again.ss.getText(c, r));
        EXPECT_EQ(cells, shownCells[static_cast<size_t>(r - 1)]) << r;
    }
}

}  // namespace
