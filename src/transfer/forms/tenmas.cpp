#include "transfer/forms/tenmas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>

#include "platform/ui/dialogs.h"
#include "platform/ui/key_codes.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"
#include "shell/folder_message.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shellui/folder_list_steps.h"
#include "transfer/target_checks.h"

namespace transfer {

namespace {

// The list handlers: a missing folder is passed over like any other step
// the user gives up.
void followDrive(ui::DriveList& drive, ui::FolderList& list) {
    try {
        shell::SetFolderListPath(list, drive.drive());
    } catch (const vb::PlatformError&) {
    }
}

}  // namespace

// The progress panel: the step text in Label4, the gauge in SSPanel1.
class tenmas::PanelProgress : public Progress {
public:
    explicit PanelProgress(tenmas& form) : form_(form) {}
    void text(const std::string& t) override {
        form_.Label4.setCaption(t);
        form_.SSPanel1.setVisible(true);
        form_.Frame1.setVisible(true);
    }
    void gauge(int percent) override { form_.SSPanel1.setPercent(percent); }
    void hide() override {
        form_.SSPanel1.setVisible(false);
        form_.Frame1.setVisible(false);
    }

private:
    tenmas& form_;
};

tenmas::tenmas()
    : ui::Form(shell::form::tenmas),
      Label3(this),
      imText1(this),
      Dir1(this),
      Label1(this),
      Drive1(this),
      Label2(this),
      Command1(this),
      Check1(this),
      Frame1(this),
      SSPanel1(&Frame1),
      Label4(&Frame1),
      Label5(&Frame1),
      Frame2(this),
      imText2(&Frame2),
      Dir2(&Frame2),
      Drive2(&Frame2),
      Command3(&Frame2),
      Command2(&Frame2),
      Command4(&Frame2),
      menuBar(this),
      cancel(menuBar.addItem("キャンセル(&C)")),
      progress_(std::make_unique<PanelProgress>(*this)) {
    setCaption("マスターデータ転送");
    Label3.setCaption("転送先の領域");
    Label1.setCaption("転送先のﾄﾞﾗｲﾌﾞ");
    Command1.setCaption("転送開始");
    Check1.setCaption("大分類29-32限定");
    Label5.setCaption("しばらくお待ちください");
    Frame2.setCaption("合成するﾕｰｻﾞｰﾃﾞｰﾀのある領域");
    Command3.setCaption("参照");
    Command2.setCaption("Ok");
    Command4.setCaption("中止");

    auto* progressLayout = new QVBoxLayout(&Frame1);
    progressLayout->addWidget(&Label4);
    progressLayout->addWidget(&SSPanel1);
    progressLayout->addWidget(&Label5);

    auto* other = new QGridLayout(&Frame2);
    other->addWidget(&imText2, 0, 0, 1, 2);
    other->addWidget(&Command3, 0, 2);
    other->addWidget(&Drive2, 1, 0, 1, 3);
    other->addWidget(&Dir2, 2, 0, 1, 3);
    other->addWidget(&Command2, 3, 1);
    other->addWidget(&Command4, 3, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(&Label3);
    left->addWidget(&imText1);
    left->addWidget(&Dir1, 1);
    left->addWidget(&Label1);
    left->addWidget(&Drive1);
    left->addWidget(&Frame1);
    left->addWidget(&Label2);
    auto* right = new QVBoxLayout;
    right->addWidget(&Command1);
    right->addWidget(&Check1);
    right->addWidget(&Frame2, 1);
    right->addStretch(0);
    auto* top = new QHBoxLayout(this);
    top->setMenuBar(&menuBar);
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    resize(720, 460);

    // A host with one root shows no drive list.
    Label1.setVisible(Drive1.drives().size() > 1);
    SSPanel1.setGaugeStyle(1);
    Drive1.onChange = [this] { followDrive(Drive1, Dir1); };
    Dir1.onChange = [this] { imText1.setText(Dir1.path()); };
    Drive2.onChange = [this] { followDrive(Drive2, Dir2); };
    Dir2.onChange = [this] { imText2.setText(Dir2.path()); };
    imText1.onKeyPress = [this](int16_t& key) { imText1_KeyPress(key); };
    imText2.onKeyPress = [this](int16_t& key) { imText2_KeyPress(key); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    cancel.onClick = [this] { cancel_Click(); };
}

tenmas::~tenmas() = default;

void tenmas::Form_Load() {
    try {
        state_.settings = readSetIni(shell::programFolder());
    } catch (const vb::PlatformError& e) {
        // The runtime's text alone does not say which file is missing or short.
        shell::EndWithErrorBox(e.number(), e.text() + "\n" + setIniPath(shell::programFolder()));
    }
    setCaption(Caption() + " " + state_.settings.titleText);
    Check1.setVisible(false);
    Frame1.setVisible(false);
    Frame2.setVisible(false);
    Move(0, 0);
    setCaption(Caption() + " (" + state_.settings.editionId + ")");
    Show();
    std::error_code ec;
    state_.workFolder = std::filesystem::current_path(ec).string();
    // The estimating program's folder and the release are found from the
    // working folder where they are there, else from where tellam itself is
    // (transfer_settings.h), so that tellam started from another folder
    // proposes the right area and makes nothing beside the release.
    const std::string own = shell::programFolder();
    const CurrentAreaFile areaFile =
        findCurrentAreaFile(estimatingProgramBases(state_.workFolder, own), state_.settings);
    state_.areaFile = areaFile.path;
    state_.areaFileLookedFor = areaFile.lookedIn;
    state_.sourceFolder = shell::withClosingSeparator(findReleaseFolder(state_.workFolder, own));
    const TargetArea area = readTargetArea(state_.areaFile, state_.settings);
    state_.targetPath = area.targetPath;
    state_.network = area.network;
    showTarget();
}

// Steps 8 to 10 of the start-up: the lists on the target, the source label,
// the box. A target that cannot be shown is made once and tried again; a
// second failure says so and follows the file-error convention.
void tenmas::showTarget() {
    bool retried = false;
    // Without the estimating program's folder no area is proposed: the user
    // chooses the target, the lists stay where they are and the box empty.
    while (!state_.targetPath.empty()) {
        try {
            Dir1.setPath(state_.targetPath);
            Drive1.setDrive(Drive1.driveOf(state_.targetPath));
            break;
        } catch (const vb::PlatformError& e) {
            if (!retried) {
                retried = true;
                try {
                    vb::mkDir(state_.targetPath);
                } catch (const vb::PlatformError&) {
                    // Its absence is said on the next round.
                }
                continue;
            }
            ui::beep();
            ui::msgBox("転送先データ領域が有りません", ui::vbOKOnly, "基本マスターデータ転送");
            const int answer = shell::HandleFileError(e);
            if (answer == shell::kFileErrorRetry) continue;
            if (answer != shell::kFileErrorSkip) return;
            break;
        }
    }
    Label2.setCaption("(転送元:" + state_.sourceFolder + ")");
    imText1.setText(state_.targetPath.empty() ? std::string() : Dir1.path());
    Command1.setFocus();
}

void tenmas::Command1_Click() {
    switch (checkTransferTarget(imText1.text(), Dir1.path(), state_.workFolder)) {
        case TargetCheck::Accepted:
            break;
        case TargetCheck::RefusedFocusText:
            imText1.setFocus();
            return;
        case TargetCheck::Refused:
            return;
    }
    state_.targetPath = shell::withClosingSeparator(Dir1.path());
    state_.userDataPath = state_.targetPath;
    // Work the estimating program left unfinished there is its start's to
    // finish or put back, before anything here reads or writes the area.
    if (programWorkRefused(state_.targetPath)) return;
    // A transfer stopped part-way in this target is finished first.
    if (const auto resumed = finishStoppedTransfer(state_, *progress_)) {
        if (*resumed == RunResult::GaveUp) {
            progress_->hide();
            sayStopped();
            return;
        }
        shell::EndProgram(0);
    }
    if (sourceArchiveMissing(state_)) shell::EndProgram(0);
    switch (unpackReleaseFirst(state_)) {
        case ReleaseResult::Unpacked:
            break;
        case ReleaseResult::Damaged:
            shell::EndProgram(0);
        case ReleaseResult::AreaInUse:
            return;
    }
    Command1.setVisible(false);
    state_.userDataState = 0;
    CheckResult result = CheckResult::Cancelled;
    if (!shell::TrapFileErrors([&] { result = checkTargetUserData(state_, *progress_); })) {
        progress_->hide();
        return;
    }
    afterCheck(result);
}

void tenmas::afterCheck(CheckResult result) {
    switch (result) {
        case CheckResult::Cancelled:
            Command1.setVisible(true);
            return;
        case CheckResult::Damaged:
            shell::EndProgram(0);
        case CheckResult::OtherArea:
            Frame2.setVisible(true);
            Check1.setVisible(true);
            imText2.setText(Dir2.path());
            imText2.setFocus();
            return;
        case CheckResult::Unpack:
            if (state_.userDataState == 1) {
                Check1.setVisible(true);
                Check1.setValue(state_.limitLarge ? 1 : 0);
            }
            runExtractAndMerge();
            return;
    }
}

void tenmas::runExtractAndMerge() {
    const RunResult result = extractAndMerge(state_, *progress_);
    if (result == RunResult::GaveUp) {
        progress_->hide();
        sayStopped();
        return;
    }
    shell::EndProgram(0);
}

// The user left a transfer at a file error: one the target's marker says is
// under way is said, and the start button is offered again to finish it.
void tenmas::sayStopped() {
    if (!sayTransferStopped(state_)) return;
    Frame2.setVisible(false);
    Command1.setVisible(true);
    Command1.setFocus();
}

void tenmas::Command2_Click() {
    if (programWorkRefused(shell::withClosingSeparator(Dir2.path()))) return;
    bool found = false;
    if (!shell::TrapFileErrors([&] { found = chooseUserArea(state_, Dir2.path(), *progress_); })) {
        progress_->hide();
        return;
    }
    Check1.setValue(state_.limitLarge ? 1 : 0);
    if (found) runExtractAndMerge();
}

void tenmas::Command3_Click() {
    ui::FileDialogRequest request;
    request.FileName = "";
    request.InitDir = imText1.text();
    request.Filter = "基本単価ﾃﾞｰﾀ(NM-DATA.MAS)|NM-DATA.MAS|";
    request.DialogTitle = "ﾕｰｻﾞｰﾃﾞｰﾀ領域指定";
    request.CancelError = true;
    std::string chosen;
    try {
        chosen = ui::showOpen(request);
    } catch (const vb::PlatformError& e) {
        if (e.number() == vb::err::DialogCancelled)
            ui::msgBox("キャンセルが押されました。", ui::vbOKOnly, kProgramTitle);
        return;
    }
    try {
        if (!shell::SetFolderListPath(Dir2, shell::FolderPart(chosen))) return;
    } catch (const vb::PlatformError&) {
        return;
    }
    const bool network = shell::IsNetworkPath(Dir2.path());
    Drive2.setVisible(!network);
    if (!network) {
        try {
            Drive2.setDrive(Drive2.driveOf(Dir2.path()));
        } catch (const vb::PlatformError&) {
        }
    }
    imText2.setText(Dir2.path());
    imText2.setFocus();
}

void tenmas::Command4_Click() {
    state_.userDataPath.clear();
    Command1.setVisible(true);
    Frame2.setVisible(false);
}

void tenmas::cancel_Click() { shell::EndProgram(0); }

void tenmas::imText1_KeyPress(int16_t key) {
    const std::string text = imText1.text();
    if (!looksLikeAreaPath(text)) {
        ui::beep();
        return;
    }
    if (key != ui::kKeyReturn) return;
    switch (checkTypedTarget(text)) {
        case TypedPath::TooLong:
            ui::msgBox("データ領域は　8文字以内で入力してください。", ui::vbOKOnly + ui::vbExclamation, "\"");
            return;
        case TypedPath::BadCharacter:
        case TypedPath::NotAPath:
            ui::beep();
            return;
        case TypedPath::Accepted:
            break;
    }
    try {
        if (!shell::SetFolderListPath(Dir1, text)) return;
    } catch (const vb::PlatformError&) {
        if (ui::msgBox(shell::FolderMessage("新しいデータ領域を作りますか？", text), ui::vbYesNo + ui::vbExclamation,
                       "") != ui::vbYes)
            return;
        // One level; a folder whose parent is missing is passed over and the
        // start button then refuses the box, which no longer names the list.
        try {
            vb::mkDir(text);
            shell::SetFolderListPath(Dir1, text);
        } catch (const vb::PlatformError&) {
        }
    }
    Command1.setFocus();
}

void tenmas::imText2_KeyPress(int16_t key) {
    if (key != ui::kKeyReturn) return;
    const std::string text = imText2.text();
    if (checkTypedUserArea(text) != TypedPath::Accepted) {
        ui::beep();
        return;
    }
    try {
        if (!shell::SetFolderListPath(Dir2, text)) return;
    } catch (const vb::PlatformError&) {
        ui::msgBox(shell::FolderMessage("データ領域がありません。", text), ui::vbOKOnly + ui::vbExclamation, "");
        return;
    }
    Command2.setFocus();
}

}  // namespace transfer
