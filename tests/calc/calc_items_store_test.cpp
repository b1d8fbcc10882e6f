// Every item of every group of the sample area, from a job sheet's 歩掛計算:
// the boxes take the answers the form presets, the first option of each list
// and a small number for a numeric condition; OK then either stores the
// calculation into the sheet or refuses it with a message that names what
// is at fault (the condition or the row, or the item's own reason why it can
// never be stored, which it says when it is chosen). A bare 「無効な条件が
// あります」, or one whose reason names no caption of the form, is a fault of
// its own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/forms/calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/menu_list.h"
#include "calc/registry.h"
#include "editor/mei_window_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "store/tanka_store_b.h"
#include "editor/forms/mei_b.h"
#include "item_from_sheet.h"
#include "tools/calc_files.h"

namespace calc_items_store_test {

// What OK did with one item.
struct Outcome {
    bool stored = false;
    std::vector<std::string> messages;  // OK's message boxes, "title: prompt"
    std::vector<std::string> captions;  // the form's condition captions
};

class CalcItemsStore : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        calc::registerForms();
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }

    // Opens the item from the sheet's 歩掛計算, answers it and clicks OK.
    Outcome tryItem(int32_t record, int group, int item) {
        Outcome out;
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        calc::CalcForm* f = calctest::OpenItemFromSheet(group, item);
        if (!f) {
            // Refused when it was chosen: what the menu said.
            for (const ui::DialogCall& c : dlg.calls()) out.messages.push_back(c.title + ": " + c.prompt);
            if (out.messages.empty()) out.messages.push_back("(no form)");
            return out;
        }
        out.captions = calctest::Captions(*f);
        calctest::AnswerEmptyBoxes(*f, "10", 1);
        const std::size_t before = dlg.calls().size();
        out.stored = calctest::OkStores(*f, record, group, item);
        for (std::size_t k = before; k < dlg.calls().size(); ++k)
            out.messages.push_back(dlg.calls()[k].title + ": " + dlg.calls()[k].prompt);
        calctest::CloseItemIfOpen(group);
        return out;
    }
};

TEST_F(CalcItemsStore, EveryItemStoresOrSaysWhyNot) {
    editor::MEI_b& w = sheetFromBreakdown("CI1", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    const calc::MenuList menu = calc::ReadMenuList();
    std::set<std::pair<int, int>> stored;
    for (std::size_t gi = 0; gi < menu.groups.size(); ++gi) {
        const int group = static_cast<int>(gi) + 1;
        for (std::size_t ii = 0; ii < menu.groups[gi].items.size(); ++ii) {
            // A spare entry of the menu has no item files.
            if (menu.groups[gi].items[ii] == "（予備）") continue;
            const int item = static_cast<int>(ii) + 1;
            SCOPED_TRACE(std::to_string(group) + "-" + std::to_string(item));
            const Outcome o = tryItem(record, group, item);
            if (o.stored) {
                EXPECT_TRUE(o.messages.empty());
                stored.insert({group, item});
                continue;
            }
            ASSERT_EQ(o.messages.size(), 1u);
            const std::string& m = o.messages.front();
            const std::string own = calc::itemTraitsOf(static_cast<int16_t>(group), static_cast<int16_t>(item)).storeRefusal;
            if (!own.empty()) {
                EXPECT_EQ(m, "条件設定エラー: " + own);
                continue;
            }
            // 「無効な条件があります」 and, on its own line, the answer at fault,
            // or the row whose resource the sample's master prices nowhere.
            const std::string head = "条件設定エラー: 無効な条件があります\n";
            ASSERT_EQ(m.substr(0, head.size()), head) << m;
            const std::string why = m.substr(head.size());
            const bool unpricedRow = why.rfind("行 ", 0) == 0 && why.ends_with(" の部材に単価がありません");
            EXPECT_TRUE(unpricedRow || calctest::NamesItsAnswer(why, o.captions, own)) << m;
        }
    }
    // The items every answer of which is valid store; among them those that
    // were refused whatever was answered (鉄筋工, 回転杭工, group 6 item 6).
    for (const auto& item : std::vector<std::pair<int, int>>{
             {1, 3}, {1, 11}, {3, 1}, {3, 2}, {5, 1}, {6, 3}, {6, 6}, {7, 1}, {7, 2}, {8, 1}, {9, 1}, {10, 1}, {14, 1}, {16, 1}})
        EXPECT_TRUE(stored.count(item)) << item.first << "-" << item.second;
}

// An item that can never make a price (no formula, no rule for its rows)
// says why when it is chosen, by 条件設定 or Enter in the menu, and opens no
// form that would take every answer only for OK to refuse: group 1's items
// 1 and 2 among them. The menu stays for another choice.
TEST_F(CalcItemsStore, AnItemThatCanNeverMakeAPriceSaysWhyWhenChosen) {
    sheetFromBreakdown("CI2", 70020, {});
    const calc::MenuList menu = calc::ReadMenuList();
    std::set<std::pair<int, int>> refused;
    for (std::size_t gi = 0; gi < menu.groups.size(); ++gi) {
        const int group = static_cast<int>(gi) + 1;
        for (std::size_t ii = 0; ii < menu.groups[gi].items.size(); ++ii) {
            const int item = static_cast<int>(ii) + 1;
            const std::string why = calc::itemTraitsOf(static_cast<int16_t>(group), static_cast<int16_t>(item)).storeRefusal;
            if (why.empty() || menu.groups[gi].items[ii] == "（予備）") continue;
            SCOPED_TRACE(std::to_string(group) + "-" + std::to_string(item));
            for (const bool byEnter : {false, true}) {
                ui::ScriptedDialogs dlg;
                dlg.answer(vb::vbOK);
                editor::meiBSlots().loaded(1)->calc.click();
                auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
                m.ss1.setActiveCell(1, group);
                m.ss2.setActiveCell(1, item);
                int16_t enter = 13;
                if (byEnter) m.ss2.onKeyPress(enter);
                else m.JOKEN.click();
                ASSERT_EQ(dlg.calls().size(), 1u);
                EXPECT_EQ(dlg.calls()[0].title + ": " + dlg.calls()[0].prompt, "条件設定エラー: " + why);
                const calc::GroupDefinition* g = calc::findGroup(static_cast<int16_t>(group));
                EXPECT_FALSE(ui::forms().isLoaded(g->formName));
                EXPECT_TRUE(m.isVisible());
                ui::forms().unload(shell::form::CALMENU);
            }
            refused.insert({group, item});
        }
    }
    for (const auto& item : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {4, 2}, {14, 2}})
        EXPECT_TRUE(refused.count(item)) << item.first << "-" << item.second;
}

