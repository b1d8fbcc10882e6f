// CAL6_1 offscreen from a job sheet on the sample area: group 6 item 3
// answered, computed and stored by OK (the header's calculation, one line
// per priced row and the 諸雑費 line, the base flags), reopened with its
// answers; item 5 refused at OK with its message, item 6 stored; item 6 without a
// pump class left invalid.
#include <gtest/gtest.h>

#include "calc/forms/cal6_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/groups/group06_rows.h"
#include "calc/registry.h"
#include "editor/mei_window_fixture.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "store/price_book.h"
#include "tools/calc_files.h"

#include "numbered_menu.h"

namespace cal6_1_test {

class Cal6Form : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        calc::registerForms();
        const std::string f = area.path().string();
        calctest::writeNumberedMenu(f, 6, 12);
        sample::writeGroup6Items(f);
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }
    calc::CAL6_1& openItem(int item) {
        editor::meiBSlots().loaded(1)->calc.click();
        calc::CALMENU& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        m.ss1.setActiveCell(1, 6);
        m.ss2.setActiveCell(1, item);
        m.JOKEN.click();
        return ui::forms().get<calc::CAL6_1>(shell::form::CAL6_1);
    }
    static void answer(calc::CAL6_1& f, const std::vector<const char*>& answers) {
        for (std::size_t i = 0; i < answers.size(); ++i) f.setBox(static_cast<int>(i), answers[i]);
    }
};

TEST_F(Cal6Form, Item3StoresItsRowsAndThe諸雑費LineIntoTheSheet) {
    editor::MEI_b& w = sheetFromBreakdown("G61", 70061, linesOf({101, 101, 101, 101, 101, 101, 101, 101}, 1));
    const int32_t record = w.sheet().SheetRecord;
    for (int32_t code : {101, 109, 301}) ASSERT_GT(basicPrice(code), 0) << code;

    calc::CAL6_1& f = openItem(3);
    EXPECT_EQ(f.conditionLines(), 4);
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.imTANI.text(), "本　");
    answer(f, {"5", "4", "10", "25"});
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_DOUBLE_EQ(f.calculation().result.value, 57.44);
    EXPECT_EQ(f.Label3.caption(), "施工本数=57.44");
    EXPECT_EQ(f.rowQuantities(), (std::vector<double>{0.02, 0.09, 0.03, 100, 0.07, 100, 27}));
    EXPECT_EQ(f.ss[0].getText(3, 1), "薬液注入工二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ工法\r一次注入　4ｾｯﾄ");
    // The rows show their quantities; the last is the 諸雑費 percentage.
    EXPECT_EQ(f.ss[1].getText(5, 0), "数量");
    EXPECT_EQ(f.ss[1].getText(1, 2), "109");
    EXPECT_EQ(f.ss[1].getText(5, 2), "0.090");
    EXPECT_EQ(f.ss[1].getText(3, 7), "諸　雑　費");
    EXPECT_EQ(f.ss[1].getText(4, 7), "％");
    EXPECT_EQ(f.ss[1].getText(5, 7), "27.000");
    f.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL6_1));

    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 6);
    EXPECT_EQ(h.CalcItem, 3);
    EXPECT_EQ(h.CondCodes[0], 5000);
    EXPECT_EQ(h.CondCodes[3], 25);
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_EQ(h.SekouQty, 57.44f);
    EXPECT_EQ(h.MeisaiMark, "+");
    EXPECT_EQ(text::rtrimBlanks(h.Name), "薬液注入工二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ工法");
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70061);
    ASSERT_EQ(lines.size(), 7u);
    const std::vector<int32_t> components{101, 109, 301, 101, 109, 301, calc::group6::kMiscLine};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].ComponentCode, components[i]) << i;
        EXPECT_EQ(lines[i].Quantity, f.rowQuantities()[i]) << i;
        const bool base = i == 0 || i == 1 || i == 2 || i == 4;
        EXPECT_EQ(text::rtrimBlanks(lines[i].Base2Flag), base ? "1" : "") << i;
    }

    // Reopened, the boxes show the stored answers and compute them.
    calc::CAL6_1& again = openItem(3);
    EXPECT_EQ(again.CalcInvalid, 0);
    EXPECT_DOUBLE_EQ(again.calculation().result.value, 57.44);
    again.cancel.click();
    ui::forms().unload(shell::form::CALMENU);
}

