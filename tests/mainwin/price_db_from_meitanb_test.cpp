// A job price taken from each of the four price databases: MEITANB opened
// from the breakdown, the browser opened by its button, a node listed, the
// row double-clicked, and 登録 storing what the browser handed over.
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "editor/mei_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/db/connection.h"
#include "platform/text/fixed_field.h"
#include "pricedb/forms/db_browser.h"
#include "pricedb/forms/register_forms.h"
#include "pricedb/price_db_windows_fixture.h"
#include "shell/file_names.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "store/tanka_store_b.h"
#include "shellui/open_for_request.h"

namespace price_db_from_meitanb_test {

class PriceDbFromMeitanb : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        pricedb::registerForms();
        auto& sh = shell::state();
        sh.PriceDbIniPath = shell::sharedFile(shell::files::kPriceDbIni);
        sh.PriceDbPath = shell::sharedFile(shell::files::kPriceDb);
        sh.RentalDbIniPath = shell::sharedFile(shell::files::kRentalDbIni);
        sh.RentalDbPath = shell::sharedFile(shell::files::kRentalDb);
        pricedbtest::writePriceDatabases(shell::sharedFolder());
    }
    master::MEITANB& openFor(const std::string& code) {
        shell::HandPickRequest(shell::form::MEITANB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
        ui::forms().openCompanion(shell::form::MEITANB, ui::forms().get("uchi"), ui::OpenerMode::Keep);
        activate(d);
        d.imText1.setText(code);
        d.ENTER.setValue(true);
        return d;
    }
};

TEST_F(PriceDbFromMeitanb, EachBrowserHandsOverAPriceThatRegistrationStores) {
    struct Case {
        const char* form;
        ui::CommandButton master::MEITANB::*button;
        int tree;
        int16_t node;
        const char *name, *spec, *unit;
        double price;
        char kind;  // 単価区分 stored (blank: none chosen)
    };
    const Case cases[] = {
        {shell::form::DBForm, &master::MEITANB::ComDB, 0, 4, "異形棒鋼", "SD295", "ｔ", 85000, ' '},
        {shell::form::DBFormBK, &master::MEITANB::ComBK, 0, 4, "普通ｾﾒﾝﾄ", "袋", "kg/m", 1500, ' '},
        {shell::form::DBFormM, &master::MEITANB::Command1, 0, 4, "ﾌﾞﾙﾄﾞｰｻﾞ", "3t", "供日", 3600, '3'},
        {shell::form::DBFormG, &master::MEITANB::Command2, 0, 1, "再生砕石", "RC-40", "ｍ３", 3000, ' '},
    };
    editor::uchi& u = openBreakdown("52");
    int32_t code = 2100;
    for (const Case& c : cases) {
        ++code;
        master::MEITANB& d = openFor(std::to_string(code));
        (d.*c.button).click();
        ASSERT_TRUE(ui::forms().isLoaded(c.form)) << c.form;
        auto& b = ui::forms().get<pricedb::DbBrowser>(c.form);
        ui::Tree& tree = *b.SSTree[static_cast<size_t>(c.tree)];
        tree.select(c.node);
        tree.onNodeClick(c.node);
        ui::Grid& g = *b.ss[static_cast<size_t>(c.tree)];
        ASSERT_GE(g.maxRows(), 1) << c.form;
        d.PackWorkTypeId = 5;
        g.onClick(4, 1);
        EXPECT_EQ(d.PackWorkTypeId, 0) << c.form;
        g.onDblClick(4, 1);
        EXPECT_EQ(d.imText2.text(), c.name) << c.form;
        d.ComPUT.click();
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEITANB)) << c.form;
        const store::TankaRecordB stored = store::LookupTankaB(job::ShownJobFiles(), code).value;
        EXPECT_EQ(text::rtrimBlanks(stored.Name), c.name) << c.form;
        EXPECT_EQ(text::rtrimBlanks(stored.Spec), c.spec) << c.form;
        EXPECT_EQ(text::rtrimBlanks(stored.Unit), c.unit) << c.form;
        EXPECT_EQ(stored.Price[1], c.price) << c.form;
        EXPECT_EQ(stored.PriceKind, std::string(1, c.kind)) << c.form;
        // MEITANB's closing hides the browser, 建設物価 as the others.
        EXPECT_TRUE(b.isLoaded()) << c.form;
        EXPECT_FALSE(b.isVisible()) << c.form;
    }
    (void)u;
}

