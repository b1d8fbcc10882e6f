// Line entry and header fields of a job's detail sheet: commits through the
// stores, refusals that leave the files alone, rate lines and the header
// recomputed after each commit.
#include <gtest/gtest.h>

#include "editor/mei_entry.h"
#include "store/mei_store.h"
#include "store/sheet_recompute.h"
#include "uchi_fixture.h"

namespace mei_entry_test {

using namespace editor;
using editortest::EditorTest;

class MeiEntryTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        basicPrice({101, 10, 0, 0});
        store::FindTankaByCodeA(101);
        store::state().TankaBufferA.Code2 = "BAS";
        store::WriteTankaA(1);
        jobPrice({201, 100, 0, 0});  // record 1
        store::FindTankaByCodeB(job::ShownJobFiles(), 201);
        store::state().TankaBufferB.Code2 = "JOB";
        store::WriteTankaB(job::ShownJobFiles(), 1);
        // Sheets 500 (record 2), 600 holding 500 (record 3), 700 holding 600
        // (record 4), and 900, the sheet 500 is opened from (record 5).
        for (int32_t code : {500, 600, 700, 900}) jobPrice({code, 0, 0, 0, " ", " ", true});
        addLine(600, 500, 1);
        addLine(700, 600, 1);
    }
    static int32_t addLine(int32_t owner, int32_t code, double qty, const std::string& base1 = " ",
                           const std::string& base2 = " ") {
        store::ClearMeiLine();
        auto& l = store::state().MeiLineBuffer;
        l.OwnerCode = owner;
        l.ComponentCode = code;
        l.Quantity = {0, qty};
        l.Base1Flag = base1;
        l.Base2Flag = base2;
        return store::AppendMeiLine(job::ShownJobFiles());
    }
    static store::MeiLineRecord line(int32_t rec) {
        store::ClearMeiLine();
        store::ReadMeiLine(job::ShownJobFiles(), rec);
        return store::state().MeiLineBuffer;
    }
    static store::TankaRecordB header(int32_t rec) {
        store::ReadTankaB(job::ShownJobFiles(), rec);
        return store::state().TankaBufferB;
    }
    static MeiSheet sheet500() { return LoadMeiSheet(job::ShownJobFiles(), 2, {900}); }
};

TEST_F(MeiEntryTest, CodesAndQuantitiesRecomputeTheHeader) {
    MeiSheet s = sheet500();
    EXPECT_EQ(s.SheetCode, 500);
    ASSERT_EQ(s.count(), 0);
    // The empty row past the last line takes a new line owned by the sheet.
    ASSERT_TRUE(CommitMeiCode(s, 1, 201));
    ASSERT_EQ(s.count(), 1);
    const int32_t rec = s.recordOf(1);
    EXPECT_EQ(rec, 3);  // after the two lines of the fixture
    EXPECT_EQ(line(rec).OwnerCode, 500);
    EXPECT_EQ(line(rec).Quantity[1], 0);
    ASSERT_TRUE(CommitMeiQty(s, 1, 3));
    EXPECT_EQ(header(2).Price[1], 300);
    EXPECT_EQ(header(2).MeisaiMark, "+");
    // A basic price on a second line.
    ASSERT_TRUE(CommitMeiCode(s, 2, 101));
    ASSERT_TRUE(CommitMeiQty(s, 2, 2));
    EXPECT_EQ(header(2).Price[1], 320);
    // A new code on an existing line keeps its quantity and note.
    ASSERT_TRUE(CommitMeiNote(s, 1, "  メモ  "));
    ASSERT_TRUE(CommitMeiCode(s, 1, 101));
    EXPECT_EQ(line(rec).ComponentCode, 101);
    EXPECT_EQ(line(rec).Quantity[1], 3);
    EXPECT_EQ(line(rec).LineNote, "メモ    ");
    EXPECT_EQ(header(2).Price[1], 50);
    // The line list read back holds both lines in row order.
    const MeiSheet again = sheet500();
    EXPECT_EQ(again.SheetLineRecs, (std::vector<int32_t>{0, 3, 4}));
    // Nothing is stored for the empty row.
    EXPECT_FALSE(CommitMeiQty(s, 3, 5));
    EXPECT_FALSE(CommitMeiNote(s, 3, "x"));
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), 4);
}

TEST_F(MeiEntryTest, RefusedCodesWriteNothing) {
    struct Case {
        double value;
        const char* why;
    };
    const Case cases[] = {
        {0, "zero"},           {-1, "minus one"},       {-211, "below the rate codes"},
        {100000, "too large"}, {1e12, "far too large"}, {777, "registered nowhere"},
        {500, "the sheet itself"}, {900, "the sheet it is opened from"},
        {600, "a sheet holding this one"}, {700, "a sheet holding it two levels down"},
    };
    MeiSheet s = sheet500();
    ASSERT_TRUE(CommitMeiCode(s, 1, 201));
    const store::MeiLineRecord before = line(s.recordOf(1));
    const int32_t count = store::MeiLineCount(job::ShownJobFiles());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(CommitMeiCode(s, 1, c.value));
        EXPECT_EQ(s.EntryRejected, 1);
        EXPECT_FALSE(CommitMeiCode(s, 2, c.value));
        EXPECT_EQ(line(s.recordOf(1)), before);
        EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), count);
        EXPECT_EQ(s.count(), 1);
    }
    // Sheet 500 taken up by a sheet outside its chain is fine.
    MeiSheet other = LoadMeiSheet(job::ShownJobFiles(), 5);
    EXPECT_TRUE(CommitMeiCode(other, 1, 500));
    EXPECT_EQ(other.EntryRejected, 0);
    // Once 900 holds 500, 500 can no longer take 900 even when opened alone.
    MeiSheet alone = LoadMeiSheet(job::ShownJobFiles(), 2);
    EXPECT_FALSE(CommitMeiCode(alone, 2, 900));
}

