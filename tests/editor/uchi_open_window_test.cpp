// Detail sheets reached from the breakdown: a new job sheet made on the empty
// row with its code prompt, opened in the top sheet window over the disabled
// breakdown, and opened again from its line after the chain was closed.
#include <QTest>
#include <gtest/gtest.h>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/uchi_window_fixture.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace uchi_open_window_test {

using editortest::UchiWindow;

class UchiOpenWindow : public UchiWindow {
protected:
    void SetUp() override {
        editor::meiBSlots().reset();
        UchiWindow::SetUp();
    }
    void TearDown() override {
        editor::meiBSlots().reset();
        UchiWindow::TearDown();
    }
    static void doubleClick(editor::uchi& u, int col, int row) {
        u.ss.showCell(col, row);
        const QPoint at = u.ss.cellRect(col, row).center();
        QTest::mouseClick(u.ss.view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(u.ss.view()->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(UchiOpenWindow, ANewJobSheetMadeOnTheEmptyRowOpensInTheTopSheetWindow) {
    editor::uchi& u = openBreakdown("31");
    typeEnter(u, "101");
    typeEnter(u, "2");
    ASSERT_TRUE(u.SINKIMEIB.enabled());

    // A double-click on the empty row asks for the new sheet's code.
    dialogs.answerText("2600");
    doubleClick(u, 4, 2);
    ASSERT_EQ(u.lines().count(), 2);
    editor::MeiBSlots& sheets = editor::meiBSlots();
    editor::MEI_b* sheet = sheets.loaded(1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->sheet().SheetCode, 2600);
    EXPECT_FALSE(u.isEnabled());
    EXPECT_EQ(u.ss.getText(2, 2), "2600");
    store::ClearUchiRecord();
    store::ReadUchiLine(job::ShownJobFiles(), u.lines().recordOf(2));
    EXPECT_EQ(store::state().UchiLineBuffer.Code, 2600);
    const int32_t rec = store::FindTankaByCodeB(job::ShownJobFiles(), 2600);
    ASSERT_GT(rec, 0);
    EXPECT_EQ(store::state().TankaBufferB.MeisaiMark, "+");

    sheet->cancel.click();
    EXPECT_FALSE(sheet->isLoaded());
    EXPECT_TRUE(u.isEnabled());

    // A code the job's prices already use is refused and asked again; Cancel ends.
    dialogs.answerText("2600").answer(ui::vbOK).cancel();
    u.ss.setActiveCell(2, 3);
    u.SINKIMEIB.click();
    EXPECT_EQ(dialogs.messages().back(), "No.2600は既に作成済みです(B)");
    EXPECT_EQ(u.lines().count(), 2);
    EXPECT_EQ(sheets.loaded(1), nullptr);

    // The line of the sheet opens it again; a line of a basic price opens no
    // sheet (its price dialog, after the question about common data: Cancel).
    doubleClick(u, 4, 2);
    ASSERT_NE(sheets.loaded(1), nullptr);
    EXPECT_EQ(sheets.sheetRecord(1), rec);
    sheets.loaded(1)->cancel.click();
    dialogs.answer(ui::vbCancel);
    doubleClick(u, 4, 1);
    EXPECT_EQ(sheets.loaded(1), nullptr);
    EXPECT_TRUE(u.isEnabled());

    // The right button opens the active line's sheet as well; on a heading row it beeps.
    u.ss.setActiveCell(4, 2);
    QTest::mouseClick(u.ss.view()->viewport(), Qt::RightButton, {}, u.ss.cellRect(4, 2).center());
    ASSERT_NE(sheets.loaded(1), nullptr);
    sheets.loaded(1)->cancel.click();
    u.ss.setActiveCell(2, 3);
    u.ComKEI.click();  // row 3 becomes a 大計 row
    ASSERT_EQ(u.lines().count(), 3);
    const int beeps = dialogs.beeps();
    u.ss.setActiveCell(4, 3);
    QTest::mouseClick(u.ss.view()->viewport(), Qt::RightButton, {}, u.ss.cellRect(4, 3).center());
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(sheets.loaded(1), nullptr);
}

}  // namespace
