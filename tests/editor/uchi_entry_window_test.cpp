// The breakdown window's entry beyond codes and quantities: heading rows and
// their names, the marks of column 11, the 小計/前/次 buttons, edits that are
// not committed, and deleting the whole breakdown.
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <regex>
#include <string>

#include "editor/uchi_window_fixture.h"
#include "support/area_job.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "maint/dic_db.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/text_db_template.h"
#include "platform/text/cp932.h"
#include "platform/ui/help.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "store/job_files.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace uchi_entry_window_test {

using editortest::UchiWindow;

class UchiEntryWindow : public UchiWindow {
protected:
    static void click(editor::uchi& u, int col, int row) {
        u.ss.showCell(col, row);
        QTest::mouseClick(u.ss.view()->viewport(), Qt::LeftButton, {}, u.ss.cellRect(col, row).center());
    }
};

TEST_F(UchiEntryWindow, AHeadingRowTakesItsNameFromTheNameBoxAndKeepsItAfterReopening) {
    // One stock name in SHOKEI.MAS (a fresh file holds blank records, which the list leaves out).
    store::OpenShokeiMas();
    store::state().ShokeiBuffer.Number = 1;
    store::state().ShokeiBuffer.Name = "土工";
    store::WriteShokei(2);

    editor::uchi& u = twoLines("11");
    typeEnter(u, "-2");
    ASSERT_EQ(u.lines().count(), 3);
    EXPECT_EQ(stored(u, 3).Code, -2);
    EXPECT_TRUE(u.imkei.isVisible());
    EXPECT_TRUE(u.List1.isVisible());
    ASSERT_EQ(u.List1.listCount(), 1);
    EXPECT_EQ(text::rtrimBlanks(u.List1.list(0)), "土工");
    EXPECT_EQ(u.imkei.text(), "");

    typeInto(u.imkei, "擁壁工");
    QTest::keyClick(u.imkei.editor(), Qt::Key_Return);
    EXPECT_FALSE(u.imkei.isVisible());
    EXPECT_FALSE(u.List1.isVisible());
    EXPECT_EQ(u.ss.activeRow(), 4);
    EXPECT_EQ(u.ss.activeCol(), 2);
    EXPECT_EQ(u.ss.getText(4, 3), " 擁壁工　　計");
    // Prices and amounts are grouped numbers; the cell keeps the plain value.
    EXPECT_TRUE(std::regex_match(u.ss.getText(8, 1), std::regex("[0-9]{1,3}(,[0-9]{3})+")));
    EXPECT_EQ(u.ss.getText(8, 1).find(','), u.ss.getText(8, 1).size() - 4);
    EXPECT_EQ(u.ss.getValue(8, 1).find(','), std::string::npos);
    // Its section starts below it: nothing there yet.
    EXPECT_EQ(u.ss.getText(9, 3), "0");

    // On disk: code -2 at offset 0, the name at offset 68 in 24 CP932 bytes.
    const auto bytes = vb::BinaryFile::readAll(testsupport::areaJob("n0000011").path(".UCH"));
    ASSERT_EQ(bytes.size(), 3u * 104u);
    const std::string rec3 = bytes.substr(2 * 104, 104);
    EXPECT_EQ(static_cast<unsigned char>(rec3[0]), 0xFE);
    EXPECT_EQ(rec3.substr(68, 24), text::toCp932("擁壁工") + std::string(18, ' '));
    EXPECT_EQ(vb::BinaryFile::readAll(testsupport::areaJob("n0000011").path(".UC2")).size(), 3u * 316u);

    // Enter on the name of the heading row opens the box with the bare title;
    // a click on a stock name stores that one.
    u.ss.setActiveCell(4, 3);
    typeEnter(u, "");
    ASSERT_TRUE(u.imkei.isVisible());
    EXPECT_EQ(u.imkei.text(), "擁壁工");
    u.List1.setListIndex(0);
    EXPECT_EQ(text::rtrimBlanks(stored(u, 3).HeadingName), "土工");

    const auto shown = rows(u);
    const std::string sums = totals(u);
    u.cancel.click();
    editor::uchi& again = openBreakdown("11");
    EXPECT_EQ(rows(again), shown);
    EXPECT_EQ(totals(again), sums);
}

