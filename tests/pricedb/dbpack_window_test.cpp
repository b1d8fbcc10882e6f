// The package window DBpack driven from the job price dialog MEITANB: the
// category, work type and conditions chosen, the composition priced with
// the job's prices, 決定 and 登録 storing the price and its calculation at the
// same record number, and the stored calculation shown again; the checks of
// 決定; the package commands while the database is missing.
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "shellui/open_for_request.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "check_stop.h"
#include "pack_job_fixture.h"
#include "platform/db/connection.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/screen.h"
#include "platform/ui/scripted_dialogs.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/register_forms.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/era.h"
#include "shell/pick_request.h"
#include "shell/print_handover.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"
#include "support/program_output.h"
#include "support/shared_fixtures.h"

namespace dbpack_window_test {

using pricedb::DBpack;
using store::cell;
namespace fs = std::filesystem;

constexpr int32_t kNewCode = 2100;

class DbpackWindow : public pricedbtest::PackJobArea {
protected:
    DBpack& packWindow(master::MEITANB& d) {
        EXPECT_TRUE(d.Command7.isEnabled());
        d.Command7.click();
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
        return ui::forms().get<DBpack>(shell::form::DBpack);
    }
    // 土木工事, work type 187, 大型, B種, 特殊: composition 12.
    static void chooseExample(DBpack& p) { pricedbtest::chooseTheExample(p); }
    static std::vector<std::string> entries(const ui::ComboBox& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.listCount(); ++i) out.push_back(c.list(i));
        return out;
    }
};

TEST_F(DbpackWindow, APackagePriceIsStoredWithItsCalculationAndShownAgain) {
    master::MEITANB& d = priceDialog(kNewCode);
    ASSERT_EQ(d.IsNewPrice, 1);
    DBpack& p = packWindow(d);
    EXPECT_EQ(p.madeCode(), kNewCode);
    EXPECT_EQ(p.Label2.caption(), "2100");
    EXPECT_EQ(entries(p.Combo2), (std::vector<std::string>{"土木工事", "舗装"}));
    EXPECT_FALSE(p.ComOK.isEnabled());

    p.Combo2.setListIndex(0);
    EXPECT_EQ(entries(*p.Combo1[0]), (std::vector<std::string>{"005:ＢＬ積工", "899:芝張工", "900:法面工"}));
    p.Combo1[0]->setListIndex(0);
    EXPECT_EQ(p.imText1.text(), "BL積工");
    EXPECT_EQ(p.imText3.text(), "m2");
    EXPECT_EQ(p.Label1[2]->caption(), "種類");
    EXPECT_TRUE(p.imText4[0]->isVisibleTo(&p));
    EXPECT_TRUE(p.imText4[1]->isVisibleTo(&p));
    EXPECT_FALSE(p.imText4[2]->isVisibleTo(&p));
    EXPECT_TRUE(p.Combo1[1]->isVisibleTo(&p));
    EXPECT_FALSE(p.Combo1[2]->isVisibleTo(&p));
    p.Combo1[1]->setListIndex(2);
    EXPECT_EQ(entries(*p.Combo1[2]), (std::vector<std::string>{"A種", "B種", "　C種変形"}));
    p.Combo1[2]->setListIndex(1);
    p.Combo1[3]->setListIndex(1);

    EXPECT_EQ(p.LaPno.caption(), "12");
    EXPECT_EQ(p.imText2.text(), "B種 特殊");
    EXPECT_EQ(p.imPtanka.value(), 13700);
    EXPECT_EQ(p.imHtanka.value(), 12346);
    EXPECT_EQ(p.ss.getText(2, 2), "ﾊﾞｯｸﾎｳ");
    EXPECT_EQ(p.ss.getText(11, 2), "3001");
    EXPECT_EQ(p.ss.getText(3, 1), "30.00");
    EXPECT_EQ(p.ss.getText(15, 11), "0.6173");
    EXPECT_EQ(p.ss2.getText(8, 19), "13700");
    EXPECT_TRUE(p.ComOK.isEnabled());
    EXPECT_FALSE(p.ComPUT.isEnabled());

    // The record takes the standard data number the label was written from,
    // not the label's text (here another text than the number).
    p.LaPno.setCaption("1,2");
    p.ComOK.click();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(d.imNumber1.value(), 13700);
    EXPECT_EQ(text::rtrimBlanks(d.imText2.text()), "BL積工");
    EXPECT_EQ(text::rtrimBlanks(d.imText3.text()), "B種 特殊");
    EXPECT_EQ(d.LabelPACK.caption(), "施工パッケージ単価");
    EXPECT_EQ(d.PackRecordBuf.WorkTypeId, 187);
    EXPECT_FALSE(p.ComOK.isEnabled());
    EXPECT_TRUE(p.ComPUT.isEnabled());

    p.ComPUT.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));
    const auto stored = store::LookupTankaB(job::ShownJobFiles(), kNewCode);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value.PriceKind, "9");
    EXPECT_EQ(stored.value.Price[1], 13700);
    EXPECT_EQ(stored.value.PackWorkType, 187);
    const store::PackRecord rec = store::ReadPackRecord(job::ShownJobFiles(), stored.record);
    EXPECT_EQ(rec.WorkTypeId, 187);
    EXPECT_EQ(rec.RoundedPrice, 13700);
    EXPECT_EQ(rec.StdDataId, 12);
    EXPECT_EQ(rec.FixedOne, 1);
    EXPECT_EQ(rec.RoundingChoice, 2);
    EXPECT_EQ(rec.CondLevelId[1], 3);
    EXPECT_EQ(text::rtrimBlanks(rec.CondLevelText[3]), "特殊");
    EXPECT_EQ(text::rtrimBlanks(rec.CondLevelTitle[2]), "種類");
    EXPECT_EQ(cell(rec.KUnitPrice, 1, 1), dec::Currency::fromInt(12000));
    EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), stored.record).encode(), rec.encode());

    // Opened again: the stored calculation is on the screen as it was.
    master::MEITANB& again = priceDialog(kNewCode);
    EXPECT_EQ(again.PackWorkTypeId, 187);
    DBpack& q = packWindow(again);
    EXPECT_EQ(q.Combo1[0]->listIndex(), 0);
    EXPECT_EQ(q.Combo1[1]->text(), "大型");
    EXPECT_EQ(q.Combo1[2]->text(), "B種");
    EXPECT_EQ(q.Combo1[3]->text(), "特殊");
    EXPECT_FALSE(q.Combo1[4]->isVisibleTo(&q));
    EXPECT_EQ(q.imText1.text(), "BL積工");
    EXPECT_EQ(q.imPtanka.value(), 13700);
    EXPECT_EQ(q.LaPno.caption(), "12");
    EXPECT_EQ(q.ss.getText(11, 2), "3001");
    EXPECT_EQ(q.ss.getText(5, 2), "12,000");
    EXPECT_EQ(q.calc.CalcShown, "1");
    EXPECT_FALSE(q.ComOK.isEnabled());
    q.imText1.setText("BL積工A");
    EXPECT_TRUE(q.ComOK.isEnabled());
    q.fmcancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_TRUE(again.isVisible());

    // The dialog closed while the package window is open closes it too and
    // stays closed.
    packWindow(again);
    again.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_FALSE(again.isVisible());
}

