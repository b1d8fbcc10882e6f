// The package table editors opened from the basic master's 施工パッケージ
// menu on the sample package database: each Enter writes through at once,
// new rows get their record through their key, row deletion, the check
// columns, the current basic prices of the standard items with the pick
// from the search window, and the print shown first in the page view.
#include <QApplication>
#include <gtest/gtest.h>

#include "check_stop.h"

#include "master/forms/tanka_mas.h"
#include "master/master_window_fixture.h"
#include "pack_db_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/print/preview_view.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "pricedb/forms/db_pk_editors.h"
#include "pricedb/forms/register_forms.h"
#include "pricedb/pack_db.h"
#include "pricedb/pack_walk.h"
#include "print/tanka_p.h"
#include "shell/code_receiver.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace pack_editors_window_test {

using namespace pricedb;

class PackEditors : public mastertest::MasterWindowTest {
protected:
    void SetUp() override {
        MasterWindowTest::SetUp();
        pricedb::registerForms();
        shell::state().PackDbPath = (area.path() / "h31packA.mdb").string();
        pricedbtest::makeSamplePackDb(shell::state().PackDbPath);
        master = &openWindow<master::TANKA_MAS>(shell::form::TANKA_MAS);
    }
    void TearDown() override {
        ui::forms().reset();
        ClosePackDb();
        MasterWindowTest::TearDown();
    }
    template <class F>
    F& editor(ui::MenuItem& item, const char* name) {
        EXPECT_TRUE(item.enabled());
        item.click();
        return ui::forms().get<F>(name);
    }
    // Types `text` into a cell and presses Enter there.
    static void type(PackTableEditor& e, int col, int row, const std::string& text) {
        e.ss.setActiveCell(col, row);
        e.ss.setText(col, row, text);
        int16_t key = 13;
        e.ss.onKeyDown(key, 0);
    }
    // One field of the rows a query finds, read from the file.
    std::vector<std::string> onDisk(const std::string& sql, const std::string& field) {
        db::Connection c;
        c.open(shell::state().PackDbPath);
        db::Recordset rs;
        rs.open(sql, c);
        std::vector<std::string> out;
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.isNull(field) ? "<null>" : rs.field(field).toText());
        return out;
    }
    void basicPrice(int32_t code, double price, const std::string& name, const std::string& unit) {
        store::ClearTankaRecordA();
        auto& b = store::state().TankaBufferA;
        b.Code = code;
        b.Name = name;
        b.Spec = "ｽﾍﾟｯｸ";
        b.Unit = unit;
        b.Price[1] = price;
        store::AppendTankaA();
    }
    master::TANKA_MAS* master = nullptr;
};

TEST_F(PackEditors, WorkTypeRowGoesToDiskAndTheCompositionEditorOffersIt) {
    ui::ScriptedDialogs dialogs;
    auto& k = editor<db_pkKSH>(master->khKOUSHU, shell::form::db_pkKSH);
    ASSERT_TRUE(k.ss.isVisible());
    ASSERT_EQ(k.ss.maxRows(), 5);  // four work types and the empty row
    EXPECT_EQ(k.ss.getText(1, 1), "300");
    EXPECT_EQ(k.ss.getText(3, 2), "ＢＬ積工");
    EXPECT_NE(k.Caption().find(shell::state().PackDbPath), std::string::npos);

    type(k, 1, 5, "12");
    EXPECT_EQ(k.ss.maxRows(), 6);
    type(k, 3, 5, "新工種");
    type(k, 2, 5, "7");
    EXPECT_EQ(onDisk("SELECT * FROM 工種 WHERE XID = 12", "名称"), std::vector<std::string>{"新工種"});
    EXPECT_EQ(dialogs.beeps(), 0);

    // A name typed before its NO: the NO is stored first.
    k.ss.setText(1, 6, "13");
    type(k, 3, 6, "名前先");
    EXPECT_EQ(onDisk("SELECT * FROM 工種 WHERE 名称 = '名前先'", "XID"), std::vector<std::string>{"13"});
    EXPECT_EQ(k.ss.maxRows(), 7);
    // An existing NO on the empty last row, and 40000, beep and store nothing.
    k.ss.setText(1, 7, "187");
    type(k, 3, 7, "上書き");
    type(k, 1, 7, "40000");
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(onDisk("SELECT * FROM 工種 WHERE XID = 187", "名称"), std::vector<std::string>{"ＢＬ積工"});
    EXPECT_EQ(onDisk("SELECT * FROM 工種", "XID").size(), 6u);

    auto& t = editor<db_pkTAN>(master->KIHON, shell::form::db_pkTAN);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::db_pkKSH));
    bool offered = false;
    for (int i = 0; i < t.Combo1.listCount(); ++i) offered |= t.Combo1.list(i) == "007:新工種";
    EXPECT_TRUE(offered);
}

