/*
 * Packs the master data of the current area into a chosen folder or unpacks it from there. The
 * mode list decides whether the restore check boxes are in sight, and OK hands the checked folder,
 * the area and the boxes' values to compressMasters or restoreMasters. The outcome then either
 * keeps the window open for another folder or gives the place to the main menu. The command names
 * passed to OpenListedMain match the entries kMasterPackage lists for this form.
 */
#include "maint/forms/backmas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "maint/forms/command_windows.h"
#include "maint/master_archive.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace maint {

// cancel and HELP are references to items of menuBar, so menuBar must stay declared ahead of them
// in the class: members are initialised in declaration order, not in the order of this list.
backmas::backmas()
    : ui::Form(shell::form::backmas), chooser(ChooserForm::MasterArchive, this), Label3(this), Label4(this),
      CSOpt1(this), CheckA2_0(this), CheckA2_1(this), Command1(this), menuBar(this),
      cancel(menuBar.addItem("戻る(&Q)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("基本マスターデータ圧縮解凍");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    Label3.setCaption("現在のデータ領域");
    auto* current = new QHBoxLayout;
    current->addWidget(&Label3);
    current->addWidget(&Label4, 1);
    layout->addLayout(current);
    chooser.Label2.setCaption("圧縮ﾃﾞｰﾀのドライブ");
    chooser.Label1.setCaption("圧縮ﾃﾞｰﾀのﾃﾞｨﾚｸﾄﾘ");
    layout->addWidget(&chooser);
    auto* options = new QHBoxLayout;
    options->addWidget(&CSOpt1, 1);
    auto* boxes = new QVBoxLayout;
    CheckA2_0.setCaption("日付照合をする");
    CheckA2_1.setCaption("問い合わせをする");
    boxes->addWidget(&CheckA2_0);
    boxes->addWidget(&CheckA2_1);
    boxes->addStretch(1);
    options->addLayout(boxes);
    layout->addLayout(options);
    Command1.setCaption("ＯＫ");
    layout->addWidget(&Command1);
    chooser.setOkButton(&Command1);
    resize(560, 460);

    CSOpt1.onClick = [this](int16_t position) { CSOpt1_Click(position); };
    CheckA2_0.onClick = [this] { CheckA2_Click(0); };
    CheckA2_1.onClick = [this] { CheckA2_Click(1); };
    Command1.onClick = [this] { Command1_Click(); };
    cancel.onClick = [this] { cancel_Click(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 7004); };
    setCloseAction([this] { cancel_Click(); });
}

void backmas::Form_Load() {
    CheckA2_0.setVisible(false);
    CheckA2_1.setVisible(false);
    placeCentred();
    CSOpt1.clear();
    CSOpt1.setTitle("処理");
    CSOpt1.addItem("1.圧縮バックアップ", 0);
    CSOpt1.addItem("2.解凍リストア", 1);
    CSOpt1.setListIndex(0);
    Show();
    StartAtCurrentArea(chooser, Label4);
}

void backmas::CSOpt1_Click(int16_t position) {
    if (position == 1) {
        CheckA2_0.setVisible(true);
        return;
    }
    // Both ticks are cleared before the boxes are hidden, so that they do not come back with a
    // later switch to restore.
    CheckA2_0.setValue(0);
    CheckA2_1.setValue(0);
    CheckA2_0.setVisible(false);
    CheckA2_1.setVisible(false);
}

void backmas::CheckA2_Click(int index) {
    ui::CheckBox& clicked = index == 0 ? CheckA2_0 : CheckA2_1;
    if (clicked.value() == 1) {
        CheckA2_1.setVisible(true);
    } else {
        // Cleared as well as hidden, because Command1_Click reads the value whether the box is in
        // sight or not.
        CheckA2_1.setValue(0);
        CheckA2_1.setVisible(false);
    }
}

void backmas::Command1_Click() {
    if (!chooser.okAccepted()) return;
    const std::string folder = chooser.targetFolder();
    const std::string area = shell::state().DataFolderPath;
    const std::string ownCaption = Caption();
    MasterArchiveOutcome outcome;
    if (CSOpt1.listIndex() == 1) {
        outcome = restoreMasters(folder, area, CheckA2_0.value() == 1, CheckA2_1.value() == 1);
    } else {
        setCaption("圧縮処理中．．．");
        outcome = compressMasters(folder, area);
    }
    setCaption(ownCaption);
    // These two outcomes leave the window open at the path box, so that another folder can be
    // named.
    if (outcome == MasterArchiveOutcome::Declined || outcome == MasterArchiveOutcome::Missing) {
        chooser.imText1.setFocus();
        return;
    }
    shell::OpenListedMain(CommandWindows(), *this, "Command1", shell::form::MainMenu);
}

void backmas::cancel_Click() { shell::OpenListedMain(CommandWindows(), *this, "cancel", shell::form::MainMenu); }

// The close box does what 戻る does: the main menu takes the place back while
// this form unloads.
void backmas::Form_QueryUnload(int16_t&, int mode) {
    // Other unload modes open nothing here; Command1_Click and cancel_Click open the menu
    // themselves.
    if (mode == ui::vbFormControlMenu)
        shell::OpenListedMain(CommandWindows(), *this, "Form_QueryUnload", shell::form::MainMenu);
}

}  // namespace maint
