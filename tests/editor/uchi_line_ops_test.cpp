// Deleting, inserting and turning rows into headings, and deleting the whole
// breakdown, over the row map and the line files.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/uchi_line_ops.h"
#include "platform/ui/scripted_dialogs.h"
#include "uchi_fixture.h"

namespace uchi_line_ops_test {

using namespace editor;
using editortest::EditorTest;

// Exercises the row operations of the breakdown: deleting a block, inserting a row, stepping
// through heading codes and emptying the whole breakdown. Tests write lines through the fixture,
// run one operation with scripted dialog answers, and compare the row map with what a fresh load
// of the files gives. All ordinary lines share code 101 at price 10, so a row is identified by its
// quantity and its amount is ten times that. Dialog answers must be queued before the operation
// that asks.
class UchiLineOpsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        basicPrice({101, 10, 0, 0});
    }
    // Codes of the rows as the row map shows them.
    static std::vector<int32_t> rowCodes(const UchiLines& lines) {
        std::vector<int32_t> out;
        for (int32_t r = 1; r <= lines.count(); ++r) out.push_back(lineRecord(lines.recordOf(r)).Code);
        return out;
    }
    // Six lines of codes 101 with quantities 1..6 (amounts 10..60).
    static UchiLines sixLines() {
        std::vector<editortest::Line> ls;
        for (int i = 1; i <= 6; ++i) ls.push_back({101, double(i)});
        return writeLines(ls);
    }
    // Reads through the row map instead of by record number, so the result shows row order even
    // where deleted records leave gaps in the file.
    static std::vector<double> rowQuantities(const UchiLines& lines) {
        std::vector<double> out;
        for (int32_t r = 1; r <= lines.count(); ++r) out.push_back(lineRecord(lines.recordOf(r)).Quantity[1]);
        return out;
    }
};

TEST_F(UchiLineOpsTest, DeleteQuestionNamesTheBlock) {
    EXPECT_EQ(DeleteRowsQuestion(3, 5), "3行～5行を削除します");
    EXPECT_EQ(DeleteRowsQuestion(4, 4), "4行を削除します");
}

