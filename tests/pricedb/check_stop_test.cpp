// 中止 of the database check's window, pressed while a browser opens its
// database: the browser opens nothing and says nothing (the user stopped
// it), its settings file stays as it was, and the next opening checks the
// file again and opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "check_stop.h"
#include "platform/vb/settings_file.h"
#include "price_db_windows_fixture.h"
#include "shell/form_names.h"

namespace check_stop_test {

namespace fs = std::filesystem;
using pricedbtest::BrowserWindows;

class CheckStop : public BrowserWindows {
protected:
    void SetUp() override {
        BrowserWindows::SetUp();
        pricedbtest::writePriceDatabases(adata());
    }
    // Every settings file of the shared folder, by name, with its bytes.
    std::map<std::string, std::string> settings() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(adata()))
            if (e.path().extension() == ".ini") {
                std::ifstream in(e.path(), std::ios::binary);
                out[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
            }
        return out;
    }
};

// Each browser opened with its check stopped, then opened again; and the
// database setting of an open browser answered with another copy whose
// check is stopped.
TEST_F(CheckStop, AStoppedCheckOpensNothingSaysNothingAndKeepsTheSettings) {
    {
        vb::SettingsWriter w(adata() + "dbdata2019.ini");
        w.writeText(adata() + "db201910.mdb");
        w.close();
    }
    const struct Case {
        const char* window;
        const char* file;
    } cases[] = {
        {shell::form::DBForm, "db201910.mdb"},
        {shell::form::DBFormBK, "db201910.mdb"},
        {shell::form::DBFormM, "Mdb31.mdb"},
        {shell::form::DBFormG, "gdata.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        db::state().verdicts.clear();
        const auto before = settings();
        dialogs.clear();
        {
            pricedbtest::StopTheCheck stop;
            EXPECT_EQ(open(c.window), nullptr);
            EXPECT_EQ(stop.titles, std::vector<std::string>{std::string("データベースの確認 : ") + c.file});
        }
        EXPECT_TRUE(dialogs.calls().empty()) << dialogs.calls().front().prompt;
        EXPECT_EQ(settings(), before);
        pricedb::DbBrowser* b = open(c.window);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_GT(b->SSTree[0]->nodeCount(), 0);
        ui::forms().unload(c.window);
    }

    // 積算資料ﾃﾞｰﾀﾍﾞｰｽ設定 answered with another copy, its check stopped: the
    // browser closes as after any stopped build, and the settings file
    // still names the database in use.
    const std::string other = root.path().string() + "/other/db201910.mdb";
    fs::create_directories(fs::path(other).parent_path());
    fs::copy_file(adata() + "db201910.mdb", other);
    pricedb::DbBrowser* b = open(shell::form::DBForm);
    ASSERT_NE(b, nullptr);
    const auto before = settings();
    dialogs.clear();
    dialogs.answerFile(other);
    {
        pricedbtest::StopTheCheck stop;
        b->dbset.click();
        EXPECT_EQ(stop.titles.size(), 1u);
    }
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::OpenFile);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBForm));
    EXPECT_EQ(settings(), before);
}

}  // namespace check_stop_test
