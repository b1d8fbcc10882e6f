// The sample installation's databases tried as a new user tries them, on
// the sample job: each price-database browser opened from the job price
// dialog lists a node, finds a row by a search and hands a price over that
// 登録 stores; each package of the package database is priced in DBpack and
// stored with its calculation.
#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "pricedb/forms/db_browser.h"
#include "pricedb/forms/db_pk_frame.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/register_forms.h"
#include "pricedb/price_db_locations.h"
#include "sample_databases_fixture.h"
#include "shell/file_names.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"
#include "tools/sample_pack_db.h"
#include "tools/sample_price_dbs.h"
#include "shellui/open_for_request.h"

namespace sample_databases_test {

using sampletest::SampleDatabases;

TEST_F(SampleDatabases, EachBrowserListsSearchesAndHandsAPriceToTheJob) {
    struct Case {
        const char* form;
        ui::CommandButton master::MEITANB::*button;
        int16_t node;       // a lowest node of tree 0
        int listed;         // its rows
        const char* word;   // a search word
        int found;          // its rows
        double price;       // of the first row listed, stored
        const char* unit;
    };
    const Case cases[] = {
        {shell::form::DBForm, &master::MEITANB::ComDB, 9, 3, "異形棒鋼", 2, 13900, "ｍ３"},
        {shell::form::DBFormBK, &master::MEITANB::ComBK, 6, 2, "早強", 1, 12900, "ｔ"},
        {shell::form::DBFormM, &master::MEITANB::Command1, 7, 2, "ﾊﾞｯｸﾎｳ", 2, 10400, "供日"},
        {shell::form::DBFormG, &master::MEITANB::Command2, 2, 2, "掘削", 2, 420, "ｍ３"},
    };
    int32_t code = 2100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        master::MEITANB& d = priceDialog(++code);
        ASSERT_TRUE((d.*c.button).isEnabled());
        (d.*c.button).click();
        ASSERT_TRUE(ui::forms().isLoaded(c.form));
        auto& b = ui::forms().get<pricedb::DbBrowser>(c.form);
        EXPECT_EQ(b.DbOpenStatus, pricedb::kDbOpenNone);
        EXPECT_TRUE(dialogs.calls().empty());

        b.dbmojiKEN.click();
        b.imTextMJ.setText(c.word);
        b.ComKensaku.click();
        EXPECT_EQ(b.ss[0]->maxRows(), c.found);

        b.SSTree[0]->select(c.node);
        b.SSTree[0]->onNodeClick(c.node);
        ui::Grid& g = *b.ss[0];
        ASSERT_EQ(g.maxRows(), c.listed);
        g.onClick(4, 1);
        g.onDblClick(4, 1);
        EXPECT_EQ(d.imNumber1.value(), c.price);
        d.ComPUT.click();
        const auto stored = store::LookupTankaB(job::ShownJobFiles(), code);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored.value.Price[1], c.price);
        EXPECT_EQ(text::rtrimBlanks(stored.value.Unit), c.unit);
        EXPECT_NE(text::rtrimBlanks(stored.value.Name), "");
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// The three work types of the sample package database, one path each (the
// second through the variant entry, whose concrete is read as variant 3):
// 決定 prices the package from the job's district and 登録 stores the price
// with its calculation.
TEST_F(SampleDatabases, EachPackageIsPricedAndStoredWithItsCalculation) {
    struct Case {
        std::vector<int> picks;  // category, work type, then the condition levels
        int16_t workType;
        int32_t composition;
        int32_t material;  // code of material 1
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 101, 1, 231},
        {{0, 1, 1, 2, 0}, 102, 23, 202},
        {{1, 0, 0, 1}, 201, 32, 211},
    };
    int32_t code = 2200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workType);
        master::MEITANB& d = priceDialog(++code);
        ASSERT_TRUE(d.Command7.isEnabled());
        d.Command7.click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
        auto& p = ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
        for (std::size_t i = 0; i < c.picks.size(); ++i) {
            ui::ComboBox& box = i == 0 ? p.Combo2 : *p.Combo1[i - 1];
            ASSERT_LT(c.picks[i], box.listCount()) << i;
            box.setListIndex(c.picks[i]);
        }
        EXPECT_EQ(p.LaPno.caption(), std::to_string(c.composition));
        ASSERT_TRUE(p.ComOK.isEnabled());
        EXPECT_GT(p.imPtanka.value(), 0);
        p.ComOK.click();
        p.ComPUT.click();
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack));
        const auto stored = store::LookupTankaB(job::ShownJobFiles(), code);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored.value.PriceKind, "9");
        EXPECT_EQ(stored.value.PackWorkType, c.workType);
        EXPECT_GT(stored.value.Price[1], 0);
        const store::PackRecord rec = store::ReadPackRecord(job::ShownJobFiles(), stored.record);
        EXPECT_EQ(rec.StdDataId, c.composition);
        EXPECT_EQ(rec.ZCode[0], c.material);
        EXPECT_EQ(rec.RoundedPrice, stored.value.Price[1]);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// The four package table editors open on the sample database from the job
// price dialog's 施工パッケージ設定 menu and show its rows: the work types, the
// standard items of the first group listed (the materials), and for
// コンクリート工 (third in display order) its conditions and compositions.
TEST_F(SampleDatabases, EachPackageTableEditorShowsTheSampleRows) {
    master::MEITANB& d = priceDialog(2301);
    ASSERT_TRUE(d.SEKOUPACK.enabled());
    struct Case {
        ui::MenuItem& item;
        const char* form;
        int workType;  // entry of the work-type list, -1 for none
        int rows;      // rows with a stored key at least
    };
    const Case cases[] = {
        {d.khKOUSHU, shell::form::db_pkKSH, -1, 3},
        {d.khTANKA, shell::form::db_pkTNK, 0, 3},
        {d.khJOKEN, shell::form::db_pkKJN, 2, 10},
        {d.KIHON, shell::form::db_pkTAN, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_TRUE(c.item.enabled());
        c.item.click();
        ASSERT_TRUE(ui::forms().isLoaded(c.form));
        auto& e = ui::forms().get<pricedb::PackTableEditor>(c.form);
        if (c.workType >= 0) {
            ASSERT_GT(e.Combo1.listCount(), c.workType);
            e.Combo1.setListIndex(c.workType);
        }
        int filled = 0;
        for (int r = 1; r <= e.ss.maxRows(); ++r)
            if (!text::trimBlanks(e.ss.getText(1, r)).empty()) ++filled;
        EXPECT_GE(filled, c.rows);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

}  // namespace
