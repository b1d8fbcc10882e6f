#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/errors.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "price_db_fixture.h"
#include "pricedb/class_tree.h"
#include "pricedb/price_db_locations.h"
#include "pricedb/price_lists.h"
#include "shell/file_error.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "shellui/location_dialog.h"
#include "support/data_area.h"

namespace price_db_locations_test {

using pricedb::Browser;

class PriceDbLocations : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        shell::InitDataPaths();
        std::filesystem::create_directories(adata());
        shell::setProgramEndAction([this] { ++ends; });
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        DataArea::TearDown();
    }
    std::string adata() const { return root.path().string() + "/adata/"; }
    void writeSetting(const std::string& name, const std::string& path) {
        vb::SettingsWriter w(adata() + name);
        w.writeText(path);
        w.close();
    }
    // An ask step that answers from a list (empty: cancelled) and records
    // the titles it was shown with.
    shell::LocationAsk scriptedAsk() {
        return [this](const shell::LocationSetting& s) -> int16_t {
            titles.push_back(s.dialogTitle);
            if (answers.empty()) return shell::kLocationCancelled;
            *s.path = answers.front();
            answers.erase(answers.begin());
            shell::StoreLocation(s);
            return shell::kLocationRead;
        };
    }
    std::vector<std::string> answers, titles;
    int ends = 0;
};

// A price database that both browsers of its file open on (no rows): the
// class and price tables each reads as the file is proven.
void writeBrowsedTables(const std::string& path) {
    pricedbtest::FixtureDb db(path);
    for (Browser b : {Browser::Published, Browser::Construction}) {
        db.table(pricedb::ClassTableOf(b, 0), pricedbtest::classColumns(false));
        db.table(pricedb::PriceSourceOf(b, 0), pricedbtest::publishedPriceColumns(b == Browser::Construction));
    }
}

TEST_F(PriceDbLocations, AMissingSettingsFileOpensTheDefaultWithoutAsking) {
    struct Case {
        Browser b;
        const char* file;
    };
    pricedb::ResetRefDbLocation();
    for (const Case& c : {Case{Browser::Published, "db201910.mdb"}, Case{Browser::Rental, "Mdb31.mdb"},
                          Case{Browser::Reference, "gdata.mdb"}}) {
        EXPECT_EQ(pricedb::ReadDbLocation(c.b, scriptedAsk()), pricedb::kDbOpenNone);
        EXPECT_EQ(pricedb::ConnStringOf(c.b), std::string(pricedb::kProviderPrefix) + adata() + c.file);
    }
    EXPECT_TRUE(titles.empty());
    EXPECT_TRUE(std::filesystem::is_empty(adata()));
}

// The settings file of each database through the read step and the open
// dialog: an empty file asks in the folder of the default, and the choice is
// stored as one quoted line ended by CR LF, in the files' code page; an
// unquoted path ends at its first comma, with no dialog.
TEST_F(PriceDbLocations, AnEmptySettingsFileAsksAndAnUnquotedPathEndsAtItsComma) {
    struct Case {
        Browser b;
        const char *ini, *file, *title;
    };
    const Case cases[] = {
        {Browser::Published, "dbdata2019.ini", "db201910.mdb", "積算資料/建設物価データベースを開く"},
        {Browser::Rental, "Mdbdata.ini", "Mdb31.mdb", "機械損料データベースを開く"},
        {Browser::Reference, "Gdbdata.ini", "gdata.mdb", "参考単価データベースを開く"},
    };
    pricedb::ResetRefDbLocation();
    ui::ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        const std::string ini = std::string("adata/") + c.ini, file = c.file;
        const std::string chosen = root.path().string() + "/新版/" + file;
        root.writeText(ini, "");
        dialogs.clear();
        dialogs.answerFile(chosen);
        EXPECT_EQ(pricedb::ReadDbLocation(c.b, shell::AskLocation), pricedb::kDbOpenNone) << c.ini;
        ASSERT_EQ(dialogs.calls().size(), 1u) << c.ini;
        EXPECT_EQ(dialogs.last().file.DialogTitle, c.title);
        EXPECT_EQ(dialogs.last().file.Filter, "(" + file + ")|" + file + "|");
        EXPECT_EQ(dialogs.last().file.InitDir, adata());
        EXPECT_EQ(root.readText(ini), "\"" + text::toCp932(chosen) + "\"\r\n") << c.ini;
        EXPECT_EQ(pricedb::ConnStringOf(c.b), pricedb::kProviderPrefix + chosen);

        root.writeText(ini, "/srv/a,b.mdb\r\n");
        EXPECT_EQ(pricedb::ReadDbLocation(c.b, shell::AskLocation), pricedb::kDbOpenNone) << c.ini;
        EXPECT_EQ(pricedb::ConnStringOf(c.b), std::string(pricedb::kProviderPrefix) + "/srv/a") << c.ini;
        EXPECT_EQ(dialogs.calls().size(), 1u) << c.ini;
    }
    EXPECT_EQ(ends, 0);
}

