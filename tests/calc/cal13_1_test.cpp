// CAL13_1 offscreen on the sample area's group 13 items: what each item
// opens with (unit, rows, box limits and formats), each item computed from
// typed answers (name, specification, rows, quantities, result line and
// the three prices), the stop on a box set to 0 that keeps OK from storing
// (item 12 has none), an option outside the option table, and a row
// without a unit price.
#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/forms/cal13_1.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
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
#include "numbered_menu.h"
#include "shellui/open_for_request.h"

namespace cal13_1_test {

constexpr const char* kInvalid = "無効な条件があります";

class Cal131Test : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        calctest::writeNumberedMenu(folder(), 13, 17);
        sample::writeGroup13Items(folder());
        price(301, 10000, 900, 8000);
        price(101, 20000, 0, 19000);
        price(102, 25000, 100, 24000);
        price(103, 16000, 0, 15000);
        price(204, 14000, 1400, 13000);
        price(303, 21000, 2100, 20000);
    }
    static void price(int32_t code, double p, double niji, double budget) { calctest::basicPrice(code, p, niji, budget); }
    static calc::CAL13_1& open(int item) { return calctest::openItem<calc::CAL13_1>(shell::form::CAL13_1, 13, item); }
};

using calctest::answer;

TEST_F(Cal131Test, ItemsOpenWithTheirUnitRowsAndBoxes) {
    struct Box {
        int cond;
        double max;
        const char* format;
    };
    struct Case {
        int item;
        const char* unit;
        int rows;
        std::vector<Box> boxes;
    } cases[] = {
        // Item 1's box 2, two decimals coded in hundredths: 327.67, what its
        // code holds, below the form's 999.
        {1, "ha  ", 5, {{0, 15, "####0"}, {2, 327.67, "##0.00"}, {4, 999, "##0.0"}}},
        {5, "ｍ3 ", 1, {{2, 999, "##0.0"}}},
        {6, "ｍ  ", 1, {}},
        {7, "ha  ", 2, {{1, 10000, "####0"}, {2, 999, "##0"}}},
        {9, "a  ", 1, {{0, 6, "####0"}}},
        {11, "ha  ", 1, {{2, 9999, "###0"}}},
        {15, "ha  ", 1, {{2, 9999, "###0"}}},
        {14, "ha  ", 5, {{0, 999, "##0.0"}}},
        // Items 2 and 10 make nothing: no rows, the unit box as it opens.
        {2, "ｍ3", 0, {}},
        {10, "ｍ3", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::CAL13_1& f = open(c.item);
        EXPECT_EQ(f.imTANI.text(), c.unit);
        EXPECT_EQ(f.ss[1].maxRows(), c.rows);
        EXPECT_EQ(f.CalcInvalid, 1);
        EXPECT_EQ(f.ss[0].getText(5, 1), "");
        for (const Box& b : c.boxes) {
            EXPECT_DOUBLE_EQ(f.imNumber1(b.cond).maxValue(), b.max) << b.cond;
            EXPECT_DOUBLE_EQ(f.imNumber1(b.cond).minValue(), 0) << b.cond;
            EXPECT_EQ(f.imNumber1(b.cond).displayFormat(), b.format) << b.cond;
            EXPECT_EQ(f.imNumber1(b.cond).editFormat(), b.format) << b.cond;
        }
        f.Unload();
    }
}

// Item 7's area is a whole number although its file gives it one text
// ("m2"): the option list stays empty for it and lists condition 0's.
TEST_F(Cal131Test, TheOptionListListsOptionConditionsOnly) {
    calc::CAL13_1& f = open(7);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.imNumber1(1).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.CSOpt1().listCount(), 0);
    f.imNumber1(0).setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.CSOpt1().listCount(), 4);
    EXPECT_EQ(f.CSOpt1().list(3), "区分4");
}

