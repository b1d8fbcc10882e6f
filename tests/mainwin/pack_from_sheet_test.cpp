// The package window reached from a job sheet: 施工ﾊﾟｯｹｰｼﾞ計算 of MEI_b asks
// for the code of the new price, opens the job price dialog on it for the
// sheet and the real DBpack over it; 決定 and 登録 store the price with its
// calculation and the code comes into the sheet that asked, also when that
// sheet is a new one in the second slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/mei_window_fixture.h"
#include "job/koji_store.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/register_forms.h"
#include "pricedb/pack_db_fixture.h"
#include "pricedb/worked_example.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/pack_record.h"
#include "store/price_book.h"
#include "store/tanka_store_b.h"

namespace pack_from_sheet_test {

class PackFromSheet : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        pricedb::registerForms();
        shell::state().PackDbPath = (root.path() / "h31packA.mdb").string();
        pricedbtest::makeSamplePackDb(shell::state().PackDbPath);
    }
    static std::vector<std::string> entries(const ui::ComboBox& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.listCount(); ++i) out.push_back(c.list(i));
        return out;
    }
    static std::vector<std::pair<int32_t, double>> linesOf(int32_t code) {
        std::vector<std::pair<int32_t, double>> out;
        for (const store::BookLine& l : store::JobPriceBook(job::ShownJobFiles()).sheetLines(code)) out.emplace_back(l.ComponentCode, l.Quantity);
        return out;
    }
};

TEST_F(PackFromSheet, ThePackageButtonOpensThePriceDialogAndThePackageWindowOnANewPrice) {
    editor::uchi& u = openBreakdown("37");
    ASSERT_NE(editor::OpenMeiSheetB(1, jobSheet(2002, {}), u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    ASSERT_TRUE(m.Command7.isEnabled());
    // A dialog left open for the sheet: the command closes it first.
    shell::HandPickRequest(shell::form::MEITANB, {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, m.SheetSlot});
    ui::forms().load(shell::form::MEITANB);
    dialogs.answerText("2103");
    m.Command7.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
    EXPECT_EQ(d.EditCode, 2103);
    EXPECT_EQ(d.IsNewPrice, 1);
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
    auto& p = ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.madeCode(), 2103);
    EXPECT_EQ(p.Label2.caption(), "2103");
    EXPECT_EQ(entries(p.Combo2), (std::vector<std::string>{"土木工事", "舗装"}));
    p.Combo2.setListIndex(0);
    ASSERT_GE(p.Combo1[0]->listCount(), 1);
    EXPECT_EQ(p.Combo1[0]->list(0).rfind("005:", 0), 0u) << p.Combo1[0]->list(0);
    // The code prompt given up: nothing opens.
    p.Unload();
    d.Unload();
    dialogs.cancel();
    m.Command7.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
}

// 決定 then 登録 of the package window store the price under the code asked
// for, with its calculation at the same record of .RD2, and the code comes
// into the active row of the sheet that asked: the top sheet, or a new sheet
// made in the second slot, while the sheet above it keeps its lines.
TEST_F(PackFromSheet, APackagePriceIsRegisteredIntoTheSheetThatAsked) {
    editor::uchi& u = openBreakdown("38");
    pricedbtest::priceTheExampleItems();
    struct Case {
        int16_t slot;
        int32_t code;
    } cases[] = {{1, 2103}, {2, 2104}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        editor::meiBSlots().unloadFrom(1);
        const int32_t top = 2200 + c.slot;
        ASSERT_NE(editor::OpenMeiSheetB(1, jobSheet(top, {{101, 2}}), u, editor::CommandOf(u, "ss")), nullptr);
        int32_t asking = top;
        if (c.slot == 2) {
            editor::MEI_b& first = slot(1);
            dialogs.answerText("2210");
            first.ss.setActiveCell(2, 2);
            first.SINKIMEIB.click();
            ASSERT_NE(editor::meiBSlots().loaded(2), nullptr);
            asking = 2210;
        }
        const auto topLines = linesOf(top);
        editor::MEI_b& sheet = slot(c.slot);
        sheet.ss.setActiveCell(2, sheet.SheetLineCount() + 1);
        dialogs.answerText(std::to_string(c.code));
        sheet.Command7.click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
        auto& p = ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
        pricedbtest::chooseTheExample(p);
        ASSERT_TRUE(p.ComOK.isEnabled());
        p.ComOK.click();
        auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
        EXPECT_EQ(d.imNumber1.value().value_or(-1), 13700);
        ASSERT_TRUE(p.ComPUT.isEnabled());
        p.ComPUT.click();

        EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));
        const auto stored = store::LookupTankaB(job::ShownJobFiles(), c.code);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored.value.Price[1], 13700);
        EXPECT_EQ(stored.value.PackWorkType, 187);
        EXPECT_EQ(stored.value.PriceKind, "9");
        EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), stored.record).WorkTypeId, 187);
        EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), stored.record).StdDataId, 12);
        const auto lines = linesOf(asking);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().first, c.code);
        if (c.slot == 2) {
            EXPECT_EQ(linesOf(top), topLines);
        }
        EXPECT_EQ(dialogs.pending(), 0u);
        ASSERT_NE(editor::meiBSlots().loaded(c.slot), nullptr);
        EXPECT_TRUE(editor::meiBSlots().loaded(c.slot)->isEnabled());
        // The cursor waits on the new line's quantity; its Enter moves on to
        // the next code cell with the line-entry buttons (前, 次, the rate
        // lines) in sight again.
        EXPECT_EQ(sheet.ss.activeCol(), 6);
        const int line = sheet.ss.activeRow();
        typeEnter(sheet.ss, "2");
        EXPECT_EQ(sheet.ss.activeRow(), line + 1);
        EXPECT_EQ(sheet.ss.activeCol(), 2);
        for (QWidget* b : std::initializer_list<QWidget*>{&sheet.commae, &sheet.ComTUGI, &sheet.comzapi[0],
                                                          &sheet.comzapi[1], &sheet.comzapi[2]})
            EXPECT_TRUE(b->isVisibleTo(&sheet));
    }
}

// The package window left without a price (閉じる, then the price
// dialog's 閉じる): the sheet, active again, shows the buttons of its code
// cell as before 施工ﾊﾟｯｹｰｼﾞ計算 hid them for the other windows.
TEST_F(PackFromSheet, LeftWithoutAPriceTheSheetShowsItsLineButtonsAgain) {
    editor::uchi& u = openBreakdown("39");
    ASSERT_NE(editor::OpenMeiSheetB(1, jobSheet(2301, {{101, 2}}), u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    activate(m);
    m.ss.setActiveCell(2, m.SheetLineCount() + 1);
    m.ss.onClick(2, m.SheetLineCount() + 1);
    ASSERT_TRUE(m.commae.isVisibleTo(&m));
    dialogs.answerText("2302");
    m.Command7.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_FALSE(m.commae.isVisibleTo(&m));
    auto& p = ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
    activate(p);  // the user works in the package window
    p.fmcancel.click();
    ui::forms().get<master::MEITANB>(shell::form::MEITANB).cancel.click();
    // The dialog closing shows the sheet again.
    EXPECT_EQ(m.ss.activeCol(), 2);
    for (QWidget* b : std::initializer_list<QWidget*>{&m.commae, &m.ComTUGI, &m.comzapi[0], &m.comzapi[1],
                                                      &m.comzapi[2]})
        EXPECT_TRUE(b->isVisibleTo(&m));
}

}  // namespace pack_from_sheet_test
