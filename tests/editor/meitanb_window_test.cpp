// The job price dialog MEITANB driven as a person does it, from the
// breakdown and from a job sheet: a new price made through 新規臨時 単価
// lands in the active row, a stored one opens again with a double-click and
// its changes reach the lines and the totals, renumbering reaches every line
// that uses it; and the dialog's own entry rules.
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/mei_entry.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/mei_store.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

#include "mei_window_fixture.h"

namespace meitanb_window_test {

class MeitanbWindow : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
    }
    static master::MEITANB* dialog() {
        auto* d = dynamic_cast<master::MEITANB*>(ui::forms().find("MEITANB"));
        return d && d->isLoaded() ? d : nullptr;
    }
    static store::TankaRecordB job(int32_t code) { return store::LookupTankaB(job::ShownJobFiles(), code).value; }
    static void enterIn(ui::InputBox& box) { QTest::keyClick(box.editor(), Qt::Key_Return); }
    static void escIn(ui::InputBox& box) { QTest::keyClick(box.editor(), Qt::Key_Escape); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static bool has(ui::InputBox& box) { return focused() == box.editor(); }
    // The dialog as a job sheet opens it: for the sheet's slot.
    static void openFromSheet(editor::MEI_b& m) {
        shell::HandPickRequest("MEITANB", {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, m.SheetSlot});
        ui::forms().openCompanion("MEITANB", m, ui::OpenerMode::Keep);
    }
    // The dialog as the breakdown opens it for a code typed into its box.
    master::MEITANB& openFor(const char* code) {
        shell::HandPickRequest("MEITANB", {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        auto& d = ui::forms().get<master::MEITANB>("MEITANB");
        ui::forms().openCompanion("MEITANB", ui::forms().get("uchi"), ui::OpenerMode::Keep);
        activate(d);
        d.imText1.setText(code);
        d.ENTER.setValue(true);
        return d;
    }
};

TEST_F(MeitanbWindow, ANewJobPriceFromTheBreakdownLivesInItsLineAndFollowsEveryChange) {
    editor::uchi& u = openBreakdown("51");
    ASSERT_TRUE(u.SINKITANKAB.enabled());
    ASSERT_TRUE(u.Command1.isEnabled());

    // 新規臨時 単価 on the entry row: the code prompt, then the dialog for it.
    u.ss.setActiveCell(2, 1);
    dialogs.answerText("2100");
    u.SINKITANKAB.click();
    master::MEITANB* d = dialog();
    ASSERT_NE(d, nullptr);
    activate(*d);
    EXPECT_EQ(dialogs.calls().at(0).title, "新規単価");
    EXPECT_EQ(d->servedRequest()->pickTo, shell::CodeTaker::Breakdown);
    EXPECT_EQ(d->IsNewPrice, 1);
    EXPECT_EQ(d->imText1.text(), "2100");
    EXPECT_FALSE(d->ComCUT.isVisible());
    EXPECT_TRUE(has(d->imText2));
    uitest::type(d->imText2.editor(), "臨時の単価");
    enterIn(d->imText2);
    uitest::type(d->imText3.editor(), "規格");
    enterIn(d->imText3);
    uitest::type(d->imText4.editor(), "ｍ");
    enterIn(d->imText4);
    ASSERT_TRUE(has(d->imNumber1));
    uitest::type(d->imNumber1.editor(), "1200");
    enterIn(d->imNumber1);
    d->ComPUT.click();
    EXPECT_EQ(dialog(), nullptr);
    const store::TankaRecordB made = job(2100);
    EXPECT_EQ(text::rtrimBlanks(made.Name), "臨時の単価");
    EXPECT_EQ(made.Price[1], 1200);
    EXPECT_EQ(std::stoi(area.readText("n0000051.COD")), 2100);
    ASSERT_EQ(u.lines().count(), 1);
    EXPECT_EQ(u.ss.getText(2, 1), "2100");
    EXPECT_EQ(number(u.ss.getText(8, 1)), 1200);

    // The line's quantity, then a double-click opens the stored price again.
    u.ss.setActiveCell(6, 1);
    typeEnter(u.ss, "3");
    EXPECT_EQ(number(u.ss.getText(9, 1)), 3600);
    doubleClick(u.ss, 4, 1);
    d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->IsNewPrice, 0);
    EXPECT_EQ(d->imText2.text(), "臨時の単価");
    EXPECT_EQ(d->imNumber1.value(), 1200);
    EXPECT_TRUE(d->ComCUT.isVisible());
    activate(*d);
    EXPECT_TRUE(has(d->imNumber1));
    d->imNumber1.setValue(1500);
    d->ComPUT.click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(job(2100).Price[1], 1500);
    EXPECT_EQ(number(u.ss.getText(8, 1)), 1500);
    EXPECT_EQ(number(u.ss.getText(9, 1)), 4500);
    EXPECT_EQ(number(u.Labelkei[1].caption()), 4500);
    EXPECT_EQ(directCost(), 4500);

    // A sheet line uses the price too; renumbering it reaches both lines.
    const int32_t sheet = jobSheet(2001, {{2100, 2}});
    doubleClick(u.ss, 4, 1);
    d = dialog();
    ASSERT_NE(d, nullptr);
    d->imText1.setText("2150");
    dialogs.answer(ui::vbYes);
    d->ComPUT.click();
    EXPECT_EQ(dialogs.last().title, "2100→2150");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(job(2150).Price[1], 1500);
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), 2100).record, 0);
    EXPECT_EQ(u.ss.getText(2, 1), "2150");
    EXPECT_EQ(store::GetUchiLine(job::ShownJobFiles(), u.lines().recordOf(1)).line.Code, 2150);
    const std::vector<int32_t> lines = store::SheetLinesOf(job::ShownJobFiles(), 2001);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), lines[0]).ComponentCode, 2150);
    EXPECT_EQ(number(u.ss.getText(9, 1)), 4500);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), sheet).Code, 2001);
}

