// CAL12_1 offscreen on the sample area's group 12 items: what each item
// opens with (limits, formats, unit, presets, memo), the computation and
// pricing of the rows with its result line, the names composed, item 1's
// refused combination, item 7's haul distance, and what keeps OK from
// storing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>

#include "calc/calc_form_fixture.h"
#include "calc/forms/cal12_1.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "platform/ui/input_box.h"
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
#include "shellui/open_for_request.h"

namespace cal12_1_test {

constexpr const char* kInvalid = "無効な条件があります";

class Cal121Test : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        calctest::writeNumberedMenu(folder(), 12, 18);
        sample::writeGroup12Items(folder());
        price(301, 10000, 900, 8000);
        price(303, 10001, 500, 9000);
        price(101, 20000, 0, 19000);
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    std::string folder() const { return area.path().string(); }
    static void price(int32_t code, double p, double niji, double budget) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "運転" + std::to_string(code);
        a.Unit = "日";
        a.Price[1] = p;
        a.NijiPrice[1] = niji;
        a.BudgetPrice = budget;
        store::AppendTankaA(a);
    }
    static calc::CAL12_1& open(int item) { return calctest::openItem<calc::CAL12_1>(shell::form::CAL12_1, 12, item); }
    static void answer(calc::CAL12_1& f, const std::vector<const char*>& boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]) f.setBox(static_cast<int>(i), boxes[i]);
    }
};

TEST_F(Cal121Test, ItemsOpenWithTheirLimitsFormatsUnitsAndPresets) {
    // Item 9's rates take two decimals and a reference memo.
    calc::CAL12_1& nine = open(9);
    EXPECT_EQ(nine.imNumber1(1).displayFormat(), "#0.00");
    EXPECT_DOUBLE_EQ(nine.imNumber1(1).maxValue(), 99);
    EXPECT_TRUE(nine.imBIKO.isVisible());
    EXPECT_EQ(nine.imBIKO.text().substr(0, 3), "区");
    EXPECT_FALSE(nine.PARAM.visible());
    EXPECT_EQ(nine.imNumber1(0).displayFormat(), "#0");
    nine.Unload();

    // Item 2's area: a numeric condition with one decimal; its unit is ｍ.
    calc::CAL12_1& two = open(2);
    EXPECT_EQ(two.imNumber1(0).displayFormat(), "###0.0");
    EXPECT_DOUBLE_EQ(two.imNumber1(0).maxValue(), 9);
    EXPECT_EQ(two.imTANI.text(), "ｍ");
    EXPECT_TRUE(two.PARAM.visible());
    EXPECT_FALSE(two.imBIKO.isVisible());
    two.Unload();

    // Item 7 opens on its first machine, its distance in whole metres, in
    // steps of 5 m up to 995.
    calc::CAL12_1& seven = open(7);
    EXPECT_EQ(seven.imNumber1(0).text(), "1");
    EXPECT_EQ(seven.Label2(0).caption(), "7m3級 砂");
    EXPECT_EQ(seven.imNumber1(1).displayFormat(), "##0");
    EXPECT_DOUBLE_EQ(seven.imNumber1(1).maxValue(), 995);
    EXPECT_EQ(seven.imTANI.text(), "ｍ3");
    EXPECT_EQ(seven.CalcInvalid, 1);
    seven.Unload();

    // Item 15's every numeric box goes up to 3000; condition 3 starts hidden.
    calc::CAL12_1& fifteen = open(15);
    EXPECT_DOUBLE_EQ(fifteen.imNumber1(1).maxValue(), 3000);
    EXPECT_TRUE(fifteen.imNumber1(3).isHidden());
    fifteen.Unload();
}