// The package database's check stopped by the user as a table editor opens:
// the editor says nothing and closes again; opened again, it lists the work
// types.
TEST_F(PackEditors, AStoppedCheckOfThePackageDatabaseClosesTheEditorAndSaysNothing) {
    ui::ScriptedDialogs dialogs;
    {
        pricedbtest::StopTheCheck stop;
        editor<db_pkKSH>(master->khKOUSHU, shell::form::db_pkKSH);
        EXPECT_EQ(stop.titles, std::vector<std::string>{"データベースの確認 : h31packA.mdb"});
        EXPECT_TRUE(dialogs.calls().empty()) << dialogs.last().prompt;
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::db_pkKSH));
    }
    auto& k = editor<db_pkKSH>(master->khKOUSHU, shell::form::db_pkKSH);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(k.ss.maxRows(), 5);
}

TEST_F(PackEditors, CompositionChecksRatiosAndTheCalculationPricesWithThem) {
    ui::ScriptedDialogs dialogs;
    auto& t = editor<db_pkTAN>(master->KIHON, shell::form::db_pkTAN);
    EXPECT_FALSE(t.ss.isVisible());
    t.Combo1.setListIndex(1);  // 005:ＢＬ積工
    ASSERT_EQ(t.EditorWorkTypeId, 187);
    ASSERT_TRUE(t.ss.isVisible());
    ASSERT_EQ(t.ss.maxRows(), 4);
    // Rows by ID: 11, 12, 13.
    EXPECT_EQ(t.ss.getText(1, 2), "12");
    EXPECT_EQ(t.ss.getText(2, 2), "特殊");
    EXPECT_EQ(t.ss.getText(20, 2), "ﾊﾞｯｸﾎｳ");
    EXPECT_EQ(t.ss.getText(47, 2), "5.00");  // 30 + 40 + 25
    EXPECT_EQ(t.imText3.text(), "m2");

    type(t, 4, 2, "20");  // K 20, K1 30
    EXPECT_EQ(t.ss.getText(44, 2), "-10.00");
    type(t, 5, 2, "20");
    EXPECT_EQ(t.ss.getText(44, 2), "");
    type(t, 18, 2, "15");  // S 15 without SNO
    EXPECT_EQ(t.ss.getText(47, 2), "");
    EXPECT_EQ(t.ss.getText(51, 2), "1");
    type(t, 6, 2, "12");  // K2 12 without K2NO
    EXPECT_EQ(t.ss.getText(48, 2), "2");

    SqlPackSource source(PackDbConnection());
    const auto row = source.composition(187, 12);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->k[0], 20);
    EXPECT_EQ(row->k[1], 20);
    EXPECT_EQ(row->s, 15);

    // A new row: its record and key, and one more empty row.
    type(t, 1, 4, "13");
    EXPECT_EQ(t.ss.maxRows(), 5);
    EXPECT_EQ(t.ss.getText(2, 4), "標準");
    const std::string key = t.ss.getText(52, 4);
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(onDisk("SELECT * FROM \"187基準\" WHERE IXNO = " + key, "ID"), std::vector<std::string>{"13"});
    // 0 as the condition of a new row stores nothing and leaves the row without key.
    type(t, 1, 5, "0");
    EXPECT_EQ(t.ss.getText(52, 5), "");
    EXPECT_EQ(t.ss.maxRows(), 5);
}

