// The area chooser and the folder checks the copy and backup forms make at OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maint/area_checks.h"
#include "maint/forms/area_chooser.h"
#include "maint/forms/copy_data.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "support/data_area.h"

namespace area_chooser_test {

namespace fs = std::filesystem;
using maint::ChooserForm;
using maint::FolderCheck;

// Sets up a data area and a second existing folder, `other`, for a chooser to move to. Tests
// script the dialogs and then read back messages, beeps and calls.
class AreaChecks : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(other);
        saved = fs::current_path();
        // Replaces the handler for dialogs without a queued answer by one that does nothing, so
        // plain messages need no scripting and are still recorded for messages().
        dialogs.onUnexpected = [](const std::string&) {};  // message boxes with OK only
    }
    void TearDown() override {
        // The working folder belongs to the process: it is put back before the data area is taken
        // down, so that neither the teardown nor a later test runs from inside `other`.
        fs::current_path(saved);
        testsupport::DataArea::TearDown();
    }
    fs::path other = root.path() / "other";
    fs::path saved;
    ui::ScriptedDialogs dialogs;
};

// Runs the OK check over pairs of typed text and listed folder. Accepted needs both to agree in
// the copy forms, and the folder to be neither the current area nor the program folder. Backup
// takes the listed folder even when the text differs, but not an empty text, and MasterArchive
// accepts the current area itself.
TEST_F(AreaChecks, CopyFormsRefuseWhatIsNoOtherArea) {
    const std::string target = other.string();
    const std::string areaPath = area.path().string();
    const std::string program = shell::programFolder();
    // `text` is what the box shows and `folder` where the list stands. They differ when a path was
    // typed without Enter: target + "/typed" against target is refused by the copy forms.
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
        // Beeps and messages add up across calls, so each row starts from none.
        dialogs.clear();
        EXPECT_EQ(maint::checkChosenFolder(c.form, c.text, c.folder), c.result);
        // A refusal beeps exactly once whether or not a message goes with it, and an accepted
        // folder is silent. CopyOther, for one, refuses the current area with the beep alone.
        EXPECT_EQ(dialogs.beeps(), c.result == FolderCheck::Accepted ? 0 : 1);
        // The two cases are kept apart because a list holding one empty string is not equal to an
        // empty list.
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
    // The table above passes the program folder as programFolder() returns it; with a slash added
    // it is still recognised.
    const std::string program = shell::programFolder() + "/";
    EXPECT_EQ(maint::checkChosenFolder(ChooserForm::CopyClass, program, program), FolderCheck::RefusedFocusText);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"システム領域にはコピーできません。"});
}

// The optional range callback is the form's own check of its codes. Counting its calls shows when
// it is reached: not at all for a folder the area test has refused, once for one that passes.
TEST_F(AreaChecks, CodeRangeCheckComesBetweenTheAreaAndSystemTests) {
    int ranged = 0;
    // The comma expression counts the call and then answers false, meaning that the range is not
    // acceptable.
    auto range = [&] { return ++ranged, false; };
    const std::string areaPath = area.path().string();
    EXPECT_EQ(maint::checkChosenFolder(ChooserForm::CopyMaster, areaPath, areaPath, range),
              FolderCheck::RefusedFocusText);
    EXPECT_EQ(ranged, 0);
    // `other` passes the area test, so the callback runs, and its false gives plain Refused, where
    // the area test gives RefusedFocusText.
    EXPECT_EQ(maint::checkChosenFolder(ChooserForm::CopyMaster, other.string(), other.string(), range),
              FolderCheck::Refused);
    EXPECT_EQ(ranged, 1);
}

