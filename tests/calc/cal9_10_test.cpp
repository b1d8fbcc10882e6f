// CAL9_1 and CAL10_1 offscreen on the sample items of groups 9 and 10: the
// computation with its rows, quantities and price, the names, condition 5's
// list cut by condition 4, what keeps OK from storing, a form loaded again
// after a computed opening, and OK into a job sheet.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/forms/cal10_1.h"
#include "calc/forms/cal9_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/groups/group10_rows.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

#include "calc_form_fixture.h"
#include "calc_sheet_window.h"
#include "numbered_menu.h"

namespace cal9_10_test {

constexpr const char* kInvalid = "無効な条件があります";

void writeItems(const std::string& folder) {
    calctest::writeNumberedMenu(folder, 10, 3);
    sample::writeGroup9Items(folder);
    sample::writeGroup10Items(folder);
}

// Group 10's item with classes 4 and 5 beside the sample's three: their
// columns in both tables (copies of class 3's), every other condition as the
// sample has it.
void writeFiveClasses(const std::string& folder) {
    const calc::Conditions read = calc::ReadConditions(folder + "/" + calc::ConditionFileName(10, 1));
    std::vector<sample::CondSpec> conditions;
    for (int k = 0; k <= read.count; ++k)
        conditions.push_back({read.names[static_cast<std::size_t>(k)], read.options[static_cast<std::size_t>(k)]});
    conditions[0].options.push_back("(区分4)");
    conditions[0].options.push_back("(区分5)");
    sample::writeConditions(folder, 10, 1, read.title, conditions);
    const calc::TablesA t = calc::ReadTablesA(folder + "/" + calc::TableFileName(10, 1));
    calc::TablesA wide;
    wide.first.resize(1, 5, 5);
    wide.second.resize(1, 1, 5);
    for (int c = 1; c <= 5; ++c) {
        const int from = std::min(c, 3);
        for (int r = 1; r <= 5; ++r) wide.first.at(1, r, c) = t.first.at(1, r, from);
        wide.second.at(1, 1, c) = t.second.at(1, 1, from);
    }
    wide.list = t.list;
    sample::writeTablesA(folder, 10, 1, wide);
}

class Cal9And10Test : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        writeItems(folder());
        // Every resource of the sample items at 1,000, the crane at 12,345.
        for (int32_t code : {101, 102, 104, 105, 109, 201, 202, 203, 301, 302, 303})
            price(code, 1000);
        price(304, 12345);
    }
    static void price(int32_t code, double p) { calctest::basicPrice(code, p, p / 2, p * 2); }
    template <class F>
    static F& open(int group, int item, const char* name) { return calctest::openItem<F>(name, group, item); }
};

using calctest::answer;
using calctest::okMessages;

TEST_F(Cal9And10Test, Cal91ComputesEachItemsRowsAndPrice) {
    struct Case {
        int item;
        std::vector<const char*> boxes;
        std::string name, spec, unit, price, result;
        std::vector<std::string> quantities;  // column 5 of rows 1, 2, …
    } cases[] = {
        // Q 9.76: row 2 is 10.2 hours at 12,345, 125,919 raised to 126,000 for 100 m3.
        {1, {"1", "2", "100", "20", "10"}, "ｹｰﾌﾞﾙｸﾚｰﾝCON投入 3t吊", "0.8m3 L=100m h1=20m", "ｍ3", "1,260",
         "投入量= 9.76", {"", "10.2"}},
        // Ten days a well; 14 % of rows 1 to 4.
        {2, {"1", "6", "1", "3.5", "1"}, "集水井工掘削土留 ", "φ3.5m", "基　", "", "施工日数= 10",
         {"10", "30", "10", "10", "10", "10", "", "", "14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto& f = open<calc::CAL9_1>(9, c.item, shell::form::CAL9_1);
        answer(f, c.boxes);
        EXPECT_EQ(f.CalcInvalid, 0);
        EXPECT_EQ(f.CalcItemName, c.name);
        EXPECT_EQ(f.CalcItemSpec, c.spec);
        EXPECT_EQ(text::rtrimBlanks(f.ss[0].getText(4, 1)), c.unit);
        if (!c.price.empty()) {
            EXPECT_EQ(text::trimBlanks(f.ss[0].getText(5, 1)), c.price);
        }
        EXPECT_EQ(f.Label3.caption(), c.result);
        for (std::size_t r = 0; r < c.quantities.size(); ++r)
            EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, static_cast<int>(r) + 1)), text::trimBlanks(c.quantities[r]))
                << "row " << r + 1;
        f.cancel.click();
    }
    // Item 2's price: rows 1 to 5 at 1,000, row 6 the crane at 12,345, and
    // 14 % of rows 1 to 4 (60,000).
    auto& f = open<calc::CAL9_1>(9, 2, shell::form::CAL9_1);
    answer(f, {"1", "6", "1", "3.5", "1"});
    EXPECT_EQ(f.CalcSumTanka, 60000 + 10000 + 123450 + 8400);
    EXPECT_EQ(f.ss[1].getText(3, 9), "諸　雑　費");
    EXPECT_EQ(f.ss[1].getText(4, 9), "％");
}