// The formula sheet: without a supplied material row 19 ends at the price
// and rows 22 to 24 stay empty; with material 1 supplied (ICT活用 recomputes
// and changes nothing else) they show the gross price, the supplied amount
// and the net price, and the supplied term.
TEST_F(DbpackWindow, TheFormulaSheetShowsTheSuppliedPart) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    chooseExample(p);
    EXPECT_EQ(p.ss2.getText(2, 17), "1.109");
    EXPECT_EQ(p.ss2.getText(6, 19), "12346");
    EXPECT_EQ(p.ss2.getText(10, 19), "");
    EXPECT_EQ(p.ss2.getText(2, 22), "");
    EXPECT_EQ(p.ss2.getText(2, 1), "30");
    EXPECT_EQ(p.ss2.getText(2, 3), "100");
    EXPECT_EQ(p.ss2.getText(8, 1), "");  // machine 2 has no ratio

    p.calc.ZSupplied[0] = "1";
    p.CheckICT.click();
    EXPECT_EQ(p.imPtanka.value(), 10300);
    EXPECT_EQ(p.ss2.getText(10, 19), "13691.71");
    EXPECT_EQ(p.ss2.getText(12, 19), "3395.15");
    EXPECT_EQ(p.ss2.getText(14, 19), "10300");
    EXPECT_EQ(p.ss2.getText(2, 22), "25");
    EXPECT_EQ(p.ss2.getText(2, 24), "100");
    EXPECT_EQ(p.ss2.getText(4, 22), "5500");
    EXPECT_EQ(p.ss2.getText(18, 23), "0.275");
    EXPECT_TRUE(p.ComOK.isEnabled());
}

// Work type 187 is priced by area: per ha the base is the ㎡ price × 10,000;
// the price stored with the unit "ha" opens again in that unit.
TEST_F(DbpackWindow, AnAreaPricedPackageKeepsItsUnit) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    chooseExample(p);
    ASSERT_TRUE(p.FrameTANI.isVisibleTo(&p));
    EXPECT_TRUE(p.LabelTANI.isVisibleTo(&p));
    EXPECT_EQ(p.LabelTANI.caption(), "単位の選択");
    EXPECT_EQ(p.LabelTANI.parentWidget(), &p.FrameTANI);
    EXPECT_EQ(p.OptionTani[1]->caption(), "ha");
    p.OptionTani[1]->click();
    EXPECT_EQ(p.PackAreaUnit, 1);
    EXPECT_EQ(p.imHtanka.value(), 123460000);
    EXPECT_EQ(p.imPtanka.value(), 136920000);  // 136,917,140 up to the next 10,000
    p.imText3.setText("ha");
    p.ComOK.click();
    p.ComPUT.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), kNewCode).value.Price[1], 136920000);

    DBpack& q = packWindow(priceDialog(kNewCode));
    EXPECT_EQ(q.PackAreaUnit, 1);
    EXPECT_TRUE(q.OptionTani[1]->value());
    EXPECT_EQ(q.imPtanka.value(), 136920000);
    EXPECT_EQ(q.imHtanka.value(), 123460000);
}

