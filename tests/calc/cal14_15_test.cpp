// CAL14_1 and CAL15_1 offscreen on the sample items of groups 14 and 15:
// the rows, quantities and prices each computed item shows, the names and
// side labels composed, a box changed to 0, the three totals made prices
// alike, item 4's miscellaneous-cost row, the option lists with their
// blank entries, and what keeps OK from storing.
#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/calc_form_fixture.h"
#include "calc/forms/cal14_1.h"
#include "calc/forms/cal15_1.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

#include "numbered_menu.h"

namespace cal14_15_test {

struct Prices {
    double unit, niji, budget;
};

class Cal1415Test : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        calctest::writeNumberedMenu(folder(), 15, 6);
        sample::writeGroup14Items(folder());
        sample::writeGroup15Items(folder());
        shell::state().CurrentDistrict = 1;
        for (int32_t code : {101, 102, 104, 108, 109, 211, 212, 221, 222, 231, 232, 241, 242, 301, 303, 304})
            price(code, {1000.0 + code, 100.0 + code, 900.0 + code});
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    std::string folder() const { return area.path().string(); }
    static void price(int32_t code, Prices p) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "部材" + std::to_string(code);
        a.Unit = "個";
        a.Price[1] = p.unit;
        a.NijiPrice[1] = p.niji;
        a.BudgetPrice = p.budget;
        store::AppendTankaA(a);
    }
    template <class Form>
    static Form& open(const char* name, int group, int item) {
        return calctest::openItem<Form>(name, group, item);
    }
    static calc::CAL14_1& open14(int item) { return open<calc::CAL14_1>(shell::form::CAL14_1, 14, item); }
    static calc::CAL15_1& open15(int item) { return open<calc::CAL15_1>(shell::form::CAL15_1, 15, item); }
    static void answer(calc::CalcForm& f, const std::vector<const char*>& boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]) f.setBox(static_cast<int>(i), boxes[i]);
    }
    // The sum the form makes of its rows at the test's prices.
    static Prices rowSums(const calc::WorksRowsForm& f) {
        Prices s{0, 0, 0};
        for (std::size_t r = 0; r < f.pricedRows().size(); ++r) {
            const calc::PricedRow& row = f.pricedRows()[r];
            if (!row.priced() || f.CalcRowQty[r] <= 0) continue;
            s.unit += std::floor(f.CalcRowQty[r] * row.price->Price[1]);
            s.niji += std::floor(f.CalcRowQty[r] * row.price->NijiPrice[1]);
            s.budget += std::floor(f.CalcRowQty[r] * row.price->BudgetPrice);
        }
        return s;
    }
};

// Item 1 answered 1, 1, 1, 1, 1: 50 pipes corrected by 10 %, its four rows
// (the joint's line from the table), all three totals per pipe.
TEST_F(Cal1415Test, GroupFourteenItemOneLaysItsPipesAndPricesPerPipe) {
    calc::CAL14_1& f = open14(1);
    EXPECT_TRUE(f.Label3.isVisible());
    EXPECT_EQ(f.imTANI.text(), "本  ");
    answer(f, {"1", "1", "1", "1", "1"});
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_DOUBLE_EQ(f.calculation().result.value, 55);
    EXPECT_EQ(f.Label3.caption(), "布設量=55");
    EXPECT_EQ(f.CalcRowLine, (std::vector<int32_t>{12, 13, 14, 1}));
    EXPECT_EQ(f.CalcRowQty, (std::vector<double>{1, 3, 55, 1}));
    EXPECT_EQ(f.ss[0].getText(3, 1), "遠心力鉄筋ｺﾝｸﾘｰﾄ管機械布設\rA形管 管径φ150");
    EXPECT_EQ(vb::Val(f.ss[1].getText(1, 3)), 211);
    const Prices s = rowSums(f);
    EXPECT_DOUBLE_EQ(f.CalcSumTanka, std::floor(s.unit / 55 + 0.0001));
    EXPECT_DOUBLE_EQ(f.CalcSumNiji, std::floor(s.niji / 55 + 0.0001));
    EXPECT_DOUBLE_EQ(f.CalcSumJikko, std::floor(s.budget / 55 + 0.0001));

    // A box changed to 0: the name alone, nothing computed, not storable.
    f.setBox(4, "0");
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.ss[0].getText(3, 1), "遠心力鉄筋ｺﾝｸﾘｰﾄ管機械布設\r");
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    f.Command1.click();
    EXPECT_EQ(dlg.messages(), std::vector<std::string>{calctest::refusedFor("「現場条件」が入力されていません")});
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL14_1));
}

