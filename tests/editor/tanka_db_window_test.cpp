// The list of the job's prices TANKA_DB, opened from the breakdown's 訂正:
// cells and print flags edited through the grid reach the file as each is
// confirmed, the views narrow the list, the reassignment renumbers the job,
// and closing it has the breakdown show the changed prices.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "master/forms/register_forms.h"
#include "master/forms/tanka_db.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "store/tanka_store_b.h"
#include "support/eventually.h"

#include "mei_window_fixture.h"

namespace tanka_db_window_test {

class TankaDbWindow : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
    }
    static int32_t jobPriceOf(int32_t code, double price, bool composed = false) {
        store::TankaRecordB p;
        p.Code = code;
        p.Name = "単価" + std::to_string(code);
        p.Price = {0, price};
        p.MeisaiMark = composed ? "+" : "";
        return store::AppendTankaB(job::ShownJobFiles(), p);
    }
    static master::TANKA_DB* list() {
        auto* d = dynamic_cast<master::TANKA_DB*>(ui::forms().find("TANKA_DB"));
        return d && d->isLoaded() ? d : nullptr;
    }
};

TEST_F(TankaDbWindow, CellsAndFlagsReachTheFileAsEachIsConfirmed) {
    editor::uchi& u = openBreakdown("61");
    const int32_t r2003 = jobPriceOf(2003, 500);
    const int32_t r2001 = jobPriceOf(2001, 1000);
    const int32_t r2002 = jobPriceOf(2002, 3000, true);
    typeEnter(u, "2001");
    typeEnter(u, "2");
    ASSERT_EQ(number(u.ss.getText(9, 1)), 2000);

    ASSERT_TRUE(u.TESEI.enabled());
    u.TESEI.click();
    master::TANKA_DB* d = list();
    ASSERT_NE(d, nullptr);
    activate(*d);
    EXPECT_EQ(d->ListCount, 3);
    EXPECT_EQ(d->Caption(), "61水路工事   3件");
    EXPECT_EQ(d->ss.getText(0, 1), " 2001");
    EXPECT_EQ(d->ss.getText(0, 3), " 2003");
    EXPECT_EQ(d->ss.getText(2, 2), "*");
    EXPECT_EQ(d->ss.activeCol(), 6);
    EXPECT_EQ(d->ss.activeRow(), 1);
    d->ss.setFocus();

    // The price of 2001: in the file as soon as Enter confirms it.
    typeEnter(d->ss, "1200");
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r2001).Price[1], 1200);
    EXPECT_EQ(d->ss.activeRow(), 2);
    // The sheet price refuses its price: a beep, the file unchanged.
    const int beeps = dialogs.beeps();
    typeEnter(d->ss, "9999");
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r2002).Price[1], 3000);
    EXPECT_EQ(number(d->ss.getText(6, 2)), 3000);
    // A name, confirmed.
    d->ss.setActiveCell(3, 3);
    typeEnter(d->ss, "X");
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), r2003).Name), "単価2003X");  // typing adds to a text cell
    // A character the file cannot hold is refused in the cell with a beep,
    // never stored as "?".
    const int beepsBefore = dialogs.beeps();
    d->ss.setActiveCell(3, 3);
    for (const char* typed : {"工", "😀", "事"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(typed));
        QApplication::sendEvent(keyTarget(d->ss), &press);
    }
    QTest::keyClick(keyTarget(d->ss), Qt::Key_Return);
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), r2003).Name), "単価2003X工事");
    EXPECT_EQ(dialogs.beeps(), beepsBefore + 1);
    // Typed but not confirmed: dropped when the cursor moves on.
    d->ss.setActiveCell(6, 3);
    QTest::keyClicks(keyTarget(d->ss), "777");
    d->ss.setActiveCell(6, 1);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r2003).Price[1], 500);
    EXPECT_EQ(number(d->ss.getText(6, 3)), 500);

    // The print flag of the sheet price, and back.
    clickAt(d->ss, 15, 2);
    EXPECT_EQ(d->ss.getText(15, 2), "");
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), r2002).NoPrint), "1");
    clickAt(d->ss, 15, 1);  // a plain price has no flag
    EXPECT_EQ(d->ss.getText(15, 1), "");
    dialogs.answer(ui::vbYes);
    d->printall.click();
    EXPECT_EQ(dialogs.last().title, "連続印刷");
    EXPECT_EQ(d->ss.getText(15, 2), "*");
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), r2002).NoPrint), "");

    // Views: only the sheet prices, then all again.
    d->VMEI.click();
    EXPECT_EQ(d->ListCount, 1);
    EXPECT_EQ(d->Caption(), "分類別訂正 : 1 (3) 件");
    EXPECT_FALSE(d->codehen.visible());
    d->VALL.click();
    EXPECT_EQ(d->ListCount, 3);
    EXPECT_EQ(d->Caption(), "分類別訂正 : 3件");

    // Closing: the advice, then the breakdown shows the new price.
    dialogs.answer(ui::vbOK);
    d->cancel.click();
    EXPECT_EQ(dialogs.last().prompt, "単価が変更されています。再計算することをお薦めします。");
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(number(u.ss.getText(8, 1)), 1200);
    EXPECT_EQ(number(u.ss.getText(9, 1)), 2400);
}

TEST_F(TankaDbWindow, TheReassignmentRenumbersTheJobAndTheList) {
    editor::uchi& u = openBreakdown("62");
    jobPriceOf(2001, 1000);
    jobPriceOf(2002, 2000);
    typeEnter(u, "2001");
    typeEnter(u, "1");
    u.TESEI.click();
    master::TANKA_DB* d = list();
    ASSERT_NE(d, nullptr);
    activate(*d);
    EXPECT_FALSE(d->Comcode.isVisible());
    d->codehen.click();
    EXPECT_TRUE(d->Comcode.isVisible());
    EXPECT_EQ(d->ss.getText(1, 0), "変更NO");
    d->ss.setText(1, 1, "2002");
    d->ss.setText(1, 2, "2001");
    d->Comcode.click();
    EXPECT_FALSE(d->Comcode.isVisible());
    EXPECT_EQ(d->ss.getText(0, 1), " 2001");
    EXPECT_EQ(d->ss.getText(3, 1), "単価2002");  // the price that was 2002
    EXPECT_EQ(d->ss.getText(1, 1), "");
    d->cancel.click();
    EXPECT_EQ(u.ss.getText(2, 1), "2002");
    EXPECT_EQ(number(u.ss.getText(8, 1)), 1000);
}

TEST_F(TankaDbWindow, AJobWithoutPricesSaysSoAndCloses) {
    editor::uchi& u = openBreakdown("63");
    dialogs.answer(ui::vbOK);
    u.TESEI.click();
    EXPECT_EQ(dialogs.last().prompt, "該当データはありません");
    testsupport::eventually([] { EXPECT_EQ(list(), nullptr); });
}

}  // namespace