// 決定 asks about every item that takes part without an area price; Cancel
// points at its 単価No cell and commits nothing. Material 1 half-entered is
// asked about whatever the other rows hold; another material alone is not.
TEST_F(DbpackWindow, DecideAsksAboutMissingPricesAndHalfEnteredQuantities) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    chooseExample(p);
    ASSERT_EQ(p.calc.CalcShown, "1");
    p.calc.KRatio[2] = 10;  // machine 2 takes part without a price

    dialogs.answer(ui::vbCancel);
    p.ComOK.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().prompt, "2行　機械単価が　0　です。");
    EXPECT_EQ(dialogs.last().title, "");
    EXPECT_EQ(p.ss.styleAt(11, 3).backColor, ui::qbColor(14));
    EXPECT_EQ(p.ss.activeRow(), 3);
    EXPECT_EQ(p.ss.activeCol(), 11);
    EXPECT_EQ(d.PackRecordBuf.WorkTypeId, 0);
    EXPECT_FALSE(d.imNumber1.value().has_value() && *d.imNumber1.value() == 13700);
    EXPECT_TRUE(p.ComOK.isEnabled());
    p.calc.KRatio[2] = 0;

    struct Case {
        std::vector<std::pair<float, float>> quantities;  // standard, area of materials 1..
        bool asked;
        int col;
    };
    const Case cases[] = {
        {{{2.5f, 0}, {0, 0}, {1, 0}}, true, 8},   // materials 1 and 3 half-entered
        {{{0, 3}}, true, 6},
        {{{0, 0}, {2, 0}}, false, 0},             // material 2 alone
        {{{2, 3}}, false, 0},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        p.calc.ZQty.fill(0);
        for (std::size_t i = 0; i < c.quantities.size(); ++i) {
            cell(p.calc.ZQty, static_cast<int>(i) + 1, 0) = c.quantities[i].first;
            cell(p.calc.ZQty, static_cast<int>(i) + 1, 1) = c.quantities[i].second;
        }
        p.ComOK.setEnabled(true);
        p.ComPUT.setEnabled(false);
        if (c.asked) dialogs.answer(ui::vbCancel);
        p.ComOK.click();
        if (c.asked) {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.last().prompt, "実数量が入っていませんがいいですか?");
            EXPECT_EQ(dialogs.last().title, "1行目(材料)");
            EXPECT_EQ(p.ss.activeRow(), 11);
            EXPECT_EQ(p.ss.activeCol(), c.col);
            EXPECT_FALSE(p.ComPUT.isEnabled());
        } else {
            EXPECT_TRUE(dialogs.calls().empty());
            EXPECT_TRUE(p.ComPUT.isEnabled());
        }
    }
}

// Opened from a sheet the price dialog is closed: what it held before is
// not taken as this price's calculation, and 登録 stores nothing (the freshly
// loaded dialog holds no price): it says so, and the window stays open
// with its calculation.
TEST_F(DbpackWindow, OpenedWithThePriceDialogClosedNothingStaleIsUsedOrStored) {
    master::MEITANB& d = priceDialog(pricedbtest::kMachineCode);
    d.PackRecordBuf.WorkTypeId = 187;
    d.Unload();
    const int32_t prices = store::TankaRecordCountB(job::ShownJobFiles());
    // Opened for the request of the dialog it works for, on the price it makes.
    shell::HandQueriedCode(shell::form::DBpack, 2002);
    shell::OpenForRequest(shell::form::DBpack, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    auto& p = ui::forms().get<DBpack>(shell::form::DBpack);
    EXPECT_FALSE(p.Combo1[0]->isVisibleTo(&p));
    EXPECT_EQ(p.imText1.text(), "");
    chooseExample(p);
    p.ComOK.click();
    ASSERT_TRUE(d.isLoaded());
    EXPECT_EQ(d.EditCode, 0);
    EXPECT_TRUE(dialogs.calls().empty());
    dialogs.answer(ui::vbOK);
    p.ComPUT.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().prompt,
              "計算結果は登録されませんでした。\n臨時単価の画面から開いていないため、登録する単価がありません。");
    EXPECT_EQ(dialogs.last().title, "施工パッケージ");
    EXPECT_EQ(dialogs.last().icon, ui::vbExclamation);
    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_TRUE(p.ComPUT.isEnabled());
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), prices);
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), pricedbtest::kMachineCode).value.PackWorkType, 0);
    EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), 1).WorkTypeId, 0);
}

// A query that fails (here the composition table of work type 193 is
// gone) is shown in a message box; the window stays open and commits
// nothing.
TEST_F(DbpackWindow, AFailedQueryIsReportedAndTheWindowStaysOpen) {
    {
        db::Connection c;
        c.open(shell::state().PackDbPath);
        pricedbtest::cond(c, "193分類", 1, {1}, 5, "一般");
        c.execute("DROP TABLE \"193基準\"");
    }
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    p.Combo2.setListIndex(0);
    p.Combo1[0]->setListIndex(1);
    ASSERT_EQ(entries(*p.Combo1[1]), (std::vector<std::string>{"一般"}));
    dialogs.answer(ui::vbOK);
    p.Combo1[1]->setListIndex(0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().title, "施工パッケージ");
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_EQ(p.calc.CalcShown, "0");
    EXPECT_FALSE(p.ComOK.isEnabled());
    p.ComOK.click();
    EXPECT_EQ(d.PackRecordBuf.WorkTypeId, 0);
}