TEST_F(Cal9And10Test, Cal101NamesComputesAndEmptiesBoxFiveWhenConditionFourChanges) {
    auto& f = open<calc::CAL10_1>(10, 1, shell::form::CAL10_1);
    // Boxes 1 and 2 open on 1; the form opens invalid.
    EXPECT_EQ(f.imNumber1(1).text(), "1");
    EXPECT_EQ(f.imNumber1(2).text(), "1");
    EXPECT_EQ(f.CalcInvalid, 1);
    answer(f, {"2", "2", "2", "1", "2", "3"});
    EXPECT_EQ(f.CalcInvalid, 0);
    const auto& opts = f.calculation().input.texts.options;
    EXPECT_EQ(f.CalcItemName, "ｺﾝｸﾘｰﾄ【人力打設】" + opts[0][1] + " 小運搬");
    EXPECT_EQ(f.CalcItemSpec, opts[3][0] + " " + opts[5][19] + "小型");
    // Rows 4 and 5 take 10 × 1.015; row 8 the 3 % of rows 1, 2, 3 and 7.
    EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, 4)), "10.15");
    EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, 5)), "10.15");
    EXPECT_EQ(f.ss[1].getText(3, 8), "諸　雑　費");
    EXPECT_EQ(f.Label3.caption(), "");
    // Rows 1 to 3 and 7 (1.6 + 3.2 + 4.8 + 0.5 at 1,000), 3 % of them, rows
    // 4, 5 and 6 (10.15 + 10.15 + 10), for 10 m3.
    EXPECT_EQ(f.CalcSumTanka, std::floor((10100 + 303 + 30300) / 10.0 + 0.001));
    // Another part of condition 5's list: box 5 is empty at once.
    f.setBox(4, "3");
    EXPECT_EQ(f.imNumber1(5).text(), "");
    EXPECT_EQ(f.Label2(5).caption(), "");
    EXPECT_EQ(f.calculation().input.answers[5], 0);
    EXPECT_EQ(f.CalcInvalid, 1);
    f.cancel.click();
}

TEST_F(Cal9And10Test, WhatKeepsOkFromStoring) {
    struct Case {
        const char* what;
        int group;
        std::vector<const char*> boxes;
        std::string message;
    } cases[] = {
        {"group 9 item 1 with h2 emptied", 9, {"1", "2", "100", "20", "0"},
         calctest::refusedFor("「高さ h2」が入力されていません")},
        // Condition 4 past the six parts leaves row 4 without a member line:
        // its answer is named.
        {"group 10 without row 4's member", 10, {"2", "1", "1", "1", "7", "1"},
         calctest::refusedFor("「ｺﾝｸﾘｰﾄ区分」の答えでは計算できません")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc::CalcForm& f = c.group == 9 ? static_cast<calc::CalcForm&>(open<calc::CAL9_1>(9, 1, shell::form::CAL9_1))
                                         : open<calc::CAL10_1>(10, 1, shell::form::CAL10_1);
        answer(f, c.boxes);
        EXPECT_EQ(okMessages(f), std::vector<std::string>{c.message});
        EXPECT_TRUE(ui::forms().isLoaded(c.group == 9 ? shell::form::CAL9_1 : shell::form::CAL10_1));
        f.cancel.click();
    }
}

// The sample's classes end at 3; the item given five classes and tables
// for all of them, class 5 bounds condition 1 at 0: its answer 1 is priced
// as 0, so the shown condition 1 has no code and OK refuses. Class 4 takes
// condition 1 up to 3 and computes on the same tables.
TEST_F(Cal9And10Test, ClassFiveWithAVisibleConditionOneIsRefused) {
    EXPECT_EQ(calc::group10::ClampCondition1(5, 1), 0);
    writeFiveClasses(folder());
    auto& four = open<calc::CAL10_1>(10, 1, shell::form::CAL10_1);
    answer(four, {"4", "1", "1", "1", "1", "1"});
    ASSERT_EQ(four.CalcInvalid, 0);
    four.cancel.click();

    auto& f = open<calc::CAL10_1>(10, 1, shell::form::CAL10_1);
    answer(f, {"5", "1", "1", "1", "1", "1"});
    EXPECT_FALSE(f.imNumber1(1).isHidden());
    EXPECT_EQ(f.calculation().input.answers[1], 0);
    EXPECT_EQ(okMessages(f), std::vector<std::string>{calctest::refusedFor("「小運搬」が入力されていません")});
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL10_1));
    f.cancel.click();
}

TEST_F(Cal9And10Test, Cal101LoadedAgainAfterAComputedOpeningStartsInvalidWithoutRowsOrSums) {
    auto& f = open<calc::CAL10_1>(10, 1, shell::form::CAL10_1);
    answer(f, {"2", "1", "1", "1", "1", "1"});
    ASSERT_EQ(f.CalcInvalid, 0);
    ASSERT_GT(f.CalcSumTanka, 0);
    f.cancel.click();
    auto& again = open<calc::CAL10_1>(10, 1, shell::form::CAL10_1);
    EXPECT_EQ(again.CalcInvalid, 1);
    EXPECT_EQ(again.CalcSumTanka, 0);
    EXPECT_TRUE(again.pricedRows().empty());
    EXPECT_EQ(again.ss[0].getText(5, 1), "");
    EXPECT_EQ(again.ss[1].getText(5, 4), "");
    EXPECT_EQ(okMessages(again), std::vector<std::string>{calctest::refusedFor("「構造物」が入力されていません")});
    again.cancel.click();
}

