// The basic unit-price dialog MEITAN reached from the editors: a basic price
// line of the breakdown or of a job sheet opens it filled from the row, a
// changed price stored with 登録 comes back into the line, the sheet and the
// totals; 新規基本 単価 makes a price and hands its code into the active row.
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/mei_entry.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/meitan.h"
#include "master/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"

#include "mei_window_fixture.h"

namespace meitan_openers_window_test {

class MeitanOpeners : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        job::state().ShowFileAMessage = 1;
    }
    static master::MEITAN* dialog() {
        auto* d = dynamic_cast<master::MEITAN*>(ui::forms().find("MEITAN"));
        return d && d->isLoaded() ? d : nullptr;
    }
    static store::TankaRecordA basic(int32_t code) { return store::GetTankaA(master::TankaRecordOf(code)); }
    static std::string dataText(const std::string& name) {
        std::ifstream f(shell::state().DataFolderPath + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

TEST_F(MeitanOpeners, ABasicLineOfTheBreakdownOpensTheDialogAndItsNewPriceFollows) {
    editor::uchi& u = openBreakdown("41");
    typeEnter(u, "101");
    typeEnter(u, "2");
    ASSERT_EQ(u.lines().count(), 1);
    const double stored = basic(101).Price[1], otherDistrict = basic(101).Price[28];
    ASSERT_EQ(number(u.ss.getText(8, 1)), stored);

    // The common-data warning first, then the dialog filled from the row.
    dialogs.answer(ui::vbOK);
    doubleClick(u.ss, 4, 1);
    EXPECT_EQ(dialogs.calls().at(0).prompt, "修正・削除はしないでください。");
    EXPECT_EQ(dialogs.calls().at(0).title, "共通基本データです。");
    master::MEITAN* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->servedRequest()->pickTo, shell::CodeTaker::Breakdown);
    EXPECT_EQ(d->imText1.text(), "101");
    EXPECT_EQ(d->imText2.text(), "普通作業員");
    EXPECT_EQ(d->imText4.text(), "人");
    EXPECT_TRUE(d->Option1[2]->value());  // 労務費
    EXPECT_EQ(d->imNumber1.value(), stored);
    EXPECT_EQ(d->IsNewPrice, 0);

    d->imNumber1.setValue(stored + 400);
    d->ComPUT.click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(basic(101).Price[1], stored + 400);
    EXPECT_EQ(basic(101).Price[28], otherDistrict);  // 全地区 is off for this price
    EXPECT_EQ(number(u.ss.getText(8, 1)), stored + 400);
    EXPECT_EQ(number(u.ss.getText(9, 1)), 2 * (stored + 400));
    EXPECT_EQ(number(u.Labelkei[1].caption()), 2 * (stored + 400));
    EXPECT_EQ(directCost(), 2 * (stored + 400));
    EXPECT_EQ(u.lines().count(), 1);

    // Cancel of the warning opens nothing.
    dialogs.answer(ui::vbCancel);
    doubleClick(u.ss, 4, 1);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(MeitanOpeners, ABasicLineOfAJobSheetOpensTheDialogAndTheSheetAndBreakdownFollow) {
    editor::MEI_b& m = sheetFromBreakdown("42", 2001, {{101, 3}});
    editor::uchi& u = ui::forms().get<editor::uchi>("uchi");
    const int32_t top = m.sheet().SheetRecord;
    const double stored = basic(101).Price[1];
    ASSERT_EQ(number(m.ss.getText(8, 1)), stored);

    dialogs.answer(ui::vbOK);
    doubleClick(m.ss, 4, 1);
    master::MEITAN* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->servedRequest()->pickTo, shell::CodeTaker::JobSheet);
    EXPECT_EQ(d->imText1.text(), "101");
    EXPECT_EQ(d->imText2.text(), "普通作業員");
    EXPECT_EQ(d->imNumber1.value(), stored);

    const double changed = stored + 1000;
    d->imNumber1.setValue(changed);
    d->ComPUT.click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(basic(101).Price[1], changed);
    EXPECT_EQ(m.SheetLineCount(), 1);
    EXPECT_EQ(number(m.ss.getText(8, 1)), changed);
    EXPECT_EQ(number(m.ss.getText(9, 1)), 3 * changed);
    EXPECT_EQ(number(m.Labelkei[1].caption()), 3 * changed);
    EXPECT_EQ(jobPrice(top).Price[1], 3 * changed);

    m.cancel.click();
    EXPECT_TRUE(u.isEnabled());
    EXPECT_EQ(number(u.ss.getText(8, 1)), 3 * changed);
    EXPECT_EQ(number(u.ss.getText(9, 1)), 6 * changed);
    EXPECT_EQ(directCost(), 6 * changed);
}

TEST_F(MeitanOpeners, NewBasicPriceFromBothEditorsHandsItsCodeIntoTheActiveRow) {
    editor::uchi& u = openBreakdown("43");
    typeEnter(u, "101");
    typeEnter(u, "1");
    ASSERT_TRUE(u.SINKITANKA.enabled());

    // From the breakdown: the code prompt, then the dialog for the new code
    // on the entry row (nothing to copy there).
    u.ss.setActiveCell(2, 2);
    dialogs.answerText("3456");
    u.SINKITANKA.click();
    master::MEITAN* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->IsNewPrice, 1);
    EXPECT_EQ(d->imText1.text(), "3456");
    EXPECT_EQ(d->imText2.text(), "");
    d->imText2.setText("新しい単価");
    d->imText4.setText("式");
    d->imNumber1.setValue(5000);
    d->ComPUT.click();
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_GT(master::TankaRecordOf(3456), 0);
    EXPECT_EQ(text::rtrimBlanks(basic(3456).Name), "新しい単価");
    EXPECT_EQ(u.lines().count(), 2);
    EXPECT_EQ(u.ss.getText(2, 2), "3456");
    EXPECT_EQ(number(u.ss.getText(8, 2)), 5000);
    EXPECT_EQ(dataText("n_code0.ini"), "3456\r\n");

    // From a job sheet: a price on the sheet's entry row.
    const int32_t top = jobSheet(2001, {});
    u.ss.setActiveCell(2, 3);
    typeEnter(u.ss, "2001");
    typeEnter(u.ss, "1");
    u.ss.setActiveCell(2, 3);
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    ASSERT_TRUE(m.SINKITANKA.enabled());
    m.ss.setActiveCell(2, 1);
    dialogs.answerText("3457");
    m.SINKITANKA.click();
    d = dialog();
    ASSERT_NE(d, nullptr);
    d->imText2.setText("シート単価");
    d->imNumber1.setValue(700);
    d->ComPUT.click();
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(m.SheetLineCount(), 1);
    EXPECT_EQ(m.ss.getText(2, 1), "3457");
    EXPECT_EQ(number(m.ss.getText(8, 1)), 700);
    EXPECT_EQ(dataText("n_code0.ini"), "3457\r\n");
}

}  // namespace