TEST_F(PackEditors, AFailedStoreIsReportedAndTheEditorGoesOn) {
    ui::ScriptedDialogs dialogs;
    auto& t = editor<db_pkTAN>(master->KIHON, shell::form::db_pkTAN);
    t.Combo1.setListIndex(1);
    {
        db::Connection c;
        c.open(shell::state().PackDbPath);
        c.execute("DROP TABLE \"187基準\"");
    }
    dialogs.answer(ui::vbOK);
    type(t, 4, 2, "35");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::db_pkTAN));
    // The next work type stores as before; the missing table shows an empty grid.
    t.Combo1.setListIndex(2);
    type(t, 4, 1, "10");
    EXPECT_EQ(onDisk("SELECT * FROM \"193基準\"", "K"), std::vector<std::string>{"10"});
    t.Combo1.setListIndex(1);
    EXPECT_EQ(t.ss.maxRows(), 0);
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

TEST_F(PackEditors, WorkType193ShowsFiveDecimals) {
    auto& t = editor<db_pkTAN>(master->KIHON, shell::form::db_pkTAN);
    t.Combo1.setListIndex(2);  // 899:芝張工
    ASSERT_EQ(t.EditorWorkTypeId, 193);
    type(t, 3, 1, "1.23456");
    EXPECT_EQ(t.ss.getText(3, 1), "1.23456");
    EXPECT_EQ(onDisk("SELECT * FROM \"193基準\"", "標準単価"), std::vector<std::string>{"1.23456"});
    t.Combo1.setListIndex(1);
    type(t, 3, 1, "1.23456");
    EXPECT_EQ(t.ss.getText(3, 1), "1.235");
}

TEST_F(PackEditors, ConditionRowsLevelsAndDeletion) {
    ui::ScriptedDialogs dialogs;
    auto& j = editor<db_pkKJN>(master->khJOKEN, shell::form::db_pkKJN);
    j.Combo1.setListIndex(1);
    ASSERT_EQ(j.ss.maxRows(), 12);
    const int last = j.ss.maxRows();
    // A level-2 entry under 大型 (3).
    type(j, 1, last, "3");
    EXPECT_EQ(j.ss.getText(10, last), "1");
    type(j, 2, last, "4");
    EXPECT_EQ(j.ss.getText(10, last), "2");
    type(j, 12, last, "D種");
    type(j, 13, last, "12");
    EXPECT_EQ(j.ss.getText(14, last), "砂");
    EXPECT_EQ(j.ss.maxRows(), last + 1);

    SqlPackSource source(PackDbConnection());
    const auto level2 = source.levelRows(187, {{1, 3}}, 2);
    ASSERT_EQ(level2.size(), 4u);
    EXPECT_EQ(level2.back().name, "D種");
    EXPECT_EQ(level2.back().tree, 2);

    // 行削除 asks, deletes and clears the selection: a second 行削除 deletes nothing.
    const auto before = onDisk("SELECT * FROM \"187分類\"", "IXNO").size();
    j.ss.setActiveCell(12, 1);
    j.ss.onClick(12, 1);
    dialogs.answer(ui::vbYes);
    j.GYOdelete_Click();
    EXPECT_EQ(dialogs.calls().back().prompt, "選択されたデータを削除します。");
    EXPECT_EQ(dialogs.calls().back().title, "1行");
    EXPECT_EQ(onDisk("SELECT * FROM \"187分類\"", "IXNO").size(), before - 1);
    EXPECT_EQ(j.ss.maxRows(), last);
    j.GYOdelete_Click();
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(onDisk("SELECT * FROM \"187分類\"", "IXNO").size(), before - 1);

    // "右方向" moves to the next cell.
    j.ComSS[4]->click();
    EXPECT_EQ(j.ss.editEnterAction(), ui::kEnterNext);
}

