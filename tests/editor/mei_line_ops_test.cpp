// Line commands of a job's detail sheet: block delete with its question,
// insert keeping row order equal to record order, stepping through the price
// files, the split of a composed basic price and the line limit.
#include <array>

#include <gtest/gtest.h>

#include "editor/mei_line_ops.h"
#include "editor/mei_rows.h"
#include "mei_fixture.h"
#include "platform/ui/scripted_dialogs.h"

namespace mei_line_ops_test {

using namespace editor;
using editortest::MeiTest;

class MeiLineOpsTest : public MeiTest {
protected:
    void SetUp() override {
        MeiTest::SetUp();
        // Basic master: 101, 102, 3000 (composed, its sheet below), 3001
        // (composed, no lines).
        basicPrice({101, 10, 0, 0});
        basicPrice({102, 20, 0, 0});
        basicPrice({3000, 0, 0, 0, " ", " ", true});
        basicPrice({3001, 0, 0, 0, " ", " ", true});
        setSheetParts(3000, 10, 1, 1);
        addLineA(3000, 101, 2.5, " ", "1");
        addLineA(3000, 102, 1, "1", " ");
        addLineA(3000, -2, 5);
        // Job prices: 201 (record 1), the sheet 500 (2), 202 (3), a deleted
        // record (4), 203 (5).
        jobPrice({201, 100, 0, 0});
        jobPrice({500, 0, 0, 0, " ", " ", true});
        jobPrice({202, 50, 0, 0});
        jobPrice({0, 0, 0, 0});
        jobPrice({203, 30, 0, 0});
    }
    static void setSheetParts(int32_t code, int16_t sheetQty, double conversion, float multiplier) {
        const int32_t rec = store::FindTankaByCodeA(code);
        auto& a = store::state().TankaBufferA;
        a.SheetQty = sheetQty;
        a.UnitBase = conversion;
        a.Multiplier = multiplier;
        store::WriteTankaA(rec);
    }
    static MeiSheet sheet500() { return LoadMeiSheet(job::ShownJobFiles(), 2); }
    // A new last row of sheet 500 priced by `price`, its quantity qty and
    // its initial quantity `initial`, split with `options`: the first line
    // it becomes.
    static store::MeiLineRecord splitNewRow(int32_t price, double qty, double initial, const SplitOptions& options) {
        int32_t row = 0;
        const MeiSheet s = splitNewRowOf(price, qty, initial, options, row);
        return line(s.recordOf(row));
    }
    // The same split: the sheet after it, `row` the first row the line became.
    static MeiSheet splitNewRowOf(int32_t price, double qty, double initial, const SplitOptions& options,
                                  int32_t& row) {
        MeiSheet s = sheet500();
        row = s.count() + 1;
        EXPECT_TRUE(CommitMeiCode(s, row, price));
        EXPECT_TRUE(CommitMeiQty(s, row, qty));
        store::ClearMeiLine();
        store::ReadMeiLine(job::ShownJobFiles(), s.recordOf(row));
        store::state().MeiLineBuffer.Quantity[0] = initial;
        store::WriteMeiLine(job::ShownJobFiles(), s.recordOf(row));
        EXPECT_EQ(SplitMeiLine(s, row, options), MeiSplitResult::Split);
        return s;
    }
    static std::vector<int32_t> codesOf(const MeiSheet& s) {
        std::vector<int32_t> codes;
        for (int32_t row = 1; row <= s.count(); ++row) codes.push_back(line(s.recordOf(row)).ComponentCode);
        return codes;
    }
    static std::vector<double> qtysOf(const MeiSheet& s) {
        std::vector<double> q;
        for (int32_t row = 1; row <= s.count(); ++row) q.push_back(line(s.recordOf(row)).Quantity[1]);
        return q;
    }
    std::string linesFile() const { return jobFile(store::files::kJobMeiLines); }
};

// ---- delete -------------------------------------------------------------------

TEST_F(MeiLineOpsTest, BlockDeleteAsksBlanksTheLinesAndClosesUp) {
    const int32_t codes[] = {201, 202, 203, 201, 202, 203, 201};
    for (int i = 0; i < 7; ++i) addLine(500, codes[i], i + 1);
    MeiSheet s = sheet500();
    ASSERT_EQ(s.count(), 7);
    const std::vector<int32_t> before = s.SheetLineRecs;
    const std::string bytes = bytesOf(linesFile());

    ui::ScriptedDialogs dlg;
    dlg.answer(ui::vbNo);
    EXPECT_EQ(DeleteMeiRows(s, 3, 5, 203), 0);
    EXPECT_EQ(dlg.last().prompt, "3行～5行を削除します");
    EXPECT_EQ(dlg.last().style, ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_EQ(dlg.last().title, "");
    EXPECT_EQ(s.SheetLineRecs, before);
    EXPECT_EQ(bytesOf(linesFile()), bytes);

    dlg.answer(ui::vbYes);
    ASSERT_EQ(DeleteMeiRows(s, 3, 5, 203), 3);
    EXPECT_EQ(qtysOf(s), (std::vector<double>{1, 2, 6, 7}));
    for (int32_t row = 3; row <= 5; ++row) {
        const int32_t rec = before[static_cast<std::size_t>(row)];
        SCOPED_TRACE(rec);
        EXPECT_EQ(line(rec), store::MeiLineRecord{});
        EXPECT_EQ(componentSlot(rec), "00000");
        EXPECT_EQ(ownerSlot(rec), "00000");
    }
    // The sheet read again agrees, and its price counts the four lines left.
    EXPECT_EQ(sheet500().SheetLineRecs, s.SheetLineRecs);
    EXPECT_EQ(header(2).Price[1], 100 * 1 + 50 * 2 + 30 * 6 + 100 * 7);
}

TEST_F(MeiLineOpsTest, DeleteBlockLimitsAndQuestions) {
    for (int i = 0; i < 3; ++i) addLine(500, 201, i + 1);
    const int32_t foreign = addLine(900, 202, 9);  // a line of another sheet
    MeiSheet s = sheet500();
    ui::ScriptedDialogs dlg;  // no answer queued: any question fails the test

    // Nothing below the lines, and no block at all.
    EXPECT_EQ(DeleteMeiRows(s, 4, 4, 0), 0);
    EXPECT_EQ(DeleteMeiRows(s, -1, -1, 0), 0);
    // An inserted empty line goes without a question.
    ASSERT_EQ(InsertMeiRow(s, 2), InsertResult::Inserted);
    ASSERT_EQ(DeleteMeiRows(s, 2, -1, 0), 1);
    EXPECT_EQ(qtysOf(s), (std::vector<double>{1, 2, 3}));
    // A block that starts on an empty line but holds lines asks all the same.
    ASSERT_EQ(InsertMeiRow(s, 1), InsertResult::Inserted);
    dlg.answer(ui::vbNo);
    EXPECT_EQ(DeleteMeiRows(s, 1, 2, 0), 0);
    EXPECT_EQ(dlg.messages(), (std::vector<std::string>{"1行～2行を削除します"}));
    // A last row beyond the lines is cut to the last line; a line of another
    // sheet leaves the window but keeps its record.
    s.SheetLineRecs.push_back(foreign);
    dlg.answer(ui::vbYes);
    ASSERT_EQ(DeleteMeiRows(s, 3, 99, 2), 3);
    EXPECT_EQ(dlg.messages().back(), "3行～5行を削除します");
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(line(foreign).OwnerCode, 900);
    EXPECT_EQ(ownerSlot(foreign), "00900");
}

// ---- insert -------------------------------------------------------------------

TEST_F(MeiLineOpsTest, InsertMovesLinesDownRecordByRecord) {
    const int32_t r1 = addLine(500, 201, 1);
    const int32_t r2 = addLine(500, 202, 2);
    const int32_t r3 = addLine(500, 203, 3);
    MeiSheet s = sheet500();
    const int32_t records = store::MeiLineCount(job::ShownJobFiles());

    EXPECT_EQ(InsertMeiRow(s, 4), InsertResult::NotOnALine);
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), records);