// Item 5 has no rules and is refused with its message; item 6 is priced
// with its second length's factor and stored.
TEST_F(Cal6Form, AnItemWithoutRulesIsRefusedAndItem6IsStored) {
    editor::MEI_b& w = sheetFromBreakdown("G62", 70062, linesOf({101}, 1));
    const int32_t record = w.sheet().SheetRecord;
    // Item 5, chosen, says why it can never make a price and opens nothing.
    {
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        editor::meiBSlots().loaded(1)->calc.click();
        calc::CALMENU& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        m.ss1.setActiveCell(1, 6);
        m.ss2.setActiveCell(1, 5);
        m.JOKEN.click();
        EXPECT_EQ(dlg.messages(), std::vector<std::string>{calc::group6::StoreRefusal(5)});
    }
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL6_1));
    ui::forms().unload(shell::form::CALMENU);

    calc::CAL6_1& six = openItem(6);
    answer(six, {"1", "2.5", "0", "1.5", "1", "2", "1", "0", "1", "2"});
    ASSERT_EQ(six.CalcInvalid, 0);
    {
        ui::ScriptedDialogs dlg;
        six.Command1.click();
        EXPECT_TRUE(dlg.messages().empty());
    }
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL6_1));
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 6);
    EXPECT_EQ(h.CalcItem, 6);
}

TEST_F(Cal6Form, Item6WithoutAPumpClassStaysInvalid) {
    sheetFromBreakdown("G63", 70063, linesOf({101}, 1));
    calc::CAL6_1& f = openItem(6);
    answer(f, {"1", "2.5", "0", "1.5", "1", "2", "1", "0", "1", "2"});
    EXPECT_EQ(f.rowLines().at(3), 5);
    f.setBox(9, "0");
    EXPECT_EQ(f.rowLines().at(3), 0);
    EXPECT_EQ(f.CalcInvalid, 1);
    f.cancel.click();
    ui::forms().unload(shell::form::CALMENU);
}

TEST_F(Cal6Form, Item7ChoosesItsRowsByTheClassItsAnswersGive) {
    sheetFromBreakdown("G64", 70064, linesOf({101}, 1));
    calc::CAL6_1& f = openItem(7);
    answer(f, {"1", "1.5", "2", "0.5", "1", "3", "2", "3", "1.5", "1", "1"});
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.rowLines().at(11), 0);
    EXPECT_EQ(f.rowLines().at(19), calc::group6::kMiscLine);
    EXPECT_EQ(f.rowQuantities().at(19), 28);
    // Class 2 on the same change: the class-2 rows come back at once and
    // no 諸雑費 row is stored.
    f.setBox(0, "2");
    EXPECT_EQ(f.rowLines().at(11), 10);
    EXPECT_EQ(f.rowLines().at(19), 0);
    EXPECT_EQ(f.rowQuantities().at(19), 0);
    f.cancel.click();
    ui::forms().unload(shell::form::CALMENU);
}

TEST_F(Cal6Form, AChosenCodeMissingFromTheMasterIsReportedAndLeavesItInvalid) {
    sheetFromBreakdown("G65", 70065, linesOf({101}, 1));
    // Line 2 names a price the master does not hold, line 3 none at all.
    sample::writeResourceCodes(area.path().string(), 6, 3, {101, 99999, 0, 101, 109, 301});
    calc::CAL6_1& f = openItem(3);
    // Every computation reports it once: one row, four answers.
    ui::ScriptedDialogs dlg;
    for (int i = 0; i < 4; ++i) dlg.answer(vb::vbOK);
    answer(f, {"5", "4", "10", "25"});
    EXPECT_EQ(dlg.messages(), std::vector<std::string>(4, "部材が未設定です"));
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.ss[1].getText(1, 2), "");
    f.cancel.click();
    ui::forms().unload(shell::form::CALMENU);
}

}  // namespace