// Follows one chooser through a start, a good path, a missing one and a wildcard. Box text and
// listed folder move together only when the folder can be reached; otherwise the list stays and
// the text is left for correction.
TEST_F(AreaChecks, ChooserFollowsTheFolderAndReportsWhatItCannotReach) {
    maint::AreaChooser copy(ChooserForm::CopyMaster);
    copy.start(shell::state().DataFolderPath);
    // Compared through sameFolder because DataFolderPath ends in a slash and the fixture's path
    // may be written differently from what the chooser returns.
    EXPECT_TRUE(maint::sameFolder(copy.folder(), area.path().string()));
    EXPECT_EQ(copy.text(), copy.folder());

    // Enter on a folder that exists moves all three views.
    copy.imText1.setText(other.string());
    copy.pressEnter();
    EXPECT_TRUE(maint::sameFolder(copy.folder(), other.string()));
    // targetFolder() ends in a slash, ready for a file name to be appended, though the path was
    // typed without one.
    EXPECT_EQ(copy.targetFolder(), other.string() + "/");

    // A missing folder: said, and the list stays; the typed text stays.
    const std::string missing = (other / "missing").string();
    copy.imText1.setText(missing);
    copy.pressEnter();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"データ領域がありません。\n" + missing});
    EXPECT_TRUE(maint::sameFolder(copy.folder(), other.string()));
    EXPECT_EQ(copy.text(), missing);

    // A wildcard only beeps.
    dialogs.clear();
    copy.imText1.setText(other.string() + "/*");
    copy.pressEnter();
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

// Unlike the copy choosers, the backup chooser offers to create a missing folder. Yes makes the
// last level only: other/new succeeds because `other` exists, while other/no-parent/child fails
// and leaves the list at the folder made before.
TEST_F(AreaChecks, BackupChooserMakesOneLevelAndReportsAMissingParent) {
    maint::AreaChooser backup(ChooserForm::Backup);
    backup.start(shell::state().DataFolderPath);
    const std::string made = (other / "new").string();
    // Queued before pressEnter, which asks the question and acts on the answer before it returns.
    dialogs.answer(vb::vbYes);
    backup.imText1.setText(made);
    backup.pressEnter();
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(maint::sameFolder(backup.folder(), made));

    // Drops the question recorded for the first folder, so that the list compared below holds only
    // the second attempt.
    dialogs.clear();
    const std::string deep = (other / "no-parent" / "child").string();
    dialogs.answer(vb::vbYes);
    backup.imText1.setText(deep);
    backup.pressEnter();
    // The question comes first and the failure second, both naming the full path. Only the
    // question needed a queued answer.
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"新しいデータ領域を作りますか？\n" + deep,
                                                            "フォルダーを作成できません。\n" + deep}));
    // After the failed creation the list has not moved, and not even the missing parent was made.
    EXPECT_TRUE(maint::sameFolder(backup.folder(), made));
    EXPECT_FALSE(fs::exists(deep));
}

// Every message about the folder typed names it, in each window that
// chooses a folder: a path typed onto what the box held shows at once.
TEST_F(AreaChecks, EveryMessageAboutTheFolderTypedNamesIt) {
    const std::string missing = (other / "missing").string();
    const std::string deep = (other / "no-parent" / "child").string();
    const std::string question = "新しいデータ領域を作りますか？\n";
    // An `answer` of 0 marks a form that asks nothing; vbYes and vbNo are both nonzero, so it
    // cannot be mistaken for a reply.
    struct Case {
        ChooserForm form;
        std::string typed;
        int answer;  // to the question, where one is asked
        std::vector<std::string> messages;
    } cases[] = {
        {ChooserForm::CopyMaster, missing, 0, {"データ領域がありません。\n" + missing}},
        {ChooserForm::CopyClass, missing, 0, {"データ領域がありません。\n" + missing}},
        {ChooserForm::CopyOther, missing, 0, {"データ領域がありません。\n" + missing}},
        {ChooserForm::JobCopy, missing, 0, {"データ領域がありません。\n" + missing}},
        {ChooserForm::MasterArchive, missing, 0, {"データ領域がありません。\n" + missing}},
        {ChooserForm::Backup, missing, vb::vbNo, {question + missing}},
        {ChooserForm::BackupDb, missing, vb::vbNo, {question + missing}},
        {ChooserForm::Backup, deep, vb::vbYes, {question + deep, "フォルダーを作成できません。\n" + deep}},
        {ChooserForm::BackupDb, deep, vb::vbYes, {question + deep, "フォルダーを作成できません。\n" + deep}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        dialogs.clear();
        // A new chooser for each row, started in the current area, so that the box already holds a
        // path when the missing one is typed over it.
        maint::AreaChooser chooser(c.form);
        chooser.start(shell::state().DataFolderPath);
        if (c.answer != 0) dialogs.answer(c.answer);
        chooser.imText1.setText(c.typed);
        chooser.pressEnter();
        EXPECT_EQ(dialogs.messages(), c.messages);
        // Holds for the vbYes rows as well: their parent is missing, so agreeing creates nothing.
        EXPECT_FALSE(fs::exists(c.typed));
    }
}

// A file dialog serves here to choose a folder: the file name is dropped and its folder becomes
// both the listed folder and the box text. Cancelling gives a message and leaves the folder as it
// was.
TEST_F(AreaChecks, BrowseTakesTheFolderOfThePickedFileAndCancelChangesNothing) {
    maint::AreaChooser copy(ChooserForm::CopyClass);
    copy.start(shell::state().DataFolderPath);
    // No such file is ever written; only the folder part of the answer matters.
    dialogs.answerFile((other / "any.name").string());
    copy.browse();
    EXPECT_TRUE(maint::sameFolder(copy.folder(), other.string()));
    EXPECT_EQ(copy.text(), copy.folder());
    // The dialog is the last call recorded, so a successful pick is followed by no message.
    EXPECT_EQ(dialogs.calls().back().prompt, "コピー先領域指定");

    dialogs.clear();
    dialogs.cancel();
    copy.browse();
    EXPECT_TRUE(maint::sameFolder(copy.folder(), other.string()));
    // Being told of the cancel counts as a message, so it is the one entry after clear().
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"キャンセルが押されました。"});
}