    ASSERT_EQ(InsertMeiRow(s, 2), InsertResult::Inserted);
    const int32_t added = records + 1;
    EXPECT_EQ(s.SheetLineRecs, (std::vector<int32_t>{0, r1, r2, r3, added}));
    EXPECT_EQ(line(added).ComponentCode, 203);  // the new record takes line 3
    EXPECT_EQ(line(r3).ComponentCode, 202);     // line 3's record takes line 2
    EXPECT_EQ(line(r2), store::MeiLineRecord{});
    EXPECT_EQ(ownerSlot(r2), "00000");
    EXPECT_EQ(componentSlot(added), "00203");
    EXPECT_EQ(ownerSlot(added), "00500");
    // Reopened, the sheet shows its lines in the same order; a code typed into
    // the new row joins at its place.
    EXPECT_EQ(codesOf(sheet500()), (std::vector<int32_t>{201, 202, 203}));
    ASSERT_TRUE(CommitMeiCode(s, 2, 101));
    EXPECT_EQ(codesOf(sheet500()), (std::vector<int32_t>{201, 101, 202, 203}));
}

TEST_F(MeiLineOpsTest, NoCommandTakesASheetBeyondItsLineLimit) {
    addLine(500, 3000, 1);
    for (int32_t i = 1; i < kMaxMeiLines; ++i) addLine(500, 201, 1);
    MeiSheet s = sheet500();
    ASSERT_EQ(s.count(), kMaxMeiLines);
    const std::string bytes = bytesOf(linesFile());
    EXPECT_EQ(InsertMeiRow(s, 1), InsertResult::Full);
    EXPECT_FALSE(CommitMeiCode(s, kMaxMeiLines + 1, 201));
    EXPECT_EQ(s.count(), kMaxMeiLines);
    EXPECT_EQ(bytesOf(linesFile()), bytes);
}

