// Commands of the breakdown window over the whole job, driven through its
// menus: the estimate-wide recalculation with its stop dialog, the index
// repair, the print settings panels and the general data output.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "editor/uchi_window_fixture.h"
#include "support/area_job.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "platform/text/cp932.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "pricedb/pack_settings.h"
#include "platform/text/fixed_field.h"
#include "shell/format.h"
#include "shell/refresh_hold.h"
#include "shellui/stop_dialogs.h"
#include "store/job_files.h"
#include "store/recalc_runs.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace uchi_commands_window_test {

using editortest::UchiWindow;

// Drives the job-wide menu commands of a breakdown window and checks what each leaves on screen,
// in the dialogs it raised, in memory and on disk. Every test opens its own job. Where a command
// asks a question, the answer is queued before the click, because the dialogs come up while the
// click is still running. The recalculation tests share one path: read a composed price, make one
// of its components dearer in the store, click, then read the price again. These steps go through
// the single shared buffer TankaBufferA, so each read replaces what the previous one left there.
class UchiCommandsWindow : public UchiWindow {
protected:
    // The stop dialogs are registered after the base set-up; stopDialog() looks its form up by the
    // name CASTOP2 in the form registry.
    void SetUp() override {
        UchiWindow::SetUp();
        shell::registerStopDialogs();
    }

    // Finds the record by code, reads it into the shared TankaBufferA and returns the price for
    // the current district. The buffer is overwritten, so unsaved edits in it must be written
    // first. An unknown code fails the test but does not stop it here.
    static double basicPrice(int32_t code) {
        const int32_t r = store::FindTankaByCodeA(code);
        EXPECT_GT(r, 0);
        store::ReadTankaA(r);
        return store::state().TankaBufferA.Price[shell::state().CurrentDistrict];
    }
    // Makes a component three levels below 5201 dearer in every district.
    static void raiseOperatorWage() {
        // The whole record is read first because the write puts the buffer back under the same
        // record number. All 28 districts are raised, so the result does not depend on which
        // district is current.
        const int32_t r = store::FindTankaByCodeA(105);
        store::ReadTankaA(r);
        for (int d = 1; d <= 28; ++d) store::state().TankaBufferA.Price[d] += 1000;
        store::WriteTankaA(r);
    }
    // Hands out the registry's form even while it is not loaded, which lets tests hook into it
    // before a run and ask isLoaded() after one.
    static shell::RecalcStopForm& stopDialog() { return ui::forms().get<shell::RecalcStopForm>("CASTOP2"); }
};

// The wage lies three levels below 5201, so the price of 5201 can rise only if the sheets in
// between are recomputed as well.
TEST_F(UchiCommandsWindow, RecalculationBringsSheetsNestedThreeDeepUpToDateAsTheStoreRunDoes) {
    editor::uchi& u = breakdownWith("21", {5201});
    const double before = basicPrice(5201);
    const std::string shownBefore = u.ss.getText(8, 1);
    raiseOperatorWage();

    dialogs.answer(ui::vbYes);
    u.SAIKEISAN.click();
    EXPECT_EQ(dialogs.calls().back().prompt, "実行していいですか？");
    EXPECT_EQ(dialogs.calls().back().title, "積算データ 再計算");
    EXPECT_EQ(dialogs.calls().size(), 1u);  // nothing unregistered: no list question
    const double after = basicPrice(5201);
    EXPECT_GT(after, before);
    EXPECT_NE(u.ss.getText(8, 1), shownBefore);
    EXPECT_TRUE(u.isEnabled());
    EXPECT_FALSE(stopDialog().isLoaded());
    EXPECT_EQ(u.unregisteredList(), "");

    // The store's own run over the same sheet finds nothing left to change.
    store::RecalcRun run = store::StartJobRecalc(job::ShownJobFiles(), shell::state().CurrentDistrict);
    // basicPrice reads the record again afterwards, so exact equality means the second run stored
    // the same figure as the menu command.
    store::RecalcJobTopSheet(run, -store::FindTankaByCodeA(5201), 5201);
    EXPECT_EQ(basicPrice(5201), after);
}