// Items 1, 4 and 5 on their own tables give a daily quantity of 30; one
// row of 100,000 yen at each kind of price makes 3,333 in all three totals.
TEST_F(Cal1415Test, GroupFourteenDividesAllThreeTotalsByTheResult) {
    price(5100, {100000, 100000, 100000});
    // Row 1's part, free: OK stores only a sheet whose first row has a part.
    price(5101, {0, 0, 0});
    struct Case {
        int item;
        std::vector<const char*> answers;
        int pricedLine;  // the line of the row whose quantity is 1
        int firstLine;   // the line of row 1
    } cases[] = {{1, {"1", "1", "1", "1", "1"}, 1, 12}, {4, {"1", "1", "1"}, 7, 1}, {5, {"1", "1", "1"}, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::TablesA t;
        t.first.resize(2, 2, 5);
        for (float& v : t.first.values) v = 1;
        t.first.at(1, 1, 1) = 30;
        t.second.resize(1, 2, 3);
        for (float& v : t.second.values) v = c.item == 1 ? 0 : 1;
        t.list.assign(1, 0.0f);
        sample::writeTablesA(folder(), 14, c.item, t);
        std::vector<int32_t> codes(16, 0);
        codes[static_cast<std::size_t>(c.pricedLine - 1)] = 5100;
        codes[static_cast<std::size_t>(c.firstLine - 1)] = 5101;
        sample::writeResourceCodes(folder(), 14, c.item, codes);
        calc::CAL14_1& f = open14(c.item);
        answer(f, c.answers);
        ASSERT_EQ(f.CalcInvalid, 0) << f.calculation().result.refusal.reason;
        EXPECT_DOUBLE_EQ(f.calculation().result.value, 30);
        EXPECT_DOUBLE_EQ(f.CalcSumTanka, 3333);
        EXPECT_DOUBLE_EQ(f.CalcSumNiji, 3333);
        EXPECT_DOUBLE_EQ(f.CalcSumJikko, 3333);
        f.Unload();
    }
}

// Item 5: seven rows, of which rows 6 and 7 never take a line.
TEST_F(Cal1415Test, GroupFourteenItemFiveShowsSevenRowsTheLastTwoEmpty) {
    calc::CAL14_1& f = open14(5);
    EXPECT_EQ(f.ss[1].maxRows(), 7);
    answer(f, {"2", "3", "1"});
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.Label3.caption(), "据付量=30");
    EXPECT_EQ(f.CalcRowLine, (std::vector<int32_t>{2, 3, 4, 5, 6, 0, 0}));
    EXPECT_EQ(f.CalcRowQty, (std::vector<double>{30, 0, 1, 1.5, 1, 0, 0}));
    EXPECT_EQ(f.ss[1].getText(5, 2), "");  // row 2 has no quantity
    for (int row : {6, 7}) EXPECT_EQ(f.ss[1].getText(1, row), "") << row;
    EXPECT_EQ(f.ss[0].getText(3, 1), "鋼管布設  異形管\r口径 φ100 板厚 6.0mm");
}