// The repeat rule: a file that cannot be opened asks for another and
// builds again; a cancelled dialog gives up and asks the window to close.
TEST_F(PriceDbLocations, AFailedOpenAsksAndBuildsAgainOnTheChosenFile) {
    const std::string good = root.path().string() + "/elsewhere/db201910.mdb";
    writeBrowsedTables(good);
    writeSetting("dbdata2019.ini", root.path().string() + "/nowhere/db201910.mdb");
    ASSERT_EQ(pricedb::ReadDbLocation(Browser::Construction, scriptedAsk()), pricedb::kDbOpenNone);

    int builds = 0, tidied = 0;
    int16_t status = -1;
    auto build = [&] {
        ++builds;
        pricedb::OpenDbConnection(Browser::Construction);
        return true;
    };
    answers = {good};
    // The missing file is named, with the folder looked in, before the dialog.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    EXPECT_TRUE(pricedb::RunTreeBuild(Browser::Construction, status, build, [&] { ++tidied; }, scriptedAsk()));
    EXPECT_EQ(status, pricedb::kDbOpenNone);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(tidied, 1);
    EXPECT_EQ(titles, std::vector<std::string>{"積算資料/建設物価データベースを開く"});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().prompt, "データベースのファイルがありません。\n\nファイル: db201910.mdb\n探した場所: " +
                                         root.path().string() + "/nowhere/\n\n次の画面でデータベースのファイルを選んでください。");
    EXPECT_EQ(dialogs.last().title, "積算資料/建設物価データベースを開く");
    EXPECT_TRUE(pricedb::ConnectionOf(Browser::Published).isOpen());
    EXPECT_EQ(vb::SettingsReader(adata() + "dbdata2019.ini").readText(), good);

    // Cancelled after a failed open: no build ran to its end, status 2.
    writeSetting("dbdata2019.ini", root.path().string() + "/nowhere/db201910.mdb");
    pricedb::ReadDbLocation(Browser::Published, scriptedAsk());
    dialogs.answer(ui::vbOK);
    const bool built = pricedb::RunTreeBuild(Browser::Published, status, build, {}, scriptedAsk());
    EXPECT_EQ(status, pricedb::kDbOpenGivenUp);
    EXPECT_FALSE(built);
    EXPECT_EQ(ends, 0);

    // A file that is there but cannot be opened is no missing file: it is
    // named with the error that refused it before the dialog asks.
    {
        std::ofstream(adata() + "db201910.mdb") << "not a database";
    }
    writeSetting("dbdata2019.ini", adata() + "db201910.mdb");
    pricedb::ReadDbLocation(Browser::Published, scriptedAsk());
    const std::size_t before = dialogs.calls().size();
    dialogs.answer(ui::vbOK);
    pricedb::RunTreeBuild(Browser::Published, status, build, {}, scriptedAsk());
    EXPECT_EQ(status, pricedb::kDbOpenGivenUp);
    ASSERT_EQ(dialogs.calls().size(), before + 1);
    EXPECT_EQ(dialogs.last().prompt, "このファイルはデータベースとして使えません。\n\nファイル: " + adata() +
                                         "db201910.mdb\nエラーを特定できません (データベース形式 '" + adata() +
                                         "db201910.mdb' を認識できません。)\n\n次の画面でデータベースのファイルを選んでください。");
    EXPECT_EQ(dialogs.last().title, "積算資料/建設物価データベースを開く");
}

