#include "maint/forms/area_chooser.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "job/file_names.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_codes.h"
#include "platform/vb/error.h"
#include "platform/vb/folder_listings.h"
#include "platform/vb/record_file.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/folder_message.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "shellui/folder_list_steps.h"
#include "store/file_names.h"

namespace maint {

namespace {

bool isBackup(ChooserForm form) { return form == ChooserForm::Backup || form == ChooserForm::BackupDb; }


constexpr const char* kAnyFile = "ﾌｧｲﾙ(*.*)|*.*|";
constexpr const char* kDataFiles = "ﾃﾞｰﾀ(NM-DATA.MAS,N_KOJI.RDM)|NM-DATA.MAS;N_KOJI.RDM";

// The folder the job copy's browse remembers for this side; nullptr for the
// other forms, whose browse remembers nothing.
std::string* rememberedFolder(ChooserForm form, ChooserSide side) {
    if (form != ChooserForm::JobCopy) return nullptr;
    shell::State& s = shell::state();
    return side == ChooserSide::Source ? &s.CopySourceBrowseFolder : &s.CopyTargetBrowseFolder;
}

// The open dialog of 参照: its title, the file name it proposes, the folder
// it opens in and its filter, by form (and by side in the job copy). `text`
// is what the chooser's box holds.
ui::FileDialogRequest browseSetUp(ChooserForm form, ChooserSide side, const std::string& text) {
    const std::string& area = shell::state().DataFolderPath;
    ui::FileDialogRequest r;
    r.InitDir = text;
    r.Filter = kAnyFile;
    r.CancelError = true;
    switch (form) {
    case ChooserForm::CopyMaster:
        r.DialogTitle = "コピー先領域指定";
        r.FileName = area + "NM-DATA.MAS";
        break;
    case ChooserForm::CopyClass:
        r.DialogTitle = "コピー先領域指定";
        r.FileName = area + std::string(store::files::kBunrui1);
        break;
    case ChooserForm::CopyOther:
        r.DialogTitle = "コピー先領域指定";
        break;
    case ChooserForm::JobCopy: {
        // Each side opens where its last browse picked, even after the
        // window was closed and opened again, whatever the box shows.
        const std::string& remembered = *rememberedFolder(form, side);
        r.DialogTitle = side == ChooserSide::Source ? "コピー元領域指定" : "コピー先領域指定";
        r.FileName = (remembered.empty() ? area : remembered) + std::string(job::files::kJobs);
        if (!remembered.empty()) r.InitDir = remembered;
        r.Filter = kDataFiles;
        break;
    }
    default:
        r.DialogTitle = "コピー先指定";
        r.FileName = area + "x.lzh";
        break;
    }
    return r;
}

}  // namespace

AreaChooser::AreaChooser(ChooserForm form, ChooserSide side, QWidget* parent)
    : QWidget(parent), Label1(this), Label2(this), imText1(this), Drive1(this), Dir1(this), Command3(this),
      form_(form), side_(side) {
    const bool copy = form == ChooserForm::CopyMaster || form == ChooserForm::CopyClass ||
                      form == ChooserForm::CopyOther || form == ChooserForm::JobCopy;
    if (copy) {
        Label1.setCaption("コピー先領域");
        Label2.setCaption("コピー先ドライブ");
    } else if (form == ChooserForm::MasterArchive) {
        Label1.setCaption("圧縮ﾃﾞｰﾀのﾃﾞｨﾚｸﾄﾘ");
        Label2.setCaption("圧縮ﾃﾞｰﾀのドライブ");
    } else {
        Label1.setCaption("バックアップ先");
        Label2.setCaption("バックアップ先のドライブ");
    }
    Command3.setCaption("参照");
    Command3.setVisible(form != ChooserForm::MasterArchive);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(&Label1, 0, 0);
    grid->addWidget(&imText1, 0, 1);
    grid->addWidget(&Command3, 0, 2);
    grid->addWidget(&Label2, 1, 0);
    grid->addWidget(&Drive1, 1, 1, 1, 2);
    grid->addWidget(&Dir1, 2, 0, 1, 3);
    Label2.setVisible(Drive1.drives().size() > 1);

    Drive1.onChange = [this] { vb::trySkip([&] { setFolderPath(Drive1.drive()); }); };
    Dir1.onChange = [this] {
        // The form's files go into (or come from) the folder shown: its
        // listing is read ahead while the user goes on, so that the form's
        // first look-up of a name there does not read a folder of
        // thousands of files.
        vb::readFolderAhead(Dir1.path());
        imText1.setText(Dir1.path());
        if (onFolderChanged) onFolderChanged();
    };
    imText1.onGotFocus = [this] { imText1.paintFocused(true); };
    imText1.onLostFocus = [this] { imText1.paintFocused(false); };
    imText1.onKeyPress = [this](int16_t& key) {
        if (key == ui::kKeyReturn) pressEnter();
    };
    Command3.onClick = [this] { browse(); };
}

std::string AreaChooser::targetFolder() const { return shell::withClosingSeparator(Dir1.path()); }

bool AreaChooser::setFolderPath(const std::string& path) { return shell::SetFolderListPath(Dir1, path); }

void AreaChooser::showDriveOf(const std::string& path) {
    const bool network = shell::IsNetworkPath(path) && form_ != ChooserForm::CopyClass;
    Drive1.setVisible(!network && Drive1.drives().size() > 1);
    if (!network) vb::trySkip([&] { Drive1.setDrive(Drive1.driveOf(path)); });
}

void AreaChooser::start(const std::string& folder) {
    imText1.setText("");
    try {
        if (!setFolderPath(folder)) return;
    } catch (const vb::PlatformError&) {
        return;  // a starting folder that is gone leaves the list where it was
    }
    showDriveOf(Dir1.path());
    imText1.setText(Dir1.path());
}

void AreaChooser::confirm() {
    if (ok_ != nullptr) ok_->setFocus();
}

bool AreaChooser::takeTyped() {
    const std::string typed = imText1.text();
    if (typed.find_first_of("*?") != std::string::npos) {
        ui::beep();
        return false;
    }
    if ((form_ == ChooserForm::CopyOther || form_ == ChooserForm::JobCopy) &&
        (typed.find('\\') != std::string::npos || (form_ == ChooserForm::JobCopy && typed.find(' ') != std::string::npos))) {
        ui::beep();
        return false;
    }
    try {
        if (!setFolderPath(typed)) return false;
    } catch (const vb::PlatformError&) {
        // Each message names the folder typed.
        if (!isBackup(form_)) {
            ui::msgBox(shell::FolderMessage("データ領域がありません。", typed), ui::vbCritical, "");
            imText1.setFocus();
            return false;
        }
        if (ui::msgBox(shell::FolderMessage("新しいデータ領域を作りますか？", typed), ui::vbYesNo | ui::vbCritical, "") !=
            ui::vbYes)
            return false;
        // One level: a folder whose parent is missing cannot be made. That
        // is said, and the box keeps the focus, rather than going on with
        // the folder the list still shows.
        int err = 0;
        if (!vb::trySkip([&] { vb::mkDir(typed); }, &err) && err != vb::err::PathFileAccessError) {
            ui::msgBox(shell::FolderMessage("フォルダーを作成できません。", typed), ui::vbCritical, "");
            imText1.setFocus();
            return false;
        }
        try {
            if (!setFolderPath(typed)) return false;
        } catch (const vb::PlatformError&) {
            ui::msgBox(shell::FolderMessage("フォルダーを作成できません。", typed), ui::vbCritical, "");
            imText1.setFocus();
            return false;
        }
    }
    return true;
}

void AreaChooser::pressEnter() {
    if (takeTyped()) confirm();
}

bool AreaChooser::takeShown() {
    // Empty, or holding a character no folder text may hold, the box is
    // refused by the owner's checks, which say so once.
    const std::string shown = text();
    if (shown.empty() || hasForbiddenCharacter(shown) || sameFolder(shown, folder())) return true;
    if (!takeTyped()) return false;
    // The box shows the folder the command uses, in the list's spelling.
    imText1.setText(folder());
    return true;
}

void AreaChooser::browse() {
    ui::FileDialogRequest request = browseSetUp(form_, side_, imText1.text());
    std::string chosen;
    try {
        chosen = ui::showOpen(request);
    } catch (const vb::PlatformError& e) {
        if (e.number() == vb::err::DialogCancelled) ui::msgBox("キャンセルが押されました。", ui::vbOKOnly);
        return;
    }
    const std::string picked = shell::FolderPart(chosen);
    try {
        if (!setFolderPath(picked)) return;
        showDriveOf(Dir1.path());
        if (!shell::IsNetworkPath(Dir1.path())) setFolderPath(picked);
    } catch (const vb::PlatformError&) {
        return;
    }
    if (std::string* remembered = rememberedFolder(form_, side_)) *remembered = picked;
    imText1.setText(Dir1.path());
    imText1.setFocus();
}

bool AreaChooser::okAccepted(const std::function<bool()>& rangeCheck) {
    if (!takeShown()) return false;
    const FolderCheck check = checkChosenFolder(form_, text(), folder(), rangeCheck);
    if (check == FolderCheck::RefusedFocusText) imText1.setFocus();
    return check == FolderCheck::Accepted;
}

void StartAtCurrentArea(AreaChooser& chooser, ui::Label& current) {
    chooser.start(shell::state().DataFolderPath);
    current.setCaption(shell::state().DataFolderPath);
}

void StyleCopyGauge(ui::GaugePanel& gauge) {
    gauge.setGaugeStyle(1);
    gauge.setGaugeColor(QColor::fromRgb(ui::qbColorRgb(1)));
}

void FillCopyModes(ui::OptList& list, const char* title, std::initializer_list<const char*> modes) {
    list.clear();
    list.setTitle(title);
    int position = 0;
    for (const char* mode : modes) list.addItem(mode, position++);
    list.setListIndex(0);
}

QVBoxLayout* AreaFormLayout(QWidget& form, QWidget& menuBar, ui::Label& caption, ui::Label& current,
                            AreaChooser& chooser) {
    auto* layout = new QVBoxLayout(&form);
    layout->setMenuBar(&menuBar);
    caption.setCaption("現在のデータ領域");
    auto* row = new QHBoxLayout;
    row->addWidget(&caption);
    row->addWidget(&current, 1);
    layout->addLayout(row);
    layout->addWidget(&chooser);
    return layout;
}

}  // namespace maint
