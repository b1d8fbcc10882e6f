// The package window DBpack driven from the job price dialog MEITANB: the
// category, work type and conditions chosen, the composition priced with
// the job's prices, 決定 and 登録 storing the price and its calculation at the
// same record number, and the stored calculation shown again; the checks of
// 決定; the package commands while the database is missing.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/state.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "pack_job_fixture.h"
#include "platform/db/connection.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/register_forms.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"

namespace {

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
    static void chooseExample(DBpack& p) {
        p.Combo2.setListIndex(0);
        p.Combo1[0]->setListIndex(0);
        p.Combo1[1]->setListIndex(2);
        p.Combo1[2]->setListIndex(1);
        p.Combo1[3]->setListIndex(1);
    }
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
    EXPECT_EQ(calc::state().CalcTankaCode, kNewCode);
    EXPECT_EQ(p.Label2.caption(), "2100");
    EXPECT_EQ(shell::state().PackSearchCaller, 1);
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
    EXPECT_EQ(shell::state().PackSearchCaller, 0);
    const auto stored = store::LookupTankaB(kNewCode);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value.PriceKind, "9");
    EXPECT_EQ(stored.value.Price[1], 13700);
    EXPECT_EQ(stored.value.PackWorkType, 187);
    const store::PackRecord rec = store::ReadPackRecord(stored.record);
    EXPECT_EQ(rec.WorkTypeId, 187);
    EXPECT_EQ(rec.RoundedPrice, 13700);
    EXPECT_EQ(rec.StdDataId, 12);
    EXPECT_EQ(rec.FixedOne, 1);
    EXPECT_EQ(rec.RoundingChoice, 2);
    EXPECT_EQ(rec.CondLevelId[1], 3);
    EXPECT_EQ(text::rtrimBlanks(rec.CondLevelText[3]), "特殊");
    EXPECT_EQ(text::rtrimBlanks(rec.CondLevelTitle[2]), "種類");
    EXPECT_EQ(cell(rec.KUnitPrice, 1, 1), dec::Currency::fromInt(12000));
    EXPECT_EQ(store::ReadPackRecord(stored.record).encode(), rec.encode());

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
    EXPECT_EQ(p.OptionTani[1]->caption(), "ha");
    p.OptionTani[1]->click();
    EXPECT_EQ(p.PackAreaUnit, 1);
    EXPECT_EQ(p.imHtanka.value(), 123460000);
    EXPECT_EQ(p.imPtanka.value(), 136920000);  // 136,917,140 up to the next 10,000
    p.imText3.setText("ha");
    p.ComOK.click();
    p.ComPUT.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_EQ(store::LookupTankaB(kNewCode).value.Price[1], 136920000);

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
// not taken as this price's calculation, and 登録 through the freshly loaded
// dialog stores nothing (no price is loaded in it).
TEST_F(DbpackWindow, OpenedWithThePriceDialogClosedNothingStaleIsUsedOrStored) {
    master::MEITANB& d = priceDialog(pricedbtest::kMachineCode);
    d.PackRecordBuf.WorkTypeId = 187;
    d.Unload();
    const int32_t prices = store::TankaRecordCountB();
    calc::state().CalcTankaCode = 2002;
    ui::forms().open(shell::form::DBpack);
    auto& p = ui::forms().get<DBpack>(shell::form::DBpack);
    EXPECT_FALSE(p.Combo1[0]->isVisibleTo(&p));
    EXPECT_EQ(p.imText1.text(), "");
    chooseExample(p);
    p.ComOK.click();
    ASSERT_TRUE(d.isLoaded());
    EXPECT_EQ(d.EditCode, 0);
    p.ComPUT.click();
    EXPECT_EQ(store::TankaRecordCountB(), prices);
    EXPECT_EQ(store::LookupTankaB(pricedbtest::kMachineCode).value.PackWorkType, 0);
    EXPECT_EQ(store::ReadPackRecord(1).WorkTypeId, 0);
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

}  // namespace
