// The calculation menu offscreen: the choice it opens on, the answers it
// keeps or forgets, the forms it opens and closes, and a missing list.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "calc_form_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/calc_request.h"
#include "shell/form_names.h"
#include "store/tanka_record_b.h"
#include "support/data_area.h"
#include "tools/calc_files.h"
#include "shellui/open_for_request.h"

namespace calmenu_test {

constexpr ui::GridColor kYellow = 0x00FFFF;
constexpr ui::GridColor kWhite = 0xFFFFFF;

// A stand-in calculation form that keeps the request the menu opened it with.
class StandIn : public calctest::StandInForm {
public:
    explicit StandIn(const char* name) : calctest::StandInForm(name) {}
    // The calculation it was opened on.
    calc::Calculation opened() const { return *calcRequest().calculation; }
};

using calctest::chosen;

class CalmenuTest : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        // Stand-in calculation forms of groups 1 and 3.
        for (const char* name : {shell::form::CAL1_1, shell::form::CAL3_1})
            ui::forms().add(name, [name] { return std::make_unique<StandIn>(name); });
        std::vector<calc::MenuGroup> groups(8);
        for (int g = 1; g <= 8; ++g) {
            groups[static_cast<std::size_t>(g - 1)].name = "群" + std::to_string(g);
            for (int i = 1; i <= (g == 7 ? 30 : 6); ++i)
                groups[static_cast<std::size_t>(g - 1)].items.push_back("項目" + std::to_string(g) + "-" + std::to_string(i));
        }
        sample::writeMenuList(area.path().string(), groups);
        sample::writeConditions(area.path().string(), 3, 5, "ブロック積", {{"種類", {"A", "B"}}, {"高さ", {}, -2}, {"x", {"1"}}, {"y", {"1"}}});
        sample::writeTablesA(area.path().string(), 3, 5, calc::TablesA{});
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    // The menu opened for the request handed to it, or for a new sheet's
    // (nothing chosen) when none was.
    calc::CALMENU& menu() {
        if (!ui::forms().get<calc::CALMENU>(shell::form::CALMENU).servedCalcRequest())
            shell::HandCalcRequest(shell::form::CALMENU, {});
        return dynamic_cast<calc::CALMENU&>(ui::forms().open(shell::form::CALMENU));
    }
    static ui::GridColor back(ui::Grid& g, int row) { return g.styleAt(1, row).backColor; }
    // The request of an opener that reran a job price of group 3 item 5,
    // handed to the menu.
    void rerunStored() {
        store::TankaRecordB price;
        price.CalcGroup = 3;
        price.CalcItem = 5;
        price.CondCodes = {2, 1, 8224, 4};
        const std::optional<shell::CalcRequest> r = calc::RequestOnStored({}, 0, calc::StoredCalculationOf(price));
        ASSERT_TRUE(r.has_value());
        ui::forms().get<calc::CALMENU>(shell::form::CALMENU).takeCalcRequest(*r);
    }
    static calc::Calculation handedTo(const char* form) { return ui::forms().get<StandIn>(form).opened(); }
};

TEST_F(CalmenuTest, AStoredCalculationOpensOnItsGroupAndItemAndKeepsItsAnswers) {
    rerunStored();
    calc::CALMENU& m = menu();
    EXPECT_EQ(m.ss1.activeRow(), 3);
    EXPECT_EQ(m.ss2.activeRow(), 5);
    EXPECT_EQ(m.ss2.getText(1, 5), "項目3-5");
    EXPECT_EQ(back(m.ss1, 3), kYellow);
    EXPECT_EQ(back(m.ss2, 5), kYellow);
    m.JOKEN.click();
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL3_1));
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(chosen(handedTo(shell::form::CAL3_1)), (std::array<int16_t, 2>{3, 5}));
    EXPECT_EQ(handedTo(shell::form::CAL3_1).input.answers.size(), 51u);
    EXPECT_EQ(handedTo(shell::form::CAL3_1).input.answers[3], 4);
}

TEST_F(CalmenuTest, AnotherItemForgetsTheAnswers) {
    rerunStored();
    calc::CALMENU& m = menu();
    m.ss2.setActiveCell(1, 6);
    EXPECT_EQ(back(m.ss2, 5), kWhite);
    EXPECT_EQ(back(m.ss2, 6), kYellow);
    int16_t enter = 13;
    m.ss2.onKeyPress(enter);
    EXPECT_EQ(chosen(handedTo(shell::form::CAL3_1)), (std::array<int16_t, 2>{3, 6}));
    EXPECT_EQ(handedTo(shell::form::CAL3_1).input.answers, std::vector<int16_t>(16, 0));
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL3_1));
}

TEST_F(CalmenuTest, NoChoiceOpensOnTheFirstGroup) {
    calc::CALMENU& m = menu();
    EXPECT_EQ(m.ss1.activeRow(), 1);
    EXPECT_EQ(m.ss2.maxRows(), 6);
    EXPECT_EQ(m.ss2.getText(1, 1), "項目1-1");
    EXPECT_EQ(m.ss1.getText(0, 1), " 1");
}

