/*
 * Writes three small databases and drives browser forms over them. SetUp leaves adata() an empty
 * folder, so a test that needs data calls writePriceDatabases(adata()) before open(), then acts on
 * the returned form directly or through clickNode. Class rows and price rows are tied only by
 * equal code values, so changing a code on one side changes which prices a tree node can list.
 */
#pragma once
// The price-database browsers on a scratch shared folder holding the three
// price databases (price_db_fixture.h layouts) with a few classifications
// and prices each; the windows of the browsers and of the job price form
// registered, scripted dialogs, and every window closed after each test.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "price_db_fixture.h"
#include "pricedb/forms/db_browser.h"
#include "pricedb/forms/register_forms.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "support/data_area.h"

namespace pricedbtest {

// Fills root/adata with db201910.mdb, Mdb31.mdb (with its 年度 table when
// `rentalYear`) and gdata.mdb.
inline void writePriceDatabases(const std::string& adata, bool rentalYear = true) {
    {
        // Each FixtureDb lives in its own block, so its destructor closes the connection before
        // the next file is written and before a browser opens this one. Its constructor deletes an
        // existing file, so a second call starts afresh.
        FixtureDb db(adata + "db201910.mdb");
        db.table("分類", classColumns(false));
        // The number of code columns filled gives the depth: no2 alone is the top level, and 1,
        // 020, 05, 003 together are the fourth.
        db.row("分類", {{1, 1}, {2, "1"}, {6, "土木"}});
        db.row("分類", {{1, 2}, {2, "1"}, {3, "020"}, {6, "鋼材"}});
        db.row("分類", {{1, 3}, {2, "1"}, {3, "020"}, {4, "05"}, {6, "鉄筋"}});
        db.row("分類", {{1, 4}, {2, "1"}, {3, "020"}, {4, "05"}, {5, "003"}, {6, "異形棒鋼"}});
        db.table("単価", publishedPriceColumns(false));
        // Code 30 goes in before code 10 under the same four codes, so insertion order and code
        // order differ. The blanks around the name are part of the data.
        db.row("単価", {{1, 30}, {2, "1"}, {27, "020"}, {28, "05"}, {29, "003"}, {4, "  コンクリート "}, {5, "１８－８－４０"},
                       {6, "ｍ３"}, {7, 12500.0}, {8, "現場"}, {13, "11"}, {14, "20"}, {15, "1"}, {19, 13}});
        db.row("単価", {{1, 10}, {2, "1"}, {27, "020"}, {28, "05"}, {29, "003"}, {4, "異形棒鋼"}, {5, "ＳＤ２９５"},
                       {6, "ｔ"}, {7, 85000.0}, {8, "メモ"}, {13, "10"}, {14, "15"}, {15, "3"}, {16, "S"}, {17, " 020"},
                       {18, "3010 "}, {19, 12}});
        // No class row has 004, so this price matches no fourth-level class, yet it shares page 12
        // with code 10. A list by page and a list by classification therefore differ.
        db.row("単価", {{1, 20}, {2, "1"}, {27, "020"}, {28, "05"}, {29, "004"}, {4, "鉄筋"}, {19, 12}});
        db.table("BK分類", classColumns(false, false));
        // This table has no no2 column, so the name sits in column 5 instead of 6 and the codes
        // start at column 2.
        db.row("BK分類", {{1, 1}, {5, "土木資材"}});
        db.row("BK分類", {{1, 2}, {2, "11"}, {5, "セメント"}});
        db.row("BK分類", {{1, 3}, {2, "11"}, {3, "01"}, {5, "ポルトランド"}});
        db.row("BK分類", {{1, 4}, {2, "11"}, {3, "01"}, {4, "001"}, {5, "普通"}});
        db.table("土木資材編クエリ", publishedPriceColumns(true));
        db.row("土木資材編クエリ", {{1, 100}, {27, "11"}, {28, "01"}, {29, "001"}, {4, "普通セメント"}, {5, "袋"},
                                    {6, "ｋｇ／ｍ"}, {7, 1500.0}, {19, 4}});
    }
    {
        FixtureDb db(adata + "Mdb31.mdb");
        // Here no1 is a text column, hence the quoted level numbers.
        db.table("分類", classColumns(true));
        db.row("分類", {{1, "1"}, {2, "01"}, {6, "ﾌﾞﾙﾄﾞｰｻﾞ"}});
        db.row("分類", {{1, "2"}, {2, "01"}, {3, "02"}, {6, "普通"}});
        db.row("分類", {{1, "3"}, {2, "01"}, {3, "02"}, {4, "03"}, {6, "排土板"}});
        db.row("分類", {{1, "4"}, {2, "01"}, {3, "02"}, {4, "03"}, {5, "04"}, {6, "湿地"}});
        db.table("損料", rentalPriceColumns());
        // Each price is its column number times 100 (column 32 holds 3200), so a wrong column
        // shows in the value. The two layouts differ in hours, 1200 against 1000, but share 200
        // days.
        db.row("損料", {{1, 500}, {2, "01"}, {3, "02"}, {4, "03"}, {5, "04"}, {9, "ﾌﾞﾙﾄﾞｰｻﾞ"}, {10, "３ｔ"},
                       {19, 1200}, {20, 200}, {25, 1000}, {26, 200}, {28, "1"}, {32, 3200}, {34, 3400}, {36, 3600},
                       {39, 1}, {41, 4100}, {44, 4400}});
        // Without the flag the table is absent, not merely empty.
        if (rentalYear) {
            db.table("年度", {{"年度"}});
            db.row("年度", {{1, "令和元年度"}});
        }
    }
    {
        FixtureDb db(adata + "gdata.mdb");
        // The table number shows in the data: the top class is 舗装1 to 舗装3 and the prices are 3000,
        // 6000 and 9000, so a mixed-up table is noticed.
        for (int t = 1; t <= 3; ++t) {
            const std::string cls = "分類" + std::to_string(t), prices = "単価" + std::to_string(t);
            db.table(cls, referenceClassColumns());
            db.row(cls, {{1, 1}, {2, 3}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, "舗装" + std::to_string(t)}, {8, "K3"}});
            db.row(cls, {{1, 2}, {2, 3}, {3, 12}, {4, 0}, {5, 0}, {6, 0}, {7, "路盤"}, {8, "K3"}});
            db.table(prices, referencePriceColumns());
            // The only price belongs to the top class (3, then zeros); the class 3, 12 has none.
            db.row(prices, {{1, 1}, {3, "A020X"}, {4, "再生砕石"}, {5, "ＲＣ－４０"}, {6, "ｍ３"}, {7, 3000.0 * t},
                            {18, 3}, {19, 0}, {20, 0}, {21, 0}, {22, 0}});
        }
        db.table("管材費", {{"fg1", "INTEGER"}, {"fg2"}});
        db.row("管材費", {{1, 0}, {2, "020"}});
        // Created without rows, so a query on it finds nothing instead of failing on a missing
        // table.
        db.table("処分費", {{"fg1", "INTEGER"}, {"fg2"}});
    }
}