// A level that offers no choice because its rows hold NULL at the level
// above: the window says which, naming both levels by their captions, and
// stays where the user was. A level with nothing under it says nothing.
TEST_F(DbpackWindow, ALevelLeftWithoutAChoiceByANullLevelIsSaid) {
    {
        db::Connection c;
        c.open(shell::state().PackDbPath);
        pricedbtest::insert(c, "187分類", {{"TREE", db::Value(2)}, {"ID2", db::Value(1)}, {"ID", db::Value(0)},
                                           {"名称", db::Value("D種")}});
    }
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    p.Combo2.setListIndex(0);
    p.Combo1[0]->setListIndex(0);
    dialogs.answer(ui::vbOK);
    p.Combo1[1]->setListIndex(1);  // 中型: its second level only in the row left NULL
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"「" + p.Label1[2]->caption() + "」に選べる条件がありません。「" +
                                                            p.Label1[1]->caption() +
                                                            "」が空の行がデータベースにあります。"});
    EXPECT_EQ(dialogs.last().title, "施工パッケージ");
    EXPECT_FALSE(p.Label1[2]->caption().empty());
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
}

// Without the database file the package commands of both price forms are
// disabled; a published Jet file in its place is converted on opening.
TEST_F(DbpackWindow, PackageCommandsNeedTheDatabase) {
    fs::remove(shell::state().PackDbPath);
    master::MEITANB& d = priceDialog(kNewCode);
    EXPECT_FALSE(d.Command7.isEnabled());
    EXPECT_FALSE(d.SEKOUPACK.enabled());
    d.Unload();
    ui::forms().load(shell::form::TANKA_MAS);
    EXPECT_FALSE(ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS).SEKOUPACK.enabled());
    ui::forms().unload(shell::form::TANKA_MAS);

    pricedbtest::makeSamplePackDb(shell::state().PackDbPath);
    master::MEITANB& again = priceDialog(kNewCode);
    EXPECT_TRUE(again.Command7.isEnabled());
}

// The package database's check stopped by the user as DBpack opens: the
// window says nothing and closes again; opened again, the file is checked
// again and its categories listed.
TEST_F(DbpackWindow, AStoppedCheckOfThePackageDatabaseClosesTheWindowAndSaysNothing) {
    master::MEITANB& d = priceDialog(kNewCode);
    {
        pricedbtest::StopTheCheck stop;
        d.Command7.click();
        EXPECT_EQ(stop.titles, std::vector<std::string>{"データベースの確認 : h31packA.mdb"});
        EXPECT_TRUE(dialogs.calls().empty()) << dialogs.last().prompt;
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
    }
    DBpack& p = packWindow(d);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_GT(p.Combo2.listCount(), 0);
}

// A published package database that is damaged (a copy of a real Access
// file with blocks that lose a table's page map): the import's error is
// shown, the window closes again and the program goes on, and the file
// stays where it was for the next try, with nothing half converted beside it.
TEST_F(DbpackWindow, ADamagedPublishedPackageDatabaseIsReportedAndLeftInPlace) {
    const auto jet = testsupport::sharedFixtures("jet");
    if (!jet) GTEST_SKIP() << "no shared/fixtures/jet beside the repository";
    const std::string path = shell::state().PackDbPath;
    {
        std::ifstream in(*jet / "nwind.mdb", std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        for (size_t block : {6, 61, 182}) std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(block * 4096), 4096, '\0');
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const auto size = fs::file_size(path);
    master::MEITANB& d = priceDialog(kNewCode);
    dialogs.answer(ui::vbOK);
    d.Command7.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().title, "施工パッケージ");
    EXPECT_NE(dialogs.last().prompt.find("(データベース '" + path + "' のテーブル 'MSysQueries' が壊れています: "),
              std::string::npos)
        << dialogs.last().prompt;
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(fs::file_size(path), size);
    EXPECT_FALSE(fs::exists(path + ".converting"));
    EXPECT_FALSE(fs::exists(path + ".jet"));
}

}  // namespace

namespace dbpack_window_test {

// A cell edited by the user: its text, then the grid's change event.
void typeInto(DBpack& p, int col, int row, const std::string& text) {
    p.ss.setText(col, row, text);
    p.ss.onChange(col, row);
}

void enterCode(DBpack& p, int row, const std::string& code) {
    p.ss.setText(11, row, code);
    p.ss.setActiveCell(11, row);
    int16_t key = 13;
    p.ss.onKeyPress(key);
}

// The grid edits recompute the price: a labour premium and a material
// quantity typed, the boxes follow, and 決定 → 登録 stores them.
TEST_F(DbpackWindow, GridEditsRecomputeAndAreStored) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    chooseExample(p);
    ASSERT_EQ(p.imPtanka.value(), 13700);
    ASSERT_FALSE(p.ss.styleAt(6, 6).lock);

    typeInto(p, 6, 6, "1.5");
    EXPECT_EQ(p.calc.RFactor[0], 1.5f);
    EXPECT_EQ(p.ss.getText(5, 6), "33,000");
    const double afterLabour = *p.imPtanka.value();
    EXPECT_GT(afterLabour, 13700);
    EXPECT_TRUE(p.ComOK.isEnabled());

    typeInto(p, 8, 11, "2");
    EXPECT_EQ(cell(p.calc.ZQty, 1, 1), 2.f);
    EXPECT_EQ(p.ss.getText(5, 11), "11,000.0");
    EXPECT_GT(*p.imPtanka.value(), afterLabour);
    const double shownPrice = *p.imPtanka.value();
    typeInto(p, 6, 11, "2");  // both quantities: 決定 asks nothing

