// CAL4_1 offscreen on group 4's item files: what each item opens with, the
// computation of the rental and well-point items with their boxes, labels
// and rows, the rounding and pricing of the rows, what keeps OK from
// storing, and a form loaded again after a computed opening.
#include <QApplication>
#include <gtest/gtest.h>

#include "calc/forms/cal4_1.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

#include "calc_form_fixture.h"
#include "numbered_menu.h"

namespace cal4_1_test {

constexpr const char* kInvalid = "無効な条件があります";

class Cal41Test : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        calctest::writeNumberedMenu(folder(), 4, 9);
        sample::writeGroup4Items(folder());
        price(109, 1000);
    }
    static void price(int32_t code, double p) { calctest::basicPrice(code, p); }
    static calc::CAL4_1& open(int item) { return calctest::openItem<calc::CAL4_1>(shell::form::CAL4_1, 4, item); }
};

using calctest::answer;
using calctest::okMessages;

// 12.9 kg/m, 0.25 m a pile, 12 m a set-up, 3.5 m piles, 1.5 m deep, L 30 m.
const std::vector<const char*> kItem7 = {"1", "30", "3.5", "1.5", "0.25", "12.9", "12"};
// 4.33 t, 12 m a set-up, L 30 m.
const std::vector<const char*> kItem9 = {"1", "30", "3.5", "1.5", "4.33", "12"};
const std::vector<const char*> kItem8 = {"10", "20", "5", "3.5", "6", nullptr, nullptr, "2", "1", nullptr, "30", nullptr};

TEST_F(Cal41Test, EachItemOpensWithItsRowsUnitPresetsAndGuidance) {
    struct Case {
        int item;
        int rows;
        std::string unit;
        std::vector<std::pair<int, std::string>> boxes;  // presets as shown
        bool mass, guide;
    };
    const std::vector<Case> cases{
        {1, 3, "ｍ", {{0, ""}, {1, ""}}, false, false},
        {6, 0, "式", {{0, ""}}, false, false},
        {7, 2, "ｍ", {{0, ""}, {3, ""}, {4, "0.25"}, {5, "12.9"}, {6, "12.0"}}, true, true},
        {8, 6, "式", {{5, ""}, {7, "2"}, {9, ""}, {11, ""}}, false, true},
        {9, 2, "ｍ", {{4, ""}, {5, "12.00"}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::CAL4_1& f = open(c.item);
        EXPECT_EQ(f.ss[1].maxRows(), c.rows);
        EXPECT_EQ(f.imTANI.text().substr(0, c.unit.size()), c.unit);
        for (const auto& [box, text] : c.boxes) EXPECT_EQ(f.imNumber1(box).text(), text) << "box " << box;
        EXPECT_EQ(f.Label3.isVisible(), c.mass);
        EXPECT_EQ(f.imBIKO.isVisible(), c.guide);
        if (c.guide) {
            EXPECT_EQ(f.imBIKO.text().rfind("掘削深によって", 0), 0u);
        }
        // The presets computed nothing: no name, no price, invalid.
        EXPECT_EQ(f.ss[0].getText(3, 1), "");
        EXPECT_EQ(f.ss[0].getText(5, 1), "");
        EXPECT_EQ(f.CalcInvalid, 1);
        f.cancel.click();
    }
}

TEST_F(Cal41Test, TheRentalItemsComputeNameRowsAndPrice) {
    // Σ at 1,000 a day: item 7 (5 days, wear 2) 7,000 x 4.33 / 30; item 9
    // (4.33 x 5 = 21.65, 4.33 x 2 = 8.66) 30,310 raised to 30,320 / 30.
    struct Case {
        int item;
        std::vector<const char*> boxes;
        std::string cell, price, label3;
        std::vector<double> quantities;
    };
    const std::vector<Case> cases{
        {7, kItem7, "軽量鋼矢板　賃料\r普通 矢板長3.5m", "1,010", "質量=4.33", {5, 2}},
        {9, kItem9, "軽量鋼矢板　賃料\r普通 矢板長3.5m", "1,010", "", {21.65, 8.66}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::CAL4_1& f = open(c.item);
        answer(f, c.boxes);
        EXPECT_EQ(f.CalcInvalid, 0);
        EXPECT_EQ(f.ss[0].getText(3, 1), c.cell);
        EXPECT_EQ(f.ss[0].getText(5, 1), c.price);
        // Only item 7 shows its result (the mass).
        EXPECT_EQ(f.Label3.isVisible() ? f.Label3.text().toStdString() : std::string{}, c.label3);
        EXPECT_EQ(f.Label2(0).text().toStdString(), "普通");
        EXPECT_EQ(f.Label2(1).text().toStdString(), c.item == 7 ? "30.0m" : "30.00m");
        ASSERT_EQ(f.pricedRows().size(), 2u);
        for (std::size_t r = 0; r < 2; ++r) {
            EXPECT_EQ(f.pricedRows()[r].line, r == 0 ? 1 : 5);
            EXPECT_DOUBLE_EQ(f.pricedRows()[r].quantity, c.quantities[r]);
            EXPECT_EQ(f.ss[1].getText(1, static_cast<int>(r) + 1), "109");
            // The rows show their quantities.
            EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, static_cast<int>(r) + 1)), vb::NumText(c.quantities[r]));
        }
        f.cancel.click();
    }
}

