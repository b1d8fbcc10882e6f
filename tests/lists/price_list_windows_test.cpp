// The basic master's list windows driven as a person uses them: TANKA_MAS's
// 一覧 and 使用明細一覧, the hand-back of a row, and the range
// classification through the picker and BUNSETEI, with the class on disk.
#include <QApplication>
#include <gtest/gtest.h>

#include <string>

#include "bunrui/bun_sentaku.h"
#include "lists/forms/bunsetei.h"
#include "lists/forms/register_forms.h"
#include "lists/forms/tanka_d.h"
#include "lists/forms/tanka_d2.h"
#include "master/forms/tanka_form_base.h"
#include "master/forms/tanka_mas.h"
#include "master/master_window_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/held_request.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/bunrui_store.h"
#include "store/class_master.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "support/printer_titles.h"

namespace price_list_windows_test {

using namespace lists;

// Drives the master form's price list and where-used windows by clicks, typed codes and double
// clicks, and checks grids, captions, stored records and loaded forms. Each test first appends
// prices and sheet lines through the fixture, then opens the editor, whose buttons load the list
// windows by name. A window gets its request before it loads, and that request decides who
// receives a picked row. Dialog answers are queued before the click that raises the question.
// Records are numbered in the order they were appended, so tests reach them by number.
class PriceListWindows : public mastertest::MasterWindowTest {
protected:
    void SetUp() override {
        MasterWindowTest::SetUp();
        lists::registerForms();
        bunrui::registerForms();
    }
    master::TANKA_MAS& openEditor() {
        return openWindow<master::TANKA_MAS>("TANKA_MAS");
    }
    // Fetches a window that a click should have opened. The check does not end the test, so a
    // missing window is reported by name before get is tried.
    template <class F>
    static F& loaded(const char* name) {
        EXPECT_TRUE(ui::forms().isLoaded(name)) << name;
        return ui::forms().get<F>(name);
    }
    // Types a code as a user would: the window is made active so that the box can take the focus,
    // and Enter goes to the inner editor to confirm the text.
    static void enterIn(ui::ImNumber& box, const char* text) {
        QApplication::setActiveWindow(box.window());
        box.setFocus();
        box.setText(text);
        uitest::enter(box.editor());
    }
    // Reads the list position shown in a row, which is neither the grid row nor the record number
    // once the list is paged, sorted or filtered.
    static int pos(const tanka_d& d, int row) { return static_cast<int>(vb::Val(d.ss.getText(kPosCol, row))); }
    static int code(const ui::Grid& g, int row) { return static_cast<int>(vb::Val(g.getText(kCodeCol, row))); }
};

TEST_F(PriceListWindows, ListPagesSortsAndFilesTheListedRangeUnderThePickedClass) {
    // Large class 29 has to be in the class master before the picker opens, because the test later
    // looks for its row there.
    store::state().Bunrui1Buffer.ClassNo = 29;
    store::state().Bunrui1Buffer.ClassName = "土工";
    store::WriteBunrui1(29);
    // Names fall as the codes rise, so the name sort reverses the list.
    for (int32_t c = 1001; c <= 1250; ++c) price(c, "N" + std::to_string(3000 - c));
    // Code 1001 is named N1999 and code 1250 is named N1750. The numbers all have four digits, so
    // text order and number order agree.
    master::TANKA_MAS& editor = openEditor();
    editor.ichiran.click();
    auto& d = loaded<tanka_d>("tanka_d");
    EXPECT_EQ(d.Caption(), "基本単価一覧 : 250 件登録");
    ASSERT_EQ(d.ss.maxRows(), 100);

    // Paging by list positions: 1 → 101 → 201 → 250, then 最終.
    const struct {
        ui::CommandButton* button;
        int firstPos, rows;
    } pages[] = {{&d.Command3, 101, 100}, {&d.Command3, 201, 50}, {&d.Command3, 250, 1},
                 {&d.Command2, 150, 100}, {&d.Command4, 201, 50}, {&d.Command1, 1, 100}};
    // The steps build on each other and must keep their order. From 201 the next page would start
    // at 301, so it stops at the last price, 250, with one row; going back 100 from there gives
    // 150, not a page boundary.
    for (const auto& p : pages) {
        p.button->click();
        SCOPED_TRACE(p.firstPos);
        EXPECT_EQ(pos(d, 1), p.firstPos);
        EXPECT_EQ(d.ss.maxRows(), p.rows);
    }

    d.SORTX[static_cast<std::size_t>(PriceSort::Name)]->click();
    EXPECT_EQ(code(d.ss, 1), 1250);
    // The position counts places in the sorted list: code 1250 was appended last but now stands at
    // 1.
    EXPECT_EQ(pos(d, 1), 1);
    EXPECT_TRUE(d.SORTX[static_cast<std::size_t>(PriceSort::Name)]->checked());

    // A narrower range sorts by the ticked key at once.
    enterIn(d.imNumber1, "1100");
    enterIn(d.imNumber2, "1101");
    // Code 1101 is N1899 and code 1100 is N1900, so the name sort puts 1101 first.
    ASSERT_EQ(d.ss.maxRows(), 2);
    EXPECT_EQ(code(d.ss, 1), 1101);
    EXPECT_EQ(code(d.ss, 2), 1100);

    // A first code confirmed alone changes nothing the classification files.
    enterIn(d.imNumber1, "1001");
    d.BUNSET.click();
    auto& picker = loaded<bunrui::BUN_SENTAKU>("BUN_SENTAKU");
    EXPECT_NE(picker.Caption().find("    出力範囲：1100  ～  1101"), std::string::npos) << picker.Caption();

    // Large class 29 alone picked; the picker's question answered Yes.
    int row = 0;
    // Looks the class up by its number instead of assuming its place in the picker; row stays 0
    // when it is missing, which the assertion below catches.
    for (int r = 1; r <= picker.ss1.maxRows(); ++r)
        if (vb::Val(picker.ss1.getText(0, r)) == 29) row = r;
    ASSERT_GT(row, 0);
    picker.ss1.setActiveCell(1, row);
    picker.ss1.setRow(row);
    {
        // The Yes must be waiting before OK is clicked, because the question comes up inside the
        // click.
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        picker.ok.click();
    }
    // The picker stays loaded but disabled while BUNSETEI is open on top of it.
    EXPECT_FALSE(picker.isEnabled());
    auto& run = loaded<BUNSETEI>("BUNSETEI");
    EXPECT_EQ(run.Label1.caption(), "設定範囲： 1100  ～   1101");
    EXPECT_NE(run.Label2.caption().find("29-  -  "), std::string::npos);
    EXPECT_FALSE(run.Command1.isEnabled());
    // Command2 starts the filing and the click returns only when it is done, so the checks below
    // need no event handling in between.
    run.Command2.click();

    EXPECT_FALSE(ui::forms().isLoaded("BUNSETEI"));
    EXPECT_FALSE(ui::forms().isLoaded("BUN_SENTAKU"));
    // Code 1000 + r sits in record r, so 100 and 101 are the listed prices; 99 and 102 are their
    // neighbours and must keep an empty class.
    for (int32_t r = 99; r <= 102; ++r) {
        SCOPED_TRACE(r);
        const bool inRange = r == 100 || r == 101;
        EXPECT_EQ(store::GetTankaA(r).ClassCode, (std::array<uint8_t, 3>{static_cast<uint8_t>(inRange ? 29 : 0), 0, 0}));
    }
    const std::string data = area.readText("nM-DATA.mas");
    // Record 100 follows 99 records of 769 bytes, and its class bytes start 572 bytes into it.
    // 0x1d is 29; the explicit length 3 keeps the two zero bytes in the expected string.
    EXPECT_EQ(data.substr(99 * 769 + 572, 3), std::string("\x1d\0\0", 3));
    // The open list shows the new class without being reopened.
    for (int row = 1; row <= 2; ++row) EXPECT_EQ(d.ss.getText(kClassCol, row), "29-  -  ");
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(PriceListWindows, BunseteiStopAndBackKeepThePricesAndReturnToThePicker) {
    for (int32_t c = 1001; c <= 1005; ++c) price(c);
    openEditor().ichiran.click();
    auto& d = loaded<tanka_d>("tanka_d");
    d.BUNSET.click();
    auto& picker = loaded<bunrui::BUN_SENTAKU>("BUN_SENTAKU");
    // BUNSETEI is loaded by hand here, so the picker is put into the disabled state its OK button
    // would have left it in. Without this the later check that going back enables it would prove
    // nothing.
    picker.setEnabled(false);
    ASSERT_TRUE(picker.servedRequest());
    // BUNSETEI is given the same request the picker serves, and the class to file under, both
    // before the load.
    shell::HandPickRequest("BUNSETEI", *picker.servedRequest());
    shell::HandSearch("BUNSETEI", {.classKey = store::ClassKey({3, 1, 12})});
    ui::forms().load("BUNSETEI");
    auto& run = loaded<BUNSETEI>("BUNSETEI");
    const std::string caption = run.Caption();

    // 中止 pressed before the first block: nothing filed, the window idle again.
    QMetaObject::invokeMethod(&run.Command1, [&run] { run.Command1.click(); }, Qt::QueuedConnection);
    // The press of Command1 is queued, so it arrives only when the run started here handles
    // events. Clicking it beforehand would not test a stop, as the button is disabled while the
    // window is idle.
    run.Command2.click();
    EXPECT_TRUE(ui::forms().isLoaded("BUNSETEI"));
    EXPECT_EQ(run.Caption(), caption);
    EXPECT_TRUE(run.Command2.isEnabled());
    EXPECT_FALSE(run.Command1.isEnabled());
    EXPECT_EQ(store::GetTankaA(1).ClassCode, (std::array<uint8_t, 3>{0, 0, 0}));

    run.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded("BUNSETEI"));
    EXPECT_TRUE(picker.isLoaded());
    EXPECT_TRUE(picker.isEnabled());

    // Closing the list takes the picker and BUNSETEI with it.
    shell::HandPickRequest("BUNSETEI", *picker.servedRequest());
    ui::forms().load("BUNSETEI");
    d.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded("BUN_SENTAKU"));
    EXPECT_FALSE(ui::forms().isLoaded("BUNSETEI"));
}

