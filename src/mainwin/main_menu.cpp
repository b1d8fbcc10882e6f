/*
 * Runs the main menu: a window whose buttons and menu entries lead to the other parts of the
 * program. The constructor builds the controls and attaches the handlers; Form_Load then fills
 * them from the shared shell, job and dictionary states. Commands that change windows look them up
 * in the tables of ShellCommandWindows, while the era and dictionary entries change shared state,
 * write it out and move the check marks. The menu's screen position is kept from one unload to the
 * next load.
 */
#include "mainwin/main_menu.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "job/state.h"
#include "maint/dic_db.h"
#include "mainwin/command_windows.h"
#include "platform/sys/disk.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/screen.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/math.h"
#include "shell/era.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "shellui/window_help.h"

namespace shell {

// An initializer with a comma expression, such as the one for kihoncp, adds a separator and then
// yields the new item, so the line stands directly above it. Submenu entries are added to an item
// made earlier. Members are initialized in the order of their declaration, so each parent has to
// be declared before its entries.
MainMenu::MainMenu()
    : ui::Form(shell::form::MainMenu),
      ComNewChk(this),
      Command3D1(this),
      Label1(this),
      LabDISK{ui::Label(this), ui::Label(this)},
      SSPanel1(this),
      menuBar(this),
      cancel(menuBar.addItem("終了(&X)")),
      kihontanka(menuBar.addItem("基本単価(&T)")),
      DATASHORI(menuBar.addItem("ﾃﾞｰﾀ処理(&A)")),
      DATASET(DATASHORI.addItem("データ領域変更(&R)")),
      kihoncp((DATASHORI.addSeparator(), DATASHORI.addItem("基本単価コピー(&K)"))),
      BUNRUICP(DATASHORI.addItem("分類マスターコピー(&B)")),
      sonotacp(DATASHORI.addItem("その他マスターコピー(&S)")),
      datapack((DATASHORI.addSeparator(), DATASHORI.addItem("基本ﾏｽﾀｰﾃﾞｰﾀ圧縮解凍(&U)"))),
      PASS((DATASHORI.addSeparator(), DATASHORI.addItem("ﾊﾟｽﾜｰﾄﾞ(&P)"))),
      dicdbset(DATASHORI.addItem("文字ﾃﾞｰﾀﾍﾞｰｽの使用(&M)")),
      DICon(dicdbset.addItem("使用する")),
      DicOff(dicdbset.addItem("使用しない")),
      JISHAX(menuBar.addItem("自社の登録(&K)")),
      serekiwarekiSET(menuBar.addItem("西暦和暦の設定(&S)")),
      wareki{&serekiwarekiSET.addItem("和暦"), &serekiwarekiSET.addItem("西暦")},
      helpmenu(menuBar.addItem("ヘルプ(&H)")),
      GOTOHP(helpmenu.addItem("発行元ホームページ")),
      HELP((helpmenu.addSeparator(), helpmenu.addItem("目次"))),
      helpu((helpmenu.addSeparator(), helpmenu.addItem("ヘルプの使い方"))),
      version((helpmenu.addSeparator(), helpmenu.addItem("バージョン"))) {
    // The program's main window: Esc never ends the program.
    setEscapeCloses(false);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    auto* buttons = new QGridLayout;
    Command3D1.setCaption("積算");
    ComNewChk.setCaption("最新データチェック");
    Command3D1.setMinimumHeight(60);
    buttons->addWidget(&Command3D1, 0, 0);
    buttons->addWidget(&ComNewChk, 0, 1);
    layout->addLayout(buttons);
    Label1.setCursor(Qt::PointingHandCursor);
    layout->addWidget(&Label1);
    layout->addWidget(&LabDISK[0]);
    layout->addWidget(&LabDISK[1]);
    layout->addWidget(&SSPanel1);
    resize(560, 260);

    Command3D1.onClick = [this] {
        // The hourglass while the job form loads.
        ui::WaitCursor hourglass;
        switchTo("Command3D1", shell::form::KTOROKU);
    };
    DATASET.onClick = [this] { switchTo("DATASET", shell::form::STARTSET); };
    Label1.onClick = [this] { switchTo("Label1", shell::form::STARTSET); };
    kihontanka.onClick = [this] { switchTo("kihontanka", shell::form::TANKA_MAS); };
    kihoncp.onClick = [this] { switchTo("kihoncp", shell::form::copymas); };
    BUNRUICP.onClick = [this] { switchTo("BUNRUICP", shell::form::copymas3); };
    sonotacp.onClick = [this] { switchTo("sonotacp", shell::form::copymas2); };
    datapack.onClick = [this] { switchTo("datapack", shell::form::backmas); };
    PASS.onClick = [this] {
        OpenListedCompanion(ShellCommandWindows(), *this, "PASS", shell::form::PASSET, ui::OpenerMode::Hide);
    };
    // Unlike PASS, this keeps the menu in view, so the own-company window can still be open when
    // the menu unloads; Form_QueryUnload closes it then.
    JISHAX.onClick = [this] {
        OpenListedCompanion(ShellCommandWindows(), *this, "JISHAX", shell::form::JISHA, ui::OpenerMode::Keep);
    };
    DICon.onClick = [this] { DICon_Click(); };
    DicOff.onClick = [this] { DicOff_Click(); };
    wareki[0]->onClick = [this] { wareki_Click(0); };
    wareki[1]->onClick = [this] { wareki_Click(1); };
    HELP.onClick = [] { ShowHelpContents(); };
    // The contents page says how the help is used.
    helpu.onClick = [] { ShowHelpContents(); };
    // Shown modal, so the handler does not return until the dialog is closed and the menu needs
    // neither hiding nor replacing.
    version.onClick = [this] {
        ListedWindow(ShellCommandWindows(), formName(), "version", shell::form::Abouts).ShowModal();
    };
    GOTOHP.onClick = [this] { GOTOHP_Click(); };
    ComNewChk.onClick = [this] { ComNewChk_Click(); };
    // This way out calls no Unload on the menu, unlike GOTOHP_Click; help windows are closed
    // explicitly before the program ends.
    cancel.onClick = [] {
        ui::help().closeAll();
        EndProgram(0);
    };
}

std::string MainMenu::captionFor(const std::string& companyName) {
    return MainMenuCaption(companyName);
}

void MainMenu::Form_Load() {
    State& s = state();
    // Hidden until the load is nearly through, so the job form cannot be started while the
    // captions and the dictionary are still being set up.
    Command3D1.setVisible(false);
    // Bottom right, above the last twentieth of the screen, the first time;
    // back where it stood when a window took its place after that.
    if (keptPlace_)
        placeBy([this, at = *keptPlace_] { move(at); });
    else
        placeBy([this] { Move(ui::screenWidthTwips() - Width(), ui::screenHeightTwips() * 0.95 - Height()); });
    Label1.setCaption("データ領域：" + s.DataFolderPath);
    setCaption(captionFor(job::state().CompanyBuffer.CompanyLine[0]));
    s.WorkArea = 0;
    ShowDiskSpace();
    CheckEraMenu();

    maint::DicState& d = maint::dicState();
    // With a stored path the dictionary file is opened directly, and a result above 0 counts as
    // failure: the flag goes to 0, the check marks swap and the settings are written. With no
    // path, OpenDicDbPath is called instead and the marks stay on 使用する.
    if (d.DicDbEnabled == 1) {
        DICon.setChecked(true);
        DicOff.setChecked(false);
        if (!s.DicDbPath.empty()) {
            d.DicDbConnString = maint::DicConnStringFor(s.DicDbPath);
            if (maint::OpenDicDbFile() > 0) {
                d.DicDbEnabled = 0;
                DICon.setChecked(false);
                DicOff.setChecked(true);
                maint::WriteDicSettings();
            }
        } else {
            maint::OpenDicDbPath();
        }
    } else {
        DICon.setChecked(false);
        DicOff.setChecked(true);
    }
    Command3D1.setVisible(true);
    Show();
    // 積算 is what a start leads to: Enter or Space starts it without a Tab first.
    Command3D1.setFocus();
}

void MainMenu::Form_QueryUnload(int16_t&, int) {
    // An open own-company window closes with the menu.
    ui::forms().unload(shell::form::JISHA);
}

// Taken as the form goes, so the next Form_Load restores this position instead of computing the
// corner again.
void MainMenu::Form_Unload(int16_t&) { keptPlace_ = pos(); }

// The command and form pairs passed in by the handlers repeat those of kMainMenu, so a changed
// target has to be changed in both places.
void MainMenu::switchTo(const char* command, const char* form) {
    OpenListedMain(ShellCommandWindows(), *this, command, form);
}

// Two divisions by 1024 turn the counts into the MB shown: 5,368,709,120 gives 5,120MB.
void MainMenu::ShowDiskSpace() {
    // The drive that holds the program (the only drive this host has).
    const double free = static_cast<double>(sys::freeDiskSpace(programFolder()));
    const double total = static_cast<double>(sys::totalDiskSpace(programFolder()));
    LabDISK[1].setCaption("ドライブの使用可能な容量：" + vb::Format(free / 1024 / 1024, "#,###,###,###") + "MB");
    LabDISK[0].setCaption("ドライブ全体の容量　　　：" + vb::Format(total / 1024 / 1024, "#,###,###,###") + "MB");
    // A total of 0 would divide by zero, so the gauge is then left as it was. With 150 free out of
    // 400 the share is 37.5 and the gauge gets 37.
    if (total > 0) {
        SSPanel1.setGaugeStyle(1);
        SSPanel1.setPercent(static_cast<int>(100 * free / total));  // cut: a gauge's percent, not a figure
    }
}

// Only "1" selects 西暦; any other value, an empty one included, falls to 和暦, so exactly one entry
// is checked.
void MainMenu::CheckEraMenu() {
    const bool gregorian = state().DateMode == "1";
    wareki[1]->setChecked(gregorian);
    wareki[0]->setChecked(!gregorian);
}

// The state changes first, since WriteEraSetting is given no value, and the marks are then derived
// from that state rather than from the index.
void MainMenu::wareki_Click(int index) {
    state().DateMode = index == 0 ? "0" : "1";
    WriteEraSetting();
    CheckEraMenu();
}

// The flag is set and written before OpenDicDbPath runs. A stored path is not tried here first, as
// Form_Load does.
void MainMenu::DICon_Click() {
    maint::dicState().DicDbEnabled = 1;
    DicOff.setChecked(false);
    DICon.setChecked(true);
    maint::WriteDicSettings();
    maint::OpenDicDbPath();
}

void MainMenu::DicOff_Click() {
    maint::dicState().DicDbEnabled = 0;
    DICon.setChecked(false);
    DicOff.setChecked(true);
    maint::WriteDicSettings();
}

// The question about ending comes only once the updater has started. Cancel keeps this program
// running beside it; any other answer ends the program.
void MainMenu::ComNewChk_Click() {
    const std::string& updater = state().UpdaterPath;
    if (!ui::startProgram(updater)) {
        // A title of its own in the user's words: the path looked for is no title.
        ui::msgBox("最新データチェックプログラムが見つかりません", ui::vbOKOnly, "最新データチェック");
        return;
    }
    const int answer = ui::msgBox("本プログラムを終了しますか", ui::vbOKCancel | ui::vbInformation,
                                  "インストールする場合は終了してください。");
    if (answer != ui::vbCancel) EndProgram(0);
}

// Nothing is opened or closed before the user agrees. The page is opened first, because EndProgram
// is the last step of this run.
void MainMenu::GOTOHP_Click() {
    const int answer = ui::msgBox("インターネットに接続し、本プログラムを終了します。", ui::vbOKCancel | ui::vbInformation,
                                  "ホームーページ");
    if (answer == ui::vbCancel) return;
    ui::shellOpen(kNewDataPage);
    Unload();
    EndProgram(0);
}

}  // namespace shell