// Item 6: setting in ordinary soil at H 2.50 m and B 1.50 m takes 0.692;
// each row per 10 m over T 6.3, the sums per 10 m from their absolute
// value; pulling hides the width; items 2 and 3 are refused.
TEST_F(Cal1415Test, GroupFourteenItemSixAndTheItemsWithoutFormula) {
    calc::CAL14_1& f = open14(6);
    EXPECT_EQ(f.imTANI.text(), "ｍ  ");
    EXPECT_EQ(f.imNumber1(2).displayFormat(), "###0.00");
    EXPECT_DOUBLE_EQ(f.imNumber1(2).maxValue(), 327.67);  // two decimals in a 16-bit code
    answer(f, {"1", "1", "2.5", "1.5"});
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.Label3.caption(), "たて込み時間=0.692");
    EXPECT_EQ(f.Label2(2).caption(), "2.50m");
    EXPECT_EQ(f.CalcRowLine, (std::vector<int32_t>{4, 1, 2, 3}));
    EXPECT_EQ(f.CalcRowQty, (std::vector<double>{1.1, 1.1, 1.1, 2.2}));
    const Prices s = rowSums(f);
    EXPECT_DOUBLE_EQ(f.CalcSumTanka, std::floor(s.unit / 10 + 0.5001));
    EXPECT_DOUBLE_EQ(f.CalcSumJikko, std::floor(s.budget / 10 + 0.5001));
    EXPECT_EQ(f.ss[0].getText(3, 1), "たて込み簡易土留\r建込み");
    f.setBox(0, "2");
    EXPECT_TRUE(f.imNumber1(3).isHidden());
    EXPECT_EQ(f.Label3.caption(), "たて込み時間=0.217");
    // A kind of work the engine refuses: no price and no time left from
    // the computation before, the bare caption of a refusal.
    f.setBox(0, "3");
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.ss[0].getText(5, 1), "");
    EXPECT_EQ(f.Label3.caption(), "据付量=");
    f.Unload();

    calc::CAL14_1& two = open14(2);
    answer(two, {"1", "1"});
    EXPECT_EQ(two.CalcInvalid, 1);
    EXPECT_EQ(two.Label3.caption(), "据付量=");
    EXPECT_EQ(two.ss[0].getText(5, 1), "");
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    two.Command1.click();
    EXPECT_EQ(dlg.messages(), std::vector<std::string>{"この項目は計算式が決まっていないため、単価を作成できません。"});
}

// Item 4 answered 1, 4, 3, 10.0 m, 7 hours, one joint, 2 times, no welder:
// 85.56 minutes a pile, 4.91 piles a day; row 11 the 4 % of rows 2 to 5.
TEST_F(Cal1415Test, GroupFifteenItemFourAddsItsMiscellaneousCostAndDividesByTheDailyOutput) {
    calc::CAL15_1& f = open15(4);
    EXPECT_EQ(f.imTANI.text(), "日本");
    EXPECT_EQ(f.imNumber1(3).displayFormat(), "#0.0");
    EXPECT_DOUBLE_EQ(f.imNumber1(3).maxValue(), 99);
    EXPECT_EQ(f.imNumber1(6).displayFormat(), "#0");
    answer(f, {"1", "4", "3", "10", "2", "2", "2", "2"});
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.Label3.caption(), "能力計算=4.91");
    EXPECT_EQ(f.Label2(6).caption(), "2回");
    // Box 0's side label is the option pick's, which typing leaves empty;
    // the times of box 6 are no part of the specification.
    EXPECT_EQ(f.ss[0].getText(3, 1), "ｺﾝｸﾘｰﾄ杭打設（ｸﾚｰﾝ+ﾓﾝｹﾝ）\r杭長  杭径 φ300");
    ASSERT_EQ(f.CalcRowLine.size(), 14u);
    EXPECT_EQ(f.CalcRowLine[4], 62);  // box 5 at 2 as it stands
    EXPECT_EQ(f.CalcRowLine[10], -2);
    EXPECT_DOUBLE_EQ(f.CalcRowQty[0], 4.91);
    EXPECT_DOUBLE_EQ(f.CalcRowQty[10], 4);
    EXPECT_EQ(f.ss[1].getText(3, 11), "諸　雑　費");
    EXPECT_EQ(f.ss[1].getText(4, 11), "％");
    Prices s = rowSums(f), base{0, 0, 0};
    for (std::size_t r = 1; r <= 4; ++r) {
        const calc::PricedRow& row = f.pricedRows()[r];
        base.unit += std::floor(f.CalcRowQty[r] * row.price->Price[1]);
        base.budget += std::floor(f.CalcRowQty[r] * row.price->BudgetPrice);
    }
    s.unit += std::floor(0.04 * base.unit);
    s.budget += std::floor(0.04 * base.budget);
    const float daily = 4.91f;
    EXPECT_DOUBLE_EQ(f.CalcSumTanka, std::floor(s.unit / daily + 0.0001));
    EXPECT_DOUBLE_EQ(f.CalcSumJikko, std::floor(s.budget / daily + 0.0001));

    // Box 5 changed to 1 (no joint): rows 5 and 6 follow it at once.
    f.setBox(5, "1");
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.CalcRowLine[4], 0);
    EXPECT_DOUBLE_EQ(f.CalcRowQty[10], 2);
}

