// The text-database maintenance window over a real word database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maint/dic_db.h"
#include "maint/dic_words.h"
#include "maint/forms/dic_cfg.h"
#include "maint/forms/register_forms.h"
#include "platform/db/connection.h"
#include "platform/db/text_db_template.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "support/data_area.h"

namespace dic_cfg_test {

namespace fs = std::filesystem;

// Every test works on its own database file with five words under 種別, and keeps a second
// connection beside the window's, so the table can be checked apart from the grid.
class DicCfgWindow : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        const std::string path = (root.path() / "DicDb.mdb").string();
        db::buildTextDatabaseTemplate(path);
        maint::dicState().DicDbEnabled = 1;
        maint::dicState().DicDbConnString = maint::DicConnStringFor(path);
        connection.open(maint::dicState().DicDbConnString);
        // The row counts expected below come from these words: three contain コン, and one has an
        // apostrophe, which a search text must be able to carry.
        for (const char* w : {"コンクリート", "鉄筋", "生コン", "O'Brien", "コンパネ"})
            maint::AddDicWord(connection, "種別", w);
        ui::forms().reset();
        maint::registerForms();
        // Opened from a basic sheet.
        shell::OpenForRequest(shell::form::DicCfg, {shell::CodeTaker::BasicSheet, shell::CodeTaker::None, 1});
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the forms go first, then the connection, then the data area.
        ui::forms().reset();
        connection.close();
        testsupport::DataArea::TearDown();
    }
    maint::DicCfg& form() { return ui::forms().get<maint::DicCfg>(shell::form::DicCfg); }
    void type(const std::string& text) {
        form().imText1.setText(text);
        form().search('A');
    }
    std::vector<std::string> words() { return maint::FindDicWords(connection, "種別", "**"); }

    db::Connection connection;
    ui::ScriptedDialogs dialogs;
};

TEST_F(DicCfgWindow, SearchShowsTheHitsAndOneEmptyRow) {
    EXPECT_TRUE(form().Option1[1].value());  // opened from a sheet: 種別
    struct Case {
        const char* text;
        int rows;  // 0: no grid
    } cases[] = {{"**", 6}, {"＊＊", 6}, {"コン", 4}, {"O'", 2}, {"'", 2}, {"zz", 0}, {"", 0}};
    // Expected rows are the hits plus the empty row: コン finds three words, so 4; both widths of **
    // find all five, so 6. No hit or an empty text hides the grid, counted as 0.
    for (const Case& c : cases) {
        type(c.text);
        EXPECT_EQ(form().ss.isVisible() ? form().ss.maxRows() : 0, c.rows) << c.text;
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(DicCfgWindow, DeletingRowsAsksOnceAndClearsTheSelection) {
    type("**");
    // The block runs from column 1, row 3 to column 2, row 5. Three of the five words go, leaving
    // two in the table and 2 + 1 = 3 grid rows.
    form().ss.onBlockSelected(1, 3, 2, 5);
    dialogs.answer(ui::vbOK);
    form().Command3_Click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"3行から 5行まで削除します。"});
    EXPECT_EQ(words().size(), 2u);
    EXPECT_EQ(form().ss.maxRows(), 3);
    // A second 削除 without a new selection deletes nothing and asks nothing.
    form().Command3_Click();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(words().size(), 2u);
}

TEST_F(DicCfgWindow, AWordTypedIntoTheNewRowReachesTheTable) {
    type("**");
    form().Command4_Click();
    // The search gave 6 rows and the button adds one, so the row typed into is 7 - 1 = 6.
    const int row = form().ss.maxRows() - 1;
    EXPECT_EQ(row, 6);
    form().ss.userEdit(1, row, "型枠");
    EXPECT_EQ(maint::FindDicWords(connection, "種別", "型枠"), std::vector<std::string>{"型枠"});
}

TEST_F(DicCfgWindow, AnOrderChangeSearchesAgainAndATableChangeOnlyHides) {
    type("コン");
    ASSERT_EQ(form().ss.maxRows(), 4);
    // The value is set before the handler is called by hand, so the handler sees the new choice.
    form().Option2[1].setValue(true);
    form().Option2[1].onClick();
    EXPECT_TRUE(form().ss.isVisible());
    EXPECT_EQ(form().ss.maxRows(), 4);
    form().Option1[0].setValue(true);
    form().Option1[0].onClick();
    EXPECT_FALSE(form().ss.isVisible());
    form().search('A');  // the 小計 table has none of these words
    EXPECT_FALSE(form().ss.isVisible());
}

}  // namespace
