// The basic sheet window as a person uses it on the sample data area: a
// composed basic price opened from TANKA_MAS with 代価表, lines typed into
// its grid, a nested sheet opened from a line and changed, the chain closed
// back to TANKA_MAS; refusals that leave the files as they were.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_mas_rules.h"
#include "master/forms/meitan.h"
#include "master/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/recalc_runs.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

#include "mei_mas_window_fixture.h"

namespace mei_mas_window_test {

class MeiMasWindow : public editortest::MeiMasWindowTest {
protected:
    // TANKA_MAS with `code` loaded, then 代価表.
    master::TANKA_MAS& openFromMaster(int32_t code) {
        ui::forms().load(shell::form::TANKA_MAS);
        auto& f = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
        activate(f);
        f.imText1.setFocus();
        uitest::type(f.imText1.editor(), QString::number(code));
        QTest::keyClick(f.imText1.editor(), Qt::Key_Return);
        EXPECT_TRUE(f.ComMEI.isEnabled());
        f.ComMEI.click();
        return f;
    }
};

TEST_F(MeiMasWindow, SheetNestedTwoDeepIsTypedChangedAndClosedBackToTheMaster) {
    ASSERT_FALSE(store::LookupTankaA(8500));
    plain(8101, 1000, 7);  // 1000 + 7d
    plain(8102, 2000, 10);
    const int32_t top = composed(8500);
    const int32_t inner = composed(8501);
    lineOf(8501, 8102, 1);

    master::TANKA_MAS& f = openFromMaster(8500);
    editor::MEI_MAS& m = slotA(1);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(m.Caption(), "共通基本明細表  　(1:A)  NO.8500");
    EXPECT_EQ(m.Label2.caption(), "8500");
    // The sheet's own code is the one its caption was written from, never
    // the caption read back (a caption of another form reads as another code).
    m.Label2.setCaption("8,500");
    EXPECT_EQ(m.ownSheetCode(), 8500);
    m.Label2.setCaption("8500");
    EXPECT_EQ(m.ss.maxRows(), 1);

    // 8101 × 2, the nested sheet 8501 × 1 and a 諸雑費 line of 5 % of base A.
    enterAt(m.ss, 2, 1, "8101");
    EXPECT_EQ(m.ss.activeCol(), 6);
    typeEnter(m.ss, "2");
    EXPECT_EQ(m.ss.activeRow(), 2);
    typeEnter(m.ss, "8501");
    typeEnter(m.ss, "1");
    typeEnter(m.ss, "-2");
    typeEnter(m.ss, "5");
    ASSERT_EQ(m.LineCount(), 3);
    EXPECT_EQ(dialogs.beeps(), 0);
    clickAt(m.ss, 11, 1);
    clickAt(m.ss, 11, 2);
    EXPECT_EQ(m.ss.getText(11, 1), "*");
    EXPECT_EQ(m.ss.getText(1, 2), "+");
    EXPECT_EQ(m.ss.getText(4, 3), "諸　雑　費");
    EXPECT_EQ(m.ss.getText(5, 3), "％");
    EXPECT_EQ(m.ss.getText(4, 1), "単価8101\r");

    // The nested sheet opens from its name cell (Enter there) in slot 2 and
    // is changed: its line of 8102 becomes 3.
    enterAt(m.ss, 4, 2);
    editor::MEI_MAS& n = slotA(2);
    EXPECT_EQ(n.Caption(), "共通基本明細表  　(2:A)  NO.8501");
    ASSERT_EQ(n.LineCount(), 1);
    enterAt(n.ss, 6, 1, "3");
    // Its own code and the code of the sheet it is opened from are refused,
    // and so is the code of a sheet that holds it; nothing is written.
    const std::string lines = bytes("nMEI.mas"), prices = bytes("nM-DATA.mas");
    const int beeps = dialogs.beeps();
    enterAt(n.ss, 2, 2, "8501");
    enterAt(n.ss, 2, 2, "8500");
    EXPECT_EQ(dialogs.beeps(), beeps + 2);
    EXPECT_EQ(n.LineCount(), 1);
    EXPECT_EQ(bytes("nMEI.mas"), lines);
    EXPECT_EQ(bytes("nM-DATA.mas"), prices);
    n.cancel.click();
    EXPECT_EQ(editor::meiMasSlots().loaded(2), nullptr);
    activate(m);

    // Every district: inner = 3 × (2000 + 10d); base A = 2 × (1000 + 7d) +
    // inner; total = base A + floor(5 % of it), cut to four digits.
    auto expected = [](int d) {
        const double innerPrice = 3 * (2000.0 + 10 * d);
        const double baseA = 2 * (1000.0 + 7 * d) + innerPrice;
        const double total = baseA + std::floor(5 * baseA / 100);
        const double step = std::pow(10.0, std::floor(std::log10(total)) - 3);
        return std::floor(total / step) * step;
    };
    m.cancel.click();
    EXPECT_EQ(editor::meiMasSlots().loaded(1), nullptr);
    EXPECT_TRUE(f.isEnabled());
    const store::TankaRecordA owner = store::GetTankaA(top);
    for (int d = 1; d <= 28; ++d) {
        EXPECT_EQ(store::GetTankaA(inner).Price[d], 3 * (2000.0 + 10 * d)) << d;
        EXPECT_EQ(owner.Price[d], expected(d)) << "district " << d;
    }
    EXPECT_EQ(owner.MeisaiMark, "+");
    // TANKA_MAS shows the price the sheet now gives.
    EXPECT_EQ(f.imNumber1.value().value_or(0), owner.Price[1]);

    // The basic recalculation run of the stores gives the same prices.
    store::TankaRecordA cleared = owner;
    cleared.Price = {};
    store::WriteTankaA(top, cleared);
    store::RecalcRun run = store::StartBasicRecalc();
    ASSERT_TRUE(store::RecalcBasicCandidate(run, top));
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(store::GetTankaA(top).Price[d], owner.Price[d]) << "district " << d;
}

TEST_F(MeiMasWindow, FullSheetRefusesThe301stLineAndAnInsertion) {
    plain(8101, 1000, 0);
    const int32_t top = composed(8500);
    for (int i = 0; i < 300; ++i) {
        lineOf(8500, 8101, 1);
    }
    (void)top;
    openFromMaster(8500);
    editor::MEI_MAS& m = slotA(1);
    ASSERT_EQ(m.LineCount(), 300);
    EXPECT_EQ(m.ss.activeRow(), 300);
    const std::string lines = bytes("nMEI.mas"), prices = bytes("nM-DATA.mas");
    enterAt(m.ss, 2, 301, "8101");
    m.ss.setActiveCell(2, 5);
    m.Comins.click();
    EXPECT_GE(dialogs.beeps(), 2);
    EXPECT_EQ(m.LineCount(), 300);
    EXPECT_EQ(bytes("nMEI.mas"), lines);
    EXPECT_EQ(bytes("nM-DATA.mas"), prices);
}

TEST_F(MeiMasWindow, WaysInFromTheBreakdownAJobSheetAndThePriceDialog) {
    plain(8101, 1000, 0);
    composed(8500);
    lineOf(8500, 8101, 2);

    // A basic sheet line of the breakdown opens the sheet in slot 1.
    editor::uchi& u = openBreakdown("43");
    typeEnter(u, "8500");
    typeEnter(u, "1");
    u.ss.setActiveCell(4, 1);
    dialogs.answer(ui::vbOK);  // the warning about common data
    u.ss.onDblClick(4, 1);
    editor::MEI_MAS& m = slotA(1);
    EXPECT_EQ(m.Caption(), "共通基本明細表  　(1:A)  NO.8500");
    EXPECT_FALSE(u.isEnabled());
    EXPECT_TRUE(m.COPYMEIB.visible()) << "inside an estimate the copy into it is offered";

    // Its plain line opens the price dialog; 代価表 there makes the price a
    // sheet and opens it one slot deeper.
    m.ss.setActiveCell(4, 1);
    m.ss.onDblClick(4, 1);
    auto* d = dynamic_cast<master::MEITAN*>(ui::forms().find(shell::form::MEITAN));
    ASSERT_TRUE(d != nullptr && d->isLoaded());
    EXPECT_EQ(d->imText1.text(), "8101");
    dialogs.answer(ui::vbYes);  // "この単価を明細表にしていいですか？"
    d->CSOpt1.setListIndex(1);
    ASSERT_TRUE(d->ComMEI.isEnabled());
    d->ComMEI.click();
    EXPECT_FALSE(d->isLoaded());
    editor::MEI_MAS& n = slotA(2);
    EXPECT_EQ(n.Caption(), "共通基本明細表  　(2:A)  NO.8101");
    EXPECT_EQ(store::GetTankaA(store::LookupTankaA(8101).record).MeisaiMark, "+");
    n.cancel.click();
    activate(m);
    m.cancel.click();
    EXPECT_EQ(editor::meiMasSlots().loaded(1), nullptr);
    EXPECT_TRUE(u.isEnabled());
    EXPECT_EQ(editor::meiMasSlots().CurMeiMasIndex, 0);

    // 積算ﾃﾞｰﾀの明細表へのコピー: the sheet becomes job price 2600 with its
    // lines, every basic sheet window closes and the breakdown's line takes
    // the new code.
    u.ss.setActiveCell(4, 1);
    dialogs.answer(ui::vbOK);
    u.ss.onDblClick(4, 1);
    editor::MEI_MAS& again8500 = slotA(1);
    dialogs.answerText("2600");
    again8500.COPYMEIB.click();
    EXPECT_EQ(dialogs.calls().back().prompt, "複写先コードを入力して下さい");
    EXPECT_EQ(dialogs.calls().back().title, "積算データ明細表への複写");
    EXPECT_EQ(editor::meiMasSlots().loaded(1), nullptr);
    const auto copied = store::LookupTankaB(job::ShownJobFiles(), 2600);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied.value.Price[1], store::GetTankaA(store::LookupTankaA(8500).record).Price[1]);
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 2600).size(), 1u);
    EXPECT_EQ(u.ss.getText(2, 1), "2600");
    EXPECT_EQ(store::GetUchiLine(job::ShownJobFiles(), u.lines().recordOf(1)).line.Code, 2600);
    EXPECT_TRUE(u.isEnabled());

    // A basic sheet line of a job sheet opens it as well; closing returns
    // to the job sheet.
    const int32_t job = jobSheet(2001, {{8500, 1}});
    u.ss.setActiveCell(2, 1);
    ASSERT_NE(editor::OpenMeiSheetB(1, job, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& b = slot(1);
    b.ss.setActiveCell(4, 1);
    dialogs.answer(ui::vbOK);
    b.ss.onDblClick(4, 1);
    editor::MEI_MAS& again = slotA(1);
    EXPECT_EQ(again.Label2.caption(), "8500");
    again.cancel.click();
    EXPECT_EQ(editor::meiMasSlots().loaded(1), nullptr);
    EXPECT_TRUE(b.isVisible());
}

TEST_F(MeiMasWindow, NewBasicSheetFromTheBreakdownOpensOnTheActiveRowAndItsPriceComesBack) {
    plain(8101, 1000, 0);
    composed(8200);  // the stored counter's code is taken: the proposal steps past it
    shell::state().NextBasicCode = 8200;
    store::SaveTankaCodeCounter();
    shell::state().NextBasicCode = 0;
    editor::uchi& u = openBreakdown("45");
    typeEnter(u, "101");
    typeEnter(u, "2");
    ASSERT_EQ(u.lines().count(), 1);
    ASSERT_TRUE(u.SINKIMEI.enabled());

    // On the entry row: a new line with the new code, the sheet in slot 1
    // over the disabled breakdown, the counter stored.
    u.ss.setActiveCell(2, 2);
    dialogs.answerText("8201");
    u.SINKIMEI.click();
    EXPECT_EQ(dialogs.calls().at(0).prompt, "登録コードを入力して下さい");
    EXPECT_EQ(dialogs.calls().at(0).title, "新規明細表");
    EXPECT_EQ(dialogs.calls().at(0).defaultText, "8201");
    ASSERT_EQ(u.lines().count(), 2);
    EXPECT_EQ(u.ss.getText(2, 2), "8201");
    EXPECT_EQ(store::GetUchiLine(job::ShownJobFiles(), u.lines().recordOf(2)).line.Code, 8201);
    const auto made = store::LookupTankaA(8201);
    ASSERT_TRUE(made);
    EXPECT_EQ(made.value.MeisaiMark, "+");
    EXPECT_EQ(made.value.SheetQty, 1);
    EXPECT_NE(bytes("n_code0.ini").find("8201"), std::string::npos);
    EXPECT_FALSE(u.isEnabled());
    editor::MEI_MAS& m = slotA(1);
    EXPECT_EQ(m.Caption(), "共通基本明細表  　(1:A)  NO.8201");
    EXPECT_EQ(m.LineCount(), 0);

    // A line typed into the new sheet prices it; closing the sheet brings
    // that price into the breakdown's line (quantity 0 on a new line).
    enterAt(m.ss, 2, 1, "8101");
    typeEnter(m.ss, "3");
    ASSERT_EQ(m.LineCount(), 1);
    m.cancel.click();
    EXPECT_EQ(editor::meiMasSlots().loaded(1), nullptr);
    EXPECT_TRUE(u.isEnabled());
    activate(u);
    EXPECT_EQ(number(u.ss.getText(8, 2)), 3000);
    EXPECT_EQ(number(u.ss.getText(9, 2)), 0);

    // On an existing line the code is replaced and the quantity kept; the
    // sheet's price then gives the line's amount.
    u.ss.setActiveCell(2, 1);
    dialogs.answerText("8202");
    u.SINKIMEI.click();
    EXPECT_EQ(u.lines().count(), 2);
    EXPECT_EQ(u.ss.getText(2, 1), "8202");
    editor::MEI_MAS& second = slotA(1);
    EXPECT_EQ(second.Label2.caption(), "8202");
    enterAt(second.ss, 2, 1, "8101");
    typeEnter(second.ss, "4");
    second.cancel.click();
    activate(u);
    EXPECT_EQ(number(u.ss.getText(6, 1)), 2);
    EXPECT_EQ(number(u.ss.getText(8, 1)), 4000);
    EXPECT_EQ(number(u.ss.getText(9, 1)), 8000);
    EXPECT_EQ(directCost(), 8000);

    // A code the basic master has is refused and asked again; Cancel then
    // ends the command without a change.
    const std::string prices = bytes("nM-DATA.mas");
    u.ss.setActiveCell(2, 3);
    dialogs.answerText("8101").answer(ui::vbOK).cancel();
    u.SINKIMEI.click();
    EXPECT_EQ(dialogs.messages().back(), "No.8101は既に作成済みです(A)");
    EXPECT_EQ(u.lines().count(), 2);
    EXPECT_EQ(bytes("nM-DATA.mas"), prices);
    EXPECT_EQ(editor::meiMasSlots().loaded(1), nullptr);
    EXPECT_TRUE(u.isEnabled());
}

// Of the open sheet windows, job and basic, only the active one offers its
// menus; each gets them back when it becomes active again.
TEST_F(MeiMasWindow, OnlyTheActiveSheetWindowOffersItsMenus) {
    plain(8101, 1000, 0);
    composed(8500);
    lineOf(8500, 8101, 2);
    editor::uchi& u = openBreakdown("47");
    jobSheet(2002, {{8500, 1}});
    const int32_t record = jobSheet(2001, {{2002, 1}});
    typeEnter(u, "2001");
    typeEnter(u, "2");
    u.ss.setActiveCell(2, 1);
    ASSERT_NE(editor::OpenMeiSheetB(1, record, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& top = slot(1);
    const auto jobMenus = [](editor::MEI_b& w) {
        return std::vector<bool>{w.DICHIRAN.enabled(), w.moji.enabled(), w.BUNKENsaku.enabled(), w.SINKI.enabled(),
                                 w.RINJI.enabled(), w.KINOU.enabled(), w.PRINTMENU.enabled(), w.HELP.enabled()};
    };
    const auto basicMenus = [](editor::MEI_MAS& w) {
        return std::vector<bool>{w.moji.enabled(), w.BUNKENsaku.enabled(), w.SINKI.enabled(),
                                 w.KINOU.enabled(), w.PRINTMENU.enabled(), w.HELP.enabled()};
    };
    const std::vector<bool> jobOn(8, true);
    const std::vector<bool> jobOff(8, false), basicOn(6, true), basicOff(6, false);
    EXPECT_EQ(jobMenus(top), jobOn);

    // The job sheet of the first line opens one slot deeper.
    top.ss.setActiveCell(4, 1);
    top.ss.onDblClick(4, 1);
    editor::MEI_b& inner = slot(2);
    EXPECT_EQ(jobMenus(inner), jobOn);
    EXPECT_EQ(jobMenus(top), jobOff);
    activate(top);
    EXPECT_EQ(jobMenus(top), jobOn);
    EXPECT_EQ(jobMenus(inner), jobOff);

    // The basic sheet of the inner sheet's line.
    activate(inner);
    inner.ss.setActiveCell(4, 1);
    dialogs.answer(ui::vbOK);  // the warning about common data
    inner.ss.onDblClick(4, 1);
    editor::MEI_MAS& basic = slotA(1);
    EXPECT_EQ(basicMenus(basic), basicOn);
    EXPECT_EQ(jobMenus(top), jobOff);
    activate(top);
    EXPECT_EQ(jobMenus(top), jobOn);
    EXPECT_EQ(basicMenus(basic), basicOff);
    activate(basic);
    EXPECT_EQ(basicMenus(basic), basicOn);
    EXPECT_EQ(jobMenus(top), jobOff);

    // A message box over the active window leaves its menus as they are.
    dialogs.answer(ui::vbNo);
    basic.MEISAKUJO.click();
    EXPECT_EQ(basicMenus(basic), basicOn);
    basic.cancel.click();
    EXPECT_EQ(jobMenus(inner), jobOn);
}

TEST_F(MeiMasWindow, HeaderBoxesKeepTheSheetQuantityAndConversionInRangeOnEveryPath) {
    plain(8101, 1000, 0);
    const int32_t top = composed(8500);
    lineOf(8500, 8101, 3);
    openFromMaster(8500);
    editor::MEI_MAS& m = slotA(1);

    // Enter on a sheet quantity of 0 beeps and shows the stored one again.
    const int beeps = dialogs.beeps();
    m.imNumber1.setFocus();
    m.imNumber1.setValue(0);
    QTest::keyClick(m.imNumber1.editor(), Qt::Key_Return);
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(m.imNumber1.value().value_or(-1), 1);

    // A quantity of 2 leaves the box and halves the price.
    m.imNumber1.setValue(2);
    m.ss.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(store::GetTankaA(top).SheetQty, 2);
    EXPECT_EQ(store::GetTankaA(top).Price[1], 1500);

    // Values the record cannot hold, stored by the close of the window.
    m.imNumber1.setValue(40000);
    m.imNumber2.setValue(-2);
    m.imBai.setValue(0);
    m.imText1.setText("側溝");
    m.cancel.click();
    const store::TankaRecordA h = store::GetTankaA(top);
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_EQ(h.UnitBase, 1.0);
    EXPECT_EQ(h.Multiplier, 1.0f);
    EXPECT_EQ(text::rtrimBlanks(h.Name), "側溝");
    EXPECT_EQ(h.Price[1], 3000);
}

// Esc in a header box puts back what Enter stored there last, without
// storing; the code 2 and code 3 boxes keep what was typed. The unit box
// does not remember a unit of blanks alone.
TEST_F(MeiMasWindow, EscInTheHeaderBringsBackTheLastEnteredTextExceptInTheCodeBoxes) {
    plain(8101, 1000, 0);
    const int32_t top = composed(8500);
    lineOf(8500, 8101, 3);
    openFromMaster(8500);
    editor::MEI_MAS& m = slotA(1);
    const struct {
        const char* name;
        ui::ImText editor::SheetWindow::*box;
        const char *entered, *typed, *afterEsc;
    } cases[] = {
        {"name", &editor::SheetWindow::imText1, "側溝", "X", "側溝"},
        {"unit", &editor::SheetWindow::imText3, "m", "X", "m"},
        {"blank unit", &editor::SheetWindow::imText3, "  ", "X", "m"},
        {"blank name", &editor::SheetWindow::imText2, "  ", "X", "  "},
        {"memo", &editor::SheetWindow::imMEMO, "memo", "X", "memo"},
        {"code 2", &editor::SheetWindow::imText4, "K-1", "K-2", "K-2"},
        {"code 3", &editor::SheetWindow::imText5, "L-1", "L-2", "L-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ImText& box = m.*c.box;
        box.setFocus();
        box.setText("");
        uitest::type(box.editor(), QString::fromUtf8(c.entered));
        QTest::keyClick(box.editor(), Qt::Key_Return);
        const std::string stored = store::GetTankaA(top).encode();
        box.setFocus();
        box.setText("");
        uitest::type(box.editor(), QString::fromUtf8(c.typed));
        QTest::keyClick(box.editor(), Qt::Key_Escape);
        EXPECT_EQ(box.text(), c.afterEsc);
        EXPECT_EQ(store::GetTankaA(top).encode(), stored);  // Esc stores nothing
    }
}

// A copy opens one slot below the window whose command made it, even while
// a deeper window, opened last, shows another sheet: that window closes.
TEST_F(MeiMasWindow, ACopyOpensBelowTheWindowThatMadeIt) {
    plain(8101, 1000, 0);
    composed(8500);
    composed(8501);
    lineOf(8500, 8501, 1);
    lineOf(8501, 8101, 1);
    openFromMaster(8500);
    editor::MEI_MAS& m = slotA(1);
    enterAt(m.ss, 4, 1);
    ASSERT_EQ(slotA(2).Caption(), "共通基本明細表  　(2:A)  NO.8501");
    activate(m);
    dialogs.answerText("8700");
    m.COPYMEI.click();
    EXPECT_EQ(editor::meiMasSlots().loaded(3), nullptr);
    editor::MEI_MAS& copy = slotA(2);
    EXPECT_EQ(copy.Caption(), "共通基本明細表  　(2:A)  NO.8700");
    EXPECT_EQ(copy.LineCount(), 1);
    EXPECT_EQ(editor::meiMasSlots().sheetRecord(2), store::LookupTankaA(8700).record);
}

TEST_F(MeiMasWindow, NewCopiedConvertedAndDeletedSheetsFromTheMenus) {
    plain(8101, 1000, 0);
    const int32_t top = composed(8500);
    lineOf(8500, 8101, 2);
    openFromMaster(8500);
    editor::MEI_MAS& m = slotA(1);

    // 新規作成 > 明細表 on the entry row: a new sheet on a new line, opened
    // in slot 2.
    m.ss.setActiveCell(2, 2);
    dialogs.answerText("8600");
    m.SINKIMEI.click();
    ASSERT_EQ(m.LineCount(), 2);
    editor::MEI_MAS& made = slotA(2);
    EXPECT_EQ(made.Label2.caption(), "8600");
    EXPECT_EQ(store::GetTankaA(store::LookupTankaA(8600).record).MeisaiMark, "+");
    made.imText1.setText("新しい明細");
    made.cancel.click();

    // 基本単価明細表コピー: the copy opens one slot deeper.
    activate(m);
    dialogs.answerText("8700");
    m.COPYMEI.click();
    editor::MEI_MAS& copy = slotA(2);
    EXPECT_EQ(copy.Label2.caption(), "8700");
    EXPECT_EQ(copy.LineCount(), 2);
    // 単価に変換 of the copy: asked, then a plain price.
    dialogs.answer(ui::vbYes);
    copy.TANHEN.click();
    EXPECT_EQ(editor::meiMasSlots().loaded(2), nullptr);
    EXPECT_EQ(store::GetTankaA(store::LookupTankaA(8700).record).MeisaiMark, " ");

    // 明細削除 of the new sheet, used by 8500: the second question names
    // the use; No keeps it, Yes deletes it.
    activate(m);
    m.ss.setActiveCell(4, 2);
    m.ss.onDblClick(4, 2);
    editor::MEI_MAS& sheet8600 = slotA(2);
    dialogs.answer(ui::vbYes).answer(ui::vbNo);
    sheet8600.MEISAKUJO.click();
    EXPECT_EQ(dialogs.calls().back().title, "明細No8500 に使用中です");
    EXPECT_TRUE(store::LookupTankaA(8600));
    dialogs.answer(ui::vbYes).answer(ui::vbYes);
    sheet8600.MEISAKUJO.click();
    EXPECT_FALSE(store::LookupTankaA(8600));
    EXPECT_EQ(editor::meiMasSlots().loaded(2), nullptr);
    activate(m);
    EXPECT_EQ(m.ss.getText(4, 2), "未登録");
    // The line of the deleted code opens the price dialog with its code only.
    m.ss.setActiveCell(4, 2);
    m.ss.onDblClick(4, 2);
    auto* d = dynamic_cast<master::MEITAN*>(ui::forms().find(shell::form::MEITAN));
    ASSERT_TRUE(d != nullptr && d->isLoaded());
    EXPECT_EQ(d->imText1.text(), "8600");
    EXPECT_EQ(d->imText2.text(), "");
    (void)top;
}

}  // namespace