// The list hands a pick to the master form only when the request it serves
// names the master form; loaded without a request it is refused.
TEST_F(PriceListWindows, APickHandsTheCodeToTheEditorOnlyWhileItIsInCharge) {
    price(1001, "側溝");
    price(1002, "縁石");
    master::TANKA_MAS& editor = openEditor();
    EXPECT_THROW(ui::forms().load("tanka_d"), shell::MissingRequest);
    // Clears away the refused window so that the load below starts afresh with its request.
    ui::forms().unload("tanka_d");
    shell::HandPickRequest("tanka_d", {shell::CodeTaker::None});
    ui::forms().load("tanka_d");
    auto& d = loaded<tanka_d>("tanka_d");
    d.ss.setActiveCell(1, 2);
    // None has to come first: once 縁石 has reached the editor, an unwanted hand-over could no
    // longer be told from the earlier one.
    for (shell::CodeTaker to : {shell::CodeTaker::None, shell::CodeTaker::BasicPriceForm}) {
        SCOPED_TRACE(static_cast<int>(to));
        d.takePickRequest({to});
        d.ss.onDblClick(1, 2);
        EXPECT_EQ(editor.imText2.text(), to == shell::CodeTaker::BasicPriceForm ? "縁石" : "");
    }
    EXPECT_TRUE(d.isLoaded());
}

