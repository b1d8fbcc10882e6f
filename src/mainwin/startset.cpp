#include "mainwin/startset.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "job/job_settings.h"
#include "job/state.h"
#include "mainwin/command_windows.h"
#include "mainwin/open_area.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/key_codes.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/skip.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/folder_message.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/startup_settings.h"
#include "shell/state.h"
#include "shellui/window_help.h"
#include "store/cost_item_names.h"
#include "store/tanka_store_a.h"

namespace shell {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool sameFolder(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

bool hasAny(const std::string& s, const char* chars) { return s.find_first_of(chars) != std::string::npos; }

// The start of a typed area path: absolute, as a drive and a backslash once were.
bool beginsLikeAPath(const std::string& s) { return !s.empty() && s[0] == '/'; }

// Files a data area holds: settings, masters, the record and index files of
// jobs and masters, breakdown lines, code counters, the notes of kept sums
// (store/kept_sums.h) and the lock file a program that had the area open
// left.
constexpr const char* kAreaFilePatterns[] = {"*.INI", "*.MAS", "*.R*", "*.UCH", "*.UC2", "*.COD", "*.KPT", "*.LCK"};

// The first name (in sorted order) that stays in a folder the deletion
// could not remove, said as a refusal says it ("FOLDER/ の NAME は…"), on a
// line of its own; "" when the folder cannot be listed.
std::string whatStays(const std::string& folder) {
    int fd = -1;
    try {
        fd = vb::door::openFolder(folder);
    } catch (const vb::PlatformError&) {
        return {};
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return {};
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // Each name looked at in the folder listed, not again by its path.
    std::string said;
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        said = "\n" + vb::door::refusalText(vb::joinPath(folder, name), st, false);
        break;
    }
    ::closedir(dir);
    return said;
}

}  // namespace

STARTSET::STARTSET()
    : ui::Form(shell::form::STARTSET),
      Label2(this), Label3(this), Label4(this), Label1(this),
      imText1(this), Drive1(this), Dir1(this),
      Command1(this), Command2(this), Command3(this),
      menuBar(this),
      cancel(menuBar.addItem("中止(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("データ領域設定");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    Label2.setCaption("現在のデータ領域");
    Label4.setCaption("設定するデータ領域");
    Label1.setCaption("ドライブ");
    layout->addWidget(&Label2);
    layout->addWidget(&Label3);
    layout->addWidget(&Label4);
    layout->addWidget(&imText1);
    layout->addWidget(&Label1);
    layout->addWidget(&Drive1);
    layout->addWidget(&Dir1);
    auto* buttons = new QGridLayout;
    Command1.setCaption("ＯＫ");
    Command2.setCaption("領域削除");
    Command3.setCaption("参照");
    buttons->addWidget(&Command1, 0, 0);
    buttons->addWidget(&Command3, 0, 1);
    buttons->addWidget(&Command2, 0, 2);
    layout->addLayout(buttons);
    resize(520, 460);
    Label1.setVisible(Drive1.drives().size() > 1);

    Drive1.onChange = [this] { vb::trySkip([&] { Dir1.setPath(Drive1.drive()); }); };
    Dir1.onChange = [this] { imText1.setText(Dir1.path()); };
    imText1.onKeyPress = [this](int16_t& k) { imText1_KeyPress(k); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    cancel.onClick = [this] { cancel_Click(); };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    setCloseAction([this] { cancel_Click(); });
}

void STARTSET::Form_Reset() { imText1.setText(""); }

bool STARTSET::setFolderPath(const std::string& path) {
    for (;;) {
        try {
            Dir1.setPath(path);
            return true;
        } catch (const vb::PlatformError& e) {
            const int answer = HandleFileError(e);
            if (answer == kFileErrorRetry) continue;
            // Device unavailable: go on with the next step all the same.
            return answer == kFileErrorSkip || (answer == kFileErrorLeave && e.number() == vb::err::DeviceUnavailable);
        }
    }
}

void STARTSET::showDriveOf(const std::string& path) {
    const bool network = path.rfind("//", 0) == 0 || path.rfind("\\\\", 0) == 0;
    Drive1.setVisible(!network && Drive1.drives().size() > 1);
    if (!network) vb::trySkip([&] { Drive1.setDrive(Drive1.driveOf(path)); });
}

void STARTSET::Form_Load() {
    placeCentred();
    imText1.setText("");
    Label3.setCaption(state().DataFolderPath);
    Show();
    if (!setFolderPath(state().DataFolderPath)) return;
    showDriveOf(Dir1.path());
    imText1.setText(Dir1.path());
    imText1.setFocus();
}

void STARTSET::imText1_KeyPress(int16_t& keyAscii) {
    const std::string typed = imText1.text();
    if (!beginsLikeAPath(typed)) {
        ui::beep();
        return;
    }
    if (keyAscii != ui::kKeyReturn) return;
    if (hasAny(typed, "*?")) {
        ui::beep();
        return;
    }
    try {
        if (!vb::dirExists(typed)) {
            if (ui::msgBox(FolderMessage("新しいデータ領域を作りますか？", typed), ui::vbYesNo | ui::vbCritical, "") ==
                ui::vbNo)
                return;
            // One level: the parent must exist; a missing parent fails quietly.
            if (vb::trySkip([&] { vb::mkDir(typed); })) Dir1.setPath(typed);
        } else {
            Dir1.setPath(typed);
        }
    } catch (const vb::PlatformError& e) {
        if (FileErrorBox(e) == kFileErrorFatal) ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly, "エラー");
        return;
    }
    Command1.setFocus();
}

void STARTSET::Command1_Click() {
    const std::string typed = imText1.text();
    if (typed.empty() || !sameFolder(typed, Dir1.path())) {
        ui::beep();
        imText1.setFocus();
        return;
    }
    // No wildcards, no "\\", and no "-" in the area's own folder name (the
    // folders above it are the host's and may hold one).
    if (hasAny(typed, "*?\\") || hasAny(FileNamePart(typed), "-")) {
        ui::beep();
        return;
    }
    // An area another program has open is not taken: the dialog stays. A
    // restore, a job copy or a copy of masters into this area that was
    // stopped part-way is finished or put back before anything reads it.
    if (!OpenDataArea(Dir1.path())) {
        imText1.setFocus();
        return;
    }
    State& s = state();
    for (;;) {
        try {
            s.DataFolderPath = Dir1.path();
            WriteCurrentArea(s.DataFolderPath);
            if (s.DataFolderPath.empty() || s.DataFolderPath.back() != '/') s.DataFolderPath += "/";
            store::LoadCostItemNames();
            store::LoadCodeKind();
            break;
        } catch (const vb::PlatformError& e) {
            const int answer = HandleFileError(e);
            if (answer == kFileErrorRetry) continue;
            if (answer == kFileErrorLeave) return;
            break;
        }
    }
    OpenListedMain(ShellCommandWindows(), *this, "Command1", shell::form::MainMenu);
}

bool STARTSET::removeArea(const std::string& folder) {
    int err = 0;
    if (vb::trySkip([&] { vb::rmDir(folder); }, &err)) return true;
    if (err != vb::err::PathFileAccessError) vb::raise(err);
    // Not empty: delete the data files of the area and try once more.
    for (const char* pattern : kAreaFilePatterns) {
        std::vector<std::string> names;
        if (!vb::trySkip([&] { names = vb::matchingFiles(folder, pattern); })) continue;
        for (const auto& name : names) vb::trySkip([&] { vb::kill(vb::joinPath(folder, name)); });
    }
    return vb::trySkip([&] { vb::rmDir(folder); });
}

void STARTSET::Command2_Click() {
    const std::string typed = imText1.text();
    const std::string folder = Dir1.path();
    if (hasAny(typed, "*?\\")) {
        ui::beep();
        return;
    }
    std::error_code ec;
    if (sameFolder(folder, std::filesystem::current_path(ec).string()) ||
        sameFolder(folder, programFolder())) {
        ui::beep();
        ui::msgBox("システム領域は削除できません。", ui::vbExclamation, "");
        imText1.setFocus();
        return;
    }
    if (typed.empty() || !sameFolder(typed, folder) || typed == "/" || typed.back() == '/') {
        ui::beep();
        imText1.setFocus();
        return;
    }
    const std::string current = state().DataFolderPath;
    if (sameFolder(typed, current) || sameFolder(typed + "/", current)) {
        ui::beep();
        ui::msgBox("現在のデータ領域は削除できません。", ui::vbExclamation, "");
        imText1.setFocus();
        return;
    }
    // An area another program has open is not deleted under it; held while
    // its files go.
    sys::FolderLock doomed;
    if (!TakeAreaLock(doomed, folder, AreaUse::Write)) {
        imText1.setFocus();
        return;
    }
    if (ui::msgBox("データ領域を削除していいですか？", ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, typed) ==
        ui::vbNo)
        return;
    try {
        if (!removeArea(folder)) {
            // Something else is in the folder: say so, and what, rather than
            // pretend.
            ui::msgBox("データ領域を削除できません。" + whatStays(folder), ui::vbExclamation, typed);
            imText1.setFocus();
            return;
        }
    } catch (const vb::PlatformError& e) {
        if (e.number() == vb::err::PathNotFound || e.number() == vb::err::FileNotFound) {
            ui::msgBox("データ領域が有りません", ui::vbCritical, typed);
            imText1.setFocus();
            return;
        }
        if (HandleFileError(e) != kFileErrorSkip) return;
    }
    backToMainMenu("Command2");
}

void STARTSET::Command3_Click() {
    State& s = state();
    std::string start = s.DataFolderPath;
    if (start.size() > 1 && start.back() == '/') start.pop_back();
    ui::FileDialogRequest request;
    request.FileName = s.DataFolderPath + "NM-DATA.MAS";
    request.DefaultExt = "MAS";
    request.InitDir = start;
    request.Filter = "基本単価ﾃﾞｰﾀ(NM-DATA.MAS)|NM-DATA.MAS|";
    request.DialogTitle = "データ領域設定";
    request.CancelError = true;
    std::string chosen;
    try {
        chosen = ui::showOpen(request);
    } catch (const vb::PlatformError& e) {
        if (e.number() == vb::err::DialogCancelled) ui::msgBox("キャンセルが押されました。", ui::vbOKOnly);
        return;
    }
    // Browsing only fills the box; the area changes with OK alone.
    const std::string folder = FolderPart(chosen);
    if (!setFolderPath(folder)) return;
    showDriveOf(Dir1.path());
    imText1.setText(Dir1.path());
    imText1.setFocus();
}

void STARTSET::cancel_Click() {
    if (imText1.text().empty()) {
        ui::beep();
        ui::msgBox("データ領域を設定してください", ui::vbExclamation, "");
        return;
    }
    backToMainMenu("cancel");
}

void STARTSET::backToMainMenu(const char* command) {
    // The area the program had open, when another program took it meanwhile
    // (or held it at the start), is not gone back to; what was said of it
    // already is not said again. One held for reading only until now has
    // its unfinished work dealt with once it is locked.
    if (!OpenDataArea(state().DataFolderPath, AreaOpening::GoingBack)) {
        imText1.setFocus();
        return;
    }
    OpenListedMain(ShellCommandWindows(), *this, command, shell::form::MainMenu);
}

}  // namespace shell
