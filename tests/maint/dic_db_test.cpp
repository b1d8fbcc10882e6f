/*
 * Exercises the settings, creation and redirection of the text database against real files in a
 * scratch folder. The functions under test work on global shell and dictionary state, so the
 * fixture resets both before and after each test and takes its default paths from a program folder
 * set up there. One group of checks reads and writes the two switches in DicSet.ini, another
 * answers scripted dialogs while a missing database is created from its template, and the last
 * follows the path given in DicDb.ini into the connection string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "maint/dic_db.h"
#include "platform/db/text_db_template.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "shell/file_error.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "support/scratch.h"

namespace dic_db_test {

namespace fs = std::filesystem;
using maint::dicState;
using shell::state;

class DicDb : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root.path() / "prog");
        fs::create_directories(root.path() / "adata");
        // The program folder and both resets must come before InitDataPaths: the tests use the
        // database path in the shell state as their default, and a later reset would lose it.
        vb::setProgramFolder(root.file("prog"));
        shell::state().reset();
        dicState().reset();
        shell::InitDataPaths();
    }
    void TearDown() override {
        vb::setProgramFolder("");
        shell::state().reset();
        dicState().reset();
        shell::setProgramEndAction(nullptr);
    }
    // Takes UTF-8 and stores CP932, creating the parent folder first; read converts back, so
    // expectations can stay in UTF-8.
    void write(const std::string& rel, const std::string& utf8) {
        fs::create_directories((root.path() / rel).parent_path());
        root.writeText(rel, text::toCp932(utf8));
    }
    std::string read(const std::string& rel) { return text::fromCp932(root.readText(rel)); }

    testsupport::ScratchDir root;
};

TEST_F(DicDb, Settings) {
    struct Case {
        const char* file;  // nullptr: none
        int16_t enabled, autoAdd;
    };
    const Case cases[] = {
        {nullptr, 1, 1},
        {"0\r\n1\r\n", 0, 1},
        {"1\r\n0\r\n", 1, 0},
        {"0\r\n", 1, 1},  // the second value is missing: both on
        {"x\r\n0\r\n", 1, 1},
    };
    for (const auto& c : cases) {
        // Removing the file makes the nullptr case a true absence, and the reset below keeps
        // values of the previous case from passing as freshly read.
        fs::remove(root.path() / "prog/DicSet.ini");
        if (c.file) write("prog/DicSet.ini", c.file);
        dicState().reset();
        maint::ReadDicSettings();
        EXPECT_EQ(dicState().DicDbEnabled, c.enabled) << (c.file ? c.file : "(none)");
        EXPECT_EQ(dicState().DicAutoAdd, c.autoAdd) << (c.file ? c.file : "(none)");
    }
    dicState().DicDbEnabled = 0;
    dicState().DicAutoAdd = -1;
    maint::WriteDicSettings();
    // The values are written as they stand, the enabled switch first, so -1 stays -1 and is not
    // turned into 1.
    EXPECT_EQ(read("prog/DicSet.ini"), "0\r\n-1\r\n");
}

TEST_F(DicDb, MissingDatabaseAsksAndCreatesFromTheTemplate) {
    fs::create_directories(root.path() / "zuvader");
    db::buildTextDatabaseTemplate(root.file("zuvader/DicOrg.mdb"));
    const std::string templateBytes = root.readText("zuvader/DicOrg.mdb");
    ui::ScriptedDialogs dialogs;
    // Two answers are needed: one for the question, one for the notice that the file was created.
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_EQ(maint::OpenDicDbFile(), 0);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "文字データベースを新規作成しますか？");
    EXPECT_EQ(dialogs.calls()[0].title, "文字データベースがありません。");
    EXPECT_EQ(dialogs.calls()[0].buttons, ui::vbOKCancel);
    EXPECT_EQ(dialogs.calls()[0].icon, 0);
    EXPECT_EQ(dialogs.calls()[1].prompt, state().DicDbPath + "　を　作成しました。");
    EXPECT_EQ(dialogs.calls()[1].title, "新規文字データベース");
    EXPECT_EQ(root.readText("adata/DicDb.mdb"), templateBytes);

    // Present now: no question.
    ui::ScriptedDialogs again;
    EXPECT_EQ(maint::OpenDicDbFile(), 0);
    EXPECT_TRUE(again.calls().empty());
}

TEST_F(DicDb, DeclinedCreationAndAMissingTemplate) {
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbCancel);
        // A result of 1 reports the refusal, and no database file is left behind.
        EXPECT_EQ(maint::OpenDicDbFile(), 1);
        EXPECT_FALSE(fs::exists(root.path() / "adata/DicDb.mdb"));
    }
    {
        // No template: the error box, and the caller learns nothing (flag 0).
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        EXPECT_EQ(maint::OpenDicDbFile(), 0);
        EXPECT_EQ(dialogs.last().title, "エラー");
        // Only the error number and its colon are compared, not the message text after them.
        EXPECT_EQ(dialogs.last().prompt.substr(0, 3), "53:");
    }
}

TEST_F(DicDb, RedirectFile) {
    // Taken before the loop because a redirect overwrites this path; each case puts it back, or
    // the next would start from the previous target.
    const std::string defaultPath = state().DicDbPath;
    struct Case {
        const char* file;  // nullptr: none
        std::string wantPath;
    };
    const Case cases[] = {
        {nullptr, defaultPath},                 // kept, connection rebuilt from it
        {"\"/other/Dic.mdb\"\r\n", "/other/Dic.mdb"},
        {"/other/a,b.mdb\r\n", "/other/a"},     // unquoted: up to the comma
    };
    for (const auto& c : cases) {
        state().DicDbPath = defaultPath;
        // Cleared so that the string compared below can only have been built by this call.
        dicState().DicDbConnString.clear();
        fs::remove(root.path() / "adata/DicDb.ini");
        if (c.file) write("adata/DicDb.ini", c.file);
        maint::OpenDicDbPath();
        EXPECT_EQ(state().DicDbPath, c.wantPath);
        EXPECT_EQ(dicState().DicDbConnString, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + c.wantPath);
    }
    // An empty file changes nothing.
    write("adata/DicDb.ini", "");
    state().DicDbPath = "/kept.mdb";
    dicState().DicDbConnString = "kept";
    maint::OpenDicDbPath();
    EXPECT_EQ(state().DicDbPath, "/kept.mdb");
    EXPECT_EQ(dicState().DicDbConnString, "kept");
    // A missing file with no path: the connection string is not rebuilt.
    fs::remove(root.path() / "adata/DicDb.ini");
    // The connection string still holds "kept" from the empty-file check, so any rebuilding from
    // the empty path would show.
    state().DicDbPath.clear();
    maint::OpenDicDbPath();
    EXPECT_EQ(dicState().DicDbConnString, "kept");
}

}  // namespace