    p.ComOK.click();
    EXPECT_TRUE(dialogs.calls().empty());
    p.ComPUT.click();
    const auto stored = store::LookupTankaB(job::ShownJobFiles(), kNewCode);
    ASSERT_TRUE(stored);
    const store::PackRecord rec = store::ReadPackRecord(job::ShownJobFiles(), stored.record);
    EXPECT_EQ(rec.RFactor[0], 1.5f);
    EXPECT_EQ(cell(rec.ZQty, 1, 1), 2.f);
    EXPECT_EQ(stored.value.Price[1], rec.RoundedPrice >= 10 ? vb::Int(rec.RoundedPrice + 0.00001) : rec.RoundedPrice);
    EXPECT_NE(stored.value.Price[1], 13700);
    (void)shownPrice;
}

// The labour buttons of row 5: only items with a ratio, after the state's
// work-week option; 補正なし with option 0 empties the cells.
TEST_F(DbpackWindow, LabourButtonsSetThePremiumsOfTheLabourItems) {
    shell::InitWorkWeekFactors();
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    chooseExample(p);
    p.ss.onClick(8, 5);
    EXPECT_EQ(p.ss.getText(6, 6), "1.500");
    EXPECT_EQ(p.ss.getText(6, 7), "1.500");
    EXPECT_EQ(p.ss.getText(6, 9), "");  // no ratio
    EXPECT_GT(*p.imPtanka.value(), 13700);
    p.ss.onClick(9, 5);
    EXPECT_EQ(p.ss.getText(6, 6), "");
    EXPECT_EQ(p.calc.RFactor[0], 0);
    EXPECT_EQ(p.imPtanka.value(), 13700);
    p.calc.WorkWeekOption = 3;
    p.ss.onClick(8, 5);
    EXPECT_EQ(p.ss.getText(6, 6), "1.560");
    p.ss.onClick(9, 5);
    EXPECT_EQ(p.ss.getText(6, 6), "1.040");
    // A factor is shown from the decimal it holds: 1.0005 to three places is
    // 1.001 (its Single, 1.00049996…, would show 1.000).
    shell::state().WorkWeekFactors[3][2] = 1.0005f;
    p.ss.onClick(9, 5);
    EXPECT_EQ(p.ss.getText(6, 6), "1.001");
}

// Enter on a code cell: an unknown code gives both messages and stays; the
// price's own code is refused without a message; a found code prices the
// row; 0 clears the material.
TEST_F(DbpackWindow, CodeEntryInTheGrid) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    chooseExample(p);

    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    enterCode(p, 11, "8888");
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"該当データがありません。", "単価が　0　です。"}));
    EXPECT_EQ(dialogs.last().title, "no 8888");
    EXPECT_EQ(p.ss.getText(11, 11), "8888");
    EXPECT_EQ(p.ss.getText(9, 11), "");
    EXPECT_EQ(p.calc.ZCode[0], 8888);
    EXPECT_FALSE(p.DATAPREVIEW.visible());

    dialogs.clear();
    enterCode(p, 11, std::to_string(kNewCode));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(p.calc.ZCode[0], 8888);
    EXPECT_EQ(p.ss.styleAt(11, 11).backColor, ui::qbColor(14));

    enterCode(p, 11, std::to_string(pricedbtest::kLabour1Code));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(p.ss.getText(9, 11), "22,000.0");
    EXPECT_EQ(p.ss.getText(13, 11), "品目3002");
    EXPECT_EQ(cell(p.calc.ZUnitPrice, 1, 1), dec::Currency::fromInt(22000));

    enterCode(p, 11, "0");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(p.calc.ZCode[0], 0);
    EXPECT_EQ(p.ss.getText(11, 11), "");
    EXPECT_EQ(p.ss.getText(13, 11), "");

    // A pick from the search windows lands in column 11 of the active row.
    p.ss.setActiveCell(11, 2);
    p.takePriceCode(std::to_string(pricedbtest::kMaterialCode));
    EXPECT_EQ(p.calc.KCode[0], pricedbtest::kMaterialCode);
    EXPECT_EQ(p.ss.getText(7, 2), "5,500");

    // Labour rows take no code.
    enterCode(p, 6, "3001");
    EXPECT_EQ(p.calc.RCode[0], pricedbtest::kLabour1Code);
}