// Item 1 prices 50 piles; the side labels and the specification; a box
// changed to 0 leaves the name alone and the calculation invalid.
TEST_F(Cal1415Test, GroupFifteenItemOneNamesAndDividesByFifty) {
    calc::CAL15_1& f = open15(1);
    answer(f, {"1", "2", "0.6", "1"});
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.Label3.caption(), "根入れ係数=1");
    EXPECT_EQ(f.Label2(2).caption(), "0.6m");
    EXPECT_EQ(f.ss[0].getText(3, 1), "木杭打設（人力）\r杭長 1.2m杭径 末口7.5cm");
    EXPECT_EQ(f.CalcRowLine, (std::vector<int32_t>{2, 8, 9}));
    EXPECT_DOUBLE_EQ(f.CalcRowQty[0], 50);
    const Prices s = rowSums(f);
    EXPECT_DOUBLE_EQ(f.CalcSumTanka, std::floor(s.unit / 50 + 0.0001));
    f.setBox(3, "0");
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.ss[0].getText(3, 1), "木杭打設（人力）\r");
}

// Item 3's option lists by the answers stored last: with kind 2 the
// lengths open with four blank entries holding their places.
TEST_F(Cal1415Test, GroupFifteenOptionListsBlankWhatTheAnswersRuleOut) {
    calc::CAL15_1& f = open15(3);
    f.setBox(0, "2");
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.imNumber1(1).setFocus();
    QApplication::processEvents();
    ASSERT_GE(f.CSOpt1().listCount(), 5);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(f.CSOpt1().list(k), " ") << k;
    EXPECT_EQ(f.CSOpt1().list(4), "7m");
}

// A line whose code is not in the master says so and leaves the
// calculation invalid; a line without a code leaves its row empty.
TEST_F(Cal1415Test, AMissingUnitPriceKeepsTheCalculationInvalid) {
    sample::writeResourceCodes(folder(), 14, 6, {104, 9999, 0, 301, 301, 301});
    calc::CAL14_1& f = open14(6);
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK).answer(vb::vbOK);
    answer(f, {"1", "1", "2.5", "1.5"});
    // Each of the two computations (boxes 2 and 3) says it once.
    ASSERT_EQ(dlg.calls().size(), 2u);
    for (const ui::DialogCall& c : dlg.calls()) {
        EXPECT_EQ(c.prompt, "部材が未設定です");
        EXPECT_EQ(c.title, "歩掛計算");
    }
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(vb::Val(f.ss[1].getText(1, 1)), 301);
    EXPECT_EQ(vb::Val(f.ss[1].getText(1, 2)), 104);
    EXPECT_EQ(f.ss[1].getText(1, 3), "");  // line 2's code is not in the master
    EXPECT_EQ(f.ss[1].getText(1, 4), "");  // line 3 has no code
}

// Reopened on a stored calculation: the answers are written into their
// boxes as typed ones and compute again.
TEST_F(Cal1415Test, ReopenedOnStoredAnswersBothFormsComputeAgain) {
    auto& sheeting =
        calctest::openFor<calc::CAL14_1>(shell::form::CAL14_1, calctest::requestOn(14, 6, {1, 1, 250, 150}));
    EXPECT_EQ(sheeting.CalcInvalid, 0);
    EXPECT_DOUBLE_EQ(sheeting.boxValue(2), 2.5);
    EXPECT_EQ(sheeting.Label3.caption(), "たて込み時間=0.692");
    sheeting.Unload();

    auto& piles = calctest::openFor<calc::CAL15_1>(shell::form::CAL15_1,
                                                   calctest::requestOn(15, 4, {1, 4, 3, 100, 2, 2, 2, 2}));
    EXPECT_EQ(piles.CalcInvalid, 0);
    EXPECT_DOUBLE_EQ(piles.boxValue(3), 10);
    EXPECT_DOUBLE_EQ(piles.boxValue(6), 2);
    EXPECT_EQ(piles.Label3.caption(), "能力計算=4.91");
    EXPECT_EQ(piles.Label2(2).caption(), "φ300");
}

}  // namespace