// Item 7 answered 2, 120 m, 1, 2: the row at quantity 1 over the day's
// output, the result line, and the name and specification composed.
TEST_F(Cal121Test, AComputedItemPricesItsRowsOverTheResult) {
    calc::CAL12_1& f = open(7);
    answer(f, {"2", "120", "1", "2"});
    ASSERT_EQ(f.CalcInvalid, 0);
    // Option 2 is q 0.8 (row 2); Cm = 0.03 x 120 + 1.5 = 5.1; E 0.75
    // (good conditions, cohesive soil); Q = 60 x 0.8 x 1 x 0.75 / 5.1 =
    // 36 / 5.1 = 7.0588 → 7.06. The row's 10,000, 900 and 8,000 over it,
    // cut: 1,416.43 → 1,416, 127.48 → 127, 1,133.14 → 1,133.
    EXPECT_DOUBLE_EQ(f.calculation().result.value, 7.06);
    EXPECT_DOUBLE_EQ(f.CalcSumTanka, 1416);
    EXPECT_DOUBLE_EQ(f.CalcSumNiji, 127);
    EXPECT_DOUBLE_EQ(f.CalcSumJikko, 1133);
    EXPECT_EQ(f.Label3.caption().rfind("作業量=", 0), 0u) << f.Label3.caption();
    EXPECT_EQ(vb::Val(f.ss[1].getText(1, 1)), 301);
    EXPECT_EQ(f.ss[0].getText(3, 1), "ｽｸﾚｰﾌﾟﾄﾞｰｻﾞ 9m3級 砂\r良好 120m 粘性土");
    EXPECT_EQ(f.Label2(1).caption(), "120m");
}

// Reopened on a stored calculation before any table was read: the stored
// answers compute on the item's own tables as the form opens.
TEST_F(Cal121Test, AReopenedCalculationComputesOnTheItemsTables) {
    auto& f = calctest::openFor<calc::CAL12_1>(shell::form::CAL12_1, calctest::requestOn(12, 7, {2, 120, 1, 2}));
    EXPECT_DOUBLE_EQ(f.boxValue(1), 120);
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_DOUBLE_EQ(f.calculation().result.value, 7.06);
    EXPECT_EQ(f.Label3.caption(), "作業量=7.06");
    EXPECT_DOUBLE_EQ(f.CalcSumTanka, 1416);  // 10,000 / 7.06 = 1,416.43, cut
}

// The sample's dump-truck haulage: 車種 1, 3.5 km (class 9 of the first
// plane, 2.5 days), no DID section and the first loading choose line 1,
// priced by the dump truck 303 at 10,001 for every 割増; the days raised by
// the rate are the row's quantity and the price is per 100 units for item 5,
// per 10 for items 6, 8 and 10.
TEST_F(Cal121Test, TheSampleHaulageItemsPriceTheirRowForEverySurcharge) {
    struct Case {
        int item;
        const char* surcharge;
        double days, price;
    } cases[] = {
        {5, "1", 2.5, 250},    // 2.5 x 10,001 = 25,002 (cut) / 100
        {5, "2", 2.8, 280},    // 2.5 x 1.1 = 2.75 → 2.8; 28,002 / 100
        {5, "3", 3.0, 300},    // 2.5 x 1.2 = 3.0; 30,003 / 100
        {6, "1", 2.5, 2500},   // item 6 keeps two decimals: 25,002 / 10
        {8, "1", 2.5, 2500},   // 14 classes, the same limits and days
        {10, "2", 2.8, 2800},  // 28,002 / 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << ", 割増 " << c.surcharge);
        calc::CAL12_1& f = open(c.item);
        answer(f, {"1", "3.5", c.surcharge, "1", "1"});
        ASSERT_EQ(f.CalcInvalid, 0) << f.calculation().result.refusal.reason;
        EXPECT_DOUBLE_EQ(f.calculation().result.value, c.days);
        EXPECT_EQ(vb::Val(f.ss[1].getText(1, 1)), 303);
        EXPECT_DOUBLE_EQ(f.CalcSumTanka, c.price);
        std::string shown = f.ss[0].getText(5, 1);
        std::erase(shown, ',');
        EXPECT_EQ(vb::Val(shown), c.price);
        f.Unload();
    }
}

// Enter moves on from a positive distance in every item, as from an option
// number of the box's list; a number beyond the options, or 0, keeps the
// focus (so the next answer is never typed onto the distance).
TEST_F(Cal121Test, EnterMovesOnFromADistanceAsFromAnOption) {
    struct Case {
        int item, box;
        const char* typed;
        bool movesOn;
    } cases[] = {
        {6, 1, "3.5", true},  {5, 1, "3.5", true}, {11, 1, "120", true}, {7, 1, "120", true},
        {6, 0, "2", true},    {6, 2, "4", false},  {6, 1, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " box " << c.box << " \"" << c.typed << "\"");
        calc::CAL12_1& f = open(c.item);
        EXPECT_EQ(calctest::enterTyped(f, c.box, c.typed, true).movedOn, c.movesOn);
        f.Unload();
    }
}