TEST_F(MeiLineOpsTest, SplitStopsAtTheLineLimitBeforeWriting) {
    addLine(500, 3000, 1);
    for (int32_t i = 1; i < kMaxMeiLines - 1; ++i) addLine(500, 201, 1);
    MeiSheet s = sheet500();
    ASSERT_EQ(s.count(), kMaxMeiLines - 1);  // + 3 lines - 1 = 301
    const std::string bytes = bytesOf(linesFile());
    EXPECT_EQ(SplitMeiLine(s, 1, {}), MeiSplitResult::Full);
    EXPECT_EQ(bytesOf(linesFile()), bytes);
    EXPECT_EQ(s.count(), kMaxMeiLines - 1);
    // One line fewer and the split fills the sheet exactly.
    ui::ScriptedDialogs dlg;
    dlg.answer(ui::vbYes);
    ASSERT_EQ(DeleteMeiRows(s, 2, 2, 201), 1);
    EXPECT_EQ(SplitMeiLine(s, 1, {}), MeiSplitResult::Split);
    EXPECT_EQ(s.count(), kMaxMeiLines);
    EXPECT_EQ(sheet500().count(), kMaxMeiLines);
}

// ---- previous / next ------------------------------------------------------------

TEST_F(MeiLineOpsTest, StepWalksThePriceFileOfTheLinesPrice) {
    struct Case {
        double from;
        MeiStep step;
        int32_t to;
    };
    const Case cases[] = {
        {201, MeiStep::Next, 202},      // past the sheet's own price 500
        {202, MeiStep::Next, 203},      // past the deleted record
        {203, MeiStep::Next, 201},      // wraps to the first record
        {201, MeiStep::Previous, 203},  // wraps to the last record
        {203, MeiStep::Previous, 202},
        {0, MeiStep::Previous, 203},    // an empty row starts from the last job price
        {101, MeiStep::Next, 102},      // a basic price steps through the master
        {101, MeiStep::Previous, 3001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.step == MeiStep::Next ? " 次" : " 前"));
        MeiSheet s = sheet500();
        int32_t row = s.count() + 1;
        if (c.from != 0) {
            ASSERT_TRUE(CommitMeiCode(s, row, c.from));
        }
        EXPECT_EQ(StepMeiCode(s, row, c.from, c.step), MeiStepResult::Stepped);
        EXPECT_EQ(line(s.recordOf(row)).ComponentCode, c.to);
        EXPECT_EQ(s.LineCode, c.to);
    }
}

