// The backup and master-archive windows offscreen: backup opened over a
// disabled job registration (a stand-in), backmas in the main menu's place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "maint/forms/backmas.h"
#include "maint/forms/backup_form.h"
#include "maint/forms/register_forms.h"
#include "platform/lha/lha.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/dates.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "support/data_area.h"

namespace archive_windows_test {

namespace fs = std::filesystem;

// A bare form carrying only the menu's name, so that the registry has a main window to return to.
// The tests compare mainWindow() with it after a window has finished.
class MenuStandIn : public ui::Form {
public:
    MenuStandIn() : ui::Form(shell::form::MainMenu) {}
};

// The opener of the backup windows in these tests. showCompanion disables it, and its isEnabled()
// tells whether the companion has given it back.
class JobStandIn : public ui::Form {
public:
    JobStandIn() : ui::Form(shell::form::KTOROKU) {}
};

class ArchiveWindows : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        // Archive names and the note carry the date, so it is fixed: 10 December 2026 gives
        // 1_20261210.lzh and DB20261210.lzh.
        vb::setToday(vb::Ymd{2026, 12, 10});
        area.writeText("31KOSHU.MAS", "koshu");
        area.writeText("tanka.mas", "tanka");
        area.writeText("N_KOJI.RDM", "koji");
        // The target has to exist before a path is entered: a backup chooser asks whether to
        // create a folder it cannot find.
        fs::create_directories(target.path());
        ui::forms().reset();
        maint::registerForms();
        ui::forms().add<MenuStandIn>(shell::form::MainMenu);
        ui::forms().add<JobStandIn>(shell::form::KTOROKU);
        ui::forms().openMain(shell::form::MainMenu);
    }
    void TearDown() override {
        // Windows go while their data area still stands; the fixed date is then lifted so that it
        // does not reach later tests.
        ui::forms().reset();
        vb::setToday(std::nullopt);
        testsupport::DataArea::TearDown();
    }
    // Enters the target as a user would, typing it and pressing Enter. It is a template because
    // the three windows share a `chooser` member but not a type.
    template <class F>
    F& chooseTarget(F& form) {
        form.chooser.imText1.setText(target.path().string());
        form.chooser.pressEnter();
        return form;
    }
    testsupport::Folder target{root.path() / "target"};
    ui::ScriptedDialogs dialogs;
};

TEST_F(ArchiveWindows, BackupFromTheJobFormArchivesTheAreaThenTheDatabaseIsCopied) {
    ui::forms().openMain(shell::form::KTOROKU);
    ui::Form& job = *ui::forms().find(shell::form::KTOROKU);
    job.showCompanion(ui::forms().get<maint::backup>(shell::form::backup), ui::OpenerMode::Disable);
    auto& form = chooseTarget(ui::forms().get<maint::backup>(shell::form::backup));
    EXPECT_FALSE(job.isEnabled());
    dialogs.answer(vb::vbOK);
    form.Command1_Click();
    // The backup keeps the last two parts of the area's path under the target: an area at /t/a/b
    // is archived into <target>/a/b.
    const std::string sub = area.path().parent_path().filename().string() + "/" + area.path().filename().string();
    EXPECT_EQ(dialogs.last().prompt, target.path().string() + "/" + sub + " に 1_20261210.lzh でバックアップ");
    auto read = lha::readArchive(target.path() / sub / "1_20261210.lzh");
    ASSERT_TRUE(read);
    std::set<std::string> names;
    for (const auto& m : *read) names.insert(m.name);
    EXPECT_TRUE(names.count("31KOSHU.MAS") && names.count("tanka.mas") && names.count("N_KOJI.RDM"));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::backup));
    EXPECT_TRUE(job.isEnabled());
    // The target is remembered in quotes, with a closing slash and CRLF; the database window below
    // opens on it.
    EXPECT_EQ(program.readText("Backup.ini"), "\"" + target.path().string() + "/\"\r\n");

    // The text database, copied plainly into the remembered target.
    fs::create_directories(root.path() / "text");
    // Set before the database window is fetched. The copy goes under the last two folder names
    // again, here root's own name and "text".
    shell::state().DicDbPath = (root.path() / "text/dic.db").string();
    testsupport::Folder(root.path() / "text").writeText("dic.db", "words");
    job.showCompanion(ui::forms().get<maint::backupDb>(shell::form::backupDb), ui::OpenerMode::Disable);
    auto& db = ui::forms().get<maint::backupDb>(shell::form::backupDb);
    EXPECT_EQ(db.chooser.folder() + "/", target.path().string() + "/");
    chooseTarget(db);
    // Choice 1 copies without compressing, so dic.db is found under its own name and not in an
    // .lzh.
    db.CSOpt1.setListIndex(1);
    dialogs.answer(vb::vbOK);
    db.Command1_Click();
    const std::string dbSub = root.path().filename().string() + "/text";
    EXPECT_EQ(dialogs.last().prompt, target.path().string() + "/" + dbSub + " に バックアップ");
    EXPECT_EQ(testsupport::Folder(target.path() / dbSub).readText("dic.db"), "words");
    EXPECT_TRUE(job.isEnabled());
}

