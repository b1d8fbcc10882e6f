// The area chooser and the folder checks the copy and backup forms make at OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "maint/area_checks.h"
#include "maint/forms/area_chooser.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "support/data_area.h"

namespace {

namespace fs = std::filesystem;
using maint::ChooserForm;
using maint::FolderCheck;

class AreaChecks : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(other);
        saved = fs::current_path();
        dialogs.onUnexpected = [](const std::string&) {};  // message boxes with OK only
    }
    void TearDown() override {
        fs::current_path(saved);
        testsupport::DataArea::TearDown();
    }
    fs::path other = root.path() / "other";
    fs::path saved;
    ui::ScriptedDialogs dialogs;
};

TEST_F(AreaChecks, CopyFormsRefuseWhatIsNoOtherArea) {
    const std::string target = other.string();
    const std::string areaPath = area.path().string();
    const std::string program = shell::programFolder();
    struct Case {
        ChooserForm form;
        std::string text, folder;
        FolderCheck result;
        const char* message;  // "" when none
    } cases[] = {
        {ChooserForm::CopyMaster, target, target, FolderCheck::Accepted, ""},
        {ChooserForm::CopyMaster, target + "*", target, FolderCheck::Refused, ""},
        {ChooserForm::CopyClass, target + "\\x", target, FolderCheck::Refused, ""},
        {ChooserForm::CopyMaster, "", target, FolderCheck::RefusedFocusText, "コピー先領域を確認してください"},
        {ChooserForm::CopyClass, target + "/typed", target, FolderCheck::RefusedFocusText, "コピー先領域を確認してください"},
        {ChooserForm::CopyOther, target + "/typed", target, FolderCheck::RefusedFocusText, ""},
        {ChooserForm::CopyMaster, areaPath, areaPath, FolderCheck::RefusedFocusText, "コピー先領域を確認してください"},
        {ChooserForm::CopyOther, areaPath, areaPath, FolderCheck::RefusedFocusText, ""},
        {ChooserForm::CopyMaster, program, program, FolderCheck::RefusedFocusText, "システム領域にはコピーできません。"},
        {ChooserForm::CopyOther, program, program, FolderCheck::RefusedFocusText, "システム領域にはコピーできません。"},
        {ChooserForm::Backup, areaPath, areaPath, FolderCheck::Refused, "バックアップ先を設定してください。"},
        {ChooserForm::Backup, "", target, FolderCheck::RefusedFocusText, ""},
        {ChooserForm::Backup, "typed", target, FolderCheck::Accepted, ""},
        {ChooserForm::MasterArchive, areaPath, areaPath, FolderCheck::Accepted, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " | " + c.folder);
        dialogs.clear();
        EXPECT_EQ(maint::checkChosenFolder(c.form, c.text, c.folder), c.result);
        EXPECT_EQ(dialogs.beeps(), c.result == FolderCheck::Accepted ? 0 : 1);
        if (std::string(c.message).empty())
            EXPECT_TRUE(dialogs.messages().empty());
        else
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(AreaChecks, TheProgramFolderIsTheSystemAreaWhereverTheProcessStands) {
    // The working folder moves (a backup changes it): the program folder is
    // still refused, and the folder the process stands in is no system area.
    fs::current_path(other);
    EXPECT_EQ(maint::checkChosenFolder(ChooserForm::CopyClass, other.string(), other.string()), FolderCheck::Accepted);
    const std::string program = shell::programFolder() + "/";
    EXPECT_EQ(maint::checkChosenFolder(ChooserForm::CopyClass, program, program), FolderCheck::RefusedFocusText);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"システム領域にはコピーできません。"});
}

TEST_F(AreaChecks, CodeRangeCheckComesBetweenTheAreaAndSystemTests) {
    int ranged = 0;
    auto range = [&] { return ++ranged, false; };
    const std::string areaPath = area.path().string();
    EXPECT_EQ(maint::checkChosenFolder(ChooserForm::CopyMaster, areaPath, areaPath, range),
              FolderCheck::RefusedFocusText);
    EXPECT_EQ(ranged, 0);
    EXPECT_EQ(maint::checkChosenFolder(ChooserForm::CopyMaster, other.string(), other.string(), range),
              FolderCheck::Refused);
    EXPECT_EQ(ranged, 1);
}

TEST_F(AreaChecks, ChooserFollowsTheFolderAndReportsWhatItCannotReach) {
    maint::AreaChooser copy(ChooserForm::CopyMaster);
    copy.start(shell::state().DataFolderPath);
    EXPECT_TRUE(maint::sameFolder(copy.folder(), area.path().string()));
    EXPECT_EQ(copy.text(), copy.folder());

    // Enter on a folder that exists moves all three views.
    copy.imText1.setText(other.string());
    copy.pressEnter();
    EXPECT_TRUE(maint::sameFolder(copy.folder(), other.string()));
    EXPECT_EQ(copy.targetFolder(), other.string() + "/");

    // A missing folder: said, and the list stays; the typed text stays.
    const std::string missing = (other / "missing").string();
    copy.imText1.setText(missing);
    copy.pressEnter();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"データ領域がありません。"});
    EXPECT_TRUE(maint::sameFolder(copy.folder(), other.string()));
    EXPECT_EQ(copy.text(), missing);

    // A wildcard only beeps.
    dialogs.clear();
    copy.imText1.setText(other.string() + "/*");
    copy.pressEnter();
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AreaChecks, BackupChooserMakesOneLevelAndReportsAMissingParent) {
    maint::AreaChooser backup(ChooserForm::Backup);
    backup.start(shell::state().DataFolderPath);
    const std::string made = (other / "new").string();
    dialogs.answer(vb::vbYes);
    backup.imText1.setText(made);
    backup.pressEnter();
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(maint::sameFolder(backup.folder(), made));

    dialogs.clear();
    const std::string deep = (other / "no-parent" / "child").string();
    dialogs.answer(vb::vbYes);
    backup.imText1.setText(deep);
    backup.pressEnter();
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"新しいデータ領域を作りますか？", "フォルダーを作成できません。"}));
    EXPECT_TRUE(maint::sameFolder(backup.folder(), made));
    EXPECT_FALSE(fs::exists(deep));
}

TEST_F(AreaChecks, BrowseTakesTheFolderOfThePickedFileAndCancelChangesNothing) {
    maint::AreaChooser copy(ChooserForm::CopyClass);
    copy.start(shell::state().DataFolderPath);
    dialogs.answerFile((other / "any.name").string());
    copy.browse();
    EXPECT_TRUE(maint::sameFolder(copy.folder(), other.string()));
    EXPECT_EQ(copy.text(), copy.folder());
    EXPECT_EQ(dialogs.calls().back().prompt, "コピー先領域指定");

    dialogs.clear();
    dialogs.cancel();
    copy.browse();
    EXPECT_TRUE(maint::sameFolder(copy.folder(), other.string()));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"キャンセルが押されました。"});
}

}  // namespace