// The command itself ends with the totals of the new prices: with every
// activation refresh held back, the labels, the job record and the row's
// amount show three lines' worth of the recomputed price.
TEST_F(UchiCommandsWindow, RecalculationShowsTheTotalsOfTheNewPricesWithoutAnActivation) {
    // A quantity of 3 keeps the unit price and the line amount apart: a total that showed only the
    // price would not match 3 × the price.
    editor::uchi& u = breakdownWith("25", {5201}, 3);
    const double before = basicPrice(5201);
    // Formats a figure with thousands separators and trims the padding, so that labels and cells
    // of different widths compare equal: 259410 becomes "259,410".
    auto grouped = [](double v) { return text::trimBlanks(shell::FormatAligned(v, "#,###,###,##0", 0)); };
    ASSERT_EQ(text::trimBlanks(u.Labelkei[1].caption()), grouped(3 * before));
    raiseOperatorWage();

    // A named local, so that the hold lasts to the end of the test; an unnamed temporary would be
    // gone before the click.
    const shell::ActivateRefreshHold noActivation;
    dialogs.answer(ui::vbYes);
    u.SAIKEISAN.click();
    const double after = basicPrice(5201);
    ASSERT_GT(after, before);
    EXPECT_EQ(text::trimBlanks(u.Labelkei[1].caption()), grouped(3 * after));
    EXPECT_EQ(text::trimBlanks(u.ss.getText(9, 1)), grouped(3 * after));
    // The same total is checked twice, in the window's own totals and in the stored job record,
    // since either could lag behind the other.
    EXPECT_EQ(u.totals().Job.DirectCost[1], 3 * after);
    EXPECT_EQ(job::GetKojiRecord(job::state().CurrentJobRecord).DirectCost[1], 3 * after);
}

// Of the four lines only 123 is reported; the -1 line passes without an entry. The first answer
// confirms the run, the second declines printing the list.
TEST_F(UchiCommandsWindow, RecalculationListsAnUnregisteredCodeInItsText) {
    editor::uchi& u = breakdownWith("22", {5201, 123, -1, 101});
    dialogs.answer(ui::vbYes).answer(ui::vbNo);
    u.Command5.click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].prompt, "リストを印刷しますか");
    EXPECT_EQ(dialogs.calls()[1].title, "未登録データがあります");
    EXPECT_EQ(dialogs.calls()[1].icon, ui::vbCritical);
    EXPECT_EQ(u.unregisteredList(), "内訳表で No   123が未登録です\r");
    EXPECT_TRUE(u.isEnabled());
    EXPECT_FALSE(stopDialog().isLoaded());
}

TEST_F(UchiCommandsWindow, TheStopButtonEndsTheWalkOverTheLinesCleanly) {
    // Line 1 nests the operator's wage, line 3 the formwork plywood; both get dearer.
    editor::uchi& u = breakdownWith("23", {5101, 123, 5004});
    const double sheet5101 = basicPrice(5101), sheet5004 = basicPrice(5004);
    raiseOperatorWage();
    const int32_t plywood = store::FindTankaByCodeA(241);
    store::ReadTankaA(plywood);
    for (int d = 1; d <= 28; ++d) store::state().TankaBufferA.Price[d] += 500;
    store::WriteTankaA(plywood);
    // The user presses 中止 while the dialog shows the second line.
    shell::RecalcStopForm& stop = stopDialog();
    // The click is made from inside the title change, while the recalculation is still running.
    // The connection has to exist before the command starts, and the text ": 2 ]" picks out the
    // second line.
    QObject::connect(&stop, &QWidget::windowTitleChanged, &stop, [&stop](const QString& t) {
        if (t.contains(QStringLiteral(": 2 ]"))) stop.Command1.click();
    });
    dialogs.answer(ui::vbYes);
    u.SAIKEISAN.click();
    EXPECT_GT(basicPrice(5101), sheet5101);  // line 1 was done
    EXPECT_EQ(u.unregisteredList(), "");     // line 2 was not reached
    EXPECT_EQ(dialogs.calls().size(), 1u);   // so no list question
    EXPECT_EQ(basicPrice(5004), sheet5004);  // nor line 3
    EXPECT_TRUE(u.isEnabled());
    EXPECT_FALSE(stop.isLoaded());
}

