// Storing a calculation onto the sheet that asked for it, at file level: the
// header fields, the lines replaced and emptied, the codes that can be
// stored, and a failure at any write leaving the files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "job/koji_store.h"
#include "job/state.h"
#include "calc/groups/groups.h"
#include "support/area_job.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "platform/text/fixed_field.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"
#include "support/write_failures.h"

#include "engine_fixture.h"

namespace store_result_test {

class StoreResultTest : public testsupport::DataArea {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    // Group 3 item 5 computed to `value` on conditions 0 and 1.
    static calc::Calculation blockWall(std::vector<int16_t> answers, double value) {
        calc::Calculation c;
        c.input.group = 3;
        c.input.item = 5;
        c.input.lastCondition = 1;
        c.result.answers = std::move(answers);
        c.result.value = value;
        return c;
    }
    void SetUp() override {
        DataArea::SetUp();
        calc::registerGroups();
        job::state().CurrentJobNo = 1;
    }
    void TearDown() override {
        calc::clearGroups();
        DataArea::TearDown();
    }
    // A job sheet with code 7001 and `lines` lines; its header record.
    int32_t jobSheet(int lines) {
        store::TankaRecordB h;
        h.Code = 7001;
        h.Name = "旧名称";
        h.MeisaiMark = "+";
        h.Price[1] = 999;
        const int32_t r = store::AppendTankaB(job::ShownJobFiles(), h);
        for (int i = 0; i < lines; ++i) {
            store::MeiLineRecord l;
            l.ComponentCode = 100 + i;
            l.OwnerCode = 7001;
            l.Quantity = {5, 6};
            l.Base1Flag = "1";
            l.LineNote = "備考";
            store::AppendMeiLine(job::ShownJobFiles(), l);
        }
        return r;
    }
    calc::MadeSheet made(std::vector<calc::MadeSheet::Line> lines) {
        calc::MadeSheet m;
        m.name = "バックホウ掘削";
        m.spec = "山積0.8m3";
        m.unit = "m3";
        m.calculation = {3, 5, {2, 1, 0, 4}};
        m.sheetQty = 10;
        m.zappiMode = "1";
        m.engineResult = 72.5f;
        m.lines = std::move(lines);
        return m;
    }
};

TEST_F(StoreResultTest, AJobSheetGetsTheHeaderAndItsLinesReplaced) {
    const int32_t r = jobSheet(5);
    calc::StoreMadeSheet(*calc::JobSheetRecords(job::ShownJobFiles(), r), made({{501, 1.4, {}}, {502, 0.33, {"", "1"}}}));
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), r);
    EXPECT_EQ(h.Code, 7001);
    EXPECT_EQ(text::rtrimBlanks(h.Name), "バックホウ掘削");
    EXPECT_EQ(text::rtrimBlanks(h.Spec), "山積0.8m3");
    EXPECT_EQ(text::rtrimBlanks(h.Unit), "m3");
    EXPECT_EQ(h.CalcGroup, 3);
    EXPECT_EQ(h.CalcItem, 5);
    EXPECT_EQ(h.CondCodes, (std::array<int16_t, 14>{2, 1, 0, 4}));
    EXPECT_EQ(h.SheetQty, 10);
    EXPECT_EQ(h.ZappiMode, "1");
    EXPECT_EQ(h.MeisaiMark, "+");
    EXPECT_EQ(h.SekouQty, 72.5f);
    EXPECT_EQ(h.Sig4Off, "0");
    EXPECT_EQ(h.Multiplier, 1.0f);
    EXPECT_EQ(h.Price[1], 999);  // the sheet recomputes its price itself
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 7001), (std::vector<int32_t>{1, 2}));
    const store::MeiLineRecord first = store::GetMeiLine(job::ShownJobFiles(), 1), second = store::GetMeiLine(job::ShownJobFiles(), 2);
    EXPECT_EQ(first.ComponentCode, 501);
    EXPECT_EQ(first.Quantity, (store::Pair{5, 1.4}));  // its initial quantity and note kept
    EXPECT_EQ(text::rtrimBlanks(first.LineNote), "備考");
    EXPECT_EQ(text::rtrimBlanks(first.Base1Flag), "");
    EXPECT_EQ(second.ComponentCode, 502);
    EXPECT_EQ(second.Quantity, (store::Pair{0, 0.33}));
    EXPECT_EQ(text::rtrimBlanks(second.LineNote), "");
    EXPECT_EQ(second.Base2Flag, "1");
    // Lines 3 to 5 are empty records with "00000" in both index slots.
    for (int32_t k = 3; k <= 5; ++k) {
        const store::MeiLineRecord empty = store::GetMeiLine(job::ShownJobFiles(), k);
        EXPECT_EQ(empty.ComponentCode, 0) << k;
        EXPECT_EQ(empty.OwnerCode, 0) << k;
        EXPECT_EQ(empty.Quantity, (store::Pair{0, 0})) << k;
        EXPECT_EQ(text::rtrimBlanks(empty.LineNote), "") << k;
        EXPECT_EQ(store::SlotIndex(testsupport::areaJob("n0000001").path(".REO"), store::kCodeSlots).readSlot(k), "00000");
        EXPECT_EQ(store::SlotIndex(testsupport::areaJob("n0000001").path(".REM"), store::kCodeSlots).readSlot(k), "00000");
    }
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), 5);  // the emptied records are not reused
}

