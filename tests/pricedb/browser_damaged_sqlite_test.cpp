// Price databases of the kind the program writes (SQLite files, as the
// sample installation's are), damaged: a copy whose price table's page is
// zeroed, whose class table still reads, and a copy cut short. Chosen in
// the database setting, each is refused when chosen, with a message in
// Japanese that names the file, and the settings file stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/settings_file.h"
#include "price_db_windows_fixture.h"
#include "shell/file_error.h"
#include "shell/form_names.h"

namespace browser_damaged_sqlite_test {

namespace fs = std::filesystem;
using pricedbtest::BrowserWindows;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Page size and first page of `table` in the SQLite file at `path`, read
// with the engine's own catalogue.
std::pair<size_t, size_t> pageOf(const std::string& path, const std::string& table) {
    db::Connection c;
    c.open(path);
    db::Recordset size, root;
    size.open("PRAGMA page_size", c);
    root.open("SELECT rootpage FROM sqlite_schema WHERE name = ?", c, {db::Value(table)});
    return {static_cast<size_t>(size.field("page_size").toDouble()),
            static_cast<size_t>(root.field("rootpage").toDouble())};
}

class DamagedSqlite : public BrowserWindows {
protected:
    void SetUp() override {
        BrowserWindows::SetUp();
        pricedbtest::writePriceDatabases(adata());
        shell::setProgramEndAction([this] { ++ends; });
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        BrowserWindows::TearDown();
    }
    int ends = 0;
};

// Each damaged copy chosen through 積算資料ﾃﾞｰﾀﾍﾞｰｽ設定 of an open DBForm: the
// file is refused with the damage named in Japanese, the dialog asks again
// (cancelled: the browser closes), dbdata2019.ini keeps its bytes, and the
// browser opens on the database in use before, whose class lists still read.
TEST_F(DamagedSqlite, ADamagedCopyIsRefusedWhenChosenAndNeverKept) {
    const std::string inUse = adata() + "db201910.mdb";
    const std::string original = bytesOf(inUse);
    const auto [pageSize, pricePage] = pageOf(inUse, "単価");
    const auto classPage = pageOf(inUse, "分類").second;
    ASSERT_NE(pricePage, classPage);
    ASSERT_EQ(original.size() % pageSize, 0u);

    std::string zeroed = original;
    std::fill_n(zeroed.begin() + static_cast<std::ptrdiff_t>((pricePage - 1) * pageSize), pageSize, '\0');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"zeroed", zeroed},
        {"cut", original.substr(0, original.size() / 2)},
    };
    {
        vb::SettingsWriter w(adata() + "dbdata2019.ini");
        w.writeText(inUse);
        w.close();
    }
    const std::string settingBefore = bytesOf(adata() + "dbdata2019.ini");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = root.path().string() + "/other/" + c.name + "/db201910.mdb";
        writeBytes(damaged, c.bytes);
        pricedb::DbBrowser* b = open(shell::form::DBForm);
        ASSERT_NE(b, nullptr);
        dialogs.clear();
        dialogs.answerFile(damaged).answer(ui::vbOK).cancel();
        EXPECT_NO_THROW(b->dbset.click());
        ASSERT_EQ(dialogs.calls().size(), 3u);
        EXPECT_EQ(dialogs.calls()[1].kind, ui::DialogKind::MsgBox);
        EXPECT_EQ(dialogs.calls()[1].title, "積算資料/建設物価データベースを開く");
        EXPECT_EQ(dialogs.calls()[1].prompt,
                  "このファイルはデータベースとして使えません。\n\nファイル: " + damaged +
                      "\nエラーを特定できません (データベース '" + damaged +
                      "' が壊れています。)\n\n次の画面でデータベースのファイルを選んでください。");
        EXPECT_EQ(dialogs.calls()[2].kind, ui::DialogKind::OpenFile);
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBForm));
        EXPECT_EQ(bytesOf(adata() + "dbdata2019.ini"), settingBefore);
        EXPECT_EQ(ends, 0);

        dialogs.clear();
        b = open(shell::form::DBForm);
        ASSERT_NE(b, nullptr);
        clickNode(*b, 4);
        EXPECT_TRUE(dialogs.calls().empty());
        ASSERT_TRUE(b->ss[0]->isVisible());
        EXPECT_EQ(b->ss[0]->getText(1, 1), "10");
        ui::forms().unload(shell::form::DBForm);
    }
}

// What a colleague left at the journal's name of the database the browser
// opens (a file the engine would play back into the published prices):
// the browser says so once, naming that file and not the database, and
// closes when the dialog that follows is cancelled; the file and the
// database keep their bytes and the program goes on. With the file gone the
// browser opens on the database as before.
TEST_F(DamagedSqlite, AFileAtThePublishedDatabasesJournalIsNamedAndKept) {
    const std::string database = adata() + "db201910.mdb";
    const std::string journal = database + "-journal";
    const std::string original = bytesOf(database);
    const std::string notes = "単価の控え\r\n";
    writeBytes(journal, notes);
    dialogs.clear();
    dialogs.answer(ui::vbOK).cancel();
    EXPECT_EQ(open(shell::form::DBForm), nullptr);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::MsgBox);
    EXPECT_EQ(dialogs.calls()[0].prompt, adata() + " の db201910.mdb-journal はこのデータベースへの書き込みが途中で止まったときのものと確かめられないため、使えません。"
                                         "データベースを元に戻すページを持っていることがあるため、削除せずに残してください。"
                                         "ほかのプログラムがこのデータベースに書き込んでいないときは、このファイルを別のフォルダーへ"
                                         "移してから、開きなおしてください。"
                                         "\n\n次の画面でデータベースのファイルを選んでください。");
    EXPECT_EQ(dialogs.calls()[1].kind, ui::DialogKind::OpenFile);
    EXPECT_TRUE(bytesOf(journal) == notes);
    EXPECT_TRUE(bytesOf(database) == original);
    EXPECT_EQ(ends, 0);

    fs::remove(journal);
    dialogs.clear();
    pricedb::DbBrowser* b = open(shell::form::DBForm);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(dialogs.calls().empty());
    clickNode(*b, 4);
    EXPECT_EQ(b->ss[0]->getText(1, 1), "10");
    ui::forms().unload(shell::form::DBForm);
}

}  // namespace browser_damaged_sqlite_test