TEST_F(UchiCommandsWindow, IndexRepairRebuildsTheCodeIndexAndPutsTheCaptionBack) {
    editor::uchi& u = openBreakdown("24");
    store::ClearTankaRecordB();
    store::state().TankaBufferB.Code = 2500;
    store::AppendTankaB(job::ShownJobFiles());
    const std::string rx = testsupport::areaJob("n0000024").path(".RX");
    std::filesystem::remove(rx);
    store::SlotIndex::forgetAll();
    const std::string caption = u.Caption();

    // Answering No must leave the deleted index missing. This also shows that the file found later
    // comes from the confirmed run.
    dialogs.answer(ui::vbNo);
    u.INDEX.click();
    EXPECT_FALSE(std::filesystem::exists(rx));

    dialogs.answer(ui::vbYes);
    u.INDEX.click();
    EXPECT_EQ(dialogs.calls().back().prompt, "インデックスの修復を実行します");
    EXPECT_EQ(dialogs.calls().back().title, "積算データ");
    ASSERT_TRUE(std::filesystem::exists(rx));
    // The index begins with the code padded with zeros to five digits, so 2500 reads "02500".
    EXPECT_EQ(vb::BinaryFile::readAll(rx).substr(0, 5), "02500");
    EXPECT_TRUE(std::filesystem::exists(testsupport::areaJob("n0000024").path(".REO")));
    EXPECT_EQ(u.Caption(), caption);
}

TEST_F(UchiCommandsWindow, AFailedIndexRepairShowsTheFileError) {
    editor::uchi& u = openBreakdown("29");
    // The unit-price file cannot be read: a folder stands in its place.
    std::filesystem::create_directories(testsupport::areaJob("n0000029").path(".RDM"));
    const std::string caption = u.Caption();
    // Two dialogs are expected: Yes starts the repair, and the cancel closes the error box that
    // follows.
    dialogs.answer(ui::vbYes).cancel();
    u.INDEX.click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].title, "エラー");
    // Refused by name, and said so in its own words, without the number.
    EXPECT_NE(dialogs.calls()[1].prompt.find(" の n0000029.RDM はフォルダーのため"), std::string::npos)
        << dialogs.calls()[1].prompt;
    // rfind with position 0 matches only at the very start, so this checks that the message does
    // not open with the error number.
    EXPECT_NE(dialogs.calls()[1].prompt.rfind("75:", 0), 0u);
    EXPECT_EQ(u.Caption(), caption);
    EXPECT_TRUE(u.isEnabled());
}