// A group that keeps every reused line: 12 old lines and 9 made ones. The
// first 9 records are overwritten in order, each keeping its initial
// quantity and remark with its note blanked; the other 3 become empty.
TEST_F(StoreResultTest, EveryReusedLineKeepsItsInitialQuantityAndRemarkWhereTheGroupSaysSo) {
    const int32_t r = jobSheet(12);
    for (int32_t k = 1; k <= 12; ++k) {
        store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), k);
        l.LineReserved[0] = 'R';
        store::WriteMeiLine(job::ShownJobFiles(), k, l);
    }
    calc::MadeSheet m = made({});
    m.keepsReusedLines = true;
    for (int i = 1; i <= 9; ++i) m.lines.push_back({500 + i, 0.5 * i, {}});
    calc::StoreMadeSheet(*calc::JobSheetRecords(job::ShownJobFiles(), r), m);
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 7001), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int32_t k = 1; k <= 9; ++k) {
        const store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), k);
        EXPECT_EQ(l.ComponentCode, 500 + k) << k;
        EXPECT_EQ(l.Quantity, (store::Pair{5, 0.5 * k})) << k;
        EXPECT_EQ(l.LineReserved[0], 'R') << k;
        EXPECT_EQ(text::rtrimBlanks(l.LineNote), "") << k;
    }
    for (int32_t k = 10; k <= 12; ++k) {
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).ComponentCode, 0) << k;
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).OwnerCode, 0) << k;
    }
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), 12);
}

TEST_F(StoreResultTest, ASheetWithoutLinesGetsThemAppended) {
    store::MeiLineRecord other;
    other.ComponentCode = 1;
    other.OwnerCode = 6000;
    store::AppendMeiLine(job::ShownJobFiles(), other);
    const int32_t r = jobSheet(0);
    calc::StoreMadeSheet(*calc::JobSheetRecords(job::ShownJobFiles(), r), made({{501, 1.4, {}}, {502, 2, {}}}));
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 7001), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 6000), (std::vector<int32_t>{1}));
}

TEST_F(StoreResultTest, ABasicSheetGetsItsHeaderAndLines) {
    shell::state().CurrentDistrict = 1;
    store::TankaRecordA h;
    h.Code = 8001;
    h.MeisaiMark = "+";
    const int32_t r = store::AppendTankaA(h);
    store::MeiLineRecordA l;
    l.ComponentCode = 100;
    l.OwnerCode = 8001;
    l.Quantity = 3;
    store::AppendMeiLineA(l);
    store::AppendMeiLineA(l);
    calc::StoreMadeSheet(*calc::BasicSheetRecords(r), made({{501, 0.8, {}}}));
    const store::TankaRecordA back = store::GetTankaA(r);
    EXPECT_EQ(back.CalcGroup, 3);
    EXPECT_EQ(back.SheetQty, 10);
    EXPECT_EQ(back.SekouQty, 0.0f);  // only job sheets keep the engine's result
    EXPECT_EQ(store::SheetLinesOfA(8001).lines, std::vector<int32_t>{1});
    EXPECT_EQ(store::GetMeiLineA(1).Quantity, 0.8);
    EXPECT_EQ(store::GetMeiLineA(2).ComponentCode, 0);
}