TEST_F(MeitanbWindow, AJobSheetTakesThePriceButNeverItsOwnCode) {
    editor::uchi& u = openBreakdown("52");
    const int32_t top = jobSheet(2500, {});
    typeEnter(u.ss, "2500");
    typeEnter(u.ss, "1");
    u.ss.setActiveCell(2, 1);
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    ASSERT_TRUE(m.SINKITANKAB.enabled());

    m.ss.setActiveCell(2, 1);
    const int32_t before = store::TankaRecordCountB(job::ShownJobFiles());
    auto& d = ui::forms().get<master::MEITANB>("MEITANB");
    openFromSheet(m);
    EXPECT_EQ(d.servedRequest()->pickTo, shell::CodeTaker::JobSheet);
    d.imText1.setText("2600");
    d.ENTER.setValue(true);
    d.imText2.setText("別の単価");
    d.imNumber1.setValue(300);
    // Not its own code: the line takes it.
    d.ComPUT.click();
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(m.SheetLineCount(), 1);
    EXPECT_EQ(m.ss.getText(2, 1), "2600");
    EXPECT_EQ(number(m.ss.getText(8, 1)), 300);
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), before + 1);

    // The sheet's own code: beep, nothing handed back, the dialog stays.
    openFromSheet(m);
    d.imText1.setText("2500");
    d.ENTER.setValue(true);
    EXPECT_EQ(d.IsNewPrice, 0);
    const int beeps = dialogs.beeps();
    d.ComPUT.click();
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(m.SheetLineCount(), 1);
    d.ComCANCEL.click();

    // A new price under the sheet's own code (after the sheet was deleted
    // elsewhere) is held as stored after the refused hand-back.
    store::TankaRecordB gone = store::GetTankaB(job::ShownJobFiles(), top);
    gone.Code = 0;
    store::WriteTankaB(job::ShownJobFiles(), top, gone);
    openFromSheet(m);
    d.imText1.setText("2500");
    d.ENTER.setValue(true);
    ASSERT_EQ(d.IsNewPrice, 1);
    d.imText2.setText("同じコード");
    const int32_t count = store::TankaRecordCountB(job::ShownJobFiles());
    d.ComPUT.click();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), count + 1);
    d.ComPUT.click();
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), count + 1);
    EXPECT_EQ(d.IsNewPrice, 0);
}