TEST_F(UchiEntryWindow, HeadingCodesAreRefusedOnMarkedRowsAndCycleWithTheSubtotalButton) {
    editor::uchi& u = twoLines("12");
    // Column 11 of a line toggles its dewatering mark with one click.
    click(u, 11, 1);
    EXPECT_EQ(u.ss.getText(11, 1), "*");
    EXPECT_EQ(stored(u, 1).DewaterMark, "1");
    EXPECT_FALSE(u.Label1TAISHOU.caption().empty());

    // A heading code on the marked row beeps and changes nothing.
    const int beeps = dialogs.beeps();
    u.ss.setActiveCell(2, 1);
    u.ss.setText(2, 1, "-1");
    u.ENTER[0].setValue(true);
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(stored(u, 1).Code, 101);
    EXPECT_EQ(u.ss.activeCol(), 2);
    click(u, 11, 1);
    EXPECT_EQ(u.ss.getText(11, 1), "");
    EXPECT_EQ(stored(u, 1).DewaterMark, " ");

    // 小計 on the empty entry row: 大計, 中計, 小計, 大計, each stored at once.
    for (int32_t expected : {-1, -2, -3, -1}) {
        u.ss.setActiveCell(2, 3);
        u.ComKEI.click();
        EXPECT_EQ(stored(u, 3).Code, expected);
    }
    EXPECT_EQ(u.lines().count(), 3);
    // On a unit-price line the button only shows -1; leaving the cell drops it.
    u.ss.setActiveCell(2, 2);
    u.ComKEI.click();
    EXPECT_EQ(u.ss.getText(2, 2), "-1");
    EXPECT_EQ(stored(u, 2).Code, 102);
    u.ss.setActiveCell(2, 1);
    EXPECT_EQ(u.ss.getText(2, 2), "102");
}

TEST_F(UchiEntryWindow, TheMoveButtonsStepThroughTheBasicPricesKeepingTheQuantity) {
    editor::uchi& u = twoLines("13");
    u.ss.setActiveCell(2, 1);
    u.ComTUGI.click();
    EXPECT_EQ(stored(u, 1).Code, 102);
    EXPECT_EQ(stored(u, 1).Quantity[1], 2);
    EXPECT_EQ(u.ss.getText(2, 1), "102");
    EXPECT_NE(u.ss.getText(4, 1).find("特殊作業員"), std::string::npos);
    u.commae.click();
    EXPECT_EQ(stored(u, 1).Code, 101);
    EXPECT_EQ(u.lines().count(), 2);

    // 次 on the empty row only beeps.
    const int beeps = dialogs.beeps();
    u.ss.setActiveCell(2, 3);
    u.ComTUGI.click();
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(u.lines().count(), 2);
}

