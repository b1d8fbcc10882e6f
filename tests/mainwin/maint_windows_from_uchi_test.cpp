// The text-database window and the search-word editor opened from the
// breakdown editor: what they change, the editor then offers.
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/uchi_window_fixture.h"
#include "maint/dic_db.h"
#include "maint/forms/dic_cfg.h"
#include "maint/forms/mojiedit.h"
#include "maint/forms/register_forms.h"
#include "platform/db/text_db_template.h"
#include "shell/form_names.h"
#include "shell/search_words.h"

namespace maint_windows_from_uchi_test {

// Drives the maintenance windows through the breakdown editor's own controls, then checks the
// result where a user would meet it. The fixture registers the maintenance forms on top of the
// base window setup, so a click in the breakdown can load them by name. One test follows a word
// from the text database to the name box's list; the other follows a deletion back to the stored
// search words.
class MaintFromUchi : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        maint::registerForms();
    }
};

TEST_F(MaintFromUchi, AWordAddedInTheMaintenanceWindowIsOfferedByTheNameBox) {
    const std::string path = root.file("dic.mdb");
    db::buildTextDatabaseTemplate(path);
    maint::dicState().DicDbEnabled = 1;
    maint::dicState().DicDbConnString = maint::DicConnStringFor(path);
    editor::uchi& u = openBreakdown("16");
    ASSERT_TRUE(u.DicMente.visible());
    u.DicMente.onClick();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::DicCfg));
    auto& d = ui::forms().get<maint::DicCfg>(shell::form::DicCfg);
    EXPECT_TRUE(d.Option1[0].value());  // from the breakdown: the table of 小計 words
    d.imText1.setText("**");
    d.search('A');
    // An empty table shows no grid: 追加 comes with a word found, so add one first.
    EXPECT_FALSE(d.ss.isVisible());
    {
        // The block ends this connection's lifetime before the window searches the same database
        // again.
        db::Connection c;
        c.open(path);
        c.execute("INSERT INTO \"工種\" (\"文字\", \"読み\") VALUES (?, ?)", {"擁壁工", "ようへき"});
    }
    d.search('A');
    ASSERT_EQ(d.ss.maxRows(), 2);
    d.Command4_Click();
    d.ss.userEdit(1, 2, "側溝工");

    // DicCfg is not closed here, so the breakdown is activated again before it gets any typing.
    activate(u);
    typeEnter(u, "-3");
    ASSERT_TRUE(u.imkei.isVisible());
    // Backspace turns 側溝x into 側溝, which begins 側溝工 but not 擁壁工, hence exactly one entry in the
    // list.
    typeInto(u.imkei, "側溝x");
    QTest::keyClick(u.imkei.editor(), Qt::Key_Backspace);
    ASSERT_EQ(u.ListDic.listCount(), 1);
    EXPECT_EQ(u.ListDic.list(0), "側溝工");
}

TEST_F(MaintFromUchi, DeletingTheNewestSearchWordFollowsIntoMojiMas) {
    for (const char* w : {"old", "middle", "newest"}) {
        std::string word = w;
        shell::AddSearchWord(word);
    }
    editor::uchi& u = openBreakdown("16");
    u.ComEDITmoji.onClick();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::mojiedit));
    auto& m = ui::forms().get<maint::mojiedit>(shell::form::mojiedit);
    EXPECT_EQ(m.ss.getText(1, 1), "newest");
    // The deletion needs its row chosen first; the newest word stands in row 1.
    m.ss.setActiveCell(1, 1);
    m.SAKUJO_Click();
    m.cancel.onClick();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::mojiedit));
    // Closing with cancel does not bring the deleted word back, and the remaining two stay newest
    // first.
    EXPECT_EQ(shell::LoadSearchWords().words, (std::vector<std::string>{"middle", "old"}));
}

}  // namespace