TEST_F(UchiCommandsWindow, LineLayoutPanelRefusesOutOfRangeValuesAndWritesNineLines) {
    editor::uchi& u = openBreakdown("25");
    u.setlinewidth.click();
    ASSERT_TRUE(u.Frame1.isVisibleTo(&u));

    struct Case {
        double width, start, adjust;
        const char* message;  // nullptr: stored
    };
    // Each row breaks one limit. The third keeps the start at 9, the edge of its range, so it
    // passes that check and the message must come from the adjustment of 6.
    const Case refused[] = {
        {10, 0, 0, "0～9 の範囲で設定してください"},
        {0, -10, 0, "-9～9 の範囲で設定してください"},
        {0, 9, 6, "-5～5 の範囲で設定してください"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message);
        u.imCHOSEI.setValue(c.width);
        u.imCHOSEI2.setValue(c.start);
        u.imCHOSEI3.setValue(c.adjust);
        dialogs.answer(ui::vbOK);
        u.ComLok.click();
        EXPECT_EQ(dialogs.calls().back().prompt, c.message);
        EXPECT_TRUE(u.Frame1.isVisibleTo(&u));
    }
    // Checked after all three refusals: none of them may have created the settings file.
    const std::string ini = vb::programFolder() + "/lineW32.ini";
    EXPECT_FALSE(std::filesystem::exists(ini));

    u.CSSpin1.setValue(3);  // the spin fills its box
    EXPECT_EQ(u.imCHOSEI.value(), 3.0);
    // Both values sit exactly on their limits, -9 and 5, and must be accepted.
    u.imCHOSEI2.setValue(-9);
    u.imCHOSEI3.setValue(5);
    u.Combo3.setListIndex(1);  // ２行
    u.ComLok.click();
    EXPECT_FALSE(u.Frame1.isVisibleTo(&u));
    EXPECT_EQ(shell::state().PrintRowsPerPage, 14);
    const std::string text = vb::BinaryFile::readAll(ini);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
    // The lines end in CR LF, so cutting at the first CR leaves the first value, the width 3.
    EXPECT_EQ(text.substr(0, text.find('\r')), "3");

    // 中止 closes the panel and keeps the stored values.
    u.setlinewidth.click();
    u.imCHOSEI.setValue(7);
    u.ComLcan.click();
    EXPECT_FALSE(u.Frame1.isVisibleTo(&u));
    // The 7 typed before cancelling is dropped; the width is still the 3 stored by the confirmed
    // pass.
    EXPECT_EQ(shell::state().PrintFrameWidth, 3);
}