// The menu opened again for a new sheet (nothing chosen) after an opening
// on group 3 item 5: the first group and its first item, as a menu opened for
// the first time shows, and nothing of the earlier choice marked; Enter
// opens that item with no answers.
TEST_F(CalmenuTest, OpenedAgainOnNoChoiceItShowsNothingOfTheEarlierChoice) {
    rerunStored();
    calc::CALMENU& first = menu();
    ASSERT_EQ(first.ss2.activeRow(), 5);
    first.cancel.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));

    ui::forms().get<calc::CALMENU>(shell::form::CALMENU).takeCalcRequest({});
    calc::CALMENU& m = menu();
    EXPECT_EQ(m.ss1.activeRow(), 1);
    EXPECT_EQ(m.ss2.activeRow(), 1);
    EXPECT_EQ(m.ss2.getText(1, 1), "項目1-1");
    EXPECT_EQ(back(m.ss1, 1), kYellow);
    EXPECT_EQ(back(m.ss2, 1), kYellow);
    for (int row : {3, 5}) {
        EXPECT_EQ(back(m.ss1, row), kWhite) << row;
        EXPECT_EQ(back(m.ss2, row), kWhite) << row;
    }
    // Enter chooses the first item with no answers; group 1's first item has
    // no formula, so it says so and opens nothing.
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    int16_t enter = 13;
    m.ss2.onKeyPress(enter);
    EXPECT_EQ(dlg.messages(), std::vector<std::string>{"この項目は計算式が決まっていないため、単価を作成できません。"});
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL1_1));
    EXPECT_EQ(chosen(calctest::menuOpening()), (std::array<int16_t, 2>{1, 1}));
    EXPECT_EQ(calctest::menuOpening().input.answers, std::vector<int16_t>(16, 0));
}

TEST_F(CalmenuTest, ClickingAGroupListsItsItemsFromTheFirst) {
    calc::CALMENU& m = menu();
    m.ss1.setActiveCell(1, 7);
    m.ss1.onClick(1, 7);
    EXPECT_EQ(m.ss2.maxRows(), 30);
    EXPECT_EQ(m.ss2.activeRow(), 1);
    EXPECT_EQ(back(m.ss2, 1), kYellow);
    // The market-price items in red, in group 7 only.
    for (int i : {1, 2, 13, 15, 19, 26, 29, 30})
        EXPECT_EQ(m.ss2.styleAt(1, i).foreColor, (i == 1 || i == 30) ? 0x000000 : 0x000080) << i;
    m.ss1.setActiveCell(1, 6);
    EXPECT_EQ(m.ss2.styleAt(1, 2).foreColor, 0x000000);
}

TEST_F(CalmenuTest, AGroupWithoutAFormBeepsAndOpensNothing) {
    // Group 7 registered again without its form.
    calc::GroupDefinition bare;
    bare.number = 7;
    calc::registerGroup(bare);
    ui::ScriptedDialogs dlg;
    calc::CALMENU& m = menu();
    m.ss1.setActiveCell(1, 7);
    m.ss2.setActiveCell(1, 2);
    m.JOKEN.click();
    EXPECT_EQ(dlg.beeps(), 1);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(chosen(m.opening()), (std::array<int16_t, 2>{7, 2}));
}

TEST_F(CalmenuTest, ClosingTheMenuClosesTheCalculationForm) {
    calc::CALMENU& m = menu();
    m.ss1.setActiveCell(1, 3);
    m.ss2.setActiveCell(1, 1);
    m.JOKEN.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::CAL3_1));
    m.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL3_1));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));
}

TEST_F(CalmenuTest, WithoutTheListTheMenuSaysSoAndCloses) {
    std::filesystem::remove(area.path() / calc::kMenuListFile);
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    shell::OpenCalcMenuFor(shell::form::CALMENU, {});
    ASSERT_EQ(dlg.messages(), std::vector<std::string>{"単価計算マスターがありません"});
    EXPECT_EQ(dlg.calls()[0].title, "計算メニュー");
    EXPECT_EQ(dlg.calls()[0].icon, vb::vbExclamation);
    EXPECT_EQ(dlg.beeps(), 1);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));
}

// The menu by keys: it opens on the groups; Home and End go to the first
// and last entry of either list; Enter on an item opens its form; shown
// again when that form closes, the menu is on the groups once more, so the
// arrows choose a group; Esc closes it as 閉じる does.
TEST_F(CalmenuTest, TheListsTakeHomeAndEndAndTheMenuComesBackOnTheGroups) {
    calc::CALMENU& m = menu();
    const auto activate = [&m] {
        m.activateWindow();
        QApplication::setActiveWindow(&m);
        QApplication::processEvents();
    };
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    };
    const auto focusIn = [](ui::Grid& g) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == &g || g.isAncestorOf(f));
    };
    activate();
    ASSERT_TRUE(focusIn(m.ss1));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(m.ss1.activeRow(), 3);
    struct Step {
        Qt::Key key;
        int groupRow, itemRow;
    } steps[] = {{Qt::Key_End, 8, 1}, {Qt::Key_Home, 1, 1}, {Qt::Key_Tab, 1, 1},
                 {Qt::Key_End, 1, 6},  {Qt::Key_Home, 1, 1}, {Qt::Key_Down, 1, 2}, {Qt::Key_Down, 1, 3}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(m.ss1.activeRow(), s.groupRow) << s.key;
        EXPECT_EQ(m.ss2.activeRow(), s.itemRow) << s.key;
    }
    ASSERT_TRUE(focusIn(m.ss2));
    press(Qt::Key_Return);
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::CAL1_1));
    EXPECT_EQ(chosen(handedTo(shell::form::CAL1_1)), (std::array<int16_t, 2>{1, 3}));
    EXPECT_FALSE(m.isVisible());

    // The calculation form closed: the menu shows again, as its 閉じる does.
    ui::forms().unload(shell::form::CAL1_1);
    ui::forms().open(shell::form::CALMENU);
    activate();
    ASSERT_TRUE(focusIn(m.ss1));
    press(Qt::Key_Down);
    EXPECT_EQ(m.ss1.activeRow(), 2);
    EXPECT_EQ(m.ss2.getText(1, 1), "項目2-1");
    press(Qt::Key_Escape);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));
}

}  // namespace
