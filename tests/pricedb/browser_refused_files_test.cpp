// Files the browsers cannot use, chosen through their database setting or
// named by their settings file: a real Access file that is no price
// database, and a damaged one. The file is refused with a message that says
// why, the program goes on, the settings file keeps the file in use before
// (or none), and the user chooses again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

#include "platform/db/state.h"
#include "platform/vb/settings_file.h"
#include "price_db_windows_fixture.h"
#include "pricedb/price_db_locations.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "support/shared_fixtures.h"

namespace browser_refused_files_test {

namespace fs = std::filesystem;
using pricedbtest::BrowserWindows;

class RefusedFiles : public BrowserWindows {
protected:
    void SetUp() override {
        BrowserWindows::SetUp();
        jet = testsupport::sharedFixtures("jet");
        if (!jet) GTEST_SKIP() << "no shared/fixtures/jet beside the repository: the real Access files are not tried";
        pricedbtest::writePriceDatabases(adata());
        db::state().jetCacheFolder = (root.path() / "cache").string();
        shell::setProgramEndAction([this] { ++ends; });
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        BrowserWindows::TearDown();
    }
    // A copy of a real Access file at `path`, with the 4,096-byte blocks
    // `zeroed` overwritten by zeros.
    std::string copyOfNwind(const std::string& path, std::initializer_list<size_t> zeroed = {}) const {
        std::ifstream in(*jet / "nwind.mdb", std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        for (size_t block : zeroed) std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(block * 4096), 4096, '\0');
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::optional<std::string> setting(const char* ini) const {
        if (!fs::exists(adata() + ini)) return std::nullopt;
        return vb::SettingsReader(adata() + ini).readText();
    }
    void writeSetting(const char* ini, const std::string& path) const {
        vb::SettingsWriter w(adata() + ini);
        w.writeText(path);
        w.close();
    }
    std::optional<fs::path> jet;
    int ends = 0;
};

// 積算資料ﾃﾞｰﾀﾍﾞｰｽ設定 and its three siblings answered with an Access file
// that reads but holds none of the browser's tables: the message names the
// file and the missing table, the dialog asks again, and cancelled, the
// browser closes as after any failed open. The program goes on, the
// settings file still names the database in use, and the browser opens on
// it again.
TEST_F(RefusedFiles, TheDatabaseSettingRefusesAnotherKindOfFileAndKeepsTheFileInUse) {
    struct Case {
        const char* form;
        const char* ini;
        const char* file;
        const char* table;  // the first table the tree reads
        const char* title;
        int nodes;
    };
    const Case cases[] = {
        {shell::form::DBForm, "dbdata2019.ini", "db201910.mdb", "分類", "積算資料/建設物価データベースを開く", 4},
        {shell::form::DBFormBK, "dbdata2019.ini", "db201910.mdb", "BK分類", "積算資料/建設物価データベースを開く", 4},
        {shell::form::DBFormM, "Mdbdata.ini", "Mdb31.mdb", "分類", "機械損料データベースを開く", 4},
        {shell::form::DBFormG, "Gdbdata.ini", "gdata.mdb", "分類1", "参考単価データベースを開く", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string inUse = adata() + c.file;
        writeSetting(c.ini, inUse);
        pricedb::DbBrowser* b = open(c.form);
        ASSERT_NE(b, nullptr);
        const std::string wrong = copyOfNwind(root.path().string() + "/other/" + c.file);
        dialogs.clear();
        dialogs.answerFile(wrong).answer(ui::vbOK).cancel();
        EXPECT_NO_THROW(b->dbset.click());
        EXPECT_EQ(ends, 0);
        ASSERT_EQ(dialogs.calls().size(), 3u);
        EXPECT_EQ(dialogs.calls()[1].kind, ui::DialogKind::MsgBox);
        EXPECT_EQ(dialogs.calls()[1].title, c.title);
        EXPECT_EQ(dialogs.calls()[1].prompt, "このファイルはデータベースとして使えません。\n\nファイル: " + wrong +
                                                 "\n入力テーブルまたはクエリ '" + c.table +
                                                 "' が見つかりませんでした。 (データベース '" + wrong +
                                                 "')\n\n次の画面でデータベースのファイルを選んでください。");
        EXPECT_EQ(dialogs.calls()[2].kind, ui::DialogKind::OpenFile);
        EXPECT_FALSE(ui::forms().isLoaded(c.form));
        EXPECT_EQ(setting(c.ini), inUse);

        dialogs.clear();
        b = open(c.form);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->SSTree[0]->nodeCount(), c.nodes);
        EXPECT_TRUE(dialogs.calls().empty());
        ui::forms().unload(c.form);
    }
}

// A settings file that names such a file (as the setting was left before):
// the browser says why, asks, and builds on the file chosen then.
TEST_F(RefusedFiles, AnOpeningOnAnotherKindOfFileAsksAgainAndBuildsOnTheChoice) {
    const std::string wrong = copyOfNwind(root.path().string() + "/other/db201910.mdb");
    writeSetting("dbdata2019.ini", wrong);
    dialogs.answer(ui::vbOK).answerFile(adata() + "db201910.mdb");
    pricedb::DbBrowser* b = nullptr;
    EXPECT_NO_THROW(b = open(shell::form::DBForm));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->SSTree[0]->nodeCount(), 4);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_NE(dialogs.calls()[0].prompt.find("入力テーブルまたはクエリ '分類' が見つかりませんでした。"), std::string::npos);
    EXPECT_EQ(setting("dbdata2019.ini"), adata() + "db201910.mdb");
    EXPECT_EQ(ends, 0);
}

// DBForm and DBFormBK read through one connection: a file DBForm refuses
// leaves DBFormBK listing from the database it was built on.
TEST_F(RefusedFiles, ARefusedFileLeavesTheSharedConnectionAsItWas) {
    pricedb::DbBrowser* bk = open(shell::form::DBFormBK);
    pricedb::DbBrowser* b = open(shell::form::DBForm);
    ASSERT_TRUE(bk && b);
    dialogs.answerFile(copyOfNwind(root.path().string() + "/other/db201910.mdb")).answer(ui::vbOK).cancel();
    b->dbset.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::DBForm));
    const size_t before = dialogs.calls().size();
    clickNode(*bk, 4);
    EXPECT_EQ(dialogs.calls().size(), before);  // no failed statement shown
    ASSERT_TRUE(bk->ss[0]->isVisible());
    EXPECT_EQ(bk->ss[0]->getText(1, 1), "100");
}