TEST_F(MeiLineOpsTest, StepRefusalsWriteNothing) {
    addLine(500, -3, 5);
    addLine(500, 777, 1);  // a code registered nowhere
    MeiSheet s = sheet500();
    const std::string bytes = bytesOf(linesFile());
    EXPECT_EQ(StepMeiCode(s, 1, -3, MeiStep::Next), MeiStepResult::Nothing);
    EXPECT_EQ(StepMeiCode(s, 2, 777, MeiStep::Next), MeiStepResult::Refused);
    EXPECT_EQ(StepMeiCode(s, 3, 0, MeiStep::Next), MeiStepResult::Refused);
    EXPECT_EQ(StepMeiCode(s, 3, 100000, MeiStep::Previous), MeiStepResult::Refused);
    // A step onto the sheet this one is opened from is refused by the commit.
    MeiSheet nested = LoadMeiSheet(job::ShownJobFiles(), 2, {203});
    EXPECT_EQ(StepMeiCode(nested, 2, 202, MeiStep::Next), MeiStepResult::Refused);
    EXPECT_EQ(bytesOf(linesFile()), bytes);
}

TEST_F(MeiLineOpsTest, PreviousFromAnEmptyRowReachesTheFirstRecord) {
    store::DeleteTankaB(job::ShownJobFiles(), 3);
    store::DeleteTankaB(job::ShownJobFiles(), 5);
    MeiSheet s = sheet500();
    EXPECT_EQ(StepMeiCode(s, 1, 0, MeiStep::Previous), MeiStepResult::Stepped);
    EXPECT_EQ(line(s.recordOf(1)).ComponentCode, 201);
}

// ---- split ------------------------------------------------------------------------

TEST(MeiSplitArithmetic, RoundedQuantitiesAndNotes) {
    using R = SplitRounding;
    const dec::Decimal twoThirds = dec::Decimal::fromInt(2) / dec::Decimal::fromInt(3);
    const auto d = [](const char* s) { return dec::Decimal::fromString(s); };
    const struct {
        dec::Decimal x;
        int decimals;
        R rounding;
        const char* expected;
    } cases[] = {
        {d("0.75"), 2, R::HalfUp, "0.75"},
        {twoThirds, 3, R::HalfUp, "0.667"},
        {twoThirds, 2, R::HalfUp, "0.67"},
        {d("0.125"), 2, R::HalfUp, "0.13"},
        {d("-0.125"), 2, R::HalfUp, "-0.12"},  // Int floors: halves of negatives go up
        {d("0.124999"), 2, R::HalfUp, "0.13"},  // the rule's 0.5001 of the last place
        {twoThirds, 3, R::Down, "0.666"},
        {twoThirds, 2, R::Up, "0.67"},
        {twoThirds, 3, R::Up, "0.667"},
        {d("0.29"), 2, R::Down, "0.29"},
        {d("0.29"), 2, R::Up, "0.29"},
        {d("0.2901"), 2, R::Up, "0.3"},
        {d("1749.99999"), 2, R::Down, "1749.99"},
        {d("1750.00001"), 2, R::Up, "1750.01"},
        {d("-0.129"), 2, R::Down, "-0.12"},
        {d("-0.121"), 2, R::Up, "-0.13"},
        {d("0"), 3, R::Up, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x.toString() + " " + std::to_string(c.decimals));
        EXPECT_EQ(RoundSplitQuantity(c.x, c.decimals, c.rounding).toString(), c.expected);
    }
    const struct {
        double perUnit;
        double qty;
        const char* note;
    } notes[] = {
        {0.25, 3, ".25* 3"},
        {1.0 / 3, 2, ".3333333"},
        {2.5, 1.5, "2.5* 1.5"},
        {10, 12, "10* 12  "},
        {0.1875, 8, ".1875* 8"},
        {1, 9999.9999, "1* 9999."},  // the Double's own digits, not a Single's 10000
    };
    for (const auto& n : notes) EXPECT_EQ(SplitNote(n.perUnit, n.qty), text::fitText(n.note, 8)) << n.note;
}