TEST_F(UchiLineOpsTest, DeleteRowsAsksThenClosesUpAndRecomputes) {
    struct Case {
        int32_t first, last;
        double cell;  // value of the first row's code cell
        std::string question;
        std::vector<double> left;
    };
    // The block is cut to the lines that exist, so 5 to 9 of six lines becomes 5 to 6. A last row
    // below the first, as in 4 and -1, means the first row alone.
    const Case cases[] = {
        {3, 5, 3, "3行～5行を削除します", {1, 2, 6}},
        {5, 9, 5, "5行～6行を削除します", {1, 2, 3, 4}},  // block below the last line
        {4, -1, 4, "4行を削除します", {1, 2, 3, 5, 6}},
        // The first row's code cell is empty but the block holds lines: asked all the same.
        {2, 4, 0, "2行～4行を削除します", {1, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Rewrites all six records, which also restores those blanked by the previous case.
        UchiLines lines = sixLines();
        // Deleting closes up the row map, so the old map is kept to find the record that belonged
        // to the first deleted row.
        const UchiLines before = lines;
        const bool asked = !c.question.empty();
        ui::ScriptedDialogs dlg;
        if (asked) dlg.answer(ui::vbYes);
        ASSERT_TRUE(DeleteUchiRows(lines, c.first, c.last, c.cell));
        EXPECT_EQ(rowQuantities(lines), c.left);
        if (asked) {
            ASSERT_EQ(dlg.calls().size(), 1u);
            EXPECT_EQ(dlg.calls()[0].prompt, c.question);
            EXPECT_EQ(dlg.calls()[0].title, "");
            // The second button, No, is the default, so a careless Enter deletes nothing.
            EXPECT_EQ(dlg.calls()[0].style, ui::vbYesNo | ui::vbDefaultButton2);
        } else {
            EXPECT_TRUE(dlg.calls().empty());
        }
        // The deleted records are blank, and a new load shows the same rows.
        double total = 0;
        // For the first case the rows left are 1, 2 and 6, giving 10 + 20 + 60 = 90 as the job's
        // direct cost.
        for (double q : c.left) total += q * 10;
        EXPECT_EQ(jobRecord().DirectCost[1], total);
        EXPECT_EQ(rowQuantities(LoadUchiLines(job::ShownJobFiles())), c.left);
        // Deleted records are blanked in place, not removed, so the file keeps its six records
        // while a load lists fewer rows.
        EXPECT_EQ(store::UchiLineCount(job::ShownJobFiles()), 6);
        EXPECT_EQ(lineRecord(before.recordOf(c.first)).Code, 0);
    }
}

TEST_F(UchiLineOpsTest, DeleteRowsDoesNothingOnNoOrBelowTheLines) {
    UchiLines lines = sixLines();
    ui::ScriptedDialogs dlg;
    // The one scripted answer belongs to the block 2 to 3. Row 7 lies just below the six lines and
    // has an empty code cell, so there is nothing to delete.
    dlg.answer(ui::vbNo);
    EXPECT_FALSE(DeleteUchiRows(lines, 2, 3, 101));
    EXPECT_FALSE(DeleteUchiRows(lines, 7, 7, 0));
    EXPECT_EQ(rowQuantities(lines), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rowQuantities(LoadUchiLines(job::ShownJobFiles())), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST_F(UchiLineOpsTest, InsertMovesTheRowsDown) {
    UchiLines lines = writeLines({{101, 1}, {101, 2}});
    ASSERT_EQ(InsertUchiRow(lines, 1), InsertResult::Inserted);
    EXPECT_EQ(lines.count(), 3);
    EXPECT_EQ(store::UchiLineCount(job::ShownJobFiles()), 3);
    EXPECT_EQ(rowQuantities(lines), (std::vector<double>{0, 1, 2}));
    // The new row must be a wholly blank record; anything left from the line that stood there
    // would show up as part of the new row.
    EXPECT_EQ(lineRecord(lines.recordOf(1)), store::UchiRecord{});
    // Record order still follows row order: an inserted empty row is not
    // listed again, the others keep their order.
    EXPECT_EQ(rowQuantities(LoadUchiLines(job::ShownJobFiles())), (std::vector<double>{1, 2}));

    // With three lines, row 4 is the empty entry row. Inserting needs an existing line to push
    // down, so it cannot be used to append.
    EXPECT_EQ(InsertUchiRow(lines, 4), InsertResult::NotOnALine);
    EXPECT_EQ(lines.count(), 3);
}

TEST_F(UchiLineOpsTest, InsertIsRefusedAtTheLineLimit) {
    UchiLines lines;
    // The limit is judged by the row map's count, which is full here although the files hold no
    // record.
    for (int32_t i = 1; i <= kMaxUchiLines; ++i) lines.LineRecs.push_back(i);
    EXPECT_EQ(InsertUchiRow(lines, 1), InsertResult::Full);
    EXPECT_EQ(lines.count(), kMaxUchiLines);
    EXPECT_EQ(store::UchiLineCount(job::ShownJobFiles()), 0);  // nothing written
}

TEST_F(UchiLineOpsTest, HeadingButtonCycles) {
    struct Case {
        double cell;
        int32_t code;
        bool commit;
    };
    // An empty cell starts the cycle and each heading code leads to the next, the last returning
    // to kDaikei. Any other value, whether a unit price code like 101 or an unknown negative like
    // -7, also proposes kDaikei but with commit false, so the caller must not store it at once.
    const Case cases[] = {{0, kDaikei, true}, {kDaikei, kChukei, true}, {kChukei, kShokei, true},
                          {kShokei, kDaikei, true}, {101, kDaikei, false}, {-7, kDaikei, false}};
    for (const Case& c : cases) {
        const HeadingStep s = NextHeadingStep(c.cell);
        EXPECT_EQ(s.code, c.code) << c.cell;
        EXPECT_EQ(s.commit, c.commit) << c.cell;
    }
}

TEST_F(UchiLineOpsTest, DeleteWholeBreakdownKeepsTheOtherFiles) {
    jobPrice({201, 5, 0, 0});  // the job's own unit prices stay
    UchiLines lines = sixLines();
    // Puts 10 x (1 + 2 + 3 + 4 + 5 + 6) = 210 into the job record, so that the 0 expected after
    // the deletion is a real change.
    ComputeUchiTotals(lines);
    ASSERT_EQ(jobRecord().DirectCost[1], 210);
    // A neighbour whose name merely begins like a job file's; deletion must not catch it by a
    // loose name match.
    area.writeText("n0000001.RDM.keep", "x");

    {
        // The inner scope ends this dialog script before the next one is set up, so calls()[0]
        // below is the question answered with Yes.
        ui::ScriptedDialogs dlg;
        dlg.answer(ui::vbNo);
        EXPECT_FALSE(DeleteWholeBreakdown(lines));
        EXPECT_EQ(lines.count(), 6);
    }
    ui::ScriptedDialogs dlg;
    dlg.answer(ui::vbYes);
    const auto labels = DeleteWholeBreakdown(lines);
    ASSERT_TRUE(labels);
    EXPECT_EQ(dlg.calls()[0].prompt, "内訳表の行をすべて削除します。（明細等は削除されません）");
    EXPECT_EQ(dlg.calls()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    EXPECT_EQ(lines.count(), 0);
    EXPECT_EQ(jobRecord().DirectCost[1], 0);
    // The returned labels are already formatted for display, with the zero padded on the left by
    // blanks.
    EXPECT_EQ(labels->DirectCost1, "              0");
    EXPECT_EQ(store::UchiLineCount(job::ShownJobFiles()), 0);
    EXPECT_TRUE(std::filesystem::exists(area.path() / "n0000001.RDM"));
    EXPECT_TRUE(std::filesystem::exists(area.path() / "n0000001.RDM.keep"));
}

}  // namespace