// The dialog serves the request it was opened for, and keeps it when it is
// made active again after another window was; a dialog opened without a
// request is refused as it loads.
TEST_F(MeitanbWindow, TheDialogKeepsTheRequestOfWhoAsked) {
    openBreakdown("53");
    struct Case {
        const char* who;
        std::optional<shell::PickRequest> request;
    } cases[] = {{"the breakdown", shell::PickRequest{shell::CodeTaker::Breakdown}},
                 {"a job sheet", shell::PickRequest{shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, 1}},
                 {"the indirect costs", shell::PickRequest{shell::CodeTaker::IndirectCost}},
                 {"nobody", std::nullopt}};
    auto& d = ui::forms().get<master::MEITANB>("MEITANB");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        if (!c.request) {
            EXPECT_THROW(ui::forms().open("MEITANB"), shell::MissingRequest);
            EXPECT_EQ(d.servedRequest(), c.request);
            ui::forms().unload("MEITANB");
            continue;
        }
        shell::HandPickRequest("MEITANB", *c.request);
        ui::forms().open("MEITANB");
        EXPECT_EQ(d.servedRequest(), c.request);
        ui::forms().get("uchi").activate();  // another window active in between
        ui::forms().get("MEITANB").activate();
        EXPECT_EQ(d.servedRequest(), c.request);
        ui::forms().unload("MEITANB");
    }
}

TEST_F(MeitanbWindow, EnterLoadsTheNearestWholeCodeAndPadsThePackageFile) {
    openBreakdown("54");
    for (int32_t c : {2001, 2002, 2003, 2004, 2005}) {
        store::TankaRecordB p;
        p.Code = c;
        p.Name = "単価" + std::to_string(c);
        store::AppendTankaB(job::ShownJobFiles(), p);
    }
    const std::string rd2 = area.file("n0000054.RD2");
    vb::RecordFile(rd2, store::kPackRecordLength).put(3, std::string(store::kPackRecordLength, '\0'));
    struct Case {
        const char* typed;
        int32_t loaded;  // 0 = a beep
    } cases[] = {{"2001.5", 2002}, {"2000.5", 2000}, {"0", 0}, {"abc", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        master::MEITANB& d = openFor("");
        d.imText2.setText("呼び出し側の名前");
        const int beeps = dialogs.beeps();
        d.imText1.setText(c.typed);
        d.ENTER.setValue(true);
        if (c.loaded == 0) {
            EXPECT_EQ(dialogs.beeps(), beeps + 1);
            EXPECT_EQ(d.EditCode, 0);
        } else {
            EXPECT_EQ(d.EditCode, c.loaded);
            EXPECT_EQ(d.imText1.text(), std::to_string(c.loaded));
        }
        if (c.loaded == 2002) {
            EXPECT_EQ(d.imText2.text(), "単価2002");
        }
        if (c.loaded == 2000) {
            // Not stored: the caller's texts stay, 削除 is hidden, the counter moves.
            EXPECT_EQ(d.imText2.text(), "呼び出し側の名前");
            EXPECT_FALSE(d.ComCUT.isVisible());
            EXPECT_EQ(shell::state().NextTempCode, 2000);
        }
        d.ComCANCEL.click();
    }
    EXPECT_EQ(std::filesystem::file_size(rd2), 5u * store::kPackRecordLength);
    EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), 5), store::ClearedPackRecord());

    // The code kind decides the first box of a new price.
    for (auto [kind, box] : {std::pair{1, 5}, std::pair{2, 10}}) {
        store::state().CodeKind = static_cast<int16_t>(kind);
        master::MEITANB& d = openFor("2999");
        EXPECT_TRUE(has(kind == 1 ? d.imText5 : d.imText8)) << box;
        d.ComCANCEL.click();
    }
    store::state().CodeKind = 0;

    // 登録 with a code typed but never loaded stores nothing.
    master::MEITANB& d = openFor("");
    d.imText1.setText("2222");
    const int beeps = dialogs.beeps();
    const int32_t count = store::TankaRecordCountB(job::ShownJobFiles());
    d.ComPUT.click();
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), count);
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(MeitanbWindow, EnterWalksTheBoxesAndTheLastEntriesComeBack) {
    openBreakdown("55");
    master::MEITANB& d = openFor("2300");
    ASSERT_TRUE(has(d.imText2));
    uitest::type(d.imText2.editor(), "名前");
    enterIn(d.imText2);
    EXPECT_TRUE(has(d.imText3));
    EXPECT_EQ(d.imText3.backColor(), ui::kFocusBackColor);
    EXPECT_EQ(d.FocusedBoxNo, 3);
    enterIn(d.imText3);
    EXPECT_TRUE(has(d.imText4));
    EXPECT_TRUE(d.List1.isVisible());
    enterIn(d.imText4);
    EXPECT_TRUE(has(d.imNumber1));
    enterIn(d.imNumber1);
    EXPECT_TRUE(has(d.imNumber2));
    enterIn(d.imNumber2);
    EXPECT_TRUE(has(d.imNumber3));
    enterIn(d.imNumber3);
    EXPECT_TRUE(has(d.imMEMO));
    enterIn(d.imMEMO);
    EXPECT_EQ(focused(), &d.ComPUT);

    // The codes' own ring; an empty code 2 beeps and keeps the focus.
    d.imText5.setFocus();
    const int beeps = dialogs.beeps();
    enterIn(d.imText5);
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_TRUE(has(d.imText5));
    uitest::type(d.imText5.editor(), "A1");
    enterIn(d.imText5);
    EXPECT_TRUE(has(d.imText8));
    uitest::type(d.imText8.editor(), "B");
    enterIn(d.imText8);
    EXPECT_TRUE(has(d.imText2));

    // Esc brings the name back; 直前文字張付 pastes the focused box's entry.
    d.imText2.setText("");
    escIn(d.imText2);
    EXPECT_EQ(d.imText2.text(), "名前");
    d.imText2.setText("");
    d.COPY.click();
    EXPECT_EQ(d.imText2.text(), "名前");
    d.imText1.setFocus();
    d.COPY.click();
    EXPECT_EQ(d.imText1.text(), "");  // its slot is still empty

    // Under 有 the unit box leads to the memo and the price boxes sit out.
    d.CSOpt1.setListIndex(1);
    EXPECT_TRUE(d.CSCHK2.isVisible());
    EXPECT_FALSE(d.Frame1.isVisible());
    EXPECT_FALSE(d.Command7.isVisible());
    d.imText4.setFocus();
    enterIn(d.imText4);
    EXPECT_TRUE(has(d.imMEMO));
    d.imNumber1.setFocus();
    EXPECT_NE(d.FocusedBoxNo, 6);
    enterIn(d.imNumber1);
    EXPECT_TRUE(has(d.imNumber1));
    d.CSCHK2.setValue(1);
    d.imNumber3.setFocus();
    enterIn(d.imNumber3);
    EXPECT_TRUE(has(d.imMEMO));
}