// The two print panels work as dialogs from the keyboard: each opens with
// the focus on its first control, Tab and Shift+Tab go round its own
// controls however often they are pressed, and Esc then closes it.
TEST_F(UchiCommandsWindow, ThePrintPanelsKeepTheFocusUntilEscClosesThem) {
    editor::uchi& u = openBreakdown("27");
    // The window has to be active, otherwise QApplication::focusWidget() would not report the
    // focus the panels set.
    activate(u);
    struct Case {
        const char* name;
        ui::MenuItem& command;
        ui::Frame& panel;
        // For the number box the focus lands on its inner editor, not on the box itself, while the
        // check box takes it directly.
        QWidget* first;
    } cases[] = {
        {"印刷設定2", u.setlinewidth, u.Frame1, u.imCHOSEI.editor()},
        {"印刷設定1", u.setPRINT1, u.Frame3, &u.Check1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.command.click();
        QApplication::processEvents();
        ASSERT_TRUE(c.panel.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.first);
        std::set<QWidget*> visited;
        // Twenty-five Tabs forward and then twenty-five back, each sent to whichever control has
        // the focus at that moment. The ancestor test is false for the panel itself, so the focus
        // must stay on a control inside it.
        for (Qt::KeyboardModifiers m : {Qt::NoModifier, Qt::ShiftModifier}) {
            for (int i = 0; i < 25; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
                QWidget* now = QApplication::focusWidget();
                ASSERT_TRUE(now != nullptr && c.panel.isAncestorOf(now))
                    << "Tab " << i << " left the panel for " << (now ? now->metaObject()->className() : "nothing");
                visited.insert(now);
            }
        }
        EXPECT_GE(visited.size(), 3u);  // it does go round, not stay on one control
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(c.panel.isVisible());
    }
}

TEST_F(UchiCommandsWindow, PrintOptionsPanelStoresEachOptionInItsFile) {
    editor::uchi& u = openBreakdown("26");
    u.setPRINT1.click();
    ASSERT_TRUE(u.Frame3.isVisibleTo(&u));
    u.Check1.setValue(0);     // コード印字 off
    u.Check4.setValue(1);     // 単価抜き
    u.Option3[1].setValue(true);  // 処分費印字
    u.Command3.click();
    EXPECT_FALSE(u.Frame3.isVisibleTo(&u));
    int16_t code = 0, nukip = 0, niji = 0;
    job::ReadPrnCodeSetting(code);
    job::ReadNukipSetting(nukip);
    job::ReadNijiSetting(niji);
    // The code option is stored the other way round from its box: unticked (0) is written as 1.
    // The second option is stored as ticked, 1, and Option3[1] as 2. The locals start at 0, so a
    // setting that was not read would fail.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(nukip, 1);
    EXPECT_EQ(niji, 2);

    // The package-quantity switch stores its value and comes back on a second press.
    const int16_t pack = pricedb::packSettings().IncludePackQty;
    u.setpack.click();
    pricedb::ReadPackQtySetting();
    // The test starts from whatever value is set: 1 turns to 0, anything else to 1. The setting is
    // read back after each press, so the stored value is compared.
    EXPECT_EQ(pricedb::packSettings().IncludePackQty, pack == 1 ? 0 : 1);
    EXPECT_EQ(u.setpack.checked(), pack != 1);
    u.setpack.click();
    pricedb::ReadPackQtySetting();
    EXPECT_EQ(pricedb::packSettings().IncludePackQty, pack);
}

TEST_F(UchiCommandsWindow, GeneralDataTakesTheRowsAsTheGridShowsThem) {
    editor::uchi& u = openBreakdown("27");
    typeEnter(u, "101");
    typeEnter(u, "2");
    const std::string path = root.file("out.CSV");

    dialogs.cancel();
    u.HANYOU.click();
    EXPECT_FALSE(std::filesystem::exists(path));

    dialogs.answerFile(path);
    u.HANYOU.click();
    // The output is in code page 932 and is converted before comparing with the literals here.
    const std::string text = text::fromCp932(vb::BinaryFile::readAll(path));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // Three heading lines, the column titles and the single row typed above.
    ASSERT_EQ(lines.size(), 5u);
    // Thirteen bytes of UTF-8: the opening quote and four characters of three bytes each.
    EXPECT_EQ(lines[0].substr(0, 13), "\"水路工事");
    EXPECT_EQ(lines[3], "\"工　　種\",\"単位\",\"数  量\",\"単   価\",\"金   額\"");
    EXPECT_NE(lines[4].find("普通作業員"), std::string::npos);
    EXPECT_NE(lines[4].find(",\"2\","), std::string::npos);
}

TEST_F(UchiCommandsWindow, RoundingChoiceAndBasicDataQuestionAreStored) {
    editor::uchi& u = openBreakdown("28");
    typeEnter(u, "101");
    typeEnter(u, "1.234");
    EXPECT_EQ(u.Combo4.listIndex(), 0);
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    const double unrounded = job::state().JobRecordBuffer.DirectCost[1];
    // The cost must not already be a multiple of 1,000, or cutting it down would change nothing
    // and the check below would pass without any rounding.
    ASSERT_NE(std::fmod(unrounded, 1000.0), 0.0);
    u.Combo4.setListIndex(2);  // 1,000円未満切捨
    // The record is read again because the choice alone must have stored both itself and the cut
    // cost; 25,543 would become 25,000.
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectRounding, 2);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectCost[1], std::floor(unrounded / 1000) * 1000);

    const int16_t ask = job::state().ShowFileAMessage;
    u.MSGSHOW.click();
    EXPECT_EQ(job::state().ShowFileAMessage, ask == 1 ? 0 : 1);
    EXPECT_EQ(u.MSGSHOW.checked(), ask != 1);
    // Reading the setting back shows that the switch was saved and not only flipped in memory.
    job::ReadShowaSetting();
    EXPECT_EQ(job::state().ShowFileAMessage, ask == 1 ? 0 : 1);
}

}  // namespace
