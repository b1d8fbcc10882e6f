// Two windows asking at once, as a person gets there: a pick or a copy in a
// search list goes to the window that opened that list, whatever other
// picker or sheet was opened or closed since.
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "editor/forms/mei_b.h"
#include "editor/mei_window_fixture.h"
#include "mainwin/listed_rows.h"
#include "lists/forms/bunken.h"
#include "lists/forms/register_forms.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/register_forms.h"
#include "pricedb/pack_db_fixture.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace handover_clash_test {

class HandoverClash : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        lists::registerForms();
        master::registerForms();
        pricedb::registerForms();
        shell::state().PackDbPath = (root.path() / "h31packA.mdb").string();
        pricedbtest::makeSamplePackDb(shell::state().PackDbPath);
    }
    // The first word of basic price `code`'s name: a search that finds it.
    static std::string wordOf(int32_t code) {
        const std::string name = text::rtrimBlanks(store::LookupTankaA(code).value.Name);
        return name.substr(0, name.find(' '));
    }
    // The breakdown's word search over the basic master.
    void searchFromBreakdown(editor::uchi& u, const std::string& words) {
        activate(u);
        u.moji.click();
        u.CheckMJ1.setChecked(true);
        u.CheckMJ2.setChecked(true);
        u.OptionMJ[0].setValue(true);
        u.imTextMJ.setText(words);
        u.imTextMJ.setFocus();
        QTest::keyClick(u.imTextMJ.editor(), Qt::Key_Return);
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    }
    // The sheet's word search over the basic master.
    void searchFromSheet(editor::MEI_b& m, const std::string& words) {
        activate(m);
        m.moji.click();
        m.CheckMJ1.setChecked(true);
        m.CheckMJ2.setChecked(true);
        m.OptionMJ[0].setValue(true);
        m.imTextMJ.setText(words);
        m.imTextMJ.setFocus();
        QTest::keyClick(m.imTextMJ.editor(), Qt::Key_Return);
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    }
    static lists::bunken& list() { return ui::forms().get<lists::bunken>(shell::form::bunken); }
};

// The package window waits for a price of its own class search; meanwhile
// the breakdown searches the master. The price picked in the breakdown's
// list is a line of the breakdown; the package window's rows stay as they
// were.
TEST_F(HandoverClash, TheBreakdownsPickGoesToTheBreakdownWhileThePackageWindowIsOpen) {
    editor::uchi& u = openBreakdown("37");
    shell::state().CallerMode = -1;
    ui::forms().openCompanion(shell::form::MEITANB, u, ui::OpenerMode::Keep);
    auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
    activate(d);
    d.imText1.setText("2100");
    d.ENTER.setValue(true);
    d.Command7.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
    auto& p = ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
    p.Combo2.setListIndex(0);
    p.Combo1[0]->setListIndex(0);
    p.ss.setActiveCell(11, 11);  // the package's material row waits for a price
    const std::string packCell = p.ss.getText(11, 11);

    searchFromBreakdown(u, wordOf(101));
    lists::bunken& b = list();
    ASSERT_TRUE(mainwintest::selectListedCode(b.ss1, 0, 101));
    b.ss1.onDblClick(3, b.ss1.activeRow());

    EXPECT_EQ(text::trimBlanks(u.ss.getText(2, 1)), "101");
    EXPECT_EQ(u.lines().count(), 1);
    EXPECT_EQ(p.ss.getText(11, 11), packCell);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
}

// A job sheet searched the master and was closed; its list stays open over
// the breakdown. A copy made there afterwards stays a price of the job: the
// breakdown, which asked for nothing, gets no new line.
TEST_F(HandoverClash, ACopyForAClosedSheetAddsNoLineToTheBreakdown) {
    editor::MEI_b& m = sheetFromBreakdown("38", 2001, {{101, 1}});
    searchFromSheet(m, wordOf(102));
    m.cancel.click();
    ASSERT_FALSE(m.isLoaded());
    editor::uchi& u = ui::forms().get<editor::uchi>(shell::form::uchi);
    activate(u);
    const std::string lineCode = u.ss.getText(2, 1);
    const int lines = u.lines().count();

    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    lists::bunken& b = list();
    ASSERT_TRUE(mainwintest::selectListedCode(b.ss1, 0, 102));
    ASSERT_TRUE(b.COPYTANKA.visible());
    dialogs.answerText("3001");
    b.COPYTANKA.click();

    EXPECT_TRUE(store::LookupTankaB(job::ShownJobFiles(), 3001)) << "the copy is a price of the job";
    EXPECT_EQ(u.ss.getText(2, 1), lineCode);
    EXPECT_EQ(u.lines().count(), lines);
    EXPECT_EQ(stored(u, 1).Code, 2001);
}

}  // namespace handover_clash_test