// Every item that makes a price, from its typed answers: the name and
// specification, the side labels, the rows' quantities as shown, the
// result line and the three prices (the sample's unit prices: 301 at
// 10,000 / 900 / 8,000, 101 at 20,000 / 0 / 19,000, ...).
TEST_F(Cal131Test, EachItemComputesItsNameRowsAndPrices) {
    struct Case {
        int item;
        std::vector<const char*> boxes;
        std::string name, spec;
        std::vector<std::pair<int, std::string>> labels;
        std::vector<std::string> quantities;  // column 5 of rows 1, 2, ...
        std::string result;
        double price, niji, budget;
    } cases[] = {
        // 7.9 x 10,000 + 0.16 x 10,000 + 1.5 x 20,000 + 0.25 x 25,000 and
        // 0.2 % of it, each kind of price on its own.
        {1, {"2", "1", "1.5"}, "ほ場整備整地工(順送り工法)", "組合せ2", {{0, "組合せ2"}},
         {"7.9", "0.16", "1.5", "0.25", "0.2"}, "", 117083, 7293, 99177},
        {3, {"4", "1", "2", "1"}, "レーキドーザ抜根", "針葉樹 密", {{0, "針葉樹 密"}}, {"2.4"}, "運転時間=2.4", 24000,
         2160, 19200},
        {4, {"4", "1", "2", "1"}, "レーキドーザ排根", "針葉樹 密", {{0, "針葉樹 密"}}, {"2.4"}, "運転時間=2.4", 24000,
         2160, 19200},
        // 1 / 194.4 m3 to three decimals.
        // The name runs past its 30 bytes and shows as it is stored.
        {5, {"2", "1", "1.0", "2", "2"}, "リッパドーザ岩掘削  農用造成工", "３２ｔ", {{0, "３２ｔ"}, {2, "1.0km/秒"}},
         {"0.005"}, "作業量=194.4", 50, 4, 40},
        {6, {"2", "1", "1", "1", "2"}, "ブルドーザ階段工基盤造成", "15t ﾃﾗｽ幅3m", {{0, "15t"}, {1, "3m"}}, {"0.002"},
         "施工ﾃﾗｽ長=480", 20, 1, 16},
        {7, {"1", "149", "2", "3", "2", "1"}, "ブルドーザ畑面整地工", "区分1", {{1, "149m2"}, {2, "2回"}},
         {"22.4", "0.8"}, "運転時間=22.35", 240000, 20160, 194400},
        {8, {"1", "25.0", "1", "1", "1", "1"}, "リッパドーザ耕起・深耕", "", {{1, "25.0m"}}, {"3.6"}, "施工量=0.28",
         36000, 3240, 28800},
        // Ten units: 77,000 / 6,930 / 61,600 each per unit.
        {9, {"4", "1", "1", "2", "1"}, "ブル・レーキドーザしわよせ", "レーキ 小", {{0, "レーキ 小"}}, {"7.7"},
         "運転時間=7.7", 7700, 693, 6160},
        {11, {"1", "2", "10", "20", "1", "1", "1", "1"}, "プラウイングハロー耕起", "良好", {{2, "10m"}, {3, "20m"}},
         {"31.4"}, "運転時間=31.4", 314000, 28260, 251200},
        {12, {"0.02"}, "土壌改良材散布（人力）", "", {{0, "0.02t"}}, {"0.02", "0.006", "0.022"}, "", 752, 28, 704},
        {13, {"1", "2.00", "2.0", "3.0", "1", "1", "1", "1"}, "土壌改良材散布（機械）", "良好",
         {{1, "2.00t"}, {2, "2.0m"}, {3, "3.0m"}}, {"2", "8.1", "1.5", "5.7"}, "運転時間=8.1", 281500, 10660, 256100},
        {14, {"15.0", "1.0"}, "有機質資材散布（機械）", "", {{0, "15.0t"}, {1, "1.0m"}},
         {"15.3", "0.9", "0.5", "0.33", "0.645"}, "施工量=0.9", 256425, 23344, 237850},
        {15, {"1", "2", "100", "1", "1"}, "ディスクハロー砕土", "良好", {{2, "100m"}}, {"0.63"}, "施工量=1.6", 6300, 567,
         5040},
        {16, {"3", "2", "10.0", "20.0", "1", "1", "4", "1"}, "ロータリ(直接式）耕起砕土", "", {{2, "10.0m"}},
         {"20"}, "運転時間=20.01", 200000, 18000, 160000},
        {17, {"1.0", "2.0", "1", "1", "1"}, "ケンブリッチローラ鎮圧", "", {{0, "1.0m"}, {1, "2.0m"}}, {"0.77"},
         "施工量=1.3", 7700, 693, 6160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::CAL13_1& f = open(c.item);
        ui::ScriptedDialogs dlg;
        answer(f, c.boxes);
        EXPECT_TRUE(dlg.messages().empty());
        EXPECT_EQ(f.CalcInvalid, 0);
        EXPECT_EQ(f.ss[0].getText(3, 1), c.name + "\r" + c.spec);
        for (const auto& [k, label] : c.labels) EXPECT_EQ(f.Label2(k).caption(), label) << k;
        ASSERT_EQ(f.ss[1].maxRows(), static_cast<int>(c.quantities.size()));
        for (std::size_t r = 0; r < c.quantities.size(); ++r)
            EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, static_cast<int>(r) + 1)), c.quantities[r]) << r + 1;
        EXPECT_EQ(f.Label3.caption(), c.result);
        EXPECT_EQ(f.CalcSumTanka, c.price);
        EXPECT_EQ(f.CalcSumNiji, c.niji);
        EXPECT_EQ(f.CalcSumJikko, c.budget);
        f.Unload();
    }
}