// OK into a job sheet from the menu: the header and the group's lines.
class Cal9And10Sheet : public calctest::CalcSheetWindow {
protected:
    void SetUp() override {
        CalcSheetWindow::SetUp();
        writeItems(area.path().string());
    }
    calc::CalcForm& openFromSheet(int group, int item) {
        editor::MEI_b& sheet = *editor::meiBSlots().loaded(1);
        sheet.calc.click();
        return fromMenu(group, item);
    }
    static calc::CalcForm& fromMenu(int group, int item) {
        return CalcSheetWindow::fromMenu<calc::CalcForm>(group == 9 ? shell::form::CAL9_1 : shell::form::CAL10_1, group, item);
    }
};

TEST_F(Cal9And10Sheet, OkStoresEachGroupsHeaderAndLinesIntoTheJobSheet) {
    editor::MEI_b& w = sheetFromBreakdown("CW9", 70009, {});
    const int32_t record = w.sheet().SheetRecord;
    struct Case {
        int group, item;
        std::vector<const char*> boxes;
        int16_t sheetQty;
        std::vector<int32_t> components;
    } cases[] = {
        {9, 2, {"1", "6", "1", "3.5", "1"}, 1, {104, 101, 102, 109, 301, 304, -2}},
        {10, 1, {"2", "1", "1", "1", "1", "1"}, 10, {104, 102, 101, 201, 302, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        calc::CalcForm& f = openFromSheet(c.group, c.item);
        for (std::size_t i = 0; i < c.boxes.size(); ++i) f.setBox(static_cast<int>(i), c.boxes[i]);
        ASSERT_EQ(f.CalcInvalid, 0);
        f.Command1.click();
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));
        const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
        EXPECT_EQ(h.CalcGroup, c.group);
        EXPECT_EQ(h.SheetQty, c.sheetQty);
        EXPECT_EQ(h.Multiplier, 1.0f);
        std::vector<int32_t> components;
        for (const auto& l : store::JobPriceBook(job::ShownJobFiles()).sheetLines(70009)) components.push_back(l.ComponentCode);
        EXPECT_EQ(components, c.components);
    }
}

// A stored calculation of another group rerun while CAL10_1 is open (group
// 9's item 1 with h2 unanswered) leaves the form's own alone: OK checks the
// form's answers and stores them with its lines.
TEST_F(Cal9And10Sheet, ARerunMeanwhileLeavesTheOpenFormsCalculationAlone) {
    editor::MEI_b& w = sheetFromBreakdown("G10R", 70010, {});
    const int32_t record = w.sheet().SheetRecord;
    calc::CalcForm& f = openFromSheet(10, 1);
    for (int i = 0; const char* b : {"2", "1", "1", "1", "1", "1"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);

    ASSERT_TRUE(calc::RunItemCalculation(calc::StoredCalculation{.group = 9, .item = 1, .codes = {1, 2, 100, 20}}));
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL10_1));
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 10);
    EXPECT_EQ(h.CondCodes, (std::array<int16_t, 14>{2, 1, 1, 1, 1, 1}));
    std::vector<int32_t> components;
    for (const auto& l : store::JobPriceBook(job::ShownJobFiles()).sheetLines(70010)) components.push_back(l.ComponentCode);
    EXPECT_EQ(components, (std::vector<int32_t>{104, 102, 101, 201, 302, -2}));
}

// OK into the job price dialog: the made price with the three sums the
// form priced, per m3.
TEST_F(Cal9And10Sheet, OkHandsTheThreeSumsToTheJobPriceDialog) {
    openBreakdown("OK9");
    store::TankaRecordB old;
    old.Code = 70031;
    old.Name = "古い単価";
    old.NijiPrice[1] = 3;
    old.BudgetPrice[1] = 4;
    store::AppendTankaB(job::ShownJobFiles(), old);
    auto& d = priceDialogCalc(70031);
    auto& f = dynamic_cast<calc::PlacingCalcForm&>(fromMenu(10, 1));
    for (int i = 0; i <= 5; ++i) f.setBox(i, i == 0 ? "2" : "1");
    ASSERT_EQ(f.CalcInvalid, 0);
    const double price = f.CalcSumTanka, secondary = f.CalcSumNiji, budget = f.CalcSumJikko;
    ASSERT_GT(budget, 0);
    f.Command1.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_EQ(d.imText2.text(), "ｺﾝｸﾘｰﾄ【人力打設】(鉄筋)");
    EXPECT_EQ(d.imNumber1.value().value_or(-1), price);
    EXPECT_EQ(d.imNumber2.value().value_or(-1), secondary);
    EXPECT_EQ(d.imNumber3.value().value_or(-1), budget);
}

}  // namespace