TEST_F(MeitanbWindow, TwoDecimalsAndTheSheetSwitchChangeTheHeldPrice) {
    openBreakdown("56");
    master::MEITANB& d = openFor("2400");
    d.imNumber1.setValue(1234);
    d.Check2.setValue(1);
    EXPECT_EQ(d.imNumber1.value(), 1234);
    EXPECT_EQ(d.imNumber1.text(), "1,234.00");
    EXPECT_EQ(*d.imNumber2.value(), 0);  // an empty box holds 0 afterwards
    d.ComPUT.click();
    EXPECT_EQ(job(2400).TwoDecimals, "1");

    // A stored plain price: No keeps it plain, Yes makes it a sheet price.
    master::MEITANB& again = openFor("2400");
    EXPECT_EQ(again.Check2.value(), 1);
    EXPECT_EQ(again.imNumber1.value(), 1234);
    dialogs.answer(ui::vbNo);
    again.CSOpt1.setListIndex(1);
    EXPECT_EQ(dialogs.last().title, "明細なしの単価です。");
    EXPECT_EQ(again.CSOpt1.listIndex(), 0);
    EXPECT_FALSE(again.CSCHK2.isVisible());
    dialogs.answer(ui::vbYes);
    again.CSOpt1.setListIndex(1);
    EXPECT_EQ(again.heldPrice().MeisaiMark, "+");
    again.ComPUT.click();
    EXPECT_EQ(job(2400).MeisaiMark, "+");
}