// The open dialog of 参照, form by form and, in the job copy, side by side:
// title, proposed file, starting folder and filter as the dialog receives
// them. Nothing is remembered yet, so every dialog starts in the box's folder.
TEST_F(AreaChecks, BrowseSetsTheDialogUpByFormAndSide) {
    const std::string areaPath = shell::state().DataFolderPath;  // with its closing "/"
    const std::string anyFile = "ﾌｧｲﾙ(*.*)|*.*|";
    const std::string dataFiles = "ﾃﾞｰﾀ(NM-DATA.MAS,N_KOJI.RDM)|NM-DATA.MAS;N_KOJI.RDM";
    // `fileName` is the full proposed path, built on the current data area, not on the folder in
    // the box; CopyOther proposes none.
    struct Case {
        ChooserForm form;
        maint::ChooserSide side;
        const char* title;
        std::string fileName, filter;
    } cases[] = {
        {ChooserForm::CopyMaster, maint::ChooserSide::Target, "コピー先領域指定", areaPath + "NM-DATA.MAS", anyFile},
        {ChooserForm::CopyClass, maint::ChooserSide::Target, "コピー先領域指定", areaPath + "bun1.mas", anyFile},
        {ChooserForm::CopyOther, maint::ChooserSide::Target, "コピー先領域指定", "", anyFile},
        {ChooserForm::Backup, maint::ChooserSide::Target, "コピー先指定", areaPath + "x.lzh", anyFile},
        {ChooserForm::BackupDb, maint::ChooserSide::Target, "コピー先指定", areaPath + "x.lzh", anyFile},
        {ChooserForm::JobCopy, maint::ChooserSide::Target, "コピー先領域指定", areaPath + "N_KOJI.RDM", dataFiles},
        {ChooserForm::JobCopy, maint::ChooserSide::Source, "コピー元領域指定", areaPath + "N_KOJI.RDM", dataFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" ") + c.fileName);
        dialogs.clear();
        maint::AreaChooser chooser(c.form, c.side);
        // Started in `other`, not in the data area, so that the two sources can be told apart:
        // InitDir must follow the box, while FileName still points into the data area.
        chooser.start(other.string());
        dialogs.cancel();
        chooser.browse();
        // ASSERT and not EXPECT, because the lines below index into calls().
        ASSERT_EQ(dialogs.calls().size(), 2u);  // the dialog, then "キャンセルが押されました。"
        const ui::FileDialogRequest& asked = dialogs.calls()[0].file;
        EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::OpenFile);
        EXPECT_EQ(asked.DialogTitle, c.title);
        EXPECT_EQ(asked.FileName, c.fileName);
        EXPECT_EQ(asked.InitDir, chooser.text());
        EXPECT_EQ(asked.Filter, c.filter);
        EXPECT_TRUE(asked.CancelError);
    }
    // A cancelled browse remembers nothing.
    EXPECT_EQ(shell::state().CopyTargetBrowseFolder, "");
    // Every row above was cancelled, the two JobCopy rows included, so both remembered folders
    // must still be empty.
    EXPECT_EQ(shell::state().CopySourceBrowseFolder, "");
}