TEST_F(PackEditors, StandardPricesShowTheBasicPriceAndTakeAPick) {
    basicPrice(4711, 1234.5, "鉄筋", "t");
    ui::ScriptedDialogs dialogs;
    auto& p = editor<db_pkTNK>(master->khTANKA, shell::form::db_pkTNK);
    p.Combo1.setListIndex(0);  // 材料(1000番未満)
    ASSERT_EQ(p.ss.maxRows(), 3);  // items 12 (no order) and 7
    ASSERT_EQ(p.ss.getText(1, 2), "7");
    type(p, 5, 1, "4711");
    EXPECT_EQ(p.ss.getText(4, 1), "1234.5");
    EXPECT_EQ(p.ss.getText(6, 1), "鉄筋ｽﾍﾟｯｸ");
    EXPECT_EQ(p.ss.getText(7, 1), "t");
    EXPECT_EQ(onDisk("SELECT * FROM 標準単価 WHERE ID1 = 3 AND ID2 = 12", "CODE01"), std::vector<std::string>{"4711"});

    // 1000 in 材料 is refused with the message.
    dialogs.answer(ui::vbOK);
    type(p, 1, 3, "1000");
    EXPECT_EQ(dialogs.calls().back().prompt, "番号は　1000　未満で入力してください。");
    EXPECT_EQ(p.ss.maxRows(), 3);

    // A pick from the search window lands in the active item's code cell and is stored.
    p.ss.setActiveCell(3, 2);
    dynamic_cast<shell::PriceCodeReceiver&>(p).takePriceCode("4711");
    EXPECT_EQ(p.ss.getText(5, 2), "4711");
    EXPECT_EQ(p.ss.getText(4, 2), "1234.5");
    EXPECT_EQ(onDisk("SELECT * FROM 標準単価 WHERE ID1 = 3 AND ID2 = 7", "CODE01"), std::vector<std::string>{"4711"});

    ui::forms().unload(shell::form::db_pkTNK);
}

TEST_F(PackEditors, PrintIsShownFirstInThePageView) {
    ui::ScriptedDialogs dialogs;
    auto& k = editor<db_pkKSH>(master->khKOUSHU, shell::form::db_pkKSH);
    k.ssprint.click();
    ASSERT_TRUE(k.FramePRE.isVisible());
    EXPECT_EQ(k.Lapage.text().toStdString(), "1/1");
    EXPECT_FALSE(k.ssprint.visible());
    // Cancelling the printer dialog keeps the page view; 中止 closes it.
    dialogs.cancel();
    k.ComPREP.click();
    EXPECT_TRUE(k.FramePRE.isVisible());
    k.ComPcan.click();
    EXPECT_FALSE(k.FramePRE.isVisible());
    EXPECT_TRUE(k.ssprint.visible());

    // Confirmed: the landscape pages with the title go to the printer and the page view closes.
    std::vector<std::vector<printdoc::TextEntry>> sent;
    std::vector<int> orientation;
    print::tanka_p::printerOutput() = [&](const printdoc::Document& d, const ui::PrintRequest& r, const std::string&,
                                          print::tanka_p::ProgressBox) {
        sent.push_back(printdoc::texts(d));
        orientation.push_back(r.orientation);
    };
    k.ssprint.click();
    dialogs.confirmPrint();
    k.ComPREP.click();
    print::tanka_p::printerOutput() = nullptr;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(orientation[0], 2);
    bool title = false, row = false;
    for (const auto& e : sent[0]) {
        title |= e.text.find("施工パッケージ　工種") != std::string::npos;
        row |= e.text == "ＢＬ積工";
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(row);
    EXPECT_FALSE(k.FramePRE.isVisible());

    // A list editor prints nothing before a choice.
    auto& j = editor<db_pkKJN>(master->khJOKEN, shell::form::db_pkKJN);
    j.ssprint_Click();
    EXPECT_FALSE(j.FramePRE.isVisible());
}

}  // namespace
