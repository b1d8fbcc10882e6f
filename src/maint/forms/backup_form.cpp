/*
 * Saves the data area or the text database into a chosen folder, with db_ selecting captions,
 * source and backup function for the two forms. Loading starts the chooser at the remembered
 * target or, without one, at the source's own place. The start button checks the folder, remembers
 * it and runs the compressed or the plain backup picked in the list. Success closes the window.
 */
#include "maint/forms/backup_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "maint/backup.h"
#include "platform/ui/help.h"
#include "platform/vb/dates.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace maint {
namespace {

// The archive name without its extension, for the explanation in Label5. The date is read at the
// call, so the text carries the day on which it was last set.
std::string archiveText(bool db) {
    return db ? "DB" + vb::todayText() : "1_" + vb::todayText();
}

constexpr int kBackupHelp = 10182;
constexpr int kArchiveHelp = 7004;

}  // namespace

// db_ is the last member declared and therefore initialised last; the initialisers ahead of it
// have to use the parameter textDatabase.
BackupForm::BackupForm(bool textDatabase)
    : ui::Form(textDatabase ? shell::form::backupDb : shell::form::backup),
      chooser(textDatabase ? ChooserForm::BackupDb : ChooserForm::Backup, this), Label3(this), Label4(this),
      Label5(this), CSOpt1(this), Command1(this), menuBar(this), cancel(menuBar.addItem("戻る(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")), db_(textDatabase) {
    setCaption(textDatabase ? "文字データベースのバックアップ" : "現在の領域データのバックアップ");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    Label3.setCaption(textDatabase ? "文字データベース" : "現在のデータ領域");
    auto* current = new QHBoxLayout;
    current->addWidget(&Label3);
    current->addWidget(&Label4, 1);
    layout->addLayout(current);
    chooser.Label2.setCaption("バックアップ先のドライブ");
    chooser.Label1.setCaption("バックアップ先");
    layout->addWidget(&chooser);
    layout->addWidget(&CSOpt1);
    Label5.setWordWrap(true);
    layout->addWidget(&Label5);
    Command1.setCaption("バックアップ開始");
    layout->addWidget(&Command1);
    chooser.setOkButton(&Command1);
    resize(560, 520);

    CSOpt1.onClick = [this](int16_t position) { CSOpt1_Click(position); };
    Command1.onClick = [this] { Command1_Click(); };
    cancel.onClick = [this] { Unload(); };
    // The area backup's topic, and the one the text database shares with the master archive.
    HELP.onClick = [textDatabase] {
        ui::help().showContext(shell::state().HelpFilePath, textDatabase ? kArchiveHelp : kBackupHelp);
    };
    setCloseAction([this] { Unload(); });
}

std::string BackupForm::source() const {
    return db_ ? shell::state().DicDbPath : shell::state().DataFolderPath;
}

void BackupForm::Form_Load() {
    placeCentred();
    CSOpt1.clear();
    CSOpt1.setTitle("処理");
    CSOpt1.addItem("1.圧縮してバックアップ", 0);
    CSOpt1.addItem("2.圧縮しないでバックアップ", 1);
    CSOpt1.setListIndex(0);
    // After the first choice, whose own text it replaces: the window opens
    // on the text of its load.
    const std::string kind = db_ ? "文字データベースの格納フォルダ" : "現在のデータ領域";
    Label5.setCaption("バックアップ先のフォルダ内に、" + kind + "と同じフォルダ名を作成し、圧縮した場合は、" +
                      archiveText(db_) + ".lzh (日付) のファイル名で保存されます。");
    Show();
    const std::string remembered = loadBackupTarget(shell::programFolder());
    // The remembered target comes first. Without one, the text database, whose path names a file,
    // gives its folder part, while the data area is a folder already and is used whole.
    chooser.start(!remembered.empty() ? remembered : db_ ? shell::FolderPart(source()) : source());
    Label4.setCaption(source());
}

void BackupForm::CSOpt1_Click(int16_t position) {
    const std::string kind = db_ ? "文字データベースの格納フォルダ" : "現在のデータ領域";
    if (position == 0) {
        Label5.setCaption("バックアップ先のフォルダ内に、" + kind + (db_ ? "と同じフォルダ名を作成し" : "と同じフォルダを作成し") +
                          "、圧縮した場合は、" + archiveText(db_) + ".lzh (日付) のファイル名で保存されます。");
    } else {
        Label5.setCaption("バックアップ先のフォルダ内に、" + kind + (db_ ? "を作成し" : "と同じフォルダを作成し") +
                          "、バックアップされます。");
    }
}

void BackupForm::Command1_Click() {
    // This has to come before targetFolder: it also takes a folder typed but not confirmed by
    // Enter, so the target read afterwards is the one the box shows.
    if (!chooser.okAccepted()) return;
    const std::string target = chooser.targetFolder();
    // The target not remembered is no reason to stop the backup.
    vb::trySkip([&] { saveBackupTarget(shell::programFolder(), target); });
    // Kept because the progress texts below replace the title, which must return if the window
    // stays open.
    const std::string ownCaption = Caption();
    BackupOutcome outcome = BackupOutcome::Failed;
    if (CSOpt1.listIndex() == 0) {
        setCaption("圧縮処理中．．．");
        outcome = db_ ? backupDbCompressed(source(), target) : backupAreaCompressed(source(), target);
    } else if (CSOpt1.listIndex() == 1) {
        setCaption("コピー中．．．");
        outcome = db_ ? backupDbCopy(source(), target) : backupAreaCopy(source(), target);
    } else {
        // With neither mode chosen the window closes without a backup.
        Unload();
        return;
    }
    setCaption(ownCaption);
    if (outcome == BackupOutcome::Done) {
        Unload();
        return;
    }
    // After Failed the window stays open too, but the focus is left where it is.
    if (outcome == BackupOutcome::Declined) chooser.imText1.setFocus();
}

}  // namespace maint