// A line's quantity takes ±9,999,999.999, as a sheet's does, and no more:
// a quantity beyond (whose amount would print wider than its column) is
// refused at Enter with the limit said, the stored quantity kept and the
// cell showing it again; within, it is stored.
TEST_F(UchiEntryWindow, TheQuantityTakesUpToItsLimitAndSaysTheLimitBeyond) {
    editor::uchi& u = twoLines("16");
    const std::vector<std::string> limit = {"-9999999.999～9999999.999 の範囲で設定してください"};
    struct Case {
        const char* typed;
        std::optional<double> stored;  // nothing: refused, 2 kept
        const char* shown;
    } cases[] = {
        {"9999999.999", 9999999.999, "9,999,999.999"},
        {"-9999999.999", -9999999.999, "-9,999,999.999"},
        {"10000000", std::nullopt, "2.000"},
        {"123456789", std::nullopt, "2.000"},
        {"-10000000", std::nullopt, "2.000"},
        {"12.5", 12.5, "12.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Row 1 back at 2 before each case.
        store::UchiLine line = store::GetUchiLine(u.lines().Files, u.lines().recordOf(1));
        line.line.Quantity[1] = 2;
        store::WriteUchiLine(u.lines().Files, u.lines().recordOf(1), line);
        u.ss.setActiveCell(2, 2);
        u.ShowAllUchiRows();
        ui::ScriptedDialogs said;
        said.answer(ui::vbOK);
        said.onUnexpected = [](const std::string&) {};
        enterAt(u.ss, 6, 1, c.typed);
        EXPECT_EQ(stored(u, 1).Quantity[1], c.stored.value_or(2));
        if (c.stored) {
            EXPECT_EQ(said.messages(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(said.messages(), limit);
            ASSERT_FALSE(said.calls().empty());
            EXPECT_EQ(said.calls().back().title, "内　訳　表");
        }
        u.ss.setActiveCell(2, 2);
        EXPECT_EQ(u.ss.getText(6, 1), c.shown);
    }
}

TEST_F(UchiEntryWindow, AnEditLeftWithoutEnterIsDiscarded) {
    editor::uchi& u = twoLines("14");
    u.ss.setActiveCell(2, 1);
    u.ss.setText(2, 1, "103");
    u.ss.setText(6, 1, "99");
    u.ss.setActiveCell(2, 2);
    EXPECT_EQ(u.ss.getText(2, 1), "101");
    EXPECT_EQ(u.ss.getText(6, 1), "2.000");
    EXPECT_EQ(stored(u, 1).Code, 101);
    // On the entry row the typed cells empty.
    u.ss.setActiveCell(2, 3);
    u.ss.setText(2, 3, "103");
    u.ss.setActiveCell(2, 1);
    EXPECT_EQ(u.ss.getText(2, 3), "");
}

TEST_F(UchiEntryWindow, DeletingTheWholeBreakdownAsksFirstAndLeavesZeroTotals) {
    editor::uchi& u = twoLines("15");
    const std::string uch = testsupport::areaJob("n0000015").path(".UCH");
    dialogs.answer(ui::vbNo);
    u.SAKUJO.click();
    EXPECT_EQ(u.lines().count(), 2);
    EXPECT_TRUE(std::filesystem::exists(uch));

    dialogs.answer(ui::vbYes);
    u.SAKUJO.click();
    EXPECT_EQ(dialogs.calls().back().prompt, "内訳表の行をすべて削除します。（明細等は削除されません）");
    EXPECT_EQ(u.lines().count(), 0);
    EXPECT_EQ(u.ss.maxRows(), 1);
    EXPECT_EQ(u.ss.getText(2, 1), "");
    EXPECT_EQ(u.ss.activeRow(), 1);
    EXPECT_EQ(text::trimBlanks(u.Labelkei[1].caption()), "0");
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectCost[1], 0);

    // The emptied breakdown is still the job's: a line typed next is stored
    // in the job's own files, not beside the program.
    typeEnter(u, "101");
    ASSERT_EQ(u.lines().count(), 1);
    EXPECT_EQ(store::UchiLineCount(testsupport::areaJob("n0000015")), 1);
    EXPECT_EQ(stored(u, 1).Code, 101);
    EXPECT_FALSE(std::filesystem::exists(".UCH"));
}

TEST_F(UchiEntryWindow, TheNameBoxOffersAndAddsWordsOfTheTextDatabase) {
    const std::string path = root.file("dic.mdb");
    db::buildTextDatabaseTemplate(path);
    {
        db::Connection c;
        c.open(path);
        c.execute("INSERT INTO \"工種\" (\"文字\", \"読み\") VALUES (?, ?)", {"擁壁工", "ようへき"});
        c.execute("INSERT INTO \"工種\" (\"文字\", \"読み\") VALUES (?, ?)", {"排水工", "はいすい"});
    }
    maint::dicState().DicDbEnabled = 1;
    maint::dicState().DicDbConnString = maint::DicConnStringFor(path);

    editor::uchi& u = openBreakdown("16");
    EXPECT_TRUE(u.DicMente.visible());
    typeEnter(u, "-3");
    ASSERT_TRUE(u.imkei.isVisible());
    // The list follows the key releases of ordinary keys (Backspace here).
    typeInto(u.imkei, "ようx");
    QTest::keyClick(u.imkei.editor(), Qt::Key_Backspace);
    ASSERT_TRUE(u.ListDic.isVisibleTo(&u));
    ASSERT_EQ(u.ListDic.listCount(), 1);
    EXPECT_EQ(u.ListDic.list(0), "擁壁工");
    // A query that fails (the table has gone) leaves the list and the box as they are.
    {
        db::Connection other;
        other.open(path);
        other.execute("ALTER TABLE \"工種\" RENAME TO \"工種old\"");
        typeInto(u.imkei, "x");
        QTest::keyClick(u.imkei.editor(), Qt::Key_Backspace);
        EXPECT_EQ(u.ListDic.listCount(), 1);
        EXPECT_EQ(u.imkei.text(), "よう");
        other.execute("ALTER TABLE \"工種old\" RENAME TO \"工種\"");
    }
    // A quote is just a character of the typed text.
    u.imkei.setText("");
    typeInto(u.imkei, "'x");
    QTest::keyClick(u.imkei.editor(), Qt::Key_Backspace);
    EXPECT_EQ(u.ListDic.listCount(), 0);

    u.imkei.setText("");
    typeInto(u.imkei, "側溝工");
    QTest::keyClick(u.imkei.editor(), Qt::Key_Return);
    EXPECT_EQ(text::rtrimBlanks(stored(u, 1).HeadingName), "側溝工");
    db::Connection c;
    c.open(path);
    db::Recordset rs;
    rs.open("SELECT * FROM \"工種\" WHERE \"文字\" = ?", c, {"側溝工"});
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs.field("読み").isNull());
}

TEST_F(UchiEntryWindow, AMissingTextDatabaseIsReportedOnceAndSwitchedOff) {
    maint::dicState().DicDbEnabled = 1;
    maint::dicState().DicDbConnString = maint::DicConnStringFor(root.file("missing.mdb"));
    dialogs.answer(ui::vbOK);
    editor::uchi& u = openBreakdown("17");
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().front().title, "文字データベースは使用できません。");
    EXPECT_EQ(maint::dicState().DicDbEnabled, 0);
    EXPECT_FALSE(u.DicMente.visible());
    typeEnter(u, "101");
    EXPECT_EQ(u.lines().count(), 1);
}