TEST_F(StoreResultTest, AFailureAtAnyWriteLeavesTheSheetAsItWas) {
    const int32_t r = jobSheet(3);
    const testsupport::WriteFailures f =
        testsupport::failEachWrite(area.path(), [r] { calc::StoreMadeSheet(*calc::JobSheetRecords(job::ShownJobFiles(), r), calc::MadeSheet{}); });
    EXPECT_GT(f.failures, 5);
    EXPECT_EQ(f.report, "");
    const testsupport::WriteFailures g = testsupport::failEachWrite(
        area.path(), [this, r] { calc::StoreMadeSheet(*calc::JobSheetRecords(job::ShownJobFiles(), r), made({{1, 1, {}}, {2, 2, {}}, {3, 3, {}}, {4, 4, {}}})); });
    EXPECT_EQ(g.report, "");
}

TEST_F(StoreResultTest, ConditionsBeyondThirteenAreStoredOnlyWhereTheGroupPacksThem) {
    std::vector<int16_t> cond(16, 0);
    for (int i = 0; i < 16; ++i) cond[static_cast<std::size_t>(i)] = static_cast<int16_t>(i + 1);
    auto codes = calc::CodesToStore(8, 3, cond, 15);
    ASSERT_TRUE(codes);
    EXPECT_EQ((*codes)[11], 12);
    EXPECT_EQ((*codes)[12], 14 * 100 + 13);
    EXPECT_EQ((*codes)[13], 16 * 100 + 15);
    EXPECT_FALSE(calc::CodesToStore(3, 5, cond, 14));
    EXPECT_FALSE(calc::CodesToStore(8, 3, cond, 16));
    codes = calc::CodesToStore(3, 5, cond, 2);
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, (std::array<int16_t, 14>{1, 2, 3}));
}

TEST_F(StoreResultTest, TheMadeSheetFollowsTheGroupsStoreRules) {
    calc::GroupDefinition g = *calc::findGroup(3);
    g.store.sheetQty = [](const calc::Calculation& c) {
        return static_cast<int16_t>(c.result.answers[0] < 4 ? 100 : 10);
    };
    g.store.zappiMode = [](const calc::Calculation& c) { return std::string(c.input.item == 5 ? "1" : ""); };
    g.store.storesEngineResult = [](const calc::Calculation& c) { return c.input.item == 5; };
    g.store.lineQuantity = [](const calc::Calculation& c, int row) { return row == 1 ? c.result.value : 2.0; };
    g.store.lineFlags = [](const calc::Calculation&, int row) {
        return std::array<std::string, 2>{row == 3 ? "1" : "", ""};
    };
    calc::registerGroup(g);
    calc::Calculation c = blockWall({6, 1}, 45.5);
    const int32_t rows[] = {501, 0, 503};
    const auto m = calc::MadeSheetOf(c, "名", "規格", "m", rows);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->sheetQty, 10);
    EXPECT_EQ(m->zappiMode, "1");
    EXPECT_EQ(m->engineResult, 45.5f);
    ASSERT_EQ(m->lines.size(), 2u);
    EXPECT_EQ(m->lines[0].quantity, 45.5);
    EXPECT_EQ(m->lines[1].component, 503);
    EXPECT_EQ(m->lines[1].quantity, 2.0);
    EXPECT_EQ(m->lines[0].flags[0], "");
    EXPECT_EQ(m->lines[1].flags[0], "1");
    // A group without rules (the spare group 11): 100, blank, no result, the
    // coefficient quantity.
    c.input.group = 11;
    c.input.item = 1;
    c.result.value = 72;
    const auto plain = calc::MadeSheetOf(c, "名", "規格", "m", rows);
    EXPECT_EQ(plain->sheetQty, 100);
    EXPECT_EQ(plain->zappiMode, "");
    EXPECT_FALSE(plain->engineResult);
    EXPECT_EQ(plain->lines[0].quantity, 1.4);
}