// 計算ﾃﾞｰﾀ消去: Cancel (the default) keeps everything; OK clears the
// calculation, the work type and the price dialog's package label, keeping
// the chosen work type; the price registered afterwards is a plain price.
TEST_F(DbpackWindow, ClearingTheCalculationLeavesAPlainPrice) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    chooseExample(p);
    p.ComOK.click();
    p.ComPUT.click();
    master::MEITANB& again = priceDialog(kNewCode);
    DBpack& q = packWindow(again);
    ASSERT_EQ(again.PackWorkTypeId, 187);
    ASSERT_EQ(q.calc.CalcShown, "1");

    dialogs.answer(ui::vbCancel);
    q.packDELETE.click();
    EXPECT_EQ(dialogs.last().prompt, "計算結果をクリアし、通常の単価に戻します。");
    EXPECT_EQ(dialogs.last().title, "計算ﾊﾟﾗﾒｰﾀｸﾘｱ");
    EXPECT_EQ(again.PackWorkTypeId, 187);
    EXPECT_EQ(q.ss.getText(11, 2), "3001");

    dialogs.answer(ui::vbOK);
    q.packDELETE.click();
    EXPECT_EQ(again.PackWorkTypeId, 0);
    EXPECT_EQ(again.PackRecordBuf, store::ClearedPackRecord());
    EXPECT_EQ(again.LabelPACK.caption(), "");
    EXPECT_EQ(q.Label9.caption(), "");
    EXPECT_EQ(q.ss.getText(11, 2), "");
    EXPECT_EQ(q.ss.getText(2, 2), "");
    EXPECT_FALSE(q.Combo1[1]->isVisibleTo(&q));
    EXPECT_EQ(q.Combo1[0]->listIndex(), 0);
    EXPECT_FALSE(q.ComOK.isEnabled());
    EXPECT_FALSE(q.ComPUT.isEnabled());

    q.fmcancel.click();
    again.ComPUT.setValue(true);
    const auto stored = store::LookupTankaB(job::ShownJobFiles(), kNewCode);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value.PackWorkType, 0);
    EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), stored.record).WorkTypeId, 0);
}

}  // namespace

namespace dbpack_window_test {

// プレビュー after 決定 draws the calculation sheet; a changed condition
// hides the print commands again.
TEST_F(DbpackWindow, PreviewShowsTheCalculationSheet) {
    shell::registerStopDialogs();
    print::registerForms();
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    EXPECT_FALSE(p.DATAPREVIEW.visible());
    chooseExample(p);
    p.ComOK.click();
    ASSERT_TRUE(p.DATAPREVIEW.visible());
    p.DATAPREVIEW.click();
    auto& preview = ui::forms().get<print::tanka_p>(shell::kPreviewForm);
    std::string all;
    for (const auto& e : printdoc::texts(preview.VSPrinter)) all += e.text + "\n";
    EXPECT_NE(all.find("施工パッケージ単価　計算表"), std::string::npos);
    EXPECT_NE(all.find("x{( 30/100 x 12000/"), std::string::npos) << all;

    if (testsupport::ProgramAvailable("pdftotext")) {
        const std::string path = root.path().string() + "/pack.PDF";
        dialogs.answerFile(path).answer(ui::vbOK);
        preview.makePDF.click();
        QProcess t;
        t.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
        t.waitForFinished();
        const std::string text = t.readAllStandardOutput().toStdString();
        EXPECT_NE(text.find("計算表"), std::string::npos) << text;
        EXPECT_NE(text.find("2100"), std::string::npos) << text;
    }
    dialogs.answer(ui::vbOK);  // composition 11 asks for its material quantity
    p.Combo1[3]->setListIndex(0);
    EXPECT_FALSE(p.DATAPREVIEW.visible());
}

}  // namespace

namespace dbpack_window_test {

// パッケージ検索: a word lists the packages containing it; a pick chooses
// the package's category and lists its work types; a word found nowhere is
// reported with the word as the title.
TEST_F(DbpackWindow, PackageSearchPicksTheCategoryAndListsItsWorkTypes) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    p.Combo2.setListIndex(1);
    p.ComKen.click();
    EXPECT_TRUE(p.FrameKen.isVisibleTo(&p));
    p.imMEISHO.setText("芝");
    p.ComKenstart.click();
    ASSERT_EQ(p.SSken.maxRows(), 1);
    EXPECT_EQ(p.SSken.getText(1, 1), "899:芝張工");
    EXPECT_EQ(p.SSken.getText(2, 1), "土木工事");
    p.SSken.onClick(1, 1);
    EXPECT_EQ(p.SSken.styleAt(3, 1).backColor, ui::qbColor(14));

    p.SSken.onDblClick(2, 1);
    EXPECT_FALSE(p.FrameKen.isVisibleTo(&p));
    EXPECT_EQ(p.Combo2.listIndex(), 0);
    EXPECT_EQ(d.PackWorkTypeId, 193);
    EXPECT_EQ(p.Label9.caption(), "193");
    EXPECT_EQ(entries(*p.Combo1[0]), (std::vector<std::string>{"005:ＢＬ積工", "899:芝張工", "900:法面工"}));
    EXPECT_TRUE(p.Combo1[0]->isVisibleTo(&p));
    EXPECT_FALSE(p.ComOK.isEnabled());

    dialogs.answer(ui::vbOK);
    p.imMEISHO.setText("it's");
    p.ComKenstart.click();
    EXPECT_EQ(dialogs.last().prompt, "該当データがありません");
    EXPECT_EQ(dialogs.last().title, "it's");
    EXPECT_EQ(p.SSken.maxRows(), 0);
}

