// Committing codes, alternative codes, quantities and heading names of
// breakdown rows, with the refusals that leave the files untouched.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/uchi_commit.h"
#include "uchi_fixture.h"

namespace uchi_commit_test {

using namespace editor;
using editortest::EditorTest;

// Checks that committing a code, alternative code, quantity or heading name to a breakdown row
// updates three places together: the row map in UchiLines, the line record on disk and the job's
// totals. Tests build the lines through the fixture, call one commit function, then read the
// records back from the files. A refusal is recognised by CommitFailed being set while line count
// and records stay as they were.
class UchiCommitTest : public EditorTest {
protected:
    // Each price is appended first, then found again by its code, so that the shared buffer holds
    // it when the alternative codes are added and it is written back as record 1.
    void SetUp() override {
        EditorTest::SetUp();
        basicPrice({101, 10, 0, 0});
        store::FindTankaByCodeA(101);
        store::state().TankaBufferA.Code2 = "BAS";
        store::WriteTankaA(1);
        jobPrice({201, 100, 0, 0});
        store::FindTankaByCodeB(job::ShownJobFiles(), 201);
        store::state().TankaBufferB.Code2 = "JOB";
        store::state().TankaBufferB.Code3 = "BAS";  // code 3 of the job price equals the basic code 2
        store::WriteTankaB(job::ShownJobFiles(), 1);
    }
};

TEST_F(UchiCommitTest, CodeCommitAddsOrChangesLines) {
    UchiLines lines = writeLines({{101, 3}});
    // On the empty row below the last line: a new line with a new record.
    ASSERT_TRUE(CommitUchiCode(lines, 2, 201, false));
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.recordOf(2), 2);
    EXPECT_EQ(lineRecord(2).Code, 201);
    // Changing the code of a line keeps its quantity.
    ASSERT_TRUE(CommitUchiCode(lines, 1, 201, false));
    // Row 1 now costs 3 x 100 = 300; row 2 has the same code but quantity 0, so it adds nothing to
    // the direct cost.
    EXPECT_EQ(lineRecord(1).Code, 201);
    EXPECT_EQ(lineRecord(1).Quantity[1], 3);
    EXPECT_EQ(jobRecord().DirectCost[1], 300);
    // A heading code.
    ASSERT_TRUE(CommitUchiCode(lines, 3, -2, false));
    EXPECT_EQ(lineRecord(3).Code, -2);
    EXPECT_EQ(lines.CommitFailed, 0);
}

TEST_F(UchiCommitTest, RefusedCodesWriteNothing) {
    struct Case {
        double value;
        bool mark;
    };
    // -3.2 and 99999.3 would be in range if rounded first, so fractions must be refused as typed.
    // 777 is in range but has no unit price, and heading codes -1 and -3 are refused only because
    // the mark is set.
    const Case cases[] = {{0, false},    {-4, false},  {-3.2, false}, {99999.3, false}, {100000, false},
                          {1e12, false}, {777, false}, {-1, true},    {-3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        UchiLines lines = writeLines({{101, 3}});
        EXPECT_FALSE(CommitUchiCode(lines, 1, c.value, c.mark));
        EXPECT_FALSE(CommitUchiCode(lines, 2, c.value, c.mark));
        // Still 1 after two refusals: a flag, not a count.
        EXPECT_EQ(lines.CommitFailed, 1);
        EXPECT_EQ(lines.count(), 1);
        EXPECT_EQ(store::UchiLineCount(job::ShownJobFiles()), 1);
        EXPECT_EQ(lineRecord(1).Code, 101);
    }
}

TEST_F(UchiCommitTest, NoLineBeyondTheLimit) {
    UchiLines lines;
    lines.Files = job::ShownJobFiles();
    // Only the row map is filled, so the files hold no record and the final count of 0 proves that
    // nothing was written.
    for (int32_t i = 1; i <= kMaxUchiLines; ++i) lines.LineRecs.push_back(i);
    EXPECT_FALSE(CommitUchiCode(lines, kMaxUchiLines + 1, 101, false));
    EXPECT_FALSE(CommitUchiAltCode(lines, kMaxUchiLines + 1, "JOB", 0));
    EXPECT_EQ(lines.CommitFailed, 1);
    EXPECT_EQ(lines.count(), kMaxUchiLines);
    EXPECT_EQ(store::UchiLineCount(job::ShownJobFiles()), 0);
}

TEST_F(UchiCommitTest, AlternativeCodes) {
    struct Case {
        int16_t codeKind;
        std::string text;
        double value;
        int32_t stored;  // 0: nothing stored
        bool refused;
    };
    const Case cases[] = {
        {1, "JOB", 0, 201, false},
        {1, "BAS", 0, 101, false},  // code 2 found only in the basic master
        {2, "BAS", 0, 201, false},  // by code 3: the job price
        {1, "NONE", 0, 0, true},
        {1, "   ", 0, 0, false},    // empty key: nothing happens
        {1, "-2", -2, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::to_string(c.codeKind));
        store::state().CodeKind = c.codeKind;
        // writeLines overwrites record 1 only; a second line left by the previous case would
        // otherwise be loaded again and spoil the counts.
        std::filesystem::remove(area.path() / "n0000001.UCH");
        std::filesystem::remove(area.path() / "n0000001.UC2");
        UchiLines lines = writeLines({{101, 1}});
        const bool stored = CommitUchiAltCode(lines, 2, c.text, c.value).has_value();
        EXPECT_EQ(stored, c.stored != 0);
        EXPECT_EQ(lines.CommitFailed, c.refused ? 1 : 0);
        EXPECT_EQ(lines.count(), c.stored != 0 ? 2 : 1);
        if (c.stored != 0) {
            EXPECT_EQ(lineRecord(2).Code, c.stored);
        }
    }
}

TEST_F(UchiCommitTest, QuantityAndHeadingName) {
    UchiLines lines = writeLines({{kShokei}, {101, 1}});
    CommitUchiQty(lines, 2, 4.5);
    EXPECT_EQ(lineRecord(2).Quantity[1], 4.5);
    EXPECT_EQ(jobRecord().DirectCost[1], 45);
    EXPECT_EQ(lineRecord(1).Amount[1], 45);  // the heading row's sum follows

    CommitUchiHeadingName(lines, 1, "土工");
    // The name is stored at a fixed width of 24 CP932 bytes: two characters take 4, blanks fill
    // the other 20.
    EXPECT_EQ(lineRecord(1).HeadingName, "土工" + std::string(20, ' '));
}

}  // namespace
