// The basic sheet window's 歩掛計算 offscreen: the menu opens on the
// calculation the sheet's price holds, for that price.
#include <gtest/gtest.h>

#include "calc/fixture_calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_mas_window_fixture.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "store/price_book.h"
#include "tools/calc_files.h"

namespace calc_basic_sheet_test {

class CalcFromBasicSheet : public editortest::MeiMasWindowTest {
protected:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        calc::registerForms();
        const std::string f = area.path().string();
        std::vector<calc::MenuGroup> groups(3);
        for (auto& g : groups) {
            g.name = "群";
            for (int i = 1; i <= 6; ++i) g.items.push_back("項目" + std::to_string(i));
        }
        sample::writeMenuList(f, groups);
        sample::writeConditions(f, 3, 5, "ブロック積", {{"種類", {"A", "B"}}, {"高さ", {}, -2}, {"x", {"1"}}, {"y", {"1"}}});
        sample::writeTablesA(f, 3, 5, calc::TablesA{});
    }
    void TearDown() override {
        calc::clearGroups();
        MeiMasWindowTest::TearDown();
    }
};

TEST_F(CalcFromBasicSheet, TheMenuOpensOnTheSheetPricesCalculation) {
    const int32_t record = composed(80001);
    store::TankaRecordA a = store::GetTankaA(record);
    a.CalcGroup = 3;
    a.CalcItem = 5;
    a.CondCodes = {2, 1, 8224, 4};
    store::WriteTankaA(record, a);
    editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, record, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->calc.enabled());
    w->calc.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));
    auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    EXPECT_EQ(m.ss1.activeRow(), 3);
    EXPECT_EQ(m.ss2.activeRow(), 5);
    EXPECT_EQ(m.servedCalcRequest()->tankaCode, 80001);
    EXPECT_EQ(m.servedCalcRequest()->resultTo, shell::CalcTaker::BasicSheet);  // the basic master's sheet
    const std::vector<int16_t> answers = m.opening().input.answers;
    const std::vector<int16_t> first(answers.begin(), answers.begin() + 4);
    EXPECT_EQ(first, (std::vector<int16_t>{2, 1, 0, 4}));
}

TEST_F(CalcFromBasicSheet, OkStoresIntoTheBasicSheetAndShowsItAgain) {
    calctest::registerFixtureGroup(area.path().string());
    plain(301, 20000, 0);
    sample::writeResourceCodes(area.path().string(), calctest::kGroup, calctest::kItem, {301});
    const int32_t record = composed(80002);
    lineOf(80002, 301, 9);  // an earlier line, replaced by the made one
    editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, record, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(w, nullptr);
    w->calc.click();
    auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    m.ss1.setActiveCell(1, calctest::kGroup);
    m.ss2.setActiveCell(1, calctest::kItem);
    m.JOKEN.click();
    auto& f = ui::forms().get<calctest::FixtureForm>(calctest::kFormName);
    f.setBox(0, "1");
    f.setBox(1, "50");
    ASSERT_EQ(f.CalcInvalid, 0);
    f.Command1.click();
    const store::TankaRecordA h = store::GetTankaA(record);
    EXPECT_EQ(h.CalcGroup, calctest::kGroup);
    EXPECT_EQ(h.CondCodes[1], 500);
    const auto lines = store::BasicPriceBook().sheetLines(80002);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ComponentCode, 301);
    EXPECT_EQ(lines[0].Quantity, 2.0);  // 100 / 50
    EXPECT_NE(editor::meiMasSlots().loaded(1), nullptr);
    EXPECT_FALSE(ui::forms().isLoaded(calctest::kFormName));
}

}  // namespace