// A package search whose query fails (a table it reads has gone from the
// database while the window is open) is reported in a message box; the
// window, its search frame and the chosen category stay, and the same
// search works again once the table is back.
TEST_F(DbpackWindow, AFailedPackageSearchIsReportedAndTheWindowStaysOpen) {
    for (const std::string table : {"工種", "大分類"}) {
        SCOPED_TRACE(table);
        dialogs.clear();
        master::MEITANB& d = priceDialog(kNewCode);
        DBpack& p = packWindow(d);
        p.Combo2.setListIndex(1);
        p.ComKen.click();
        p.imMEISHO.setText("芝");
        db::Connection other;
        other.open(shell::state().PackDbPath);
        other.execute("ALTER TABLE " + db::quoteName(table) + " RENAME TO gone");

        dialogs.answer(ui::vbOK);
        p.ComKenstart.click();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.last().title, "施工パッケージ");
        EXPECT_NE(dialogs.last().prompt, "該当データがありません");
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
        EXPECT_TRUE(p.FrameKen.isVisibleTo(&p));
        EXPECT_EQ(p.SSken.maxRows(), 0);
        EXPECT_EQ(p.Combo2.listIndex(), 1);
        EXPECT_EQ(d.PackWorkTypeId, 0);

        other.execute("ALTER TABLE gone RENAME TO " + db::quoteName(table));
        other.close();
        p.ComKenstart.click();
        EXPECT_EQ(dialogs.calls().size(), 1u);
        ASSERT_EQ(p.SSken.maxRows(), 1);
        EXPECT_EQ(p.SSken.getText(1, 1), "899:芝張工");
        p.fmcancel.click();
        d.Unload();
    }
}

}  // namespace

namespace dbpack_window_test {

// A package document that is not installed is reported under its command's name.
TEST_F(DbpackWindow, AMissingPackageDocumentIsReported) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    shell::state().PackListPdfPath = (root.path() / "none.pdf").string();
    // The market-price document is asked for first (no shared folder here);
    // its answer does not matter to the package document.
    dialogs.cancel();
    dialogs.answer(ui::vbOK);
    p.spOPEN1.click();
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.last().prompt, "インストールされていません。");
    EXPECT_EQ(dialogs.last().title, "施工パッケージ工種一覧");
}

}  // namespace

namespace dbpack_window_test {

struct ClassPickerStub : ui::Form, shell::PickRequestTaker {
    ClassPickerStub() : ui::Form(shell::form::BUN_SENTAKU) {}
};

// 分類: the picker opens at the class of the active row's item (a row
// without an item keeps the class before); the price picked in the search
// windows then prices that row.
TEST_F(DbpackWindow, ClassMenuOpensThePickerAtTheActiveItemsClass) {
    ui::forms().add<ClassPickerStub>(shell::form::BUN_SENTAKU);
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    chooseExample(p);
    ASSERT_TRUE(p.BUNKENsaku.enabled());
    const std::string cls("\x02\x05\x01", 3);
    p.calc.ItemClassCode[pricedb::kGroupZ][1] = cls;
    p.ss.setActiveCell(11, 11);
    p.BUNKENsaku.click();
    EXPECT_EQ(p.PickerClass, cls);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::BUN_SENTAKU));
    p.ss.setActiveCell(11, 5);
    p.BUNKENsaku.click();
    EXPECT_EQ(p.PickerClass, cls);

    p.ss.setActiveCell(11, 11);
    p.takePriceCode(std::to_string(pricedbtest::kLabour2Code));
    EXPECT_EQ(p.calc.ZCode[0], pricedbtest::kLabour2Code);
    EXPECT_EQ(p.ss.getText(9, 11), "15,000.0");
    EXPECT_EQ(cell(p.calc.ZPrice, 1, 1), dec::Currency::fromInt(15000));
}

}  // namespace

namespace dbpack_window_test {

struct JobListStub : ui::Form, shell::PickRequestTaker, shell::PriceSearchTaker {
    JobListStub() : ui::Form(shell::form::bunkenB) {}
};

// 文字: the word search refuses a search of neither unit prices nor sheets;
// with both ticked and 臨時単価 chosen it searches both and opens the job's list.
TEST_F(DbpackWindow, WordSearchOpensTheChosenList) {
    ui::forms().add<JobListStub>(shell::form::bunkenB);
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    p.moji.click();
    EXPECT_TRUE(p.FrameMJ.isVisibleTo(&p));
    p.imTextMJ.setText("  ");
    p.ComKensaku.click();
    EXPECT_FALSE(p.FrameMJ.isVisibleTo(&p));

    p.moji.click();
    p.imTextMJ.setText("砂");
    p.CheckMJ1.setValue(0);
    p.CheckMJ2.setValue(0);
    dialogs.answer(ui::vbOK);
    p.ComKensaku.click();
    EXPECT_EQ(dialogs.last().prompt, "単価･明細のいずれかあるいは両方をﾁｪｯｸしてください。");
    EXPECT_TRUE(p.FrameMJ.isVisibleTo(&p));

    p.CheckMJ1.setValue(1);
    p.CheckMJ2.setValue(1);
    p.OptionMJ[1]->setValue(true);
    p.ComKensaku.click();
    const shell::PriceSearch& asked = ui::forms().get<JobListStub>(shell::form::bunkenB).searched();
    EXPECT_EQ(asked.kind, 3);
    EXPECT_EQ(asked.words, "砂");
    EXPECT_FALSE(p.FrameMJ.isVisibleTo(&p));
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::bunkenB));
}