TEST_F(MeitanbWindow, ASheetPriceOpensItsSheetAndASheetLineOpensThePrice) {
    editor::uchi& u = openBreakdown("57");
    const int32_t top = jobSheet(2500, {});
    store::TankaRecordB plain;
    plain.Code = 2600;
    plain.Name = "行の単価";
    plain.Price = {0, 800};
    store::AppendTankaB(job::ShownJobFiles(), plain);
    typeEnter(u.ss, "2500");
    typeEnter(u.ss, "1");

    // 代価表 refuses a plain price, and opens a sheet price in slot 1.
    master::MEITANB& d = openFor("2600");
    dialogs.answer(ui::vbOK);
    d.ComMEI.click();
    EXPECT_EQ(dialogs.last().prompt, "この単価は明細表ではありません。");
    EXPECT_EQ(dialogs.last().title, "明細表作成");
    d.ComCANCEL.click();
    master::MEITANB& s = openFor("2500");
    ASSERT_EQ(s.EditRecordNo, top);
    s.ComMEI.click();
    EXPECT_EQ(dialog(), nullptr);
    editor::MEI_b& m = slot(1);
    EXPECT_EQ(editor::meiBSlots().sheetRecord(1), top);

    // A line of that sheet opens its job price filled from the row.
    m.ss.setActiveCell(2, 1);
    typeEnter(m.ss, "2600");
    typeEnter(m.ss, "2");
    ASSERT_EQ(m.SheetLineCount(), 1);
    doubleClick(m.ss, 4, 1);
    master::MEITANB* p = dialog();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->servedRequest()->pickTo, shell::CodeTaker::JobSheet);
    EXPECT_EQ(p->imText1.text(), "2600");
    EXPECT_EQ(p->imText2.text(), "行の単価");
    EXPECT_EQ(p->imNumber1.value(), 800);
    p->imNumber1.setValue(900);
    p->ComPUT.click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(number(m.ss.getText(8, 1)), 900);
    EXPECT_EQ(number(m.ss.getText(9, 1)), 1800);
}

// ヘルプ of the sheet window, by its access key, and of the dialog opened
// over it, by a click: each opens the help file (at its contents, neither
// having a topic of its own), or says that the file is missing.
TEST_F(MeitanbWindow, HelpOfTheSheetAndOfTheDialogOpensTheHelpOrSaysTheFileIsMissing) {
    editor::MEI_b& m = sheetFromBreakdown("53", 2700, linesOf({101}, 1));
    shell::state().HelpFilePath = "/opt/help/vxhelp.chm";
    using Call = ui::RecordingHelp::Call;
    {
        ui::RecordingHelp help;
        QTest::keyClick(&m, Qt::Key_H, Qt::AltModifier);
        // The page of the job's sheets (臨時明細表).
        EXPECT_EQ(help.calls(), (std::vector<Call>{{Call::Context, "/opt/help/vxhelp.chm", 5015}}));
        openFromSheet(m);
        master::MEITANB* d = dialog();
        ASSERT_NE(d, nullptr);
        activate(*d);
        d->HELP.click();
        EXPECT_EQ(help.calls().size(), 2u);
        d->cancel.click();
    }
    // The program's own help: no file there, and the sheet says so.
    activate(m);
    dialogs.answer(ui::vbOK);
    QTest::keyClick(&m, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"ヘルプファイル '/opt/help/vxhelp.chm' が見つかりません。"}));
}

// Esc in the word panel 文字 with no words to bring back closes the panel as
// its 中止 does; the dialog stays, and Esc in its boxes never closes it.
TEST_F(MeitanbWindow, EscClosesTheWordPanelButNotTheDialog) {
    openBreakdown("56");
    master::MEITANB& d = openFor("2301");
    for (ui::InputBox* box : {static_cast<ui::InputBox*>(&d.imText3), static_cast<ui::InputBox*>(&d.imNumber1)}) {
        box->setFocus();
        escIn(*box);
        EXPECT_TRUE(dialog()) << "Esc in a box closed the dialog";
    }
    d.moji.click();
    QApplication::processEvents();
    ASSERT_TRUE(d.FrameMJ.isVisible());
    d.imTextMJ.setFocus();
    escIn(d.imTextMJ);
    EXPECT_FALSE(d.FrameMJ.isVisible());
    EXPECT_TRUE(dialog());
}

}  // namespace