TEST_F(Cal121Test, ItemNineShowsItsRatesWithTwoDecimals) {
    calc::CAL12_1& f = open(9);
    answer(f, {"1", "0.4"});
    EXPECT_EQ(f.ss[0].getText(3, 1), "骨材採取BH0.8ｍ3 旋回=90度\r採取率=0.40");
}

TEST_F(Cal121Test, ItemOneRefusesItsForbiddenCombination) {
    // Soil classes 1 to 18, and conditions 2 and 3 that the rule reads.
    std::vector<std::string> soils;
    for (int k = 1; k <= 18; ++k) soils.push_back("土質" + std::to_string(k));
    sample::writeConditions(folder(), 12, 1, "人力掘削",
                            {{"土質", soils}, {"作業", {"掘削"}}, {"区分", {"1", "2", "3", "4", "5"}}, {"条件", {"有", "無"}}});
    calc::CAL12_1& f = open(1);
    f.setBox(2, "5");
    {
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        f.setBox(3, "1");
        EXPECT_EQ(dlg.messages(), std::vector<std::string>{"この条件は適用しません\n「条件」の答えでは計算できません"});
    }
    EXPECT_EQ(f.imNumber1(3).text(), "");
    EXPECT_EQ(f.CalcCondRefused, 1);
    EXPECT_EQ(f.CalcInvalid, 1);
    // Item 1 has no formula: OK says so whatever it shows.
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    f.Command1.click();
    ASSERT_EQ(dlg.messages().size(), 1u);
    EXPECT_NE(dlg.messages()[0].find("単価を作成できません"), std::string::npos);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL12_1));
}

// Item 7 takes its haul distance in steps of 5 m, the distance rounded to
// whole metres first (halves to the even neighbour). A distance off the
// step is refused as every refused number is, at Enter and when the box is
// left: the box left empty and nothing made of the distance kept (the made
// name), the step's message said each time; at Enter, one below the first
// step (5 m) says the range the box takes.
TEST_F(Cal121Test, ItemSevenTakesItsDistanceInStepsOfFiveMetres) {
    calc::CAL12_1& f = open(7);
    answer(f, {"2", nullptr, "1", "2"});
    const auto madeName = [&f] { return f.ss[0].getText(3, 1); };
    const std::vector<std::string> said = {"運土距離は二捨三入５ｍ単位で入力"};
    const std::vector<std::string> range = {"「運搬距離」は 5～995 の範囲で入力してください"};
    struct Case {
        const char* typed;
        bool taken;
        const std::vector<std::string>* atEnter = nullptr;
    } cases[] = {{"25", true},          {"120", true},        {"995", true},        {"5", true},
                 {"993", false, &said}, {"1", false, &range}, {"27", false, &said}, {"22", false, &said}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string distance = std::string(" ") + c.typed + "m";
        for (int time = 0; time < 2; ++time) {
            const calctest::Entered e = calctest::enterTyped(f, 1, c.typed);
            if (c.taken) {
                EXPECT_TRUE(e.said.empty());
                EXPECT_TRUE(e.movedOn);
                EXPECT_EQ(f.imNumber1(1).text(), c.typed);
                EXPECT_NE(madeName().find(distance), std::string::npos) << madeName();
                break;
            }
            EXPECT_EQ(e.said, *c.atEnter) << "Enter, time " << time;
            EXPECT_FALSE(e.movedOn);
            EXPECT_EQ(f.imNumber1(1).text(), "");
            EXPECT_EQ(madeName().find(distance), std::string::npos) << madeName();
        }
        if (c.taken) continue;
        // Left without Enter: refused the same way, and the focus goes back.
        f.setBox(1, c.typed);
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        f.imNumber1(1).onLostFocus();
        EXPECT_EQ(dlg.messages(), said);
        EXPECT_EQ(f.imNumber1(1).text(), "");
        EXPECT_EQ(madeName().find(distance), std::string::npos) << madeName();
    }
}

// A computation the engine refuses (working condition 3 lies outside the
// efficiency table) shows no price and no result left from the one before;
// answering again computes both anew.
TEST_F(Cal121Test, ARefusedComputationShowsNoEarlierPriceOrResult) {
    calc::CAL12_1& f = open(7);
    answer(f, {"2", "120", "1", "2"});
    ASSERT_EQ(f.CalcInvalid, 0);
    const std::string price = f.ss[0].getText(5, 1);
    ASSERT_NE(price, "");
    f.setBox(2, "3");
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.ss[0].getText(5, 1), "");
    EXPECT_EQ(f.Label3.caption(), "");
    f.setBox(2, "1");
    EXPECT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.ss[0].getText(5, 1), price);
    EXPECT_EQ(f.Label3.caption(), "作業量=7.06");
}