// On a screen 1366 by 768 the word-search panel (文字) opens over the price
// grid: the rounding options of 有効桁数５桁目以下 stay whole, uncovered and
// inside the window, and the window stays on the screen.
TEST_F(DbpackWindow, TheWordSearchPanelLeavesTheRoundingOptionsInSightOnASmallScreen) {
    struct SmallScreen {
        SmallScreen() { ui::setScreenSizeTwips(ui::twipsFromPixels(1366), ui::twipsFromPixels(768)); }
        ~SmallScreen() { ui::setScreenSizeTwips(std::nullopt, std::nullopt); }
    } small;
    DBpack& p = packWindow(priceDialog(kNewCode));
    activate(p);
    p.moji.click();
    QApplication::processEvents();
    ASSERT_TRUE(p.FrameMJ.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), p.imTextMJ.editor());
    const QRect panel = p.FrameMJ.geometry();
    EXPECT_TRUE(p.rect().contains(panel));
    for (ui::OptionButton* o : p.Option1) {
        SCOPED_TRACE(o->caption());
        const QRect r(o->mapTo(&p, QPoint(0, 0)), o->size());
        EXPECT_TRUE(o->isVisible());
        EXPECT_GE(r.height(), o->sizeHint().height()) << "squeezed";
        EXPECT_FALSE(panel.intersects(r)) << "covered by the panel";
        EXPECT_TRUE(p.rect().contains(r));
    }
    EXPECT_LE(p.width(), 1366) << "the window grew for the panel";
    EXPECT_LE(p.height(), 768) << "the window grew for the panel";
}

// ヘルプ opens the package window's topic.
TEST_F(DbpackWindow, HelpOpensItsTopic) {
    ui::RecordingHelp help;
    shell::state().HelpFilePath = "/opt/help/vxhelp.chm";
    packWindow(priceDialog(kNewCode)).HELP.click();
    EXPECT_EQ(help.calls(), (std::vector<ui::RecordingHelp::Call>{
                                {ui::RecordingHelp::Call::Context, "/opt/help/vxhelp.chm", 10226}}));
}

// The search word's box is yellow while it has the focus, and Enter there
// moves on to 検索開始.
TEST_F(DbpackWindow, TheSearchWordBoxShowsItsFocusAndEnterMovesToTheSearch) {
    DBpack& p = packWindow(priceDialog(kNewCode));
    activate(p);
    p.ComKen.click();
    QApplication::processEvents();
    ASSERT_TRUE(p.imMEISHO.hasFocus());
    EXPECT_EQ(p.imMEISHO.backColor(), ui::kFocusBackColor);
    int16_t enter = 13;
    p.imMEISHO.onKeyPress(enter);
    QApplication::processEvents();
    EXPECT_TRUE(p.ComKenstart.hasFocus());
    EXPECT_EQ(p.imMEISHO.backColor(), ui::kNormalBackColor);
}

// A package price made from the keyboard alone: the window opens in 大分類,
// Tab and Shift+Tab come round to it, its access keys reach both first
// lists, each list chosen hands the focus to the next, and 決定 and 登録
// are reached with the focus where the window leaves it.
TEST_F(DbpackWindow, APackagePriceIsMadeWithTheKeyboardAlone) {
    master::MEITANB& d = priceDialog(kNewCode);
    DBpack& p = packWindow(d);
    activate(p);
    ASSERT_EQ(QApplication::focusWidget(), &p.Combo2);

    const auto focusAfter = [](Qt::Key key, int times, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key, mods);
        return QApplication::focusWidget();
    };
    // Round the window both ways and back to the category.
    std::set<QWidget*> forwards, backwards;
    for (int i = 0; i < 60 && forwards.insert(focusAfter(Qt::Key_Tab, 1)).second;) ++i;
    p.Combo2.setFocus();
    for (int i = 0; i < 60 && backwards.insert(focusAfter(Qt::Key_Backtab, 1)).second;) ++i;
    EXPECT_TRUE(forwards.count(&p.Combo2)) << "Tab never reaches 大分類";
    EXPECT_TRUE(backwards.count(&p.Combo2)) << "Shift+Tab never reaches 大分類";
    // The access keys of the two first lists.
    p.ComKen.setFocus();
    EXPECT_EQ(focusAfter(Qt::Key_L, 1, Qt::AltModifier), &p.Combo2);
    p.Combo1[0]->setVisible(true);
    EXPECT_EQ(focusAfter(Qt::Key_K, 1, Qt::AltModifier), p.Combo1[0]);
    p.Combo1[0]->setVisible(false);

    // The example's choices, each list opened with F4 and chosen with Enter.
    const auto choose = [](ui::ComboBox& box, int index) {
        ASSERT_EQ(QApplication::focusWidget(), &box) << "the focus is not in the next list";
        QTest::keyClick(&box, Qt::Key_F4);
        QWidget* list = box.view();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    };
    p.Combo2.setFocus();
    choose(p.Combo2, 0);
    choose(*p.Combo1[0], 0);
    choose(*p.Combo1[1], 2);
    choose(*p.Combo1[2], 1);
    choose(*p.Combo1[3], 1);
    EXPECT_EQ(p.LaPno.caption(), "12");
    ASSERT_EQ(QApplication::focusWidget(), &p.ComOK);
    QTest::keyClick(&p.ComOK, Qt::Key_Return);
    EXPECT_EQ(d.imNumber1.value(), 13700);
    ASSERT_EQ(QApplication::focusWidget(), &p.ComPUT);
    QTest::keyClick(&p.ComPUT, Qt::Key_Return);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), kNewCode).value.Price[1], 13700);
}

}  // namespace
