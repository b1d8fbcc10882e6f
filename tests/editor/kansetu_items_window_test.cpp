// The piled-up items of the indirect-cost window priced by the job's own
// prices and sheets: a price typed into a row, a new sheet made for a row,
// its lines typed in the sheet window and the window closed back, after
// which the row, the indirect costs, the statement and the job record
// follow the sheet's price; a row's price changed and a new price made in
// the job price dialog come back the same way.
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "kansetu_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace kansetu_items_window_test {

class KansetuItems : public editortest::KansetuWindow {
protected:
    // A simple job price (no sheet) with this price and code 2.
    static int32_t simpleJobPrice(int32_t code, double price, const std::string& code2 = {}) {
        store::TankaRecordB p;
        p.Code = code;
        p.Name = "交通誘導員";
        p.Unit = "式";
        p.Code2 = code2;
        p.Price = {price, price};
        return store::AppendTankaB(job::ShownJobFiles(), p);
    }
    job::keihiss& statement() { return ui::forms().get<job::keihiss>("keihiss"); }
    // A double click on a cell as the grid reports it.
    static void doubleClick(ui::Grid& g, int col, int row) {
        g.setActiveCell(col, row);
        g.onDblClick(col, row);
    }
};

TEST_F(KansetuItems, AJobPriceAndANewSheetInTheTableFollowTheSheetIntoTheStatementAndTheRecord) {
    breakdownWithOneLine();
    simpleJobPrice(2001, 1000000);
    job::KANSETU& f = openKansetu();
    const job::KojiRecord before = onDisk();
    ASSERT_EQ(before.DirectCost[1], 110000000);

    // Row 1 takes job price 2001 typed into its code cell.
    f.ss.setActiveCell(3, 1);
    typeEnter(f.ss, "2001");
    EXPECT_EQ(f.ss.getText(5, 1), "1,000,000");
    EXPECT_EQ(f.ss.getText(8, 1), "交通誘導員");
    EXPECT_EQ(onDisk().TsumiageCodeCur[0], 2001);
    EXPECT_EQ(amountAt(statement(), 2, "積　上　0"), 1000000);
    const double kyotuWithRow1 = amountAt(statement(), 2, "共　通　仮　設　費  計");
    EXPECT_EQ(kyotuWithRow1, before.KyotuAmount[1] + 1000000);

    // Row 3: 明細(&M) asks for the code; codes in use are refused and asked again.
    f.ss.setActiveCell(3, 3);
    ASSERT_TRUE(f.SINKIMEIB.enabled());
    dialogs.answerText("2001").answer(ui::vbOK).answerText("１０１").answer(ui::vbOK).answerText("2100");
    f.SINKIMEIB.click();
    ASSERT_EQ(dialogs.calls().size(), 5u);
    EXPECT_EQ(dialogs.calls()[0].title, "新規明細表");
    EXPECT_EQ(dialogs.calls()[0].prompt, "登録コードを入力して下さい");
    EXPECT_EQ(dialogs.calls()[1].prompt, "No.2001は既に作成済みです");
    EXPECT_EQ(dialogs.calls()[1].title, "新規明細表作成");
    EXPECT_EQ(dialogs.calls()[3].prompt, "No.101は共通単価で使用しています");
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(onDisk().TsumiageCodeCur[2], 2100);

    // The new, empty sheet opens as the top sheet; the window waits for it.
    editor::MEI_b& m = slot(1);
    EXPECT_EQ(m.Caption(), "明細表　(1:B)  NO.2100");
    EXPECT_EQ(m.SheetLineCount(), 0);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(m.sheet().SheetCode, 2100);

    // Two lines: 101 × 2 and 102 × 3 (22,000 and 25,800 in the job's district).
    enterAt(m.ss, 2, 1, "101");
    typeEnter(m.ss, "2");
    typeEnter(m.ss, "102");
    typeEnter(m.ss, "3");
    ASSERT_EQ(m.SheetLineCount(), 2);
    const double sheetPrice = 2 * 22000 + 3 * 25800;
    m.cancel.onClick();

    // Closed back: the row shows the sheet, the costs are recomputed.
    EXPECT_FALSE(m.isLoaded());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.ss.getText(2, 3), "+");
    EXPECT_EQ(f.ss.getText(3, 3), "2100");
    EXPECT_EQ(f.ss.getText(5, 3), "121,400");
    ASSERT_EQ(f.piledUp().TsumiageAmounts[2][1], sheetPrice);
    EXPECT_EQ(amountAt(statement(), 2, "積　上　1"), sheetPrice);
    EXPECT_EQ(amountAt(statement(), 2, "共　通　仮　設　費  計"), kyotuWithRow1 + sheetPrice);
    const job::KojiRecord after = onDisk();
    EXPECT_EQ(after.TsumiageCodeCur[0], 2001);
    EXPECT_EQ(after.TsumiageCodeCur[2], 2100);
    EXPECT_GT(after.ContractPrice[1], before.ContractPrice[1] + 1000000 + sheetPrice)
        << "the piled-up items also raise the costs computed on them";
    EXPECT_EQ(amountAt(statement(), 2, "工　事　費　計"), after.ContractPrice[1]);
    EXPECT_EQ(amountAt(statement(), 2, "消 費 税 相 当 額"), after.TaxAmount[1]);

    // Opened again from its row (a double click on the item's name): the
    // same sheet in slot 1; a third line changes the row once more.
    doubleClick(f.ss, 1, 3);
    editor::MEI_b& again = slot(1);
    EXPECT_EQ(again.Caption(), "明細表　(1:B)  NO.2100");
    EXPECT_EQ(again.SheetLineCount(), 2);
    enterAt(again.ss, 2, 3, "101");
    typeEnter(again.ss, "1");
    again.cancel.onClick();
    EXPECT_EQ(f.ss.getText(5, 3), "143,400");
    EXPECT_EQ(f.piledUp().TsumiageAmounts[2][1], sheetPrice + 22000);
    EXPECT_EQ(amountAt(statement(), 2, "積　上　1"), sheetPrice + 22000);
    EXPECT_GT(onDisk().ContractPrice[1], after.ContractPrice[1]);
}