// Group 1: a code chosen for the operating-cost row (or the worker row of
// items 11 and 12) that the master does not hold is said when the row is
// chosen (the worker's when the price is made), and the calculation cannot
// be stored; it used to show its result and a price of 0 without a word.
TEST_F(CalcItemsStore, Group1SaysWhichChosenCodeTheMasterLacks) {
    editor::MEI_b& w = sheetFromBreakdown("CI3", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    const std::string folder = area.path().string();
    struct Case {
        int item;
        std::vector<int32_t> codes;  // the item's chosen codes, line 1 first
        std::vector<const char*> answers;
        std::string message;
    } cases[] = {
        {3, {99999, 99999, 99999}, {"1", "2", "1", "2", "1"}, "運転費が未設定です"},
        // Box 0 at 4 takes the worker row, line 11.
        {11, {301, 301, 301, 301, 301, 0, 0, 0, 0, 0, 99999}, {"4", "1", "1", "1", "1"}, "普通作業員が未設定です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        sample::writeResourceCodes(folder, 1, c.item, c.codes);
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        editor::meiBSlots().loaded(1)->calc.click();
        auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        m.ss1.setActiveCell(1, 1);
        m.ss2.setActiveCell(1, c.item);
        m.JOKEN.click();
        auto& f = dynamic_cast<calc::CalcForm&>(ui::forms().get(shell::form::CAL1_1));
        for (std::size_t i = 0; i < c.answers.size(); ++i) f.setBox(static_cast<int>(i), c.answers[i]);
        bool said = false;
        for (const ui::DialogCall& call : dlg.calls()) said = said || (call.title == "単価計算" && call.prompt == c.message);
        EXPECT_TRUE(said);
        EXPECT_EQ(f.CalcInvalid, 1);
        dlg.clear();
        f.Command1.click();
        ASSERT_EQ(dlg.messages().size(), 1u);
        EXPECT_EQ(dlg.messages().front().substr(0, std::string("無効な条件があります\n").size()), "無効な条件があります\n");
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL1_1));
        f.cancel.click();
        ui::forms().unload(shell::form::CALMENU);
    }
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).CalcGroup, 0);
}

}  // namespace calc_items_store_test