TEST_F(MeiEntryTest, RateLinesTakeTheirBaseAndNeverJoinIt) {
    addLine(500, 201, 3, " ", "1");  // record 3: base of group 2
    addLine(500, 101, 2);            // record 4
    MeiSheet s = sheet500();
    ASSERT_EQ(s.count(), 2);
    // A line in the base of group 2 cannot become a group-2 rate line ...
    for (double code : {-2.0, -3.0, -5.0, -199.0}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(CommitMeiCode(s, 1, code));
        EXPECT_EQ(line(3).ComponentCode, 201);
    }
    // ... nor through column 3.
    EXPECT_FALSE(CommitMeiAltCode(s, 1, "-5", -5));
    // 5 % of the group-2 base (300) on a new line: 15.
    ASSERT_TRUE(CommitMeiCode(s, 3, -5));
    EXPECT_EQ(line(s.recordOf(3)).ComponentCode, -5);
    ASSERT_TRUE(CommitMeiQty(s, 3, 5));
    EXPECT_EQ(header(2).Price[1], 335);
    // The bases the rows of the rate lines show, and the initial price
    // (initial quantities are 0 here) that is shown but never stored.
    EXPECT_EQ(s.Totals.group2.price, 300);
    EXPECT_EQ(s.Totals.group1.price, 0);
    EXPECT_EQ(s.Totals.price, 335);
    EXPECT_EQ(s.Totals.initial, 0);
    // A group-1 code on the group-2 base line is accepted (its base is empty).
    EXPECT_TRUE(CommitMeiCode(s, 1, -200));
    EXPECT_EQ(line(3).ComponentCode, -200);
}