TEST_F(MeiLineOpsTest, SplitReplacesTheLineByTheBasicSheet) {
    const int32_t r1 = addLine(500, 201, 1);
    const int32_t r2 = addLine(500, 3000, 3, " ", " ", 2);
    const int32_t r3 = addLine(500, 202, 1);
    store::ClearMeiLine();
    MeiSheet s = sheet500();
    const int32_t records = store::MeiLineCount(job::ShownJobFiles());

    ASSERT_EQ(SplitMeiLine(s, 2, {}), MeiSplitResult::Split);
    EXPECT_EQ(s.SheetLineRecs, (std::vector<int32_t>{0, r1, r2, r3, records + 1, records + 2}));
    EXPECT_EQ(codesOf(s), (std::vector<int32_t>{201, 101, 102, -2, 202}));
    // Quantity 3 (initial 2) of a price made for 10 units: 2.5 → 0.75 (0.5).
    const store::MeiLineRecord a = line(r2);
    EXPECT_EQ(a.Quantity[1], 0.75);
    EXPECT_EQ(a.Quantity[0], 0.5);
    EXPECT_EQ(a.LineNote, text::fitText(".25* 3", 8));
    EXPECT_EQ(a.OwnerCode, 500);
    EXPECT_EQ(ownerSlot(r2), "00500");
    EXPECT_EQ(componentSlot(r2), "00101");
    // No rate line in the sheet: the basic sheet's base marks come along.
    EXPECT_EQ(a.Base2Flag, "1");
    EXPECT_EQ(line(r3).Base1Flag, "1");
    EXPECT_DOUBLE_EQ(line(r3).Quantity[1], 0.3);
    // A rate line keeps its percentage in both quantities and gets no note.
    const store::MeiLineRecord rate = line(records + 1);
    EXPECT_EQ(rate.Quantity, (store::Pair{5, 5}));
    EXPECT_EQ(rate.LineNote, text::fitText("", 8));
    EXPECT_EQ(line(records + 2).ComponentCode, 202);
    // The file agrees, and the header was recomputed from the new lines.
    EXPECT_EQ(sheet500().SheetLineRecs, s.SheetLineRecs);
    const double price = header(2).Price[1];
    MeiSheet again = sheet500();
    EXPECT_EQ(RecomputeMeiSheet(again).price, price);
}

TEST_F(MeiLineOpsTest, SplitRenumbersRateLinesWhoseGroupTheSheetUses) {
    // 3002 uses both groups (T = 3); 3000 only group 2.
    basicPrice({3002, 0, 0, 0, " ", " ", true});
    for (int32_t code : {101, -5, -4, -3}) addLineA(3002, code, 1);
    const struct {
        std::vector<int32_t> sheetRates;
        int32_t price;
        std::vector<int32_t> split;
    } cases[] = {
        {{}, 3000, {101, 102, -2}},
        {{-3}, 3000, {101, 102, -202}},           // group 2 taken: into group 1
        {{-3}, 3002, {101, -202, -202, -202}},    // -199..-2 all become -202
        {{-4}, 3002, {101, -2, -2, -3}},          // group 1 taken: -4, -5 into -2
        {{-4}, 3000, {101, 102, -2}},
        {{-2, -4, -200}, 3000, {101, 102, -202}}, // both groups in use, whatever their order
    };
    int32_t sheetCode = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(sheetCode);
        jobPrice({sheetCode, 0, 0, 0, " ", " ", true});
        const int32_t rec = store::FindTankaByCodeB(job::ShownJobFiles(), sheetCode);
        addLine(sheetCode, c.price, 1);
        for (int32_t rate : c.sheetRates) addLine(sheetCode, rate, 1);
        MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), rec);
        ASSERT_EQ(SplitMeiLine(s, 1, {}), MeiSplitResult::Split);
        std::vector<int32_t> expected = c.split;
        expected.insert(expected.end(), c.sheetRates.begin(), c.sheetRates.end());
        EXPECT_EQ(codesOf(s), expected);
        ++sheetCode;
    }
}

