// The calculation form's template offscreen, on a fixture item with an
// option and a numeric condition, one resource row and a test engine: a
// form opens invalid, shows the stored answers, Enter moves on only from a
// usable answer, a change that does not recompute or a row without a price
// leaves nothing storable.
#include <QApplication>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "calc/calc_form_fixture.h"
#include "calc/forms/calc_form.h"
#include "calc/fixture_calc_form.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "calc/forms/calmenu.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

namespace calc_form_test {

using calctest::FixtureForm;
using calctest::kFormName;
using calctest::kGroup;
using calctest::kItem;

class CalcFormTest : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        calctest::registerFixtureGroup(area.path().string());
        store::TankaRecordA p;
        p.Code = 301;
        p.Name = "バックホウ";
        p.Price[1] = 20000;
        store::AppendTankaA(p);
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    // The fixture item opened with no answers, or on the answers stored.
    static FixtureForm& open(std::vector<int16_t> stored = std::vector<int16_t>(16, 0)) {
        return calctest::openFor<FixtureForm>(kFormName, calctest::requestOn(kGroup, kItem, std::move(stored)));
    }
    void chooseCode(int32_t code) { sample::writeResourceCodes(area.path().string(), kGroup, kItem, {code}); }
};

TEST_F(CalcFormTest, AnsweredConditionsComputeAndPriceTheRow) {
    chooseCode(301);
    FixtureForm& f = open();
    EXPECT_EQ(f.conditionLines(), 2);
    EXPECT_EQ(f.CalcInvalid, 1);
    f.setBox(0, "2");
    f.setBox(1, "25");  // R 25: 100 / 25 = 4 days at 20,000 → 800 a unit
    EXPECT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.calculation().result.answers[1], 250);
    EXPECT_EQ(f.ss[0].getText(5, 1), "800");
    EXPECT_EQ(f.ss[1].getText(1, 1), "301");
    EXPECT_EQ(f.pricedRows().at(0).quantity, 4.0);
}

TEST_F(CalcFormTest, AFormLoadedAgainStartsInvalidWithoutTheLastRowsOrPrice) {
    chooseCode(301);
    FixtureForm& f = open();
    f.setBox(0, "1");
    f.setBox(1, "25");
    ASSERT_EQ(f.CalcInvalid, 0);
    f.cancel.click();
    FixtureForm& again = open();  // another item was chosen meanwhile: no answers
    EXPECT_EQ(again.CalcInvalid, 1);
    EXPECT_EQ(again.ss[0].getText(5, 1), "");
    EXPECT_EQ(again.ss[1].getText(1, 1), "");
    EXPECT_TRUE(again.pricedRows().empty());
    EXPECT_EQ(again.CalcSumTanka, 0);
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    again.Command1.click();
    EXPECT_EQ(dlg.messages(), std::vector<std::string>{calctest::refusedFor("「機種」が入力されていません")});
}

TEST_F(CalcFormTest, AReopenedCalculationShowsItsStoredAnswers) {
    chooseCode(301);
    struct Case {
        std::vector<int16_t> stored;
        std::string box0, side0, box1;
    } cases[] = {
        {{2, 125}, "2", "大型", "12.5"},
        {{3, 125}, "", "", "12.5"},      // no option 3: left empty
        {{1, 10000}, "1", "小型", ""},   // 1000.0 beyond the box's 999.9
    };
    for (const Case& c : cases) {
        std::vector<int16_t> stored(16, 0);
        for (std::size_t i = 0; i < c.stored.size(); ++i) stored[i] = c.stored[i];
        FixtureForm& f = open(stored);
        EXPECT_EQ(f.imNumber1(0).text(), c.box0) << c.stored[0];
        EXPECT_EQ(f.Label2(0).text().toStdString(), c.side0) << c.stored[0];
        EXPECT_EQ(f.imNumber1(1).text(), c.box1) << c.stored[1];
        // Shown as typed answers: storable only when they computed on this opening.
        EXPECT_EQ(f.CalcInvalid, c.box0.empty() || c.box1.empty() ? 1 : 0);
        f.cancel.click();
    }
}

TEST_F(CalcFormTest, WhatLeavesTheCalculationInvalid) {
    struct Case {
        const char* what;
        int32_t code;
        const char* lastBox1;
    } cases[] = {
        {"a box cleared to 0", 301, "0"},
        {"no price chosen for the row", 0, "25"},
        {"a code missing from the master", 999, "25"},
    };
    for (const Case& c : cases) {
        chooseCode(c.code);
        FixtureForm& f = open();
        f.setBox(0, "1");
        f.setBox(1, "30");
        f.setBox(1, c.lastBox1);
        EXPECT_EQ(f.CalcInvalid, 1) << c.what;
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        f.Command1.click();
        EXPECT_EQ(calctest::firstLines(dlg.messages()), std::vector<std::string>{"無効な条件があります"}) << c.what;
        f.cancel.click();
    }
}

// Enter moves on from an option number; a box left without one, or given a
// number beyond its options, keeps the focus and says which numbers it takes.
TEST_F(CalcFormTest, EnterMovesOnOnlyFromAUsableAnswer) {
    chooseCode(301);
    FixtureForm& f = open();
    const std::vector<std::string> takes = calctest::takesOnly("機種", "1～2 の番号");
    struct Case {
        const char* typed;
        bool movesOn;
        std::vector<std::string> said;
    } cases[] = {{"0", false, takes}, {"3", false, takes}, {"2", true, {}}, {"1", true, {}}};
    for (const Case& c : cases) {
        const calctest::Entered e = calctest::enterTyped(f, 0, c.typed);
        EXPECT_EQ(e.movedOn, c.movesOn) << c.typed;
        EXPECT_EQ(e.said, c.said) << c.typed;
    }
    EXPECT_EQ(f.Label2(0).text().toStdString(), "小型");
    // The last box leads nowhere; a numeric value is no option number.
    f.imNumber1(1).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.CSOpt1().listCount(), 0);
    f.imNumber1(1).setText("25");
    uitest::enter(f.imNumber1(1).editor());
    QApplication::processEvents();
    EXPECT_TRUE(f.imNumber1(1).hasFocus() || f.imNumber1(1).editor()->hasFocus());
}

// Esc closes the form as 閉じる does, wherever the focus is: nothing is
// stored, the answers go back to the menu, which shows again.
TEST_F(CalcFormTest, EscClosesTheFormAsCloseDoes) {
    chooseCode(301);
    struct Case {
        const char* where;
        std::function<QWidget*(FixtureForm&)> target;
    } cases[] = {
        {"a condition box", [](FixtureForm& f) { return f.imNumber1(1).editor(); }},
        {"the unit box", [](FixtureForm& f) { return f.imTANI.editor(); }},
        {"the OK button", [](FixtureForm& f) { return static_cast<QWidget*>(&f.Command1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Opened from the menu, on the fixture item with no answers.
        auto& menu = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        menu.takeCalcRequest(calctest::requestOn(kGroup, kItem));
        ui::forms().open(shell::form::CALMENU);
        FixtureForm& f = calctest::chooseTheItem();
        f.setBox(0, "2");
        f.setBox(1, "25");
        ASSERT_EQ(f.CalcInvalid, 0);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QWidget* target = c.target(f);
        target->setFocus();
        QApplication::processEvents();
        QTest::keyClick(target, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(ui::forms().isLoaded(kFormName));
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));
        EXPECT_EQ(menu.opening().input.answers.at(1), 250) << "the answers go back to the menu";
        ui::forms().unload(shell::form::CALMENU);
    }
}

}  // namespace