// A row clicked in a list, then Enter, takes that row over in the three
// browsers whose Enter does: the click brings MEITANB into sight and leaves
// the list the focus, so the key pressed next reaches the list.
TEST_F(PriceDbFromMeitanb, EnterOnAClickedRowTakesItOver) {
    struct Case {
        const char* form;
        ui::CommandButton master::MEITANB::*button;
        const char* name;
    };
    const Case cases[] = {
        {shell::form::DBForm, &master::MEITANB::ComDB, "異形棒鋼"},
        {shell::form::DBFormBK, &master::MEITANB::ComBK, "普通ｾﾒﾝﾄ"},
        {shell::form::DBFormM, &master::MEITANB::Command1, "ﾌﾞﾙﾄﾞｰｻﾞ"},
    };
    editor::uchi& u = openBreakdown("52");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        master::MEITANB& d = openFor("2101");
        (d.*c.button).click();
        auto& b = ui::forms().get<pricedb::DbBrowser>(c.form);
        b.SSTree[0]->select(4);
        b.SSTree[0]->onNodeClick(4);
        ui::Grid& g = *b.ss[0];
        ASSERT_GE(g.maxRows(), 1);
        activate(b);
        g.showCell(4, 1);
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, g.cellRect(4, 1).center());
        QApplication::processEvents();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.imText2.text(), "");
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d.imText2.text(), c.name);
        EXPECT_EQ(QApplication::focusWidget(), &d.ComPUT);
        d.ComCANCEL.click();
        ui::forms().unload(shell::form::MEITANB);
    }
    (void)u;
}

// The rental rates per running hour of a database with its 年度 table: a
// row whose kind (column 28) is none of 0, 1 and 2 has no unit, so it beeps
// and leaves MEITANB as it was; per day in use the same row hands over.
TEST_F(PriceDbFromMeitanb, ARentalRowOfNoKnownKindBeepsAndHandsNothingOver) {
    {
        db::Connection rental;
        rental.open(shell::sharedFile(shell::files::kRentalDb));
        rental.execute("UPDATE 損料 SET c28 = '5'");
        rental.close();
    }
    editor::uchi& u = openBreakdown("52");
    master::MEITANB& d = openFor("2101");
    d.Command1.click();
    auto& b = ui::forms().get<pricedb::DbBrowser>(shell::form::DBFormM);
    ASSERT_EQ(b.RentalDbLayout, 1);
    b.SSTree[0]->select(4);
    b.SSTree[0]->onNodeClick(4);
    ui::Grid& g = *b.ss[0];
    ASSERT_EQ(g.maxRows(), 1);
    ASSERT_EQ(g.getText(28, 1), "5");
    d.imText2.setText("手入力");
    d.imText4.setText("ｍ");
    d.imNumber1.setValue(77);
    b.Option1[1]->setValue(true);  // 運転1時間当り
    g.onDblClick(4, 1);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(d.imText2.text(), "手入力");
    EXPECT_EQ(d.imText4.text(), "ｍ");
    EXPECT_EQ(d.imNumber1.value(), 77);
    EXPECT_FALSE(d.Option1[3]->value());

    b.Option1[0]->setValue(true);  // 供用1日当り
    g.onDblClick(4, 1);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(d.imText2.text(), "ﾌﾞﾙﾄﾞｰｻﾞ");
    EXPECT_EQ(d.imText4.text(), "供日");
    EXPECT_EQ(d.imNumber1.value(), 3600);
    EXPECT_TRUE(d.Option1[3]->value());
    (void)u;
}

// Enter in a browser's list shown again after MEITANB closed (its closing
// hid the browser) brings MEITANB back first and then fills it, so that the
// form's loading does not wipe what was handed over.
TEST_F(PriceDbFromMeitanb, EnterInAListShowsMeitanbBeforeHandingOver) {
    editor::uchi& u = openBreakdown("52");
    master::MEITANB& d = openFor("2101");
    d.ComBK.click();
    auto& b = ui::forms().get<pricedb::DbBrowser>(shell::form::DBFormBK);
    b.SSTree[0]->select(4);
    b.SSTree[0]->onNodeClick(4);
    ui::Grid& g = *b.ss[0];
    ASSERT_EQ(g.maxRows(), 1);
    ui::forms().unload(shell::form::MEITANB);
    ASSERT_FALSE(b.isVisible());
    b.Show();

    activate(b);
    g.setActiveCell(4, 1);
    g.setFocus();
    QTest::keyClick(g.view(), Qt::Key_Return);
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    auto& shown = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.imText2.text(), "普通ｾﾒﾝﾄ");
    EXPECT_EQ(shown.imText3.text(), "袋");
    EXPECT_EQ(shown.imText4.text(), "kg/m");
    EXPECT_EQ(shown.imNumber1.value(), 1500);
    (void)u;
}

}  // namespace
