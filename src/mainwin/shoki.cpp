#include "mainwin/shoki.h"

#include <QVBoxLayout>

#include <optional>

#include "job/company_record.h"
#include "job/job_settings.h"
#include "job/state.h"
#include "maint/dic_db.h"
#include "mainwin/command_windows.h"
#include "mainwin/open_area.h"
#include "platform/sys/single_instance.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/reset_registry.h"
#include "pricedb/pack_settings.h"
#include "shell/area_lock.h"
#include "shell/era.h"
#include "shell/file_error.h"
#include "shell/file_names.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/startup_settings.h"
#include "shell/state.h"
#include "shellui/outside_tools.h"
#include "store/cost_item_names.h"
#include "store/tanka_store_a.h"

namespace shell {

namespace {

// Held for the whole run from the first start: while it lives, a second
// start ends at once. (A program put back to its start lets it go.)
std::optional<sys::SingleInstance>& heldInstanceLock() {
    static std::optional<sys::SingleInstance> lock;
    return lock;
}

const vb::ResetRegistration resetInstanceLock{[] { heldInstanceLock().reset(); }};

sys::SingleInstance* instanceLock() {
    auto& lock = heldInstanceLock();
    if (!lock) {
        lock.emplace(programFolder());
        // Without its lock the start cannot see a second copy of the
        // program: it says so, and goes on (the data area keeps its own
        // lock against a second program writing there).
        if (!lock->problem().empty())
            vb::MsgBox(lock->problem() + "同じプログラムが二つ起動されても分かりませんが、このまま起動します。",
                       vb::vbExclamation, std::string("起動"));
    }
    return &*lock;
}

}  // namespace

SHOKI::SHOKI()
    : ui::Form(shell::form::SHOKI), imSecret1(this), Command1(this), menuBar(this), cancel(menuBar.addItem("中止(&Q)")) {
    setCaption("パスワード");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&imSecret1);
    layout->addWidget(&Command1);
    Command1.setCaption("ＯＫ");
    imSecret1.setMaxLength(6);
    resize(260, 110);

    imSecret1.onChange = [this] { imSecret1_Change(); };
    Command1.onClick = [this] { Command1_Click(); };
    cancel.onClick = [] { EndProgram(0); };
    setCloseAction([] { EndProgram(0); });
}

void SHOKI::Form_Reset() {
    imSecret1.setEnabled(true);
    imSecret1.setText("");
    Command1.setVisible(false);
}

void SHOKI::Form_Load() {
    State& s = state();
    // 2. One instance at a time: a second start ends silently.
    if (!instanceLock()->isFirst()) EndProgram(0);
    // 3–6.
    s.HelpFilePath = rootFolder() + std::string(files::kToolFolder) + "/" + std::string(files::kHelpFile);
    s.ScreenFactor = ui::screenFactor();
    placeCentred();
    Command1.setVisible(false);
    s.EditionFolder = "/" + std::string(files::kEdition);
    s.CurrentAreaFile = "/" + std::string(files::kCurrentArea);
    // 7. The own-company record; the program cannot go on without its file.
    try {
        job::LoadCompanyRecord();
    } catch (const vb::PlatformError& e) {
        EndWithErrorBox(e);
    }
    // 8–21, in this order.
    SetupListTexts();
    ReadPrintFontSettings();
    job::ReadNijiSetting(job::state().ExtraAmountKind);
    job::ReadKintoSetting();
    job::ReadSekeiNoSetting();
    InitDataPaths();
    InitWorkWeekFactors();
    maint::ReadDicSettings();
    ReadLineSettings();
    ReadPdfToolPaths();
    ReadRowMoveSetting();
    s.MarumeSetting = 0;
    pricedb::ReadPackQtySetting();
    StartPassword_ = ReadStartPassword();
    s.DisplayOrderOff = 0;
    NoStartPassword_ = IsNoStartPassword(StartPassword_) ? 1 : 0;
    // 22–23.
    if (NoStartPassword_ == 1) {
        openArea();
        return;
    }
    Show();
    imSecret1.setFocus();
}

void SHOKI::imSecret1_Change() {
    const std::string typed = imSecret1.text();
    if (typed.size() != 6) return;
    if (PasswordMatches(typed, StartPassword_)) {
        imSecret1.setEnabled(false);
        Command1.setVisible(true);
        Command1.setFocus();
    } else {
        imSecret1.setText("");
        ui::beep();
    }
}

void SHOKI::Command1_Click() { openArea(); }

void SHOKI::openArea() {
    ReadCurrentArea();
    job::ReadNijiSetting(job::state().ExtraAmountKind);
    bool unusable = false;
    try {
        // An area another program has open is left to it: the data-area
        // dialog opens instead, after the message saying who holds it. A
        // restore, a job copy or a copy of masters into this area that was
        // stopped part-way is finished or put back before anything reads it.
        unusable = !OpenDataArea(state().DataFolderPath);
        if (!unusable) {
            const int err = store::LoadCostItemNames();
            // An area that cannot be used (disk not ready, folder missing)
            // goes to the data-area dialog, whether or not a password was
            // asked first.
            unusable = err == vb::err::DiskNotReady || err == vb::err::BadFileNameOrNumber;
            if (!unusable) store::LoadCodeKind();
        }
    } catch (const vb::PlatformError& e) {
        // So does one whose files cannot be read (a link or a FIFO where
        // the program's file belongs), once it is said: the user chooses
        // another area, or clears the name and opens this one again.
        if (!IsFileError(e)) throw;
        HandleFileError(e);
        unusable = true;
    }
    OpenListedMain(ShellCommandWindows(), *this, "Command1", unusable ? shell::form::STARTSET : shell::form::MainMenu);
}

}  // namespace shell
