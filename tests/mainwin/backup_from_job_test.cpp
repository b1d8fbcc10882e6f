// The backups opened from the job registration's backup menu: the data area
// archived, the text database copied, the job form given back each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "editor/uchi_window_fixture.h"
#include "job/forms/ktoroku.h"
#include "maint/forms/backup_form.h"
#include "maint/forms/register_forms.h"
#include "platform/lha/lha.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/dates.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace backup_from_job_test {

namespace fs = std::filesystem;

// Works on the window fixture's temporary root, with the target folder and the scripted dialog
// answers held for the whole test.
class BackupFromJob : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        maint::registerForms();
        // The day ends up in the archive's name: 2026, 12, 10 gives the 20261210 in
        // 1_20261210.lzh, so the test must not depend on the real date.
        vb::setToday(vb::Ymd{2026, 12, 10});
        fs::create_directories(bk);
    }
    void TearDown() override {
        // The fixed day outlives the fixture object, so it is taken off here or later tests would
        // run on it.
        vb::setToday(std::nullopt);
        UchiWindow::TearDown();
    }
    // Works for both backup forms, since each has a chooser; handing the same form back lets the
    // call wrap the lookup.
    template <class F>
    F& chooseTarget(F& form) {
        form.chooser.imText1.setText(bk.string());
        form.chooser.pressEnter();
        return form;
    }
    // Initialised from the base fixture's root, which is built before this member; the folder
    // itself is made in SetUp.
    fs::path bk = root.path() / "bk";
    ui::ScriptedDialogs answers;
};

TEST_F(BackupFromJob, TheBackupMenuArchivesTheAreaAndCopiesTheTextDatabase) {
    ui::forms().openMain("KTOROKU");
    auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
    k.DataBuckup.onClick();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::backup));
    EXPECT_FALSE(k.isEnabled());
    auto& b = chooseTarget(ui::forms().get<maint::backup>(shell::form::backup));
    // Queued before the click, because the closing message is shown while the click is still
    // running.
    answers.answer(vb::vbOK);
    b.Command1_Click();
    EXPECT_EQ(answers.last().title, "データバックアップ終了");
    const fs::path areaDir = area.path();
    // The archive goes under the last two folder names of the area: an area at x/y is looked for
    // in bk/x/y.
    const std::string sub = areaDir.parent_path().filename().string() + "/" + areaDir.filename().string();
    auto read = lha::readArchive(bk / sub / "1_20261210.lzh");
    ASSERT_TRUE(read);
    std::set<std::string> inArchive;
    for (const auto& m : *read) inArchive.insert(m.name);
    // Every file of the area but its lock file, which the backup held while
    // it read the area and leaves out of the archive.
    std::set<std::string> onDisk;
    for (const auto& e : fs::recursive_directory_iterator(areaDir))
        if (e.is_regular_file() && e.path().filename() != "VARNEL.LCK")
            onDisk.insert(e.path().lexically_relative(areaDir).generic_string());
    // Sets are compared, so the order of the archive's members doesn't matter, while a missing or
    // an extra file fails.
    EXPECT_EQ(inArchive, onDisk);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::backup));
    EXPECT_TRUE(k.isEnabled());

    fs::create_directories(root.path() / "text");
    testsupport::Folder(root.path() / "text").writeText("dic.db", "words");
    shell::state().DicDbPath = (root.path() / "text/dic.db").string();
    k.MojiBuckup.onClick();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::backupDb));
    auto& d = chooseTarget(ui::forms().get<maint::backupDb>(shell::form::backupDb));
    d.CSOpt1.setListIndex(1);
    answers.answer(vb::vbOK);
    d.Command1_Click();
    // The copy too keeps the last two folder names of its source, here the root's own name and
    // text.
    EXPECT_EQ(testsupport::Folder(bk / root.path().filename() / "text").readText("dic.db"), "words");
    EXPECT_TRUE(k.isEnabled());
}

}  // namespace