TEST_F(UchiEntryWindow, HelpOpensItsTopicAndEndEndsTheProgram) {
    ui::RecordingHelp help;
    shell::state().HelpFilePath = "/opt/help/vxhelp.chm";
    editor::uchi& u = openBreakdown("18");
    u.HELP.click();
    u.SSEND.click();
    ASSERT_EQ(help.calls().size(), 2u);
    EXPECT_EQ(help.calls()[0], (ui::RecordingHelp::Call{ui::RecordingHelp::Call::Context, "/opt/help/vxhelp.chm", 5000}));
    EXPECT_EQ(help.calls()[1].kind, ui::RecordingHelp::Call::CloseAll);
    EXPECT_TRUE(ui::forms().loadedForms().empty());
}

TEST_F(UchiEntryWindow, WorkTypeAndChangeCountDecideWhatTheWindowShows) {
    struct Case {
        int16_t workType, changeCount;
        int16_t storedExtra, extraAfterLoad;
    };
    const Case cases[] = {{22, 0, 3, 0}, {23, 2, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workType);
        const char* number = c.workType == 22 ? "41" : "42";
        openBreakdown(number).cancel.click();
        const int16_t rec = job::state().CurrentJobRecord;
        job::ReadKojiRecord(rec);
        job::state().JobRecordBuffer.WorkType = c.workType;
        job::state().JobRecordBuffer.ChangeCount = c.changeCount;
        job::WriteKojiRecord(rec);
        job::WriteNijiSetting(c.storedExtra);
        editor::uchi& u = openBreakdown(number);
        const bool pipe = c.workType >= 23, change = c.changeCount != 0;
        EXPECT_EQ(u.Labelkz.isVisibleTo(&u), pipe);
        EXPECT_EQ(!u.Option3[3].isHidden(), pipe);  // inside the print-option panel, itself hidden
        EXPECT_EQ(u.ss.colWidth(14), pipe ? 12 : 0);
        EXPECT_EQ(job::state().ExtraAmountKind, c.extraAfterLoad);
        EXPECT_EQ(u.LabHENKO.isVisibleTo(&u), change);
        if (change) {
            EXPECT_EQ(u.LabHENKO.caption(), "第2回変更");
        }
        EXPECT_EQ(u.uchiprinthen.visible(), change);
        EXPECT_EQ(u.Labelkei[0].isVisibleTo(&u), change);
        EXPECT_EQ(u.ss.getText(6, 0), change ? "変更数量" : "数 量");
        EXPECT_EQ(u.ss.colWidth(7), change ? 13 : 0);
        u.cancel.click();
    }
}

}  // namespace