TEST_F(Cal131Test, PaddyLevellingShowsItsMiscellaneousRow) {
    calc::CAL13_1& f = open(1);
    answer(f, {"2", "1", "1.5"});
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.ss[1].getText(1, 5), "");
    EXPECT_EQ(f.ss[1].getText(3, 5), "諸　雑　費");
    EXPECT_EQ(f.ss[1].getText(4, 5), "％");
    EXPECT_EQ(f.CalcRowLine, (std::vector<int32_t>{1, 4, 2, 3, -2}));
    // Combination 12 names the forward method too; 13 the stripping one.
    f.setBox(0, "12");
    EXPECT_EQ(f.CalcItemName, "ほ場整備整地工(順送り工法)");
    f.setBox(0, "13");
    EXPECT_EQ(f.CalcItemName, "ほ場整備整地工(はぎ取り戻し)");
    EXPECT_EQ(f.CalcItemSpec, "組合せ13");
}

// A box set to 0 ends the change: item 1 is left without a name and
// invalid, and OK stores nothing. Item 12 has no such stop: its label is
// written and its engine runs (and refuses the amount 0).
TEST_F(Cal131Test, ABoxSetToZeroStopsTheChangeAndOkRefuses) {
    calc::CAL13_1& f = open(1);
    answer(f, {"2", "1", "1.5"});
    ASSERT_EQ(f.CalcInvalid, 0);
    f.setBox(2, "0");
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.CalcItemName, "");
    EXPECT_EQ(text::trimBlanks(f.ss[0].getText(3, 1)), "\r");
    shell::HandCalcRequest(shell::form::CAL13_1, {shell::CalcTaker::BasicSheet});
    {
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        f.Command1.click();
        EXPECT_EQ(dlg.messages(), std::vector<std::string>{calctest::refusedFor("「区画面積」が入力されていません")});
    }
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL13_1));
    f.Unload();

    calc::CAL13_1& twelve = open(12);
    twelve.setBox(0, "2.5");
    ASSERT_EQ(twelve.CalcInvalid, 0);
    EXPECT_DOUBLE_EQ(twelve.calculation().result.value, 2.5);
    twelve.setBox(0, "0");
    EXPECT_EQ(twelve.Label2(0).caption(), "0.00t");
    EXPECT_EQ(twelve.CalcItemName, "土壌改良材散布（人力）");
    EXPECT_EQ(twelve.calculation().result.value, 0);  // the engine ran on 0
    EXPECT_EQ(twelve.CalcInvalid, 1);
}

// An option number beyond the option table: the message, the calculation
// invalid, and the label kept.
TEST_F(Cal131Test, AnOptionOutsideTheTableSaysSoAndComputesNothing) {
    calc::CAL13_1& f = open(3);
    answer(f, {"4", "1", "2", "1"});
    ASSERT_EQ(f.CalcInvalid, 0);
    ui::ScriptedDialogs dlg;
    for (int i = 0; i < 3; ++i) dlg.answer(vb::vbOK);
    f.setBox(0, "80");
    ASSERT_FALSE(dlg.messages().empty());
    EXPECT_EQ(dlg.messages().back(), "不正な数値が入りました。\n「樹種」の答えでは計算できません");
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.Label2(0).caption(), "針葉樹 密");
}

// A row whose line names no unit price (code 0) or a code the master lacks
// adds nothing and keeps the calculation invalid; the missing code is said
// when the rows are chosen.
TEST_F(Cal131Test, ARowWithoutAUnitPriceKeepsTheCalculationInvalid) {
    struct Case {
        int32_t code;
        std::vector<std::string> messages;
    };
    const Case cases[] = {{0, {}}, {99999, {"部材が未設定です"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        sample::writeResourceCodes(folder(), 13, 3, std::vector<int32_t>(5, c.code));
        calc::CAL13_1& f = open(3);
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        answer(f, {"4", "1", "2", "1"});
        EXPECT_EQ(dlg.messages(), c.messages);
        EXPECT_EQ(f.CalcInvalid, 1);
        EXPECT_EQ(f.CalcSumTanka, 0);
        f.Unload();
    }
}

}  // namespace