TEST_F(KansetuItems, RowsWithoutASheetOpenNothingAndKeepTheStatementInSight) {
    master::registerForms();
    breakdownWithOneLine();
    simpleJobPrice(2001, 1000000, "KOTSU");
    job::KANSETU& f = openKansetu();
    // Code 2 typed in column 4 stores the price's code, as the code would.
    store::state().CodeKind = 1;
    f.ss.setActiveCell(4, 2);
    f.ss.setText(4, 2, "KOTSU");
    f.ENTER[1]->setValue(true);
    EXPECT_EQ(f.ss.getText(3, 2), "2001");
    EXPECT_EQ(onDisk().TsumiageCodeCur[1], 2001);
    f.ss.setText(4, 5, "NONE");
    f.ss.setActiveCell(4, 5);
    f.ENTER[1]->setValue(true);
    EXPECT_EQ(dialogs.beeps(), 1) << "an unknown code 2 beeps";
    EXPECT_EQ(onDisk().TsumiageCodeCur[4], 0);

    // A simple price opens its price dialog but no sheet; the -1 of row 7
    // and an empty row's Cancel open nothing.
    const int before = dialogs.beeps();
    doubleClick(f.ss, 1, 2);
    auto* d = dynamic_cast<master::MEITANB*>(ui::forms().find("MEITANB"));
    ASSERT_TRUE(d && d->isLoaded());
    EXPECT_EQ(d->imText1.text(), "2001");
    d->cancel.click();
    EXPECT_FALSE(d->isLoaded());
    f.ss.setActiveCell(3, 7);
    typeEnter(f.ss, "-1");
    doubleClick(f.ss, 1, 7);
    dialogs.answerText("");
    doubleClick(f.ss, 1, 9);
    EXPECT_EQ(dialogs.beeps(), before);
    EXPECT_EQ(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_LT(statement().Left(), ui::screenWidthTwips()) << "the statement is back in sight";
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Column 4 follows the code kind, columns 6 and 7 the change estimate; a
// change estimate shows the initial code and price, in magenta for items
// 1..9 and 14.
TEST_F(KansetuItems, CodeColumnsFollowTheCodeKindAndTheChangeEstimate) {
    breakdownWithOneLine();
    simpleJobPrice(2001, 1000000, "KOTSU");
    struct Case {
        int16_t codeKind, changeCount;
        const char *code2Header, *amountHeader;
        bool code2Shown, initialShown;
    };
    const Case cases[] = {
        {0, 0, "ｺｰﾄﾞ2", "金　額", false, false},
        {1, 0, "ｺｰﾄﾞ2", "金　額", true, false},
        {2, 1, "ｺｰﾄﾞ3", "変更金額", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeKind);
        job::ReadKojiRecord(job::state().CurrentJobRecord);
        job::KojiRecord& r = job::state().JobRecordBuffer;
        r.ChangeCount = c.changeCount;
        r.TsumiageCodeOrig[0] = r.TsumiageCodeCur[0] = 2001;
        r.MushoCode = {2001, 0};  // item 11: an initial price only
        job::WriteKojiRecord(job::state().CurrentJobRecord);
        store::state().CodeKind = c.codeKind;
        job::KANSETU& f = openKansetu();
        EXPECT_EQ(f.ss.getText(4, 0), c.code2Header);
        EXPECT_EQ(f.ss.colWidth(4) > 0, c.code2Shown);
        EXPECT_EQ(f.ss.getText(5, 0), c.amountHeader);
        EXPECT_EQ(f.ss.colWidth(6) > 0, c.initialShown);
        EXPECT_EQ(f.ss.colWidth(7) > 0, c.initialShown);
        EXPECT_EQ(f.ss.getText(3, 1), "2001");
        EXPECT_EQ(f.ss.getText(5, 1), "1,000,000");
        EXPECT_EQ(f.ss.getText(3, 11), "") << "no current code";
        if (c.initialShown) {
            EXPECT_EQ(f.ss.getText(6, 1), "2001");
            EXPECT_EQ(f.ss.getText(7, 1), "1,000,000");
            EXPECT_EQ(f.ss.getText(6, 11), "2001");
            f.ss.setRow(1);
            f.ss.setCol(6);
            EXPECT_EQ(f.ss.foreColor(), 0x00FF00FFu);
            f.ss.setRow(11);
            EXPECT_NE(f.ss.foreColor(), 0x00FF00FFu);
        }
        f.cancel.onClick();
        ASSERT_TRUE(ui::forms().isLoaded("uchi"));
    }
}

// A row's simple price opens in the job price dialog (the right button);
// a changed price comes back into the row with 登録. 単価(&T) proposes the
// job's next free code and the new price lands in the active row.
TEST_F(KansetuItems, ARowsPriceAndANewPriceThroughTheJobPriceDialog) {
    master::registerForms();
    breakdownWithOneLine();
    simpleJobPrice(2001, 1000000);
    job::KANSETU& f = openKansetu();
    f.ss.setActiveCell(3, 1);
    typeEnter(f.ss, "2001");
    const double ippanBefore = onDisk().IppanAmount[1];

    f.ss.setActiveCell(5, 1);
    f.ss.onMouseDown(2, 0, 0, 0);
    auto* d = dynamic_cast<master::MEITANB*>(ui::forms().find("MEITANB"));
    ASSERT_TRUE(d && d->isLoaded());
    EXPECT_EQ(d->imText1.text(), "2001");
    EXPECT_EQ(d->imNumber1.value(), 1000000);
    d->imNumber1.setValue(1500000);
    d->ComPUT.click();
    EXPECT_FALSE(d->isLoaded());
    EXPECT_EQ(f.ss.getText(5, 1), "1,500,000");
    EXPECT_EQ(f.piledUp().TsumiageAmounts[0][1], 1500000);
    EXPECT_EQ(amountAt(statement(), 2, "積　上　0"), 1500000);
    EXPECT_GT(onDisk().IppanAmount[1], ippanBefore);

    // 単価(&T) on row 4: the proposal is the job's first free code from 2000.
    f.ss.setActiveCell(3, 4);
    ASSERT_TRUE(f.SINKITANKAB.enabled());
    dialogs.answerText("2001").answerText("");  // taken: asked again; then given up
    f.SINKITANKAB.click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].title, "新規単価");
    EXPECT_EQ(dialogs.calls()[0].defaultText, " 2000");
    EXPECT_EQ(dialogs.calls()[1].defaultText, " 2001") << "the code tried last";
    EXPECT_FALSE(d->isLoaded());
    dialogs.clear();
    dialogs.answerText(" 2000");
    f.SINKITANKAB.click();
    ASSERT_TRUE(d->isLoaded());
    EXPECT_EQ(d->imText1.text(), "2000");
    EXPECT_EQ(d->IsNewPrice, 1);
    d->imText2.setText("仮設材運搬");
    d->imNumber1.setValue(300000);
    d->ComPUT.click();
    EXPECT_FALSE(d->isLoaded());
    EXPECT_EQ(f.ss.getText(3, 4), "2000");
    EXPECT_EQ(f.ss.getText(5, 4), "300,000");
    EXPECT_EQ(onDisk().TsumiageCodeCur[3], 2000);
    EXPECT_EQ(amountAt(statement(), 2, "積　上　2"), 300000);
}

}  // namespace
