// The package table editors opened from the job price dialog MEITANB, and
// what the package window DBpack makes of their edits: a changed ratio
// prices the package, a condition entry added is offered.
#include <QApplication>
#include <gtest/gtest.h>

#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "pack_job_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "pricedb/forms/db_pk_editors.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/register_forms.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"

namespace pack_editors_from_price_test {

using namespace pricedb;

// Drives one job through three windows: the fixture's price dialog opens a table editor, type()
// fills its cells as a user would, and packWindow() moves on to DBpack, whose combos are set level
// by level. The edits travel through the package database, and the editor is unloaded on the way,
// so each test finishes with a grid before it opens the next window.
class PackEditorsFromPrice : public pricedbtest::PackJobArea {
protected:
    // setText alone stores nothing; the Enter key (13) commits the cell. onKeyDown is given no
    // position, so the active cell has to be set first.
    static void type(PackTableEditor& e, int col, int row, const std::string& text) {
        e.ss.setActiveCell(col, row);
        e.ss.setText(col, row, text);
        int16_t key = 13;
        e.ss.onKeyDown(key, 0);
    }
    DBpack& packWindow(master::MEITANB& d) {
        d.Command7.click();
        return ui::forms().get<DBpack>(shell::form::DBpack);
    }
};

TEST_F(PackEditorsFromPrice, AChangedRatioPricesThePackage) {
    master::MEITANB& d = priceDialog(2100);
    ASSERT_TRUE(d.KIHON.enabled());
    d.KIHON.click();
    auto& t = ui::forms().get<db_pkTAN>(shell::form::db_pkTAN);
    t.Combo1.setListIndex(1);
    ASSERT_EQ(t.ss.getText(1, 2), "12");
    type(t, 4, 2, "35");
    type(t, 5, 2, "35");
    type(t, 13, 2, "20");
    type(t, 14, 2, "20");
    // 35 + 40 + 20 = 95 leaves 5.00, as before the edits. Columns 4 and 5, like 13 and 14, get
    // equal values because a total has to match its parts.
    EXPECT_EQ(t.ss.getText(47, 2), "5.00");

    DBpack& p = packWindow(d);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::db_pkTAN));
    p.Combo2.setListIndex(0);
    p.Combo1[0]->setListIndex(0);
    p.Combo1[1]->setListIndex(2);
    p.Combo1[2]->setListIndex(1);
    p.Combo1[3]->setListIndex(1);
    EXPECT_EQ(p.LaPno.caption(), "12");
    EXPECT_EQ(p.ss.getText(3, 1), "35.00");
    // The worked example prices 13700 with K 30 and Z 25.
    EXPECT_NE(p.imPtanka.value(), 13700);
}

TEST_F(PackEditorsFromPrice, AnAddedConditionIsOffered) {
    master::MEITANB& d = priceDialog(2100);
    ASSERT_TRUE(d.khJOKEN.enabled());
    d.khJOKEN.click();
    auto& j = ui::forms().get<db_pkKJN>(shell::form::db_pkKJN);
    j.Combo1.setListIndex(1);
    // Taken before typing: Enter on the empty last row appends another, and the whole entry
    // belongs on this one.
    const int last = j.ss.maxRows();
    type(j, 1, last, "3");
    type(j, 2, last, "4");
    type(j, 12, last, "D種");
    EXPECT_EQ(j.ss.getText(10, last), "2");

    // Every other package window goes when one editor opens.
    d.khKOUSHU.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::db_pkKJN));
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::db_pkKSH));

    DBpack& p = packWindow(d);
    p.Combo2.setListIndex(0);
    p.Combo1[0]->setListIndex(0);
    p.Combo1[1]->setListIndex(2);
    // Index 2 above is the first-level entry 3, under which the new row was typed.
    ASSERT_EQ(p.Combo1[2]->listCount(), 4);
    EXPECT_EQ(p.Combo1[2]->list(3), "D種");
}

}  // namespace