TEST_F(Cal41Test, Item8WritesBackItsDerivedBoxesAndDerivesThemAgainForNewLengths) {
    calc::CAL4_1& f = open(8);
    answer(f, kItem8);
    EXPECT_EQ(f.CalcInvalid, 0);
    const auto shown = [&] {
        return std::vector<std::string>{f.imNumber1(5).text(), f.imNumber1(6).text(), f.imNumber1(9).text(),
                                        f.imNumber1(11).text()};
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"15", "7", "26", "7"}));
    EXPECT_EQ(f.ss[0].getText(3, 1), "ウエルポイント工損料\r");
    // Σ = 7 + 1 + 182 + 26 + 210 + 30 days at 1,000.
    EXPECT_EQ(f.ss[0].getText(5, 1), "456,000");
    EXPECT_EQ(f.Label2(8).text().toStdString(), "1組");

    // A count typed is kept; the engine derives only what is empty.
    f.setBox(5, "20");
    EXPECT_EQ(shown(), (std::vector<std::string>{"20", "7", "26", "7"}));
    // A new length empties the derived boxes and derives them again.
    f.setBox(2, "10");
    EXPECT_EQ(shown(), (std::vector<std::string>{"15", "10", "26", "8"}));
    EXPECT_EQ(f.CalcInvalid, 0);
    f.cancel.click();
}