TEST_F(MeiLineOpsTest, SplitBaseMarksFollowTheGroups) {
    // Group 2 in use (S = 1) and a basic sheet with group 2 only (T = 1):
    // a basic line's group-2 mark becomes a group-1 mark; the group-2 mark
    // stays as the split line had it; the renumbered rate line has none.
    const int32_t r = addLine(500, 3000, 1, " ", "1");
    addLine(500, -3, 10);
    MeiSheet s = sheet500();
    ASSERT_EQ(SplitMeiLine(s, 1, {}), MeiSplitResult::Split);
    const store::MeiLineRecord l1 = line(s.recordOf(1)), l2 = line(s.recordOf(2)), l3 = line(s.recordOf(3));
    EXPECT_EQ(s.recordOf(1), r);
    EXPECT_EQ(l1.Base1Flag + l1.Base2Flag, "11");  // 101: basic group-2 mark, kept group-2 mark
    EXPECT_EQ(l2.Base1Flag + l2.Base2Flag, " 1");  // 102: no basic group-2 mark
    EXPECT_EQ(l3.ComponentCode, -202);
    EXPECT_EQ(l3.Base1Flag + l3.Base2Flag, "  ");
}

TEST_F(MeiLineOpsTest, SplitScalesBySheetQuantityConversionAndMultiplier) {
    basicPrice({3003, 0, 0, 0, " ", " ", true});
    setSheetParts(3003, 4, 2, 1.5f);
    addLineA(3003, 101, 1);
    basicPrice({3004, 0, 0, 0, " ", " ", true});
    setSheetParts(3004, 0, 0, 0);  // zeros are taken as 1
    addLineA(3004, 102, 2);
    basicPrice({3005, 0, 0, 0, " ", " ", true});
    setSheetParts(3005, 3, 1, 1);
    addLineA(3005, 101, 1);
    const struct {
        int32_t price;
        double qty, initial;
        SplitOptions options;
        double expected, expectedInitial;
        const char* note;
    } cases[] = {
        {3003, 8, 4, {}, 1.5, 0.75, ".1875* 8"},
        {3004, 3, 0, {}, 6, 0, "2* 3"},
        {3005, 2, 1, {2, SplitRounding::HalfUp}, 0.67, 0.33, ".3333333"},
        {3005, 2, 1, {3, SplitRounding::HalfUp}, 0.667, 0.333, ".3333333"},
        {3005, 2, 1, {3, SplitRounding::Down}, 0.666, 0.333, ".3333333"},
        {3005, 2, 1, {2, SplitRounding::Up}, 0.67, 0.34, ".3333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        const store::MeiLineRecord l = splitNewRow(c.price, c.qty, c.initial, c.options);
        EXPECT_DOUBLE_EQ(l.Quantity[1], c.expected);
        EXPECT_DOUBLE_EQ(l.Quantity[0], c.expectedInitial);
        EXPECT_EQ(l.LineNote, text::fitText(c.note, 8));
    }
}

// Quantities above about 17, where a Single's error passes the last place of
// the cut: each figure is worked exactly by hand.
TEST_F(MeiLineOpsTest, SplitQuantitiesAreCutFromTheExactProductInEveryRounding) {
    basicPrice({3006, 0, 0, 0, " ", " ", true});
    setSheetParts(3006, 1, 1, 1);
    addLineA(3006, 101, 2500);
    basicPrice({3007, 0, 0, 0, " ", " ", true});
    setSheetParts(3007, 1, 1, 0.7f);
    addLineA(3007, 101, 2500);
    basicPrice({3008, 0, 0, 0, " ", " ", true});
    setSheetParts(3008, 1, 1, 1);
    addLineA(3008, 101, 2500.35);
    using R = SplitRounding;
    const struct {
        int32_t price;
        double qty;
        SplitOptions options;
        double expected;
    } cases[] = {
        // 0.7 × 2,500 = 1,750 exactly.
        {3006, 0.7, {2, R::HalfUp}, 1750},
        {3006, 0.7, {2, R::Down}, 1750},
        {3006, 0.7, {2, R::Up}, 1750},
        {3006, 0.7, {3, R::Down}, 1750},
        // 1 × 2,500 × 0.7 (the price's multiplier) = 1,750.
        {3007, 1, {2, R::HalfUp}, 1750},
        {3007, 1, {2, R::Down}, 1750},
        {3007, 1, {3, R::Up}, 1750},
        // 0.7 × 2,500.35 = 1,750.245.
        {3008, 0.7, {2, R::HalfUp}, 1750.25},
        {3008, 0.7, {2, R::Down}, 1750.24},
        {3008, 0.7, {2, R::Up}, 1750.25},
        {3008, 0.7, {3, R::HalfUp}, 1750.245},
        {3008, 0.7, {3, R::Down}, 1750.245},
        {3008, 0.7, {3, R::Up}, 1750.245},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " " + std::to_string(c.options.decimals) + " " +
                     std::to_string(static_cast<int>(c.options.rounding)));
        const store::MeiLineRecord l = splitNewRow(c.price, c.qty, c.qty, c.options);
        EXPECT_EQ(l.Quantity[1], c.expected);
        EXPECT_EQ(l.Quantity[0], c.expected);
    }

    // A line whose quantity has 8 to 12 significant digits, a Double on
    // disk, split into five lines of a sheet made for one unit, each line
    // priced 412 yen. The quantities are the exact products cut; each amount
    // is the quantity × 412 cut down to the yen:
    //   1,234,567.8 × 4.5 = 5,555,555.1     × 0.35 = 432,098.73
    //               × 1.6 = 1,975,308.48    × 3.8  = 4,691,357.64
    //               × 0.045 = 55,555.551
    //   123,456.78 × 4.5 = 555,555.51       × 0.35 = 43,209.873
    //              × 1.6 = 197,530.848      × 3.8  = 469,135.764
    //              × 0.045 = 5,555.5551
    //   12,345.678 × 4.5 = 55,555.551       × 0.35 = 4,320.9873
    //              × 1.6 = 19,753.0848      × 3.8  = 46,913.5764
    //              × 0.045 = 555.55551
    //   123,456,789.012 × 4.5 = 555,555,550.554    × 0.35 = 43,209,876.1542
    //                   × 1.6 = 197,530,862.4192   × 3.8  = 469,135,798.2456
    //                   × 0.045 = 5,555,555.50554
    // e.g. 5,555,555.10 × 412 = 2,288,888,701.2 → 2,288,888,701; a Single's
    // 1,234,568 would give 5,555,556.00 and 2,288,889,072, 371 yen more.
    basicPrice({103, 412, 0, 0});
    basicPrice({3009, 0, 0, 0, " ", " ", true});
    setSheetParts(3009, 1, 1, 1);
    for (double a : {4.5, 0.35, 1.6, 3.8, 0.045}) addLineA(3009, 103, a);
    const struct {
        double qty;
        SplitOptions options;
        std::array<double, 5> quantities;
        std::array<double, 5> amounts;
    } lines[] = {
        {1234567.8, {2, R::HalfUp}, {5555555.10, 432098.73, 1975308.48, 4691357.64, 55555.55},
         {2288888701, 178024676, 813827093, 1932839347, 22888886}},
        {1234567.8, {2, R::Down}, {5555555.10, 432098.73, 1975308.48, 4691357.64, 55555.55},
         {2288888701, 178024676, 813827093, 1932839347, 22888886}},
        {1234567.8, {2, R::Up}, {5555555.10, 432098.73, 1975308.48, 4691357.64, 55555.56},
         {2288888701, 178024676, 813827093, 1932839347, 22888890}},
        {123456.78, {2, R::HalfUp}, {555555.51, 43209.87, 197530.85, 469135.76, 5555.56},
         {228888870, 17802466, 81382710, 193283933, 2288890}},
        {123456.78, {2, R::Down}, {555555.51, 43209.87, 197530.84, 469135.76, 5555.55},
         {228888870, 17802466, 81382706, 193283933, 2288886}},
        {123456.78, {2, R::Up}, {555555.51, 43209.88, 197530.85, 469135.77, 5555.56},
         {228888870, 17802470, 81382710, 193283937, 2288890}},
        {12345.678, {3, R::HalfUp}, {55555.551, 4320.987, 19753.085, 46913.576, 555.556},
         {22888887, 1780246, 8138271, 19328393, 228889}},
        {12345.678, {3, R::Down}, {55555.551, 4320.987, 19753.084, 46913.576, 555.555},
         {22888887, 1780246, 8138270, 19328393, 228888}},
        {12345.678, {3, R::Up}, {55555.551, 4320.988, 19753.085, 46913.577, 555.556},
         {22888887, 1780247, 8138271, 19328393, 228889}},
        {123456789.012, {2, R::HalfUp}, {555555550.55, 43209876.15, 197530862.42, 469135798.25, 5555555.51},
         {228888886826, 17802468973, 81382715317, 193283948879, 2288888870}},
        {123456789.012, {2, R::Down}, {555555550.55, 43209876.15, 197530862.41, 469135798.24, 5555555.50},
         {228888886826, 17802468973, 81382715312, 193283948874, 2288888866}},
        {123456789.012, {2, R::Up}, {555555550.56, 43209876.16, 197530862.42, 469135798.25, 5555555.51},
         {228888886830, 17802468977, 81382715317, 193283948879, 2288888870}},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(std::to_string(c.qty) + " " + std::to_string(c.options.decimals) + " " +
                     std::to_string(static_cast<int>(c.options.rounding)));
        int32_t row = 0;
        MeiSheet s = splitNewRowOf(3009, c.qty, c.qty, c.options, row);
        for (std::size_t j = 0; j < 5; ++j) {
            const int32_t at = row + static_cast<int32_t>(j);
            SCOPED_TRACE("line " + std::to_string(j + 1));
            const store::MeiLineRecord l = line(s.recordOf(at));
            EXPECT_EQ(l.Quantity[1], c.quantities[j]) << std::to_string(l.Quantity[1]);
            EXPECT_EQ(l.Quantity[0], c.quantities[j]) << std::to_string(l.Quantity[0]);
            const MeiRowView shown = ShowMeiRow(s, at, {}, {});
            EXPECT_EQ(shown.cells[8].number, 412);
            EXPECT_EQ(shown.cells[9].number, c.amounts[j]) << std::to_string(shown.cells[9].number);
        }
    }
}