// A file chosen and then refused by the build (another kind of database: a
// table or a column missing; a damaged file) does not stay: when the
// dialog is then cancelled, the settings file holds what it held before the
// choice, byte for byte, or is gone again, and the path in force is the
// one before; the program goes on.
TEST_F(PriceDbLocations, ARefusedChoiceIsTakenBackFromTheSettingsFile) {
    struct Case {
        const char* what;
        std::optional<std::string> ini;  // bytes of dbdata2019.ini before; none: no such file
        int error;
    };
    const Case cases[] = {
        {"a file named", std::string("\"/srv/db201910.mdb\",x\r\n\r\n"), db::err::NoSuchObject},
        {"no settings file", std::nullopt, db::err::ItemNotFound},
        {"an empty settings file", std::string(), db::err::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(adata() + "dbdata2019.ini");
        if (c.ini) root.writeText("adata/dbdata2019.ini", *c.ini);
        shell::InitDataPaths();
        const std::string chosen = root.path().string() + "/new/db201910.mdb";
        std::filesystem::create_directories(root.path() / "new");
        root.writeText("new/db201910.mdb", "not a price database");
        answers = {chosen};
        if (!c.ini || !c.ini->empty()) {
            ASSERT_EQ(pricedb::ReadDbLocation(Browser::Published, scriptedAsk()), 0);
        }
        const std::string pathBefore = shell::state().PriceDbPath;
        int16_t status = 0;
        std::vector<std::string> builtOn;
        auto build = [&]() -> bool {
            builtOn.push_back(shell::state().PriceDbPath);
            vb::raise(c.error);
        };
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        if (c.ini && c.ini->empty()) {
            // A first start: the read step asks at once.
            const shell::LocationSnapshot before = shell::SnapshotLocation(pricedb::LocationOf(Browser::Published));
            ASSERT_EQ(pricedb::ReadDbLocation(Browser::Published, scriptedAsk()), 0);
            EXPECT_FALSE(pricedb::RunTreeBuild(Browser::Published, status, build, {}, scriptedAsk(), before));
        } else {
            EXPECT_TRUE(pricedb::RunDbSet(Browser::Published, status, build, {}, scriptedAsk()));
        }
        EXPECT_EQ(builtOn, std::vector<std::string>{chosen});
        EXPECT_EQ(status, pricedb::kDbOpenGivenUp);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.last().prompt.rfind("このファイルはデータベースとして使えません。\n\nファイル: " + chosen + "\n", 0), 0u)
            << dialogs.last().prompt;
        if (c.ini) EXPECT_EQ(root.readText("adata/dbdata2019.ini"), *c.ini);
        else EXPECT_FALSE(std::filesystem::exists(adata() + "dbdata2019.ini"));
        EXPECT_EQ(shell::state().PriceDbPath, c.ini && c.ini->empty() ? adata() + "db201910.mdb" : pathBefore);
        EXPECT_EQ(pricedb::ConnStringOf(Browser::Published), pricedb::kProviderPrefix + shell::state().PriceDbPath);
    }
    EXPECT_EQ(ends, 0);
}

// Any other error met while building on the chosen file (here an overflow
// from odd table contents) refuses that file too: the program goes on.
TEST_F(PriceDbLocations, AnyOtherBuildErrorRefusesTheFileAndTheProgramGoesOn) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    int16_t status = 0;
    answers = {};  // the dialog that asks for another file is cancelled
    EXPECT_FALSE(pricedb::RunTreeBuild(
        Browser::Rental, status, []() -> bool { vb::raise(vb::err::Overflow); return false; }, {}, scriptedAsk()));
    EXPECT_EQ(status, pricedb::kDbOpenGivenUp);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().title, pricedb::LocationOf(Browser::Rental).dialogTitle);  // not "エラー6"
    EXPECT_EQ(ends, 0);
}

// dbset: a cancelled dialog leaves everything; a build given up unloads.
TEST_F(PriceDbLocations, DbSetUnloadsOnlyAfterAGivenUpBuild) {
    int16_t status = 0;
    int builds = 0;
    auto build = [&] {
        ++builds;
        pricedb::OpenDbConnection(Browser::Rental);
        return true;
    };
    EXPECT_FALSE(pricedb::RunDbSet(Browser::Rental, status, build, {}, scriptedAsk()));
    EXPECT_EQ(status, pricedb::kDbOpenCancelled);
    EXPECT_EQ(builds, 0);
    answers = {root.path().string() + "/missing.mdb"};
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);  // the chosen file is not there either: named first
    EXPECT_TRUE(pricedb::RunDbSet(Browser::Rental, status, build, {}, scriptedAsk()));
    EXPECT_NE(dialogs.last().prompt.find("ファイル: missing.mdb"), std::string::npos);
    EXPECT_EQ(status, pricedb::kDbOpenGivenUp);
    EXPECT_EQ(builds, 1);
}

// DBForm and DBFormBK share one connection, closed with the last of them.
TEST_F(PriceDbLocations, TheSharedConnectionClosesWithItsLastWindow) {
    writeBrowsedTables(adata() + "db201910.mdb");
    pricedb::ReadDbLocation(Browser::Published, scriptedAsk());
    pricedb::UseDbConnection(Browser::Published);
    pricedb::UseDbConnection(Browser::Construction);
    pricedb::OpenDbConnection(Browser::Construction);
    pricedb::ReleaseDbConnection(Browser::Published);
    EXPECT_TRUE(pricedb::ConnectionOf(Browser::Construction).isOpen());
    pricedb::ReleaseDbConnection(Browser::Construction);
    EXPECT_FALSE(pricedb::ConnectionOf(Browser::Published).isOpen());
}

}  // namespace