TEST_F(Cal41Test, EnterMovesOnFromAnOptionOfTheListOrAnyNumber) {
    struct Case {
        int item, box;
        const char* typed;
        bool movesOn;
        std::string side;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases{
        {7, 0, "0", false, "", calctest::takesOnly("損耗区分", "1～2 の番号")},
        {7, 0, "2", true, "損耗大", {}},
        {7, 1, "0", true, "0.0m", {}},
        {7, 1, "30", true, "30.0m", {}},
        {8, 5, "", true, "", {}},  // a count left for the engine to derive
        {8, 7, "3", true, "3m", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " box " << c.box << " \"" << c.typed << "\"");
        calc::CAL4_1& f = open(c.item);
        const calctest::Entered e = calctest::enterTyped(f, c.box, c.typed);
        EXPECT_EQ(e.movedOn, c.movesOn);
        EXPECT_EQ(e.said, c.said);
        EXPECT_EQ(f.Label2(c.box).text().toStdString(), c.side);
        f.cancel.click();
    }
}

TEST_F(Cal41Test, RowQuantitiesRoundToTwoDecimalsAndAZeroRowIsNotPriced) {
    calc::TablesA t;
    t.first.resize(1, 1, 3);
    t.first.at(1, 1, 1) = 2.345f;
    t.first.at(1, 1, 2) = 0.004f;
    t.first.at(1, 1, 3) = 1.5f;
    t.second.resize(1, 1, 1);
    t.list = {0.0f};
    sample::writeTablesA(folder(), 4, 1, t);
    sample::writeResourceCodes(folder(), 4, 1, {109, 109, 109});
    calc::CAL4_1& f = open(1);
    f.setBox(0, "1");
    EXPECT_EQ(f.CalcInvalid, 0);
    ASSERT_EQ(f.pricedRows().size(), 3u);
    EXPECT_DOUBLE_EQ(f.pricedRows()[0].quantity, 2.35);
    EXPECT_FALSE(f.pricedRows()[1].priced());
    EXPECT_EQ(f.ss[1].getText(1, 2), "");
    // (2,350 + 1,500) / 100 units.
    EXPECT_EQ(f.ss[0].getText(5, 1), "38");
    EXPECT_EQ(f.ss[0].getText(3, 1), "軽量鋼矢板たて込み\r矢板長2.0m");
}

TEST_F(Cal41Test, Item9IsRaisedByTheRoundingStepBeforeItIsPerMetre) {
    // L 10 m, 1 t: 2 service days at P1 and wear 1 at P2.
    sample::writeResourceCodes(folder(), 4, 9, {201, 201, 201, 201, 202, 202});
    price(201, 6000);
    struct Case {
        double p2;
        std::string price;
    };
    // 12,345 and 12,340 both become 12,350.
    for (const Case& c : std::vector<Case>{{345, "1,235"}, {340, "1,235"}}) {
        store::TankaRecordA a;
        a.Code = 202;
        a.Price[1] = c.p2;
        const auto found = store::LookupTankaA(202);
        if (found.record > 0)
            store::WriteTankaA(found.record, a);
        else
            store::AppendTankaA(a);
        calc::CAL4_1& f = open(9);
        answer(f, {"1", "10", "3.5", "1.5", "1", "12"});
        EXPECT_EQ(f.ss[0].getText(5, 1), c.price) << c.p2;
        f.cancel.click();
    }
}

TEST_F(Cal41Test, WhatKeepsOkFromStoring) {
    struct Case {
        const char* what;
        int item;
        std::vector<const char*> boxes;
        std::string message;
    };
    const std::vector<Case> cases{
        {"item 9 with the length emptied", 9, {"1", "30", "3.5", "1.5", "4.33", "12", nullptr}, kInvalid},
        {"item 7 deeper than 4.5 m: no service days", 7, {"1", "30", "3.5", "4.6", "0.25", "12.9", "12"}, kInvalid},
        {"item 7 without a pile width: no mass", 7, {"1", "30", "3.5", "1.5", "0", "12.9", "12"}, kInvalid},
        {"item 8 without a header line", 8, {"10", "20", "5", "3.5", "6", nullptr, nullptr, "2", "1", nullptr, "0"},
         kInvalid},
        {"item 3 has no rules", 3, {"1", "1", "1"}, "この項目は単価の作成方法が決まっていないため、単価を作成できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc::CAL4_1& f = open(c.item);
        answer(f, c.boxes);
        if (c.item == 9) f.setBox(1, "");
        EXPECT_EQ(f.CalcInvalid, 1);
        EXPECT_EQ(calctest::firstLines(okMessages(f)), std::vector<std::string>{c.message});
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL4_1));
        f.cancel.click();
    }
}

