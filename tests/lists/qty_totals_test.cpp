// The two passes of the quantity totals on small jobs: which codes get a
// row, how much of each the estimate consumes through lines, sheets,
// packages and piled-up items, and the correction rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "lists/qty_totals.h"
#include "platform/ui/scripted_dialogs.h"
#include "qty_job_fixture.h"

namespace qty_totals_test {

using namespace lists;

class QtyTotalsTest : public liststest::QtyJob {
protected:
    // Both passes as the window runs them (codes sorted between).
    QtyTotals run(int16_t scope = kQtyScopeBasic, bool includePack = true) {
        QtyCodeTable t = CollectQtyCodes(openJob(), jobRecordBuffer(), scope, includePack);
        EXPECT_FALSE(t.aborted);
        SortQtyCodes(t);
        return ComputeQtyTotals(openJob(), jobRecordBuffer(), t, scope);
    }
    static int rowOf(const QtyTotals& t, int32_t code) {
        const auto it = std::find(t.codes.begin(), t.codes.end(), code);
        return it == t.codes.end() ? -1 : static_cast<int>(it - t.codes.begin());
    }
    static double totalOf(const QtyTotals& t, int32_t code) {
        const int k = rowOf(t, code);
        return k < 0 ? -1 : t.totals[static_cast<std::size_t>(k)];
    }
};

// One breakdown line on a composed price whose sheet holds 0.5 of X: the
// line quantity scaled by the price's sheet quantity, multiplier and
// conversion value, the out-of-range ones counting as 1.
TEST_F(QtyTotalsTest, SheetQuantityMultiplierAndConversionScaleTheLine) {
    struct Case {
        const char* what;
        int16_t sheetQty;
        float multiplier;
        double unitBase;
        double expected;
    } cases[] = {
        {"sheet of 1", 1, 1.0f, 1.0, 1.0},
        {"sheet of 10", 10, 1.0f, 1.0, 0.1},
        {"multiplier 2 doubles", 1, 2.0f, 1.0, 2.0},
        {"multiplier 0 counts as 1", 1, 0.0f, 1.0, 1.0},
        {"multiplier 2,000,000 counts as 1", 1, 2000000.0f, 1.0, 1.0},
        {"conversion value 0 counts as 1", 1, 1.0f, 0.0, 1.0},
        {"sheet quantity 0 counts as 1", 0, 1.0f, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshArea();
        throughOnePrice(2, false, 0.5, c.sheetQty, c.multiplier, c.unitBase);
        const QtyTotals t = run();
        EXPECT_DOUBLE_EQ(totalOf(t, 900), c.expected);
        EXPECT_DOUBLE_EQ(totalOf(t, 500), 2.0);
        // The quantity came through breakdown line 1, which names its price.
        ASSERT_EQ(t.works[static_cast<std::size_t>(rowOf(t, 900))].size(), 1u);
        EXPECT_EQ(t.works[static_cast<std::size_t>(rowOf(t, 900))][0].work, 1);
        EXPECT_FALSE(t.direct[static_cast<std::size_t>(rowOf(t, 900))]);
        EXPECT_TRUE(t.direct[static_cast<std::size_t>(rowOf(t, 500))]);
    }
}

// Quantities at a half of their third decimal, with quantities, shares and
// multipliers (0.7, 0.01) whose binary value differs from the decimal: the
// exact figure cut half away from zero, worked by hand.
TEST_F(QtyTotalsTest, QuantitiesAreCutToThreeDecimalsOnTheExactFigures) {
    struct Case {
        const char* what;
        double lineQty;  // the breakdown line's
        bool package;    // a package item instead of a sheet line
        double itemQty;  // the sheet line's, or the package item's
        int16_t sheetQty;
        float multiplier;
        double unitBase;
        double expected;
    } cases[] = {
        {"0.7 × 0.005 = 0.0035", 0.7, false, 0.005, 1, 1.0f, 1.0, 0.004},
        {"0.7 × 1.5 ÷ 4 = 0.2625", 0.7, false, 1.5, 4, 1.0f, 1.0, 0.263},
        {"3.3 × 0.015 = 0.0495", 3.3, false, 0.015, 1, 1.0f, 1.0, 0.05},
        {"1 × 0.005 × multiplier 0.7 = 0.0035", 1, false, 0.005, 1, 0.7f, 1.0, 0.004},
        {"1 × 0.35 × multiplier 0.01 = 0.0035", 1, false, 0.35, 1, 0.01f, 1.0, 0.004},
        {"0.7 × 0.01 ÷ conversion 2 = 0.0035", 0.7, false, 0.01, 1, 1.0f, 2.0, 0.004},
        {"0.7 × 2,500, a whole step", 0.7, false, 2500, 1, 1.0f, 1.0, 1750},
        {"0.7 × 1 ÷ 3, not a half", 0.7, false, 1, 3, 1.0f, 1.0, 0.233},
        {"0.7 × package item 0.005 = 0.0035", 0.7, true, 0.005, 1, 1.0f, 1.0, 0.004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshArea();
        throughOnePrice(c.lineQty, c.package, c.itemQty, c.sheetQty, c.multiplier, c.unitBase);
        const QtyTotals t = run();
        EXPECT_DOUBLE_EQ(totalOf(t, 900), c.expected);
        const auto& works = t.works[static_cast<std::size_t>(rowOf(t, 900))];
        ASSERT_EQ(works.size(), 1u);
        EXPECT_DOUBLE_EQ(works[0].quantity, c.expected);
    }

    // Corrections: the factor as it shows times the quantity.
    const struct {
        double quantity;
        float factor;
        double expected;
    } corrections[] = {
        {0.01, 1.05f, 0.011},   // 0.0105
        {0.005, 0.7f, 0.004},   // 0.0035
        {0.333, 1.1f, 0.366},   // 0.3663, not a half
    };
    for (const auto& c : corrections) {
        SCOPED_TRACE(::testing::Message() << vb::Single(c.factor));
        EXPECT_DOUBLE_EQ(CorrectedQty(c.quantity, c.factor), c.expected);
    }
    // A row made of works adds their corrected quantities: 0.011 + 0.004.
    QtyTotals worked;
    worked.direct = {false};
    worked.works = {{{1, 0.01, 1.05f}, {2, 0.005, 0.7f}}};
    EXPECT_DOUBLE_EQ(CorrectedRowQty(worked, 0, 1.0f), 0.015);
}

// Two levels, a package, a basic sheet and piled-up items in one job; the
// rows come out in ascending code order.
TEST_F(QtyTotalsTest, NestedSheetsPackagesAndPiledUpItems) {
    job(900, 100);   // X
    job(901, 50);    // package item
    basic(950, 10);  // inside a basic sheet
    basicSheet(960);
    basicLine(960, 950, 4);
    jobSheetOf(600, 1);  // Q
    jobLine(600, 900, 0.5);
    jobSheetOf(500, 2);  // P: 4 of Q and 2 of the basic sheet
    jobLine(500, 600, 4);
    jobLine(500, 960, 2);
    packPrice(700, {{901, 0.25f}, {900, 1.0f}});
    jobSheetOf(800, 1);  // piled-up item 2
    jobLine(800, 901, 3);
    breakdown({{500, 3}, {700, 3}, {960, 1}});
    jobRecordBuffer().TsumiageCodeCur[0] = 900;
    jobRecordBuffer().TsumiageCodeCur[1] = 800;

    const QtyTotals a = run(kQtyScopeBasic);
    EXPECT_TRUE(std::is_sorted(a.codes.begin(), a.codes.end()));
    // 3 × (4 × 0.5 / 1) / 2 = 3 through P, 3 × 1 through the package, 1 as
    // a piled-up item.
    EXPECT_DOUBLE_EQ(totalOf(a, 900), 7.0);
    // 3 × 0.25 through the package and 3 through the piled-up sheet.
    EXPECT_DOUBLE_EQ(totalOf(a, 901), 3.75);
    // Basic sheet 960: 3 × 2 × 4 / 2 through P, 1 × 4 on its own line.
    EXPECT_DOUBLE_EQ(totalOf(a, 950), 16.0);
    const auto& works = a.works[static_cast<std::size_t>(rowOf(a, 901))];
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[0].work, 2);
    EXPECT_DOUBLE_EQ(works[0].quantity, 0.75);
    EXPECT_EQ(works[1].work, a.lineCount + 2);
    EXPECT_DOUBLE_EQ(works[1].quantity, 3.0);
    EXPECT_EQ(a.workCodes[static_cast<std::size_t>(a.lineCount + 1)], 800);
    EXPECT_TRUE(a.direct[static_cast<std::size_t>(rowOf(a, 900))]);

    // Mode B lists the basic sheet's price but never opens it.
    const QtyTotals b = run(kQtyScopeJob);
    EXPECT_EQ(rowOf(b, 950), -1);
    EXPECT_DOUBLE_EQ(totalOf(b, 960), 1.0 + 3.0 * 2 / 2);  // direct line, and 2 per batch of P
}

// A package item counts per unit of the package price; codes met only as
// package items get a row only when the setting asks for them, but a code
// listed for another reason always gets its package quantities.
TEST_F(QtyTotalsTest, PackageItemsFollowTheSetting) {
    job(900, 100);
    job(901, 50);
    packPrice(700, {{900, 0.25f}, {901, 2.0f}});
    jobSheetOf(500);
    jobLine(500, 901, 1);
    breakdown({{700, 3}, {500, 1}});
    const QtyTotals with = run(kQtyScopeBasic, true);
    EXPECT_DOUBLE_EQ(totalOf(with, 900), 0.75);
    EXPECT_DOUBLE_EQ(totalOf(with, 901), 7.0);
    const QtyTotals without = run(kQtyScopeBasic, false);
    EXPECT_EQ(rowOf(without, 900), -1);
    EXPECT_DOUBLE_EQ(totalOf(without, 901), 7.0);
}

// The code table is searched by whole codes: the 190th of 200 codes is
// found like the first, and a code that only shows up where two codes
// meet ("12345" "67890" holds "45678") is not.
TEST_F(QtyTotalsTest, CodeLookupFindsWholeCodesOnly) {
    job(12345, 1);
    job(67890, 1);
    job(900, 1);
    jobSheetOf(45678);
    jobLine(45678, 900, 5);
    QtyCodeTable table;
    std::vector<liststest::BreakdownLine> lines;
    for (int32_t i = 0; i < 200; ++i) {
        const int32_t code = 20001 + i;
        const int32_t r = i == 189 ? jobSheetOf(code) : job(code, 1);
        if (i == 189) jobLine(code, 900, 2);
        table.codes.push_back(code);
        table.records.push_back(r);
        lines.push_back({code, 1});
    }
    lines.push_back({45678, 1});
    breakdown(lines);
    table.codes.insert(table.codes.end(), {12345, 67890, 900});
    table.records.insert(table.records.end(), {201, 202, 203});
    table.records[200] = store::LookupTankaB(openJob(), 12345).record;
    table.records[201] = store::LookupTankaB(openJob(), 67890).record;
    table.records[202] = store::LookupTankaB(openJob(), 900).record;
    const QtyTotals t = ComputeQtyTotals(openJob(), jobRecordBuffer(), table, kQtyScopeBasic);
    // Only the 190th code's sheet reaches 900; line 201 (45678) is no code
    // of the table and opens nothing.
    EXPECT_DOUBLE_EQ(t.totals[202], 2.0);
    ASSERT_EQ(t.works[202].size(), 1u);
    EXPECT_EQ(t.works[202][0].work, 190);
}

// Corrections: the factor multiplies the total (3 decimals); a factor from
// 0 up to 0.01, an emptied one included, stands for none; rows reached only
// through works add their works' corrected quantities.
TEST_F(QtyTotalsTest, CorrectionRule) {
    EXPECT_DOUBLE_EQ(CorrectedQty(10, 1.10f), 11.0);
    EXPECT_DOUBLE_EQ(CorrectedQty(10, 0.005f), 10.0);
    EXPECT_DOUBLE_EQ(CorrectedQty(10, 0.0f), 10.0);
    EXPECT_DOUBLE_EQ(CorrectedQty(10, 0.01f), 0.1);
    EXPECT_DOUBLE_EQ(CorrectedQty(10, -1.0f), -10.0);

    job(900, 100);
    jobSheetOf(500);
    jobLine(500, 900, 5);
    breakdown({{500, 1}, {500, 1}});
    QtyTotals t = run();
    const int k = rowOf(t, 900);
    EXPECT_DOUBLE_EQ(CorrectedRowQty(t, k, 1.0f), 10.0);
    SetWorkFactors(t, k, 1.10f);
    EXPECT_DOUBLE_EQ(CorrectedRowQty(t, k, 1.10f), 11.0);
    SetWorkFactors(t, k, 0.0f);  // emptied: the works count as they are
    EXPECT_DOUBLE_EQ(CorrectedRowQty(t, k, 0.0f), 10.0);
    t.works[static_cast<std::size_t>(k)][1].factor = 2.0f;
    EXPECT_DOUBLE_EQ(CorrectedRowQty(t, k, 0.0f), 15.0);
}

// The fill takes each code's stored factor for its works, and the two
// fields the window writes go through to the record, the rest unchanged.
TEST_F(QtyTotalsTest, FactorsAndChecksAreWrittenThrough) {
    const int32_t x = job(900, 100, [](store::TankaRecordB& t) { t.QtyFactor = 1.5f; });
    const int32_t b = basic(950, 10);
    jobSheetOf(500);
    jobLine(500, 900, 2);
    breakdown({{500, 1}, {950, 1}});
    const QtyTotals t = run();
    EXPECT_EQ(t.works[static_cast<std::size_t>(rowOf(t, 900))][0].factor, 1.5f);

    store::TankaRecordB before = jobRecord(x);
    WriteQtyFactor(openJob(), x, 1.1f);
    WriteQtyPrintMark(openJob(), x, "*");
    WriteQtyPrintMark(openJob(), -b, "*");
    before.QtyFactor = 1.1f;
    before.QtyPrintMark = "*";
    EXPECT_EQ(jobRecord(x), before);
    EXPECT_EQ(basicRecord(b).QtyPrintMark, "*");
    WriteQtyPrintMark(openJob(), x, "");
    EXPECT_EQ(jobRecord(x).QtyPrintMark, " ");
    const QtyPrice p = ReadQtyPrice(openJob(), -b);
    EXPECT_EQ(p.mark, " A");
    EXPECT_EQ(p.code, 950);
}

// A self-containing basic sheet (mode A) and twenty nested job sheets
// whose innermost holds a composed price stop the first pass with the
// message, titled with the price that could not be opened.
TEST_F(QtyTotalsTest, TooDeepSheetsStopTheFirstPass) {
    basicSheet(960);
    basicLine(960, 960, 1);
    breakdown({{960, 1}});
    {
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        const QtyCodeTable t = CollectQtyCodes(openJob(), jobRecordBuffer(), kQtyScopeBasic, true);
        EXPECT_TRUE(t.aborted);
        ASSERT_EQ(dlg.messages().size(), 1u);
        EXPECT_EQ(dlg.last().prompt, "明細の構築が異常です。中止します。");
        EXPECT_EQ(dlg.last().title, "明細No　960");
    }
    // Mode B never opens the basic sheet.
    EXPECT_FALSE(CollectQtyCodes(openJob(), jobRecordBuffer(), kQtyScopeJob, true).aborted);

    for (int32_t i = 0; i < 21; ++i) {
        jobSheetOf(1000 + i);
        if (i > 0) jobLine(1000 + i - 1, 1000 + i, 1);
    }
    breakdown({{1000, 1}});
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    EXPECT_TRUE(CollectQtyCodes(openJob(), jobRecordBuffer(), kQtyScopeJob, true).aborted);
    EXPECT_EQ(dlg.last().title, "明細No　1020");
}

// A sheet walked once where it fits is walked again where it is met deeper:
// sheet 2000 (over 2001) first straight on the breakdown, then at level 20
// below a chain of nineteen sheets, where 2001 no longer fits.
TEST_F(QtyTotalsTest, ASheetMetAgainDeeperStillStopsTheFirstPass) {
    jobSheetOf(2000);
    jobSheetOf(2001);
    jobLine(2000, 2001, 1);
    for (int32_t i = 0; i < 19; ++i) {
        jobSheetOf(1000 + i);
        if (i > 0) jobLine(1000 + i - 1, 1000 + i, 1);
    }
    jobLine(1018, 2000, 1);
    breakdown({{2000, 1}, {1000, 1}});
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    EXPECT_TRUE(CollectQtyCodes(openJob(), jobRecordBuffer(), kQtyScopeJob, true).aborted);
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_EQ(dlg.last().title, "明細No　2001");

    // One sheet fewer in the chain: everything fits, each code listed once.
    breakdown({{2000, 1}, {1001, 1}});
    const QtyTotals t = run(kQtyScopeJob);
    EXPECT_EQ(std::count(t.codes.begin(), t.codes.end(), 2001), 1);
    EXPECT_EQ(totalOf(t, 2001), 2);
}

}  // namespace
