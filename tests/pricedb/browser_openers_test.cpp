// The basic master's menu opens the browsers for reading: nothing reaches a
// job price, 閉じる hides and the next opening shows the same tree and list,
// and the master's closing hides every browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "master/forms/tanka_mas.h"
#include "master/master_window_fixture.h"
#include "price_db_windows_fixture.h"
#include "pricedb/forms/db_browser.h"
#include "pricedb/forms/register_forms.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace browser_openers_test {

class BrowsersFromTheMaster : public mastertest::MasterWindowTest {
protected:
    void SetUp() override {
        MasterWindowTest::SetUp();
        pricedb::registerForms();
        shell::InitDataPaths();
        pricedbtest::writePriceDatabases(shell::sharedFolder(), false);
    }
    pricedb::DbBrowser& browser(const char* name) { return ui::forms().get<pricedb::DbBrowser>(name); }
};

TEST_F(BrowsersFromTheMaster, TheMenuOpensTheBrowsersForReadingAndItsClosingHidesThem) {
    auto& t = openWindow<master::TANKA_MAS>(shell::form::TANKA_MAS);
    ASSERT_TRUE(t.dbtanka.enabled());
    t.dbtanka.click();
    pricedb::DbBrowser& b = browser(shell::form::DBForm);
    ASSERT_TRUE(b.isVisible());
    b.SSTree[0]->select(4);
    b.SSTree[0]->onNodeClick(4);
    ASSERT_EQ(b.ss[0]->maxRows(), 2);
    b.ss[0]->onClick(4, 1);
    b.ss[0]->onDblClick(4, 1);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));

    // 閉じる hides; the menu shows the same tree and list again.
    b.fmcancel.click();
    EXPECT_FALSE(b.isVisible());
    t.dbtanka.click();
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.ss[0]->maxRows(), 2);
    EXPECT_EQ(b.SSTree[0]->selectedIndex(), 4);

    // Without the rental database's 年度 table: layout 0, two blanks in the title.
    t.dbsonryo.click();
    pricedb::DbBrowser& m = browser(shell::form::DBFormM);
    EXPECT_EQ(m.RentalDbLayout, 0);
    EXPECT_EQ(m.Caption(), "機械損料データベース参照 :   " + shell::sharedFolder() + "Mdb31.mdb");
    t.dbBUKKA.click();
    t.dbtankag.click();

    // Closing the master hides the four browsers alike, 建設物価 as 積算資料.
    ui::forms().unload(shell::form::TANKA_MAS);
    for (const char* name : {shell::form::DBForm, shell::form::DBFormBK, shell::form::DBFormM, shell::form::DBFormG}) {
        EXPECT_TRUE(browser(name).isLoaded()) << name;
        EXPECT_FALSE(browser(name).isVisible()) << name;
    }
}

}  // namespace