TEST_F(Cal121Test, ABoxClearedAfterAComputationKeepsOkFromStoring) {
    calc::CAL12_1& f = open(7);
    answer(f, {"2", "120", "1", "2"});
    ASSERT_EQ(f.CalcInvalid, 0);
    f.setBox(2, "");
    EXPECT_EQ(f.CalcInvalid, 1);
    shell::HandCalcRequest(shell::form::CAL12_1, {shell::CalcTaker::BasicPriceDialog});
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    f.Command1.click();
    EXPECT_EQ(dlg.messages(), std::vector<std::string>{calctest::refusedFor("「作業条件」が入力されていません")});
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL12_1));
}

}  // namespace

namespace cal12_1_test {

// A row whose line names no unit price (code 0) or a code the master lacks
// adds nothing and keeps the calculation invalid: no other resource's
// price is taken in its place.
TEST_F(Cal121Test, ARowWithoutAUnitPriceKeepsTheCalculationInvalid) {
    struct Case {
        int32_t code;
        const char* message;
    };
    const Case cases[] = {{0, "部材等が未登録です"}, {99999, "部材等が未設定です"}};
    for (const Case& c : cases) {
        sample::writeResourceCodes(folder(), 12, 7, {c.code});
        calc::CAL12_1& f = open(7);
        ui::ScriptedDialogs dlg;
        for (int i = 0; i < 8; ++i) dlg.answer(vb::vbOK);
        answer(f, {"2", "120", "1", "2"});
        EXPECT_EQ(f.CalcInvalid, 1) << c.code;
        const auto messages = dlg.messages();
        ASSERT_FALSE(messages.empty()) << c.code;
        EXPECT_EQ(messages.back(), c.message);
        f.Unload();
    }
}

// Item 15: condition 3 shows while condition 2 is 7 or more, and is hidden
// and emptied below; condition 2 at 8 gives the unit ｔ.
TEST_F(Cal121Test, ItemFifteensDependentBoxAndUnit) {
    calc::CAL12_1& f = open(15);
    answer(f, {"1", "10", "7"});
    EXPECT_FALSE(f.imNumber1(3).isHidden());
    EXPECT_EQ(f.imTANI.text(), "ｍ3");
    f.setBox(3, "2");
    f.setBox(2, "8");
    EXPECT_EQ(f.imTANI.text(), "ｔ");
    EXPECT_FALSE(f.imNumber1(3).isHidden());
    f.setBox(2, "6");
    EXPECT_TRUE(f.imNumber1(3).isHidden());
    EXPECT_EQ(f.imNumber1(3).text(), "");
    EXPECT_EQ(f.calculation().result.answers[3], 0);
    EXPECT_EQ(f.imTANI.text(), "ｍ3");
    EXPECT_EQ(f.Label2(1).caption(), "L=10.0m ");
}


// Item 12's 押土方法 (box 6), shown when 作業区分 is one of the first two:
// the option chosen shows its text beside the box at once, typed and
// entered, or picked from the list, as every other option box does.
TEST_F(Cal121Test, ItemTwelvesDependentBoxShowsItsOptionAtOnce) {
    // What the computation says of the rows is not looked at here.
    ui::ScriptedDialogs dialogs;
    dialogs.onUnexpected = [](const std::string&) {};
    calc::CAL12_1& f = open(12);
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    const auto type = [&](int box, const char* text) {
        ui::EnterBox(f.imNumber1(box));
        QApplication::processEvents();
        QTest::keyClicks(f.imNumber1(box).editor(), text);
        QTest::keyClick(f.imNumber1(box).editor(), Qt::Key_Return);
        QApplication::processEvents();
    };
    type(0, "2");
    type(1, "3");
    type(2, "1");
    type(3, "1");
    ASSERT_FALSE(f.imNumber1(6).isHidden());
    EXPECT_EQ(f.Label2(3).caption(), "掘削押土 平坦");
    type(4, "1");
    type(5, "2");
    type(6, "2");
    EXPECT_EQ(f.Label2(6).caption(), "溝押し");
    f.setBox(6, "1");
    EXPECT_EQ(f.Label2(6).caption(), "一般");
}

}  // namespace