// A damaged copy (the reading library crashes on it in its own process):
// the import's error is shown with the file, the dialog asks again, and the
// file chosen then is built and kept. Chosen at a first start (empty
// settings file) and given up, it leaves the settings file without a file.
TEST_F(RefusedFiles, ADamagedFileIsRefusedWithTheImportsErrorAndNeverKept) {
    const std::string damaged = copyOfNwind(root.path().string() + "/other/db201910.mdb", {6, 61, 182});
    pricedb::DbBrowser* b = open(shell::form::DBForm);
    ASSERT_NE(b, nullptr);
    dialogs.answerFile(damaged).answer(ui::vbOK).answerFile(adata() + "db201910.mdb");
    b->dbset.click();
    ASSERT_EQ(dialogs.calls().size(), 3u);
    const std::string& said = dialogs.calls()[1].prompt;
    EXPECT_EQ(said.rfind("このファイルはデータベースとして使えません。\n\nファイル: " + damaged + "\n", 0), 0u) << said;
    EXPECT_NE(said.find("(データベース '" + damaged + "' のテーブル 'MSysQueries' が壊れています: "), std::string::npos)
        << said;
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::DBForm));
    EXPECT_EQ(b->SSTree[0]->nodeCount(), 4);
    EXPECT_EQ(setting("dbdata2019.ini"), adata() + "db201910.mdb");
    ui::forms().unload(shell::form::DBForm);

    {
        vb::SettingsWriter empty(adata() + "dbdata2019.ini");
        empty.close();
    }
    dialogs.clear();
    dialogs.answerFile(damaged).answer(ui::vbOK).cancel();
    EXPECT_EQ(open(shell::form::DBForm), nullptr);
    EXPECT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(fs::file_size(adata() + "dbdata2019.ini"), 0u);
    EXPECT_EQ(ends, 0);
}

}  // namespace browser_refused_files_test