// The job copy's two sides each remember the folder they picked last: the
// next browse on that side opens there and proposes N_KOJI.RDM in it, even
// from a window opened anew and whatever its box shows; the other side and
// the other forms neither see nor change it.
TEST_F(AreaChecks, EachSideOfTheJobCopyOpensWhereItsLastBrowsePicked) {
    const fs::path sourcePick = other / "source";
    const fs::path targetPick = other / "target";
    fs::create_directories(sourcePick);
    fs::create_directories(targetPick);
    {
        // Lives only to the end of this block, so what the second COPYDATA finds later cannot come
        // from this object.
        maint::COPYDATA form;  // chooser 0 the target, 1 the source
        form.chooser[1].start(area.path().string());
        dialogs.answerFile((sourcePick / "N_KOJI.RDM").string());
        form.chooser[1].browse();
        EXPECT_TRUE(maint::sameFolder(form.chooser[1].folder(), sourcePick.string()));
        EXPECT_EQ(shell::state().CopySourceBrowseFolder, sourcePick.string() + "/");
        // Checked after the source pick and before the target one, to show that the first did not
        // write to both sides.
        EXPECT_EQ(shell::state().CopyTargetBrowseFolder, "");
        EXPECT_EQ(shell::state().DataFolderPath, sourcePick.string() + "/");  // the source area follows

        // Started from area.path() because DataFolderPath has just moved to the source pick and no
        // longer names the fixture's area.
        form.chooser[0].start(area.path().string());
        // Picked as any.name, yet the target side later proposes N_KOJI.RDM: the folder is
        // remembered, not the file.
        dialogs.answerFile((targetPick / "any.name").string());
        form.chooser[0].browse();
        EXPECT_EQ(shell::state().CopyTargetBrowseFolder, targetPick.string() + "/");
        EXPECT_EQ(shell::state().CopySourceBrowseFolder, sourcePick.string() + "/");
    }

    // Another form's browse leaves both alone.
    maint::AreaChooser copy(ChooserForm::CopyMaster);
    copy.start(area.path().string());
    // This pick lies in `other` itself, so a CopyMaster browse that wrote to the job copy's memory
    // would show as a changed path.
    dialogs.answerFile((other / "x").string());
    copy.browse();
    EXPECT_EQ(shell::state().CopySourceBrowseFolder, sourcePick.string() + "/");

    // The window opened again, both boxes at the current area.
    maint::COPYDATA again;
    // `side` is the index into `chooser` as well: 1 the source, 0 the target. The cancel on the
    // source side comes first, so the target's turn also shows that it was not disturbed.
    for (int side : {1, 0}) {
        const fs::path& picked = side == 1 ? sourcePick : targetPick;
        SCOPED_TRACE(side);
        again.chooser[static_cast<std::size_t>(side)].start(area.path().string());
        // Clears the earlier picks, so that calls().at(0) is this side's own dialog.
        dialogs.clear();
        dialogs.cancel();
        again.chooser[static_cast<std::size_t>(side)].browse();
        const ui::FileDialogRequest& asked = dialogs.calls().at(0).file;
        EXPECT_EQ(asked.DialogTitle, side == 1 ? "コピー元領域指定" : "コピー先領域指定");
        EXPECT_EQ(asked.InitDir, picked.string() + "/");
        EXPECT_EQ(asked.FileName, picked.string() + "/N_KOJI.RDM");
        // The box was started at the data area, so a difference here means that the remembered
        // folder takes precedence over what the box shows.
        EXPECT_NE(asked.InitDir, again.chooser[static_cast<std::size_t>(side)].text());
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"キャンセルが押されました。"});
        // Cancel keeps what was remembered.
        EXPECT_EQ(side == 1 ? shell::state().CopySourceBrowseFolder : shell::state().CopyTargetBrowseFolder,
                  picked.string() + "/");
    }
}

}  // namespace