// The price a calculation hands to a price form: names cut as the record's
// fields, the secondary and budget prices of the row priced last, and
// nothing where the calculation cannot be stored.
TEST_F(StoreResultTest, AMadePriceFollowsTheRowPricedLast) {
    calc::Calculation c = blockWall({2, 250}, 72);
    const auto row = [](int line, double niji, double budget, double quantity) {
        calc::PricedRow r;
        r.line = line;
        r.code = 500 + line;
        r.quantity = quantity;
        r.district = 2;
        store::TankaRecordA p;
        p.NijiPrice[2] = niji;
        p.BudgetPrice = budget;
        r.price = p;
        return r;
    };
    calc::PricedRow noLine;  // a row the item leaves without a line
    const std::vector<calc::PricedRow> rows = {row(1, 99999, 99999, 9), row(2, 1000, 20000, 1.4), noLine};
    // 31 bytes: the last double-byte character does not fit whole.
    const std::string name = "123456789012345678901234567890";
    const auto m = calc::MadePriceOf(c, 70010, name.substr(0, 29) + "掘", "規格  ", "m3  x", 328, rows);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->code, 70010);
    EXPECT_EQ(m->name, name.substr(0, 29));
    EXPECT_EQ(m->spec, "規格");
    EXPECT_EQ(m->unit, "m3");
    EXPECT_EQ(m->prices.price, 328);
    EXPECT_EQ(m->prices.secondary, 13);  // Int(1000 / 72 + 0.001)
    EXPECT_EQ(m->prices.budget, 280);    // Int(1.4 × 200)
    EXPECT_EQ(m->calculation.group, 3);
    EXPECT_EQ(m->calculation.item, 5);
    EXPECT_EQ(m->calculation.codes, (std::array<int16_t, 14>{2, 250}));

    EXPECT_FALSE(calc::MadePriceOf(c, 70010, "名", "", "m", 328, std::vector<calc::PricedRow>{noLine}));
    c.result.answers.assign(15, 1);
    c.input.lastCondition = 14;
    EXPECT_FALSE(calc::MadePriceOf(c, 70010, "名", "", "m", 328, rows));
}

// The name and specification of a made price as the record keeps them, the
// form shows them and the made sheet stores them: 30 bytes each, a character
// that would not fit whole left out, trailing blanks dropped.
TEST_F(StoreResultTest, TheMadeNamesAreCutToTheirFieldsAsTheRecordKeepsThem) {
    const std::string digits = "1234567890123456789012345678901234567890";
    struct Case {
        const char* what;
        std::string name, spec;
        calc::MadeNames stored;
    } cases[] = {
        {"a double-byte character across byte 30", digits.substr(0, 29) + "掘削", "規格  ",
         {digits.substr(0, 29), "規格"}},
        {"a double-byte character ending at byte 30", digits.substr(0, 28) + "掘削", digits.substr(0, 30),
         {digits.substr(0, 28) + "掘", digits.substr(0, 30)}},
        {"half-width kana at byte 30", "名", digits.substr(0, 25) + " ｶﾞｿﾘﾝ", {"名", digits.substr(0, 25) + " ｶﾞｿﾘ"}},
    };
    const calc::Calculation c = blockWall({2, 250}, 72);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(calc::StoredNamesOf(k.name, k.spec), k.stored);
        const std::optional<calc::MadeSheet> made = calc::MadeSheetOf(c, k.name, k.spec, "m", std::vector<int32_t>{});
        ASSERT_TRUE(made);
        EXPECT_EQ(made->name, k.stored.name);
        EXPECT_EQ(made->spec, k.stored.spec);
    }
}

}  // namespace