// The rental items without a rental class: OK names the answer to change
// with the range its box takes, the same range Enter states for that box.
// At 1.0 m deep (divisor 10) L makes Int(L / 10 x 1.5 + 0.5001) service
// days: at least 1 from 3.34 m (3.33 m gives 0.9996), at most 720 up to
// 4,803 m, past what item 9's length box holds in hundredths (327.67) and
// item 7's box in tenths (3276.6; its code would hold 3276.7). Deeper than
// 4.5 m no class is left, and the depth is named. A length that only a
// deeper class takes, with the depth unanswered (which counts as the
// shallowest class), waits for the depth.
TEST_F(Cal41Test, TheRentalRefusalsStateTheRangeTheBoxTakes) {
    struct Case {
        const char* what;
        int item;
        std::vector<const char*> boxes;
        int box;  // the box OK names, typed again at Enter; -1 none
        std::string refusal;
    } cases[] = {
        {"item 9, 1 m at 1.0 m", 9, {"1", "1", "3.5", "1", "4.33", "12"}, 1, "「延長」は 3.34～327.67 の範囲で入力してください"},
        {"item 7, 1 m at 1.0 m", 7, {"1", "1", "3.5", "1", "0.25", "12.9", "12"}, 1,
         "「延長」は 3.4～3276.6 の範囲で入力してください"},
        {"item 9, 4.6 m deep", 9, {"1", "30", "3.5", "4.6", "4.33", "12"}, 3, "「掘削深」は 0～4.50 の範囲で入力してください"},
        {"item 9, 2.5 m, no depth", 9, {"1", "2.5", "3.5", nullptr, "4.33", "12"}, -1, "「掘削深」が入力されていません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc::CAL4_1& f = open(c.item);
        answer(f, c.boxes);
        EXPECT_EQ(f.ss[0].getText(5, 1), "");
        EXPECT_EQ(okMessages(f), std::vector<std::string>{calctest::refusedFor(c.refusal)});
        if (c.box >= 0) {
            const calctest::Entered e = calctest::enterTyped(f, c.box, c.boxes[static_cast<std::size_t>(c.box)]);
            EXPECT_EQ(e.said, std::vector<std::string>{c.refusal});
        }
        f.cancel.click();
    }
    // Without the depth every class's lengths are taken: 2.5 m makes a day
    // 4.5 m deep (divisor 6); 1.99 m makes none at any depth.
    calc::CAL4_1& f = open(9);
    EXPECT_TRUE(calctest::enterTyped(f, 1, "2.5").said.empty());
    EXPECT_EQ(calctest::enterTyped(f, 1, "1.99").said,
              std::vector<std::string>{"「延長」は 2.00～327.67 の範囲で入力してください"});
    f.cancel.click();
}

TEST_F(Cal41Test, AFormLoadedAgainAfterAComputedOpeningStartsInvalidWithoutRowsOrSums) {
    calc::CAL4_1& f = open(7);
    answer(f, kItem7);
    ASSERT_EQ(f.CalcInvalid, 0);
    ASSERT_GT(f.CalcSumTanka, 0);
    f.cancel.click();
    // Another item chosen in the menu: its answers start empty.
    calc::CAL4_1& again = open(9);
    EXPECT_EQ(again.CalcInvalid, 1);
    EXPECT_EQ(again.CalcSumTanka, 0);
    EXPECT_TRUE(again.pricedRows().empty());
    EXPECT_EQ(again.ss[0].getText(5, 1), "");
    EXPECT_EQ(again.ss[1].getText(1, 1), "");
    EXPECT_EQ(okMessages(again), std::vector<std::string>{calctest::refusedFor("「損耗区分」が入力されていません")});
    again.cancel.click();

    // The same item reopened on its stored answers computes them again.
    calc::CAL4_1& same = open(7);
    for (std::size_t i = 0; i < kItem7.size(); ++i) same.setBox(static_cast<int>(i), kItem7[i]);
    const double price = same.CalcSumTanka;
    std::vector<int16_t> stored = same.calculation().result.answers;
    same.cancel.click();
    auto& reopened = calctest::openFor<calc::CAL4_1>(shell::form::CAL4_1, calctest::requestOn(4, 7, stored));
    EXPECT_EQ(reopened.CalcInvalid, 0);
    EXPECT_EQ(reopened.CalcSumTanka, price);
    EXPECT_EQ(reopened.imNumber1(1).text(), "30.0");
}

}  // namespace