class BrowserWindows : public testsupport::DataArea {
protected:
    void SetUp() override {
        // The base goes first because adata() is built from root.
        DataArea::SetUp();
        ui::forms().reset();
        master::registerForms();
        pricedb::registerForms();
        shell::InitDataPaths();
        std::filesystem::create_directories(adata());
    }
    void TearDown() override {
        // Windows go before the base tears down the data area their databases lie in.
        ui::forms().reset();
        DataArea::TearDown();
    }
    std::string adata() const { return root.path().string() + "/adata/"; }
    // Opens a browser as its openers do; nullptr when it closed itself
    // (its opening was stopped or its database not found).
    pricedb::DbBrowser* open(const char* name) {
        ui::forms().open(name);
        auto& b = ui::forms().get<pricedb::DbBrowser>(name);
        // The form can be fetched by name even when it is not loaded, so isLoaded() decides the
        // result. The registry keeps ownership; the pointer is not for use after a reset.
        return b.isLoaded() ? &b : nullptr;
    }
    // Selects node `index` of tree `t` and clicks it.
    static void clickNode(pricedb::DbBrowser& b, int16_t index, int t = 0) {
        // The node is selected first, so the handler, called directly, runs with it already
        // current.
        b.SSTree[static_cast<size_t>(t)]->select(index);
        b.SSTree[static_cast<size_t>(t)]->onNodeClick(index);
    }
    // As a member it outlasts TearDown, so it still exists while the windows are being closed.
    ui::ScriptedDialogs dialogs;
};

}  // namespace pricedbtest