TEST_F(MeiEntryTest, AlternativeCodesFindJobPricesFirst) {
    struct Case {
        int16_t codeKind;
        const char* key;
        bool stored;
        int32_t code;
    };
    const Case cases[] = {
        {0, "JOB", true, 201}, {0, "BAS  ", true, 101}, {0, "NONE", false, 0},
        {0, "   ", false, 0},  {2, "JOB", false, 0},    {0, "-3", true, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store::state().CodeKind = c.codeKind;
        MeiSheet s = sheet500();
        const int32_t row = s.count() + 1;
        EXPECT_EQ(CommitMeiAltCode(s, row, c.key, c.code == -3 ? -3 : 0), c.stored);
        EXPECT_EQ(s.EntryRejected, c.stored ? 0 : 1);
        EXPECT_EQ(s.count(), c.stored ? row : row - 1);
        if (c.stored) {
            EXPECT_EQ(line(s.recordOf(row)).ComponentCode, c.code);
        }
    }
}

TEST_F(MeiEntryTest, HeaderNumbersAreStoredWithinTheirRange) {
    addLine(500, 201, 3);
    struct Case {
        MeiHeaderNumber field;
        double typed, stored;
    };
    const Case cases[] = {
        {MeiHeaderNumber::SheetQty, 0, 1},     {MeiHeaderNumber::SheetQty, -3, 1},
        {MeiHeaderNumber::SheetQty, 2.5, 2},   {MeiHeaderNumber::SheetQty, 3.5, 4},
        {MeiHeaderNumber::SheetQty, 1e9, 1},   {MeiHeaderNumber::Conversion, 0, 1},
        {MeiHeaderNumber::Conversion, -2, 1},  {MeiHeaderNumber::Conversion, 2.5, 2.5},
        {MeiHeaderNumber::Multiplier, 0, 1},   {MeiHeaderNumber::Multiplier, -2, -2},
        {MeiHeaderNumber::WorkQty, -1, 0},     {MeiHeaderNumber::WorkQty, 12.5, 12.5},
        {MeiHeaderNumber::BudgetPrice, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MeiSheet s = sheet500();
        EXPECT_EQ(StoreMeiHeaderNumber(s, c.field, editor::HeaderFigure::of(c.typed)).value, c.stored);
        const store::TankaRecordB h = header(2);
        switch (c.field) {
        case MeiHeaderNumber::SheetQty: EXPECT_EQ(h.SheetQty, c.stored); break;
        case MeiHeaderNumber::Conversion: EXPECT_EQ(h.UnitBase, c.stored); break;
        case MeiHeaderNumber::Multiplier: EXPECT_EQ(h.Multiplier, c.stored); break;
        case MeiHeaderNumber::WorkQty: EXPECT_EQ(h.SekouQty, c.stored); break;
        case MeiHeaderNumber::BudgetPrice: EXPECT_EQ(h.BudgetPrice[1], c.stored); break;
        }
    }
    // The sheet quantity divides the recomputed price at once.
    MeiSheet s = sheet500();
    StoreMeiHeaderNumber(s, MeiHeaderNumber::Conversion, editor::HeaderFigure::of(1));
    StoreMeiHeaderNumber(s, MeiHeaderNumber::Multiplier, editor::HeaderFigure::of(1));
    EXPECT_EQ(header(2).Price[1], 300);
    StoreMeiHeaderNumber(s, MeiHeaderNumber::SheetQty, editor::HeaderFigure::of(2));
    EXPECT_EQ(header(2).Price[1], 150);
}

TEST_F(MeiEntryTest, RecomputeRepairsAStoredSheetQuantityBelowOne) {
    addLine(500, 201, 3);
    store::ReadTankaB(job::ShownJobFiles(), 2);
    store::state().TankaBufferB.SheetQty = -2;
    store::WriteTankaB(job::ShownJobFiles(), 2);
    MeiSheet s = sheet500();
    RecomputeMeiSheet(s);
    EXPECT_EQ(header(2).SheetQty, 1);
    EXPECT_EQ(header(2).Price[1], 300);
}

TEST_F(MeiEntryTest, HeaderTextsAreFittedAndStamped) {
    MeiSheet s = sheet500();
    const auto clearStamp = [] {
        store::ReadTankaB(job::ShownJobFiles(), 2);
        store::state().TankaBufferB.RegYearMonth = 0;
        store::WriteTankaB(job::ShownJobFiles(), 2);
    };
    clearStamp();
    StoreMeiHeaderText(s, MeiHeaderText::Unit, "ｍ３ｍ");  // 6 bytes into 4
    EXPECT_EQ(header(2).Unit, "ｍ３");
    EXPECT_EQ(header(2).RegYearMonth, store::CurrentYearMonth());
    clearStamp();
    StoreMeiHeaderText(s, MeiHeaderText::Memo, "覚え");
    EXPECT_EQ(text::rtrimBlanks(header(2).Memo), "覚え");
    EXPECT_EQ(header(2).RegYearMonth, 0);
    StoreMeiHeaderText(s, MeiHeaderText::Name, "掘削");
    EXPECT_EQ(text::rtrimBlanks(header(2).Name), "掘削");
    EXPECT_EQ(header(2).Code, 500);
    // The sheet keeps the header as stored, for the window that shows it.
    EXPECT_EQ(s.Header, header(2));
}

}  // namespace

namespace mei_entry_test {

class MeiTotalsTest : public MeiEntryTest {};

TEST_F(MeiTotalsTest, InitialPriceIsShownButNeverStored) {
    const int32_t rec = addLine(500, 201, 3);
    store::ReadMeiLine(job::ShownJobFiles(), rec);
    store::state().MeiLineBuffer.Quantity[0] = 2;
    store::WriteMeiLine(job::ShownJobFiles(), rec);
    store::ReadTankaB(job::ShownJobFiles(), 2);
    store::state().TankaBufferB.PackWorkType = 4;
    store::WriteTankaB(job::ShownJobFiles(), 2);
    MeiSheet s = sheet500();
    const MeiTotals& t = RecomputeMeiSheet(s);
    EXPECT_EQ(header(2).PackWorkType, 0);
    EXPECT_EQ(t.price, 300);
    EXPECT_EQ(t.initial, 100);  // 2 × element 0 (50) of the job price
    EXPECT_EQ(header(2).Price[1], 300);
    EXPECT_EQ(header(2).Price[0], 0);
}

}  // namespace

namespace mei_entry_test {

TEST_F(MeiTotalsTest, BaseMarksToggleExceptOnTheirOwnRateLines) {
    addLine(500, 201, 3);           // row 1: 300
    addLine(500, -5, 10);           // row 2: group 2 rate line
    addLine(500, -200, 10);         // row 3: group 1 rate line
    MeiSheet s = sheet500();
    struct Case {
        int32_t row;
        int group;
        bool toggled;
        double price;  // of the header afterwards
    };
    const Case cases[] = {
        {1, 2, true, 330},   // 10 % of 300 joins through the group-2 line
        {2, 2, false, 330},  // a group-2 line is never its own base
        {3, 1, false, 330},
        {1, 1, true, 360},   // now both groups take row 1
        {2, 1, true, 360},   // a group-2 line may carry the mark; bases sum unit prices only
        {1, 2, true, 330},   // off again: group 2 has no base
        {4, 1, false, 330},  // the empty row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "/" << c.group);
        EXPECT_EQ(ToggleMeiBaseFlag(s, c.row, c.group), c.toggled);
        EXPECT_EQ(header(2).Price[1], c.price);
    }
    EXPECT_EQ(line(3).Base2Flag, " ");
    EXPECT_EQ(line(3).Base1Flag, "1");
}

}  // namespace