namespace store_result_test {

// The made sheet takes over the sheet's line records in record order,
// appends what is left and empties the old lines left over.
TEST_F(StoreResultTest, RowsTakeOverTheOldLinesAppendAndBlank) {
    struct Case {
        int oldLines, rows;
        std::vector<int32_t> lines;   // the sheet's lines afterwards
        int32_t records;              // records in the line file
    };
    const Case cases[] = {{5, 3, {1, 2, 3}, 5}, {2, 4, {1, 2, 3, 4}, 4}};
    for (const Case& c : cases) {
        std::filesystem::remove(testsupport::areaJob("n0000001").path(".REI"));
        std::filesystem::remove(testsupport::areaJob("n0000001").path(".REO"));
        std::filesystem::remove(testsupport::areaJob("n0000001").path(".REM"));
        const int32_t r = jobSheet(c.oldLines);
        std::vector<calc::MadeSheet::Line> rows;
        for (int i = 0; i < c.rows; ++i) rows.push_back({600 + i, 1.0 + i, {}});
        calc::StoreMadeSheet(*calc::JobSheetRecords(job::ShownJobFiles(), r), made(rows));
        EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 7001), c.lines) << c.oldLines << " old, " << c.rows << " rows";
        EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), c.records) << c.oldLines << " old, " << c.rows << " rows";
        for (int32_t k = c.rows + 1; k <= c.oldLines; ++k) EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).OwnerCode, 0) << k;
    }
}

// Group 12's made sheet: the sheet quantity and conversion value by item,
// the result as the work quantity, and each row at its own quantity.
TEST_F(StoreResultTest, Group12SheetsAreForTheItemsOwnUnits) {
    struct Case {
        int16_t item;
        double result;
        int16_t sheetQty;
        double unitBase;
        std::optional<float> sekou;
        double quantity;  // of row 1
    };
    const Case cases[] = {
        {15, 12.345, 1, 12.35, 12.345f, 0.145},
        {18, 12.345, 1, 12.35, 12.345f, 0.145},
        {5, 2.5, 100, 1.0, std::nullopt, 2.5},
        {10, 2.5, 10, 1.0, std::nullopt, 2.5},
        {7, 8.82, 1, 8.82, 8.82f, 1.0},
        {16, 30, 1, 30, std::nullopt, 1.0},
    };
    for (const Case& c : cases) {
        calc::Calculation& s = calc_;
        calctest::onItem(s, 12, c.item);
        s.input.lastCondition = 3;
        s.input.answers.assign(16, 1);
        s.result.value = c.result;
        const std::array<int32_t, 1> codes{301};
        const auto m = calc::MadeSheetOf(calctest::held(calc_), "名", "規", "ｍ3", codes);
        ASSERT_TRUE(m.has_value()) << c.item;
        EXPECT_EQ(m->sheetQty, c.sheetQty) << c.item;
        EXPECT_DOUBLE_EQ(m->unitBase, c.unitBase) << c.item;
        EXPECT_EQ(m->engineResult, c.sekou) << c.item;
        ASSERT_EQ(m->lines.size(), 1u);
        EXPECT_DOUBLE_EQ(m->lines[0].quantity, c.quantity) << c.item;
    }
    // Item 11's second row: 1.5 / S1 to hundredths while condition 4 is 1.
    calc::Calculation& s = calc_;
    calctest::onItem(s, 12, 11);
    s.input.answers.assign(16, 1);
    s.input.lastCondition = 4;
    s.result.value = 50;
    s.result.work.S(1) = 0.7f;
    const std::array<int32_t, 2> two{301, 302};
    const auto m = calc::MadeSheetOf(calctest::held(calc_), "名", "規", "ｍ3", two);
    ASSERT_TRUE(m.has_value());
    ASSERT_EQ(m->lines.size(), 2u);
    EXPECT_DOUBLE_EQ(m->lines[1].quantity, 2.14);
    // Items 1 and 4 have no formula and are never stored.
    calctest::onItem(s, 12, 4);
    EXPECT_FALSE(calc::MadeSheetOf(calctest::held(calc_), "名", "規", "ｍ3", two).has_value());
}

}  // namespace