// What the note under the choices says the backup makes: at load, and after
// each choice, for the data area and for the text database.
TEST_F(ArchiveWindows, TheBackupNoteSaysWhatEachChoiceMakes) {
    const std::string in = "バックアップ先のフォルダ内に、";
    const std::string areaOf = "現在のデータ領域と同じ", db = "文字データベースの格納フォルダ";
    const std::string kept = "、圧縮した場合は、", saved = ".lzh (日付) のファイル名で保存されます。";
    struct Case {
        const char* window;
        int choice;  // -1: as the window opens
        std::string note;
    } cases[] = {
        {shell::form::backup, -1, in + areaOf + "フォルダ名を作成し" + kept + "1_20261210" + saved},
        {shell::form::backup, 1, in + areaOf + "フォルダを作成し、バックアップされます。"},
        {shell::form::backup, 0, in + areaOf + "フォルダを作成し" + kept + "1_20261210" + saved},
        {shell::form::backupDb, -1, in + db + "と同じフォルダ名を作成し" + kept + "DB20261210" + saved},
        {shell::form::backupDb, 1, in + db + "を作成し、バックアップされます。"},
        {shell::form::backupDb, 0, in + db + "と同じフォルダ名を作成し" + kept + "DB20261210" + saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.choice));
        auto& form = dynamic_cast<maint::BackupForm&>(ui::forms().get(c.window));
        // Each window loads at its -1 row and stays loaded for the two after it, so the order of
        // the table matters: the opening note can be read only before a choice is set.
        if (!form.isLoaded()) ui::forms().load(c.window);
        if (c.choice >= 0) form.CSOpt1.setListIndex(c.choice);
        EXPECT_EQ(form.Label5.caption(), c.note);
    }
}

// One round trip: compress, change a master file, restore, and see the first contents again. Each
// run ends with the menu as main window, so backmas is opened anew for the next.
TEST_F(ArchiveWindows, BackmasCompressesThenRestoresAndReturnsToTheMenu) {
    ui::forms().openMain(shell::form::backmas);
    auto& form = chooseTarget(ui::forms().get<maint::backmas>(shell::form::backmas));
    form.Command1_Click();
    EXPECT_TRUE(dialogs.calls().empty());
    auto read = lha::readArchive(target.path() / "vxdata.lzh");
    ASSERT_TRUE(read);
    // Two members, though the area holds three files: this archive takes less than the backup
    // does.
    EXPECT_EQ(read->size(), 2u);
    EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(shell::form::MainMenu));

    // Without this change the restored contents could not be told from a file left untouched.
    area.writeText("31KOSHU.MAS", "changed");
    ui::forms().openMain(shell::form::backmas);
    auto& again = chooseTarget(ui::forms().get<maint::backmas>(shell::form::backmas));
    EXPECT_FALSE(again.CheckA2_0.isVisibleTo(&again));
    // Choice 1 is the restore; the check box shows only with it.
    again.CSOpt1.setListIndex(1);
    again.CSOpt1_Click(1);
    EXPECT_TRUE(again.CheckA2_0.isVisibleTo(&again));
    again.Command1_Click();  // no box ticked: -cm
    EXPECT_EQ(area.readText("31KOSHU.MAS"), "koshu");
    EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(shell::form::MainMenu));

    // The close box acts as 戻る.
    ui::forms().openMain(shell::form::backmas);
    ui::forms().find(shell::form::backmas)->close();
    EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(shell::form::MainMenu));
}

}  // namespace