TEST_F(MeiLineOpsTest, SplitAppliesOnlyToComposedBasicPrices) {
    jobPrice({600, 0, 0, 0, " ", " ", true});
    for (int32_t code : {201, 101, 600, 3001}) addLine(500, code, 1);
    addLine(500, -2, 5);
    MeiSheet s = sheet500();
    const std::string bytes = bytesOf(linesFile());
    EXPECT_FALSE(IsSplittable(s, 1));
    EXPECT_EQ(SplitMeiLine(s, 1, {}), MeiSplitResult::NotSplittable);  // a job price
    EXPECT_EQ(SplitMeiLine(s, 2, {}), MeiSplitResult::NotSplittable);  // a plain basic price
    EXPECT_EQ(SplitMeiLine(s, 3, {}), MeiSplitResult::NotSplittable);  // a job sheet
    EXPECT_TRUE(IsSplittable(s, 4));
    EXPECT_EQ(SplitMeiLine(s, 4, {}), MeiSplitResult::EmptySheet);     // a basic sheet without lines
    EXPECT_EQ(SplitMeiLine(s, 5, {}), MeiSplitResult::NotSplittable);  // a rate line
    EXPECT_EQ(SplitMeiLine(s, 6, {}), MeiSplitResult::NotSplittable);  // the empty row
    EXPECT_EQ(bytesOf(linesFile()), bytes);
    EXPECT_EQ(s.count(), 5);
}

}  // namespace