// The list opened by the master form hands its picks to that form while
// the basic price dialog is the active window.
TEST_F(PriceListWindows, APickGoesToTheEditorWhileThePriceDialogIsActive) {
    price(1001, "側溝");
    price(1002, "縁石");
    master::TANKA_MAS& editor = openEditor();
    editor.ichiran.click();
    auto& d = loaded<tanka_d>("tanka_d");
    // The price dialog gets a different taker from the list's, so a pick that followed the active
    // window would miss the editor.
    shell::HandPickRequest("MEITAN", {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    openWindow<master::TankaFormBase>("MEITAN");
    d.ss.setActiveCell(1, 2);
    d.ss.onDblClick(1, 2);
    EXPECT_EQ(editor.imText2.text(), "縁石");
}

TEST_F(PriceListWindows, LeavingARowRedrawsItsOwnPriceUnderAFilter) {
    price(1001, "側溝");
    price(1002, "型枠", "", true);
    price(1003, "縁石");
    openEditor().ichiran.click();
    auto& d = loaded<tanka_d>("tanka_d");
    d.VTANKA.click();
    // The filter drops 1002, the one price made with the flag set, so grid row and list position
    // part ways from row 2 on.
    ASSERT_EQ(d.ss.maxRows(), 2);
    // Row 2 shows list position 3; its price is renamed behind the list.
    store::TankaRecordA p = store::GetTankaA(3);
    p.Name = "縁石改";
    store::WriteTankaA(3, p);
    // Entering row 2 and leaving it again triggers the redraw. If the row number were taken for
    // the list position, row 2 would turn into 1002.
    d.ss.setActiveCell(1, 2);
    d.ss.setActiveCell(1, 1);
    EXPECT_EQ(code(d.ss, 2), 1003);
    EXPECT_EQ(pos(d, 2), 3);
    // Only the start of the cell is compared, by the byte length of the name, so text after the
    // name does not matter.
    EXPECT_EQ(d.ss.getText(kNameCol, 2).substr(0, std::string("縁石改").size()), "縁石改");
}

TEST_F(PriceListWindows, BulkDeletionReloadsTheListItWasGiven) {
    price(1001);
    price(1002);
    price(1003);
    price(7000, "", "", true);
    // A sheet line of 7000 uses 1002, which is why 1002 survives the deletion while 1001 and 1003
    // go.
    line(7000, 1002);
    openEditor().ichiran.click();
    auto& d = loaded<tanka_d>("tanka_d");
    enterIn(d.imNumber1, "1001");
    enterIn(d.imNumber2, "1003");
    ASSERT_EQ(d.ss.maxRows(), 3);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbOK);
    d.ALLsakujo.click();
    ASSERT_EQ(d.ss.maxRows(), 1);
    EXPECT_EQ(code(d.ss, 1), 1002);
    EXPECT_EQ(d.Caption(), "基本単価一覧 : 1 件登録");
    // Record 4 still holds 7000: deleting prices before it does not move later records up.
    EXPECT_EQ(codeAt(4), 7000);
}

TEST_F(PriceListWindows, WhereUsedListsEveryUsingLineAndHandsBackTheOwner) {
    price(1500, "砂");
    price(7000, "コンクリート", "", true);
    price(8000, "モルタル", "", true);
    line(7000, 1500);
    line(8000, 1600);
    line(8000, 1500);
    line(7000, 1500);
    master::TANKA_MAS& editor = openEditor();
    editor.imText1.setText("1500");
    editor.ENTER.setValue(true);
    ASSERT_EQ(editor.imText2.text(), "砂");
    editor.SIYOUMEI.click();
    auto& w = loaded<tanka_d2>("tanka_d2");
    // Three of the four lines use 1500. They come in line order, and 7000 is listed twice because
    // it uses the price on two lines.
    ASSERT_EQ(w.ss.maxRows(), 3);
    EXPECT_EQ(code(w.ss, 1), 7000);
    EXPECT_EQ(code(w.ss, 2), 8000);
    EXPECT_EQ(code(w.ss, 3), 7000);
    EXPECT_EQ(w.Caption(), " [ No.1500 ] 使用明細一覧 :  3 件");

    // The owner range narrows the list, sorted by the ticked key.
    enterIn(w.imNumber1, "7500");
    enterIn(w.imNumber2, "9000");
    ASSERT_EQ(w.ss.maxRows(), 1);
    EXPECT_EQ(code(w.ss, 1), 8000);

    w.ss.setActiveCell(1, 1);
    // The pick hands back the owner of the line, 8000, which replaces the 砂 the editor was
    // showing.
    w.ss.onDblClick(1, 1);
    EXPECT_EQ(editor.imText2.text(), "モルタル");
    EXPECT_TRUE(w.isLoaded());
}

// 一覧表印刷 of the where-used list sends it to the printer under the title
// its request names; a preview after it is not titled by it.
TEST_F(PriceListWindows, TheWhereUsedListPrintsUnderTheTitleOfItsRequest) {
    price(1500, "砂");
    price(7000, "コンクリート", "", true);
    line(7000, 1500);
    // The print forms must be registered too, since the preview is loaded by name.
    print::registerForms();
    testsupport::PrinterTitles printer;
    master::TANKA_MAS& editor = openEditor();
    editor.imText1.setText("1500");
    editor.ENTER.setValue(true);
    editor.SIYOUMEI.click();
    auto& w = loaded<tanka_d2>("tanka_d2");
    ui::ScriptedDialogs dialogs;
    dialogs.confirmPrint();
    w.dprint.click();
    EXPECT_EQ(printer.sent, std::vector<std::string>{"使用明細 印刷"});
    // The title belongs to the one print job: the preview that follows has none, and it sends
    // nothing more to the printer.
    w.dprintV.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    EXPECT_EQ(ui::forms().get<print::tanka_p>(shell::kPreviewForm).JobTitle, "");
    EXPECT_EQ(printer.sent.size(), 1u);
}

TEST_F(PriceListWindows, AWhereUsedListOfAnUnusedPriceClosesItself) {
    price(1500, "砂");
    master::TANKA_MAS& editor = openEditor();
    editor.imText1.setText("1500");
    editor.ENTER.setValue(true);
    ui::ScriptedDialogs dialogs;
    // The message comes up while the list is opening, so its answer is queued before the click.
    dialogs.answer(ui::vbOK);
    editor.SIYOUMEI.click();
    // The list shown is the active window when its closing key arrives.
    ui::Form& list = ui::forms().get("tanka_d2");
    list.activateWindow();
    QApplication::setActiveWindow(&list);
    // Handling events delivers the waiting closing key, which unloads the list; the reference to
    // it is not used after this.
    QApplication::processEvents();
    EXPECT_FALSE(ui::forms().isLoaded("tanka_d2"));
    EXPECT_TRUE(editor.isLoaded());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "該当データはありません");
}

TEST_F(PriceListWindows, EmptyRangesTellSoAndEmptyTheGrid) {
    price(1001);
    master::TANKA_MAS& editor = openEditor();
    editor.ichiran.click();
    auto& d = loaded<tanka_d>("tanka_d");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    enterIn(d.imNumber1, "5000");
    enterIn(d.imNumber2, "6000");
    EXPECT_EQ(d.ss.maxRows(), 0);
    EXPECT_FALSE(d.Command3.isEnabled());
    // The last message is checked and the number of messages is left open, since each of the two
    // confirmed codes may raise one.
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().prompt, "該当データはありません");
    EXPECT_EQ(dialogs.calls().back().title, "基本単価一覧");
}

}  // namespace
