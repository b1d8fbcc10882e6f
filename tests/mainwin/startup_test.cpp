// The start of the program as a person meets it: the data area named in
// d2019b6.ini, the password prompt, the data-area dialog, the password form
// and the font dialog, driven through keys and clicks.
#include <QApplication>
#include <QRect>
#include <QTest>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "area_check/unfinished_work.h"
#include "job/state.h"
#include "maint/dic_db.h"
#include "maint/forms/backmas.h"
#include "maint/master_archive.h"
#include "maint/forms/register_forms.h"
#include "mainwin/abouts.h"
#include "mainwin/main_menu.h"
#include "mainwin/passet.h"
#include "mainwin/register.h"
#include "mainwin/shoki.h"
#include "mainwin/startset.h"
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/print/fonts.h"
#include "platform/sys/folder_lock.h"
#include "platform/sys/single_instance.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/screen.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/file_names.h"
#include "shell/product_caption.h"
#include "shell/state.h"
#include "support/archive_damage.h"
#include "support/child_process.h"
#include "support/eventually.h"
#include "support/failing_locks.h"
#include "support/scratch.h"
#include "support/strangers.h"
#include "tools/sample_area.h"
#include "tools/sample_release.h"
#include "transfer/archive_steps.h"
#include "transfer/transfer_run.h"

namespace startup_test {

namespace fs = std::filesystem;
using shell::state;

class Startup : public ::testing::Test {
protected:
    using Env = std::vector<std::pair<std::string, std::string>>;
    // A child run as the program of the folder `program` under `login` (0:
    // this test's own), with `more` in its environment.
    static testsupport::ChildOptions programChild(unsigned login, const std::string& program, Env more) {
        testsupport::ChildOptions o;
        o.login = login;
        o.env = {{"VARNEL_LOCK_PROGRAM", program}};
        o.env.insert(o.env.end(), more.begin(), more.end());
        return o;
    }
    // The process id a child holding the area reports once it holds it
    // (AreaInChild.HoldsTheArea); empty when it did not come to that.
    static std::string readyHolder(testsupport::ChildProcess& holder) {
        if (!holder.started()) return {};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (holder.progress().empty() && std::chrono::steady_clock::now() < deadline)
            holder.pump(std::chrono::milliseconds(20));
        if (holder.progress().empty()) return {};
        const std::string& ready = holder.progress().front();
        return ready.substr(ready.find(' ') + 1);
    }

    void SetUp() override {
        fs::create_directories(root.path() / "prog");
        fs::create_directories(root.path() / "adata");
        sample::writeSampleArea(root.file("prog/2019b6"));
        vb::setProgramFolder(root.file("prog"));
        resetAll();
        ui::forms().reset();
        shell::registerShellForms();
        shell::setProgramEndAction([this] { ++ends; });
        // The text database is off, so the main menu asks nothing about it.
        write("prog/DicSet.ini", "0\r\n1\r\n");
    }
    void TearDown() override {
        ui::forms().reset();
        shell::setProgramEndAction(nullptr);
        shell::ReleaseDataArea();
        vb::setProgramFolder("");
        resetAll();
    }
    static void resetAll() {
        state().reset();
        job::state().reset();
        maint::dicState().reset();
    }
    void write(const std::string& rel, const std::string& utf8) {
        fs::create_directories((root.path() / rel).parent_path());
        root.writeText(rel, text::toCp932(utf8));
    }
    std::string read(const std::string& rel) { return text::fromCp932(root.readText(rel)); }
    bool exists(const std::string& rel) { return fs::exists(root.path() / rel); }

    // Starts the program the way main does.
    void start() {
        ui::forms().setMain(&ui::forms().get("SHOKI"));
        ui::forms().load("SHOKI");
    }
    std::string mainName() {
        ui::Form* m = ui::forms().mainWindow();
        return m ? m->formName() : "";
    }
    static void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }
    // The data-area dialog's OK on `folder`.
    void chooseArea(const std::string& folder) {
        ui::forms().openMain("STARTSET");
        auto& set = ui::forms().get<shell::STARTSET>("STARTSET");
        set.Dir1.setPath(folder);
        set.imText1.setText(set.Dir1.path());
        set.Command1.click();
    }
    // A file system that keeps no locks, for the life of the object.
    struct NoLocks {
        NoLocks() { testsupport::failLocks(ENOLCK); }
        ~NoLocks() { testsupport::failLocks(0); }
    };
    // The folder a copy of masters into `folder` leaves when it is killed,
    // having built bun1.mas: with its plan (written at its commit) or
    // stopped before it.
    static void leaveMasterCopy(const fs::path& folder, bool planned) {
        // A file as the plan names it: device, inode, size, time of change.
        auto stamp = [](const fs::path& file) {
            struct stat st {};
            if (::stat(file.c_str(), &st) != 0) return std::string("-");
            return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) +
                   ":" + std::to_string(static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
        };
        const fs::path work = folder / area_check::kMasterCopyFolder;
        fs::create_directories(work);
        std::ofstream(work / "bun1.mas", std::ios::binary) << "copied bun1.mas";
        if (planned)
            std::ofstream(work / "PLAN", std::ios::binary)
                << "+ bun1.mas bun1.mas " << stamp(folder / "bun1.mas") << " " << stamp(work / "bun1.mas")
                << "\nend\n";
    }
    // Another program's lock on `folder`, as this program's files name it.
    static sys::FolderLock::Result lockAs(sys::FolderLock& lock, const std::string& folder, const std::string& program) {
        return lock.take(folder, std::string(shell::files::kAreaLock), program);
    }

    testsupport::ScratchDir root;
    ui::ScriptedDialogs dialogs;
    ui::RecordingHelp help;
    ui::RecordingDesktop desktop;
    int ends = 0;
};

TEST_F(Startup, WithoutAreaFileTheDefaultAreaIsWrittenAndTheMainMenuOpens) {
    start();
    ASSERT_EQ(mainName(), "MainMenu");
    const std::string area = root.file("prog/2019b6");
    EXPECT_EQ(read("prog/d2019b6.ini"), "\"" + area + "\"\r\n");
    EXPECT_EQ(state().DataFolderPath, area + "/");
    auto& menu = ui::forms().get<shell::MainMenu>("MainMenu");
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.Label1.caption(), "データ領域：" + area + "/");
    EXPECT_EQ(menu.Caption(), "Vexora for Windows（令和元年度後期第6版-3月） ");
    EXPECT_NE(menu.LabDISK[0].caption().find("ドライブ全体の容量　　　："), std::string::npos);
    EXPECT_NE(menu.LabDISK[1].caption().find("MB"), std::string::npos);
    EXPECT_TRUE(menu.wareki[0]->checked());
    EXPECT_TRUE(menu.DicOff.checked());
    EXPECT_FALSE(ui::forms().get("SHOKI").isLoaded());
    EXPECT_TRUE(dialogs.calls().empty());
}

// The main menu opened again and again (here through the data-area dialog
// and its 中止) sits at the same place each time: flush with the right edge
// of the screen, its bottom at 0.95 of the screen's height; once the user
// has moved it, where the user left it.
TEST_F(Startup, TheMainMenuOpensAtTheSamePlaceEveryTime) {
    const QSize screen(1600, 1000);
    ui::setScreenSizeTwips(ui::twipsFromPixels(screen.width()), ui::twipsFromPixels(screen.height()));
    start();
    ASSERT_EQ(mainName(), "MainMenu");
    auto& menu = ui::forms().get<shell::MainMenu>("MainMenu");
    std::vector<QRect> seen;
    for (int trip = 0; trip < 3; ++trip) {
        ASSERT_EQ(mainName(), "MainMenu");
        testsupport::waitUntilPlaced(menu);
        seen.push_back(menu.frameGeometry());
        menu.DATASET.click();
        ASSERT_EQ(mainName(), "STARTSET");
        ui::forms().get<shell::STARTSET>("STARTSET").cancel.click();
    }
    // Moved by the user, the menu comes back where it was left after a
    // window took its place, not to its first place again.
    menu.move(200, 150);
    menu.DATASET.click();
    ASSERT_EQ(mainName(), "STARTSET");
    ui::forms().get<shell::STARTSET>("STARTSET").cancel.click();
    ASSERT_EQ(mainName(), "MainMenu");
    testsupport::waitUntilPlaced(menu);
    const QRect moved = menu.frameGeometry();
    ui::setScreenSizeTwips(std::nullopt, std::nullopt);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(seen[0].right(), screen.width() - 1);
    EXPECT_NEAR(seen[0].bottom() + 1, screen.height() * 0.95, 1.0);
    EXPECT_EQ(moved.topLeft(), QPoint(200, 150));
    EXPECT_EQ(moved.size(), seen[0].size());
}

TEST_F(Startup, TheTextDatabaseIsOfferedAndADeclinedCreationIsSaved) {
    fs::remove(root.path() / "prog/DicSet.ini");  // both settings on
    dialogs.answer(ui::vbCancel);
    start();
    ASSERT_EQ(mainName(), "MainMenu");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"文字データベースを新規作成しますか？"});
    EXPECT_EQ(read("prog/DicSet.ini"), "0\r\n1\r\n");
    EXPECT_TRUE(ui::forms().get<shell::MainMenu>("MainMenu").DicOff.checked());
}

TEST_F(Startup, AFolderThatIsNotADataAreaLeadsToTheAreaDialog) {
    write("prog/d2019b6.ini", "\"" + root.file("nowhere") + "\"\r\n");
    dialogs.answer(ui::vbOK);  // the file-error box of the folder list
    start();
    ASSERT_EQ(mainName(), "STARTSET");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"指定されたパスが存在しません。"});
    auto& set = ui::forms().get<shell::STARTSET>("STARTSET");
    EXPECT_EQ(set.imText1.text(), "");

    // 中止 with an empty box asks for an area and stays.
    dialogs.answer(ui::vbOK);
    set.cancel.click();
    EXPECT_EQ(dialogs.messages().back(), "データ領域を設定してください");
    EXPECT_EQ(mainName(), "STARTSET");

    // A new folder typed in, Enter, Yes: created and chosen; OK stores it.
    const std::string area = root.file("newarea");
    set.imText1.setFocus();
    type(set.imText1.editor(), QString::fromStdString(area));
    dialogs.answer(ui::vbYes);
    QTest::keyClick(set.imText1.editor(), Qt::Key_Return);
    EXPECT_EQ(dialogs.messages().back(), "新しいデータ領域を作りますか？\n" + area);
    EXPECT_TRUE(fs::is_directory(area));
    EXPECT_EQ(set.Dir1.path(), area);
    set.Command1.click();
    ASSERT_EQ(mainName(), "MainMenu");
    EXPECT_EQ(read("prog/d2019b6.ini"), "\"" + area + "\"\r\n");
    EXPECT_EQ(state().DataFolderPath, area + "/");
    // The new area got its rate-line names.
    EXPECT_TRUE(exists("newarea/KOUMOKUZ.MAS"));
}

TEST_F(Startup, AreaDialogRefusesWhatCannotBeAnArea) {
    start();
    ui::forms().openMain("STARTSET");
    auto& set = ui::forms().get<shell::STARTSET>("STARTSET");
    const int beeps = dialogs.beeps();
    // Keys beep until the text is an absolute path.
    set.imText1.setText("");
    set.imText1.setFocus();
    type(set.imText1.editor(), "x");
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    // A folder whose name holds "-" can be created but OK refuses it.
    const std::string dashed = root.file("a-b");
    fs::create_directories(dashed);
    set.imText1.setText(dashed);
    QTest::keyClick(set.imText1.editor(), Qt::Key_Return);
    set.Command1.click();
    EXPECT_EQ(mainName(), "STARTSET");
    // The current area and the program folder cannot be deleted.
    set.imText1.setText(root.file("prog/2019B6/"));  // letter case and separator do not matter
    set.Dir1.setPath(root.file("prog/2019b6"));
    set.imText1.setText(set.Dir1.path());
    dialogs.answer(ui::vbOK);
    set.Command2.click();
    EXPECT_EQ(dialogs.messages().back(), "現在のデータ領域は削除できません。");
    set.Dir1.setPath(root.file("prog"));
    dialogs.answer(ui::vbOK);
    set.Command2.click();
    EXPECT_EQ(dialogs.messages().back(), "システム領域は削除できません。");
    EXPECT_TRUE(exists("prog/2019b6/nM-DATA.mas"));
}

TEST_F(Startup, DeletingAnAreaRemovesItsDataFilesAndReportsWhatStays) {
    start();
    sample::writeSampleArea(root.file("old"));
    fs::create_directories(root.path() / "kept/sub");
    write("kept/a.INI", "1\r\n");
    ui::forms().openMain("STARTSET");
    auto& set = ui::forms().get<shell::STARTSET>("STARTSET");

    // An area of data files only: asked with No as default, then removed.
    set.Dir1.setPath(root.file("old"));
    set.imText1.setText(set.Dir1.path());
    dialogs.answer(ui::vbYes);
    set.Command2.click();
    EXPECT_EQ(dialogs.calls().back().prompt, "データ領域を削除していいですか？");
    EXPECT_EQ(dialogs.calls().back().defaultButton, ui::vbDefaultButton2);
    EXPECT_FALSE(exists("old"));
    ASSERT_EQ(mainName(), "MainMenu");

    // A folder with a subfolder stays; that is reported, not passed over.
    ui::forms().openMain("STARTSET");
    auto& again = ui::forms().get<shell::STARTSET>("STARTSET");
    again.Dir1.setPath(root.file("kept"));
    again.imText1.setText(again.Dir1.path());
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    again.Command2.click();
    EXPECT_EQ(dialogs.messages().back(),
              "データ領域を削除できません。\n" + root.file("kept") + "/ の sub はフォルダーのため、使えません。");
    EXPECT_TRUE(exists("kept/sub"));
    EXPECT_FALSE(exists("kept/a.INI"));
    EXPECT_EQ(mainName(), "STARTSET");
}

TEST_F(Startup, BrowsingOnlyFillsTheBox) {
    start();
    sample::writeSampleArea(root.file("other"));
    ui::forms().openMain("STARTSET");
    auto& set = ui::forms().get<shell::STARTSET>("STARTSET");
    dialogs.answerFile(root.file("other/nM-DATA.mas"));
    set.Command3.click();
    EXPECT_EQ(set.imText1.text(), root.file("other"));
    EXPECT_EQ(state().DataFolderPath, root.file("prog/2019b6") + "/");
    set.cancel.click();
    ASSERT_EQ(mainName(), "MainMenu");
    EXPECT_EQ(read("prog/d2019b6.ini"), "\"" + root.file("prog/2019b6") + "\"\r\n");

    // A cancelled dialog says so.
    ui::forms().openMain("STARTSET");
    dialogs.cancel().answer(ui::vbOK);
    ui::forms().get<shell::STARTSET>("STARTSET").Command3.click();
    EXPECT_EQ(dialogs.messages().back(), "キャンセルが押されました。");
}

TEST_F(Startup, PasswordPrompt) {
    write("prog/PASS.ini", "AB12CD\r\n");
    start();
    ASSERT_EQ(mainName(), "SHOKI");
    auto& shoki = ui::forms().get<shell::SHOKI>("SHOKI");
    EXPECT_TRUE(shoki.isVisible());
    EXPECT_EQ(shoki.Caption(), "パスワード");
    EXPECT_FALSE(shoki.Command1.isVisible());
    shoki.imSecret1.setFocus();

    // Five characters do nothing; a wrong sixth clears the box with a beep.
    type(shoki.imSecret1.editor(), "ab12c");
    EXPECT_EQ(shoki.imSecret1.text(), "ab12c");
    const int beeps = dialogs.beeps();
    type(shoki.imSecret1.editor(), "x");
    EXPECT_EQ(shoki.imSecret1.text(), "");
    EXPECT_EQ(dialogs.beeps(), beeps + 1);

    // Lower case matches; OK opens the area.
    type(shoki.imSecret1.editor(), "ab12cd");
    EXPECT_FALSE(shoki.imSecret1.isEnabled());
    EXPECT_TRUE(shoki.Command1.isVisible());
    shoki.Command1.click();
    EXPECT_EQ(mainName(), "MainMenu");
}

TEST_F(Startup, TheBuiltInCodeOpensTheProgram) {
    write("prog/PASS.ini", "AB12CD\r\n");
    start();
    auto& shoki = ui::forms().get<shell::SHOKI>("SHOKI");
    shoki.imSecret1.setFocus();
    type(shoki.imSecret1.editor(), "QWZ618");
    ASSERT_TRUE(shoki.Command1.isVisible());
    QTest::mouseClick(&shoki.Command1, Qt::LeftButton);
    EXPECT_EQ(mainName(), "MainMenu");
}

TEST_F(Startup, AfterThePasswordAnUnusableAreaLeadsToTheAreaDialog) {
    write("prog/PASS.ini", "AB12CD\r\n");
    write("prog/d2019b6.ini", "\"" + root.file("nowhere") + "\"\r\n");
    start();
    auto& shoki = ui::forms().get<shell::SHOKI>("SHOKI");
    shoki.imSecret1.setFocus();
    type(shoki.imSecret1.editor(), "AB12CD");
    dialogs.answer(ui::vbOK);
    shoki.Command1.click();
    EXPECT_EQ(mainName(), "STARTSET");
}

TEST_F(Startup, PasswordRegistration) {
    start();
    auto& menu = ui::forms().get<shell::MainMenu>("MainMenu");
    menu.PASS.click();
    auto& pass = ui::forms().get<shell::PASSET>("PASSET");
    ASSERT_TRUE(pass.isVisible());
    EXPECT_FALSE(menu.isVisible());
    pass.imText1.setFocus();
    // Letters other than half-width letters and digits are refused.
    type(pass.imText1.editor(), "ab-1");
    EXPECT_EQ(pass.imText1.text(), "ab1");
    // Fewer than six: beep, nothing stored.
    pass.Command1.click();
    EXPECT_FALSE(exists("prog/PASS.ini"));
    type(pass.imText1.editor(), "2cd");
    pass.Command1.click();
    EXPECT_EQ(read("prog/PASS.ini"), "AB12CD\r\n");
    EXPECT_FALSE(pass.isLoaded());
    EXPECT_TRUE(menu.isVisible());

    // Six blanks remove it.
    menu.PASS.click();
    auto& again = ui::forms().get<shell::PASSET>("PASSET");
    EXPECT_EQ(again.imText1.text(), "AB12CD");
    again.imText1.setText("      ");
    again.Command1.click();
    EXPECT_EQ(read("prog/PASS.ini"), "\r\n");
}

// A start leads to 積算: the menu opens with it focused, so Enter or Space
// presses it without a Tab first, also when the menu is opened again.
TEST_F(Startup, TheMenuOpensWithItsFirstCommandFocused) {
    start();
    auto& menu = ui::forms().get<shell::MainMenu>("MainMenu");
    int pressed = 0;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(mainName(), "MainMenu");
        menu.activateWindow();
        QApplication::setActiveWindow(&menu);
        QApplication::processEvents();
        ASSERT_EQ(menu.focusWidget(), &menu.Command3D1);
        menu.Command3D1.onClick = [&] { ++pressed; };  // what the press reaches, not the job form it opens
        QTest::keyClick(menu.focusWidget(), key);
        menu.Unload();
        ui::forms().openMain("MainMenu");
    }
    EXPECT_EQ(pressed, 2);
}

TEST_F(Startup, EraChoiceAndFontDialog) {
    start();
    auto& menu = ui::forms().get<shell::MainMenu>("MainMenu");
    menu.wareki[1]->click();
    EXPECT_TRUE(menu.wareki[1]->checked());
    EXPECT_FALSE(menu.wareki[0]->checked());
    EXPECT_EQ(read("adata/NENGO.INI"), "\"1\"\r\n\"令和\"\r\n");

    // Size 6 keeps the old size; the name and style are taken.
    ui::FontRequest chosen;
    chosen.FontName = "ＭＳ ゴシック";
    chosen.FontSize = 6;
    chosen.FontBold = true;
    dialogs.answerFont(chosen);
    ui::forms().load("fontset");
    ui::forms().unload("fontset");
    // The dialog was offered the font the prints draw the setting with.
    ASSERT_EQ(dialogs.last().kind, ui::DialogKind::Font);
    EXPECT_EQ(dialogs.last().font.FontName, "ＭＳ 明朝");
    EXPECT_EQ(dialogs.last().font.ShownFamily, printdoc::substituteFamily("ＭＳ 明朝").toStdString());
    EXPECT_NE(dialogs.last().font.ShownFamily, "ＭＳ 明朝");
    EXPECT_EQ(read("prog/defont.ini"), "\"ＭＳ ゴシック\"\r\n");
    EXPECT_EQ(read("prog/defonts.ini"), "11\r\n");
    EXPECT_EQ(read("prog/defontb.ini"), "-1\r\n0\r\n");
}

TEST_F(Startup, UpdaterAndVersionBox) {
    start();
    auto& menu = ui::forms().get<shell::MainMenu>("MainMenu");
    const std::string savedTitle = ui::appTitle();
    ui::setAppTitle(shell::kProductName);
    dialogs.answer(ui::vbOK);
    menu.ComNewChk.click();
    ui::setAppTitle(savedTitle);
    EXPECT_EQ(dialogs.messages().back(), "最新データチェックプログラムが見つかりません");
    // A title of its own, neither the program's name nor the path looked for.
    EXPECT_EQ(dialogs.last().title, "最新データチェック");
    EXPECT_EQ(ends, 0);

    write("prog/2019b6/ver.mas", "\"2019.10\"\r\n");
    auto& about = ui::forms().get<shell::Abouts>("Abouts");
    about.Load();
    EXPECT_EQ(about.AppName.caption(), "Vexora for Windows");
    EXPECT_EQ(about.AppVer.caption(), "バージョン 6.63");
    EXPECT_EQ(about.Label4.caption(), "data :   2019.10");
    dialogs.answer(ui::vbOK);
    about.cmdSysInfo.click();
    EXPECT_EQ(dialogs.messages().back(), "現時点ではｼｽﾃﾑ情報を使用できません");
    about.Unload();
}

// ---- a data area another program has open -------------------------------------

TEST_F(Startup, AnAreaAnotherProgramHoldsIsRefusedWithWhoHoldsItAndSwitchingMovesTheLock) {
    const std::string area = root.file("prog/2019b6");
    sys::FolderLock other;
    ASSERT_EQ(lockAs(other, area, "/srv/other/prog"), sys::FolderLock::Result::Taken);

    // The start: the message naming the program and where it runs, then the
    // data-area dialog instead of the area.
    dialogs.answer(ui::vbOK);
    start();
    ASSERT_EQ(mainName(), "STARTSET");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const std::string said = dialogs.last().prompt;
    EXPECT_EQ(dialogs.last().title, "データ領域使用中");
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);
    for (const std::string& part : {std::string("このデータ領域は他のプログラムが使用中です。"), area,
                                    std::string("プログラム：/srv/other/prog"),
                                    "ユーザー：" + std::string(me->pw_name),
                                    "プロセス番号：" + std::to_string(::getpid())})
        EXPECT_NE(said.find(part), std::string::npos) << part << " in " << said;
    auto& set = ui::forms().get<shell::STARTSET>("STARTSET");

    // Neither OK nor 中止 goes into the held area. OK, a choice of the area,
    // says again who holds it; 中止 goes back to the area the refusal just
    // named, and only beeps.
    set.imText1.setText(set.Dir1.path());
    dialogs.answer(ui::vbOK);
    set.Command1.click();
    EXPECT_EQ(mainName(), "STARTSET");
    const int beeps = dialogs.beeps();
    set.cancel.click();
    EXPECT_EQ(mainName(), "STARTSET");
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    for (const std::string& m : dialogs.messages())
        EXPECT_EQ(m.rfind("このデータ領域は他のプログラムが使用中です。", 0), 0u) << m;

    // Another area is opened and held by this program.
    sample::writeSampleArea(root.file("second"));
    chooseArea(root.file("second"));
    ASSERT_EQ(mainName(), "MainMenu");
    EXPECT_EQ(read("prog/d2019b6.ini"), "\"" + root.file("second") + "\"\r\n");
    sys::FolderLock probe;
    EXPECT_EQ(lockAs(probe, root.file("second"), "/probe"), sys::FolderLock::Result::HeldByOther);
    EXPECT_EQ(probe.holder().program, root.file("prog"));

    // Once the other program has let go, switching back moves the lock.
    other.release();
    chooseArea(area);
    ASSERT_EQ(mainName(), "MainMenu");
    EXPECT_EQ(lockAs(probe, root.file("second"), "/probe"), sys::FolderLock::Result::Taken);
    EXPECT_EQ(lockAs(other, area, "/srv/other/prog"), sys::FolderLock::Result::HeldByOther);
}

TEST_F(Startup, AnAreaAnotherProgramHoldsIsNotDeleted) {
    start();
    sample::writeSampleArea(root.file("busy"));
    sys::FolderLock other;
    ASSERT_EQ(lockAs(other, root.file("busy"), "/srv/other/prog"), sys::FolderLock::Result::Taken);
    ui::forms().openMain("STARTSET");
    auto& set = ui::forms().get<shell::STARTSET>("STARTSET");
    set.Dir1.setPath(root.file("busy"));
    set.imText1.setText(set.Dir1.path());
    dialogs.answer(ui::vbOK);
    set.Command2.click();
    EXPECT_EQ(dialogs.messages().back().rfind("このデータ領域は他のプログラムが使用中です。", 0), 0u);
    EXPECT_TRUE(exists("busy/nM-DATA.mas"));

    // Let go, it is deleted with the lock file its holder left.
    other.release();
    dialogs.answer(ui::vbYes);
    set.Command2.click();
    EXPECT_EQ(dialogs.messages().back(), "データ領域を削除していいですか？");
    EXPECT_FALSE(exists("busy"));
    EXPECT_EQ(mainName(), "MainMenu");
}

// The lock that keeps a second copy of the program out cannot be had for a
// reason other than another copy holding it (a runtime folder whose file
// system keeps no locks): the start says so once, naming the lock file and
// the reason, and goes on to the main menu (the area keeps its own lock).
// A lock that can be had is said nothing of.
TEST_F(Startup, AStartWhoseInstanceLockFailsSaysWhyAndGoesOn) {
    const struct {
        int error;
        const char* said;  // what the first message ends with; "" none
    } cases[] = {
        {0, ""},
        {ENOLCK, ".lock がロックできません（このファイルシステムではロックが使えません）。同じプログラムが二つ起動されても"
                 "分かりませんが、このまま起動します。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The guard an earlier start holds is let go, as at a new run. The
        // reset lets the end action go too: without it a start that ends the
        // program would end the test program, reporting nothing.
        vb::resetSharedState();
        shell::setProgramEndAction([this] { ++ends; });
        resetAll();
        ui::forms().reset();
        shell::registerShellForms();
        dialogs.clear();
        ends = 0;
        testsupport::failInstanceLocks(c.error);
        if (*c.said) dialogs.answer(ui::vbOK);
        start();
        testsupport::failInstanceLocks(0);
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(mainName(), "MainMenu");
        // The area's lock is taken as ever: the area is open for writing.
        EXPECT_FALSE(shell::DataAreaReadOnly());
        const std::vector<std::string> said = dialogs.messages();
        if (!*c.said) {
            EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
            continue;
        }
        ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
        EXPECT_TRUE(said[0].ends_with(c.said)) << said[0];
        EXPECT_EQ(dialogs.calls()[0].title, "起動");
    }
}

// An area where no lock can be had (its file system keeps none): the start
// opens it for reading only and says so once, naming VARNEL.LCK; the work a
// killed copy left there stays as it is; choosing the same area again says
// nothing more; a write into it is refused by the same words. Once a lock
// can be had, choosing it again holds it.
TEST_F(Startup, AnAreaWhereNoLockCanBeHadOpensForReadingOnlyAndSaysSoOnce) {
    const std::string area = root.file("prog/2019b6");
    write("prog/2019b6/JOBCOPY.TMP/n0000012.UCH", "a killed copy's work");
    const auto before = testsupport::treeOf(area);
    {
        const NoLocks noLocks;
        dialogs.answer(ui::vbOK);
        start();
        ASSERT_EQ(mainName(), "MainMenu");
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.last().prompt, area + "/ の VARNEL.LCK がロックできません（このファイルシステムではロックが"
                                                "使えません）。このデータ領域は読み取り専用で開きます。");
        EXPECT_TRUE(shell::DataAreaReadOnly());
        chooseArea(area);
        ASSERT_EQ(mainName(), "MainMenu");
        EXPECT_EQ(dialogs.calls().size(), 1u);
        try {
            vb::BinaryFile::writeAll(area + "/new.mas", "x");
            ADD_FAILURE() << "not refused";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.text(), area + "/ の VARNEL.LCK がロックできません（このファイルシステムではロックが使えませ"
                                       "ん）。このデータ領域には書き込めません。");
        }
        vb::closeOpenFiles();
        EXPECT_EQ(testsupport::treeOf(area), before);
    }
    // The copy a kill left is put back once the area is held.
    dialogs.answer(ui::vbOK);
    chooseArea(area);
    ASSERT_EQ(mainName(), "MainMenu");
    EXPECT_FALSE(shell::DataAreaReadOnly());
    EXPECT_FALSE(exists("prog/2019b6/JOBCOPY.TMP"));
    sys::FolderLock probe;
    EXPECT_EQ(lockAs(probe, area, "/probe"), sys::FolderLock::Result::HeldByOther);
}

// An area opened for reading only, holding a copy of masters a killed
// program left with its plan: once a lock can be had, each way back to the
// main menu from the data-area dialog (中止, or deleting another area) holds
// the area and finishes the copy before the menu opens, so the plan is not
// replayed later over what the user changes in the area meanwhile.
TEST_F(Startup, GoingBackToTheMenuFinishesWorkLeftInAnAreaHeldForReadingOnly) {
    const fs::path area = root.path() / "prog/2019b6";
    const std::string finished = area.string() + "/ へのマスターコピーが中断されていたので、最後まで行いました。";
    struct Road {
        const char* name;
        std::function<void(shell::STARTSET&)> back;
    };
    const Road roads[] = {
        {"cancel",
         [this](shell::STARTSET& set) {
             dialogs.answer(ui::vbOK);
             set.cancel.click();
         }},
        {"deleting another area",
         [this](shell::STARTSET& set) {
             sample::writeSampleArea(root.file("doomed"));
             set.Dir1.setPath(root.file("doomed"));
             set.imText1.setText(set.Dir1.path());
             dialogs.answer(ui::vbYes).answer(ui::vbOK);
             set.Command2.click();
             EXPECT_FALSE(exists("doomed"));
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        leaveMasterCopy(area, true);
        const std::string bun1 = root.readText("prog/2019b6/bun1.mas");
        ui::forms().reset();
        shell::registerShellForms();
        shell::ReleaseDataArea();
        dialogs.clear();
        {
            const NoLocks noLocks;
            dialogs.answer(ui::vbOK);
            start();
            ASSERT_EQ(mainName(), "MainMenu");
            ASSERT_TRUE(shell::DataAreaReadOnly());
            EXPECT_EQ(root.readText("prog/2019b6/bun1.mas"), bun1);
            ui::forms().openMain("STARTSET");
        }
        dialogs.clear();
        auto& set = ui::forms().get<shell::STARTSET>("STARTSET");
        set.imText1.setText(set.Dir1.path());
        road.back(set);
        ASSERT_EQ(mainName(), "MainMenu");
        EXPECT_TRUE(shell::DataAreaLocked());
        const std::vector<std::string> said = dialogs.messages();
        EXPECT_NE(std::find(said.begin(), said.end(), finished), said.end());
        EXPECT_EQ(root.readText("prog/2019b6/bun1.mas"), "copied bun1.mas");
        EXPECT_FALSE(fs::exists(area / area_check::kMasterCopyFolder));
    }
}

// Two programs on one data area, each a process of its own: the first holds
// the area, a second installation pointing at it is refused with the first's
// program and process id; once the first is killed the area opens.
TEST_F(Startup, ASecondProgramOnTheAreaIsRefusedUntilTheFirstIsKilled) {
    const std::string area = root.file("prog/2019b6");
    // A second program folder whose area setting names the first one's area.
    write("prog2/d2019b6.ini", "\"" + area + "\"\r\n");
    write("prog2/DicSet.ini", "0\r\n1\r\n");
    const auto options = [](const std::string& program, Env more = {}) { return programChild(0, program, more); };

    testsupport::ChildProcess first("AreaInChild.HoldsTheArea", options(root.file("prog")));
    const std::string pid = readyHolder(first);
    ASSERT_FALSE(pid.empty()) << first.output();

    const auto refused = testsupport::runTestInChild(
        "AreaInChild.IsRefused",
        options(root.file("prog2"), {{"VARNEL_LOCK_HOLDER", root.file("prog")}, {"VARNEL_LOCK_PID", pid}}));
    EXPECT_TRUE(refused.passed) << refused.output;

    first.kill();
    ASSERT_TRUE(first.wait(std::chrono::seconds(30)));
    const auto opened = testsupport::runTestInChild("AreaInChild.OpensTheArea", options(root.file("prog2")));
    EXPECT_TRUE(opened.passed) << opened.output;
}

// Two estimators, each under a login of their own, on one shared area, as
// the tests below set it up: the first's program (login 60001) holds the
// area, the lock file made as a program makes it (its login's, open to
// every login: 0666 whatever its umask). Something then becomes of the
// lock file while the first holds the area; a second program, of the
// first's login and of another (60002), run at once, is refused and told
// who holds the area, and its 中止 does not say it again. Where the first's
// own file stays, the second opens the area once the first is killed,
// locked by it all the same.
class SecondLogin : public Startup {
protected:
    static constexpr unsigned kFirst = 60001, kSecond = 60002;
    struct Fate {
        const char* name;
        Env first;                    // more of the first's environment
        std::function<void()> apply;  // done while the first holds the area
        bool named;                   // the lock file still names the first
    };

    void SetUp() override {
        Startup::SetUp();
        write("prog2/d2019b6.ini", "\"" + area.string() + "\"\r\n");
        write("prog2/DicSet.ini", "0\r\n1\r\n");
        // An archive of masters that carries a lock file, as one packed by
        // hand from a copy of the area's folder would.
        fs::create_directories(archived);
        ASSERT_TRUE(lha::writeArchive(archived / "vxdata.lzh",
                                      {{"bun1.mas", "restored bun1.mas", 1600000000},
                                       {"VARNEL.LCK", "/srv/packed\nhost\n1\n", 1600000000}}));
        // A shared area: every login may write its folders and files.
        constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
        fs::permissions(root.path(), fs::perms::all);
        for (const auto& e : fs::recursive_directory_iterator(root.path()))
            fs::permissions(e.path(), e.is_directory() ? fs::perms::all : kReadWrite);
    }

    // Every one of the child tests passed (all run at once).
    static void allPass(const std::vector<std::pair<std::string, testsupport::ChildOptions>>& runs) {
        std::vector<std::unique_ptr<testsupport::ChildProcess>> children;
        for (const auto& [test, options] : runs) children.push_back(std::make_unique<testsupport::ChildProcess>(test, options));
        for (auto& child : children) {
            ASSERT_TRUE(child->wait(std::chrono::seconds(60))) << child->output();
            EXPECT_TRUE(WIFEXITED(child->status()) && WEXITSTATUS(child->status()) == 0 &&
                        child->output().find("[  PASSED  ] 1 test.") != std::string::npos)
                << child->output();
        }
    }

    void refusedWhatever(const std::vector<Fate>& fates) {
        for (const Fate& fate : fates) {
            SCOPED_TRACE(fate.name);
            fs::remove(area / "VARNEL.LCK");
            testsupport::ChildProcess first("AreaInChild.HoldsTheArea",
                                            programChild(kFirst, root.file("prog"), fate.first));
            const std::string pid = readyHolder(first);
            ASSERT_FALSE(pid.empty()) << first.output();
            struct stat lockFile {};
            ASSERT_EQ(::stat((area / "VARNEL.LCK").c_str(), &lockFile), 0);
            EXPECT_EQ(lockFile.st_uid, kFirst);
            EXPECT_EQ(lockFile.st_mode & 07777, 0666u);
            fate.apply();
            const Env told = {{"VARNEL_LOCK_HOLDER", fate.named ? root.file("prog") : std::string("不明")},
                              {"VARNEL_LOCK_PID", pid},
                              {"VARNEL_LOCK_LOGIN", std::to_string(kFirst)}};
            allPass({{"AreaInChild.IsRefused", programChild(kFirst, root.file("prog2"), told)},
                     {"AreaInChild.IsRefused", programChild(kSecond, root.file("prog2"), told)}});
            first.kill();
            ASSERT_TRUE(first.wait(std::chrono::seconds(30)));
            if (fate.named) allPass({{"AreaInChild.OpensTheArea", programChild(kSecond, root.file("prog2"), {})}});
        }
    }

    const fs::path area = root.path() / "prog" / "2019b6";
    const fs::path archived = root.path() / "archived";
};

TEST_F(SecondLogin, ASecondLoginOnTheAreaIsRefusedWhileTheFirstHoldsItWhoeverMadeTheLockFile) {
    refusedWhatever({{"made by the first", {}, [] {}, true},
                     {"made by the first under umask 077", {{"VARNEL_UMASK", "077"}}, [] {}, true}});
}

TEST_F(SecondLogin, ASecondProgramIsRefusedWhateverBecomesOfTheLockFileWhileTheFirstHoldsTheArea) {
    refusedWhatever({
        {"removed", {}, [this] { fs::remove(area / "VARNEL.LCK"); }, false},
        {"renamed over",
         {},
         [this] {
             std::ofstream(area / "stale", std::ios::binary) << "/srv/stale\nhost\n1\n";
             fs::rename(area / "stale", area / "VARNEL.LCK");
         },
         false},
        {"replaced by a restore the first runs", {{"VARNEL_RESTORE_FROM", archived.string() + "/"}}, [] {}, true},
    });
}

// Run in child processes by the tests above.
class AreaInChild : public Startup {
protected:
    void startFrom(const char* env) {
        vb::setProgramFolder(std::getenv(env));
        start();
    }
};

TEST_F(AreaInChild, HoldsTheArea) {
    VARNEL_CHILD_ONLY();
    if (const char* umask = std::getenv("VARNEL_UMASK")) ::umask(static_cast<mode_t>(std::strtol(umask, nullptr, 8)));
    startFrom("VARNEL_LOCK_PROGRAM");
    ASSERT_EQ(mainName(), "MainMenu");
    ASSERT_TRUE(dialogs.calls().empty());
    // The masters restored from an archive, the program holding the area.
    if (const char* from = std::getenv("VARNEL_RESTORE_FROM")) {
        dialogs.onUnexpected = [](const std::string&) {};
        ASSERT_EQ(maint::restoreMasters(from, state().DataFolderPath, false, false), maint::MasterArchiveOutcome::Done);
        ASSERT_EQ(vb::BinaryFile::readAll(state().DataFolderPath + "bun1.mas"), "restored bun1.mas");
    }
    testsupport::reportProgress("ready " + std::to_string(::getpid()));
    std::this_thread::sleep_for(std::chrono::seconds(60));  // until killed
}

TEST_F(AreaInChild, IsRefused) {
    VARNEL_CHILD_ONLY();
    dialogs.answer(ui::vbOK);
    startFrom("VARNEL_LOCK_PROGRAM");
    EXPECT_EQ(mainName(), "STARTSET");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const std::string said = dialogs.last().prompt;
    EXPECT_EQ(said.rfind("このデータ領域は他のプログラムが使用中です。", 0), 0u) << said;
    EXPECT_NE(said.find(std::string("プログラム：") + std::getenv("VARNEL_LOCK_HOLDER")), std::string::npos) << said;
    EXPECT_NE(said.find(std::string("プロセス番号：") + std::getenv("VARNEL_LOCK_PID")), std::string::npos) << said;
    if (const char* login = std::getenv("VARNEL_LOCK_LOGIN")) {
        EXPECT_NE(said.find(std::string("ユーザー：") + login), std::string::npos) << said;
    }
    // 中止 goes back to the area just refused: nothing is said again.
    ui::forms().get<shell::STARTSET>("STARTSET").cancel.click();
    EXPECT_EQ(mainName(), "STARTSET");
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(ends, 0);
}

TEST_F(AreaInChild, OpensTheArea) {
    VARNEL_CHILD_ONLY();
    startFrom("VARNEL_LOCK_PROGRAM");
    EXPECT_EQ(mainName(), "MainMenu");
    EXPECT_TRUE(dialogs.calls().empty());
}

// The menu's three copy commands give the menu's place to their copy window;
// 戻る of each gives it back.
TEST_F(Startup, TheCopyCommandsOpenTheCopyWindowsAndTheirReturnOpensTheMenu) {
    maint::registerForms();
    start();
    ASSERT_EQ(mainName(), "MainMenu");
    struct Case {
        ui::MenuItem& (*command)(shell::MainMenu&);
        const char* window;
    } cases[] = {{[](shell::MainMenu& m) -> ui::MenuItem& { return m.kihoncp; }, "copymas"},
                 {[](shell::MainMenu& m) -> ui::MenuItem& { return m.sonotacp; }, "copymas2"},
                 {[](shell::MainMenu& m) -> ui::MenuItem& { return m.BUNRUICP; }, "copymas3"},
                 {[](shell::MainMenu& m) -> ui::MenuItem& { return m.datapack; }, "backmas"}};
    for (const Case& c : cases) {
        c.command(ui::forms().get<shell::MainMenu>("MainMenu")).onClick();
        EXPECT_EQ(mainName(), c.window);
        EXPECT_FALSE(ui::forms().isLoaded("MainMenu"));
        ui::forms().mainWindow()->runCloseAction();  // the close box acts as 戻る
        EXPECT_EQ(mainName(), "MainMenu") << c.window;
    }
}

// 基本マスター圧縮解凍 from the menu, as a person goes: the sample area's
// masters packed into a chosen folder, then unpacked over a changed and a
// removed master with -cm (no box ticked), the menu given back each time.
TEST_F(Startup, TheDataPackCommandPacksThenRestoresTheMastersAndGivesTheMenuBack) {
    maint::registerForms();
    start();
    ASSERT_EQ(mainName(), "MainMenu");
    const fs::path area = root.file("prog/2019b6");
    const fs::path bk = root.path() / "bk";
    fs::create_directories(bk);
    std::map<std::string, std::string> masters;
    for (const auto& e : fs::directory_iterator(area)) {
        std::string ext = e.path().extension().string();
        for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (e.is_regular_file() && ext == ".mas")
            masters[e.path().filename().string()] = root.readText("prog/2019b6/" + e.path().filename().string());
    }
    ASSERT_GE(masters.size(), 2u);
    auto openFromMenu = [&]() -> maint::backmas& {
        ui::forms().get<shell::MainMenu>("MainMenu").datapack.onClick();
        EXPECT_EQ(mainName(), "backmas");
        auto& b = ui::forms().get<maint::backmas>("backmas");
        EXPECT_EQ(b.Label4.caption(), area.string() + "/");
        b.chooser.imText1.setText(bk.string());
        b.chooser.pressEnter();
        return b;
    };

    openFromMenu().Command1.click();  // 圧縮バックアップ
    EXPECT_EQ(mainName(), "MainMenu");
    EXPECT_FALSE(ui::forms().isLoaded("backmas"));
    const auto packed = lha::readArchive(bk / "vxdata.lzh");
    ASSERT_TRUE(packed);
    std::map<std::string, std::string> archived;
    for (const auto& m : *packed) archived[m.name] = m.data;
    EXPECT_EQ(archived, masters);

    // One master changed after the packing (newer than its member), one gone.
    const std::string changed = masters.begin()->first, removed = std::next(masters.begin())->first;
    root.writeText("prog/2019b6/" + changed, "changed");
    fs::remove(area / removed);
    maint::backmas& unpack = openFromMenu();
    unpack.CSOpt1.setListIndex(1);  // 解凍リストア
    EXPECT_TRUE(unpack.CheckA2_0.isVisibleTo(&unpack));
    unpack.Command1.click();
    EXPECT_EQ(mainName(), "MainMenu");
    EXPECT_FALSE(ui::forms().isLoaded("backmas"));
    EXPECT_EQ(root.readText("prog/2019b6/" + changed), masters[changed]);
    EXPECT_EQ(root.readText("prog/2019b6/" + removed), masters[removed]);
    EXPECT_TRUE(dialogs.calls().empty());
}

// A restore into the area that a killed program left part-way (here its work
// folder as a kill leaves it, with a complete journal: every file was
// unpacked) is finished when the program takes the area, and the user is
// told; one left while still unpacking is undone when the data-area dialog
// takes its area.
TEST_F(Startup, ARestoreStoppedPartWayIsFinishedOrUndoneWhenTheAreaIsTaken) {
    const fs::path area = root.path() / "prog/2019b6";
    auto leaveRestore = [](const fs::path& folder, const std::string& name, bool complete) {
        const fs::path work = folder / lha::kExtractWorkFolder;
        fs::create_directories(work / "new");
        fs::create_directories(work / "old");
        std::ofstream(work / "new" / name, std::ios::binary) << "restored " << name;
        std::ofstream(work / "journal", std::ios::binary) << "lha-extract 1\n" << name << "\n" << (complete ? "end\n" : "");
    };
    leaveRestore(area, "bun1.mas", true);
    dialogs.answer(ui::vbOK);
    start();
    ASSERT_EQ(mainName(), "MainMenu");
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{area.string() + "/ への解凍リストアが中断されていたので、最後まで行いました。"});
    EXPECT_EQ(root.readText("prog/2019b6/bun1.mas"), "restored bun1.mas");
    EXPECT_FALSE(fs::exists(area / lha::kExtractWorkFolder));

    const fs::path other = root.path() / "AREA2";
    sample::writeSampleArea(other.string());
    const std::string bun1 = root.readText("AREA2/bun1.mas");
    leaveRestore(other, "bun1.mas", false);
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    chooseArea(other.string());
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{other.string() +
                                       "/ への解凍リストアが中断されていたので、取り消しました。データは解凍前のままです。"});
    EXPECT_EQ(root.readText("AREA2/bun1.mas"), bun1);
    EXPECT_FALSE(fs::exists(other / lha::kExtractWorkFolder));
}

// A copy of masters into the area that a killed program left (its work
// folder as a kill leaves it: with its plan, its file built, or stopped
// before its plan) is finished when the program takes the area, or put back
// when the data-area dialog takes its area, and the user is told.
TEST_F(Startup, ACopyOfMastersStoppedPartWayIsFinishedOrPutBackWhenTheAreaIsTaken) {
    const fs::path area = root.path() / "prog/2019b6";
    leaveMasterCopy(area, true);
    dialogs.answer(ui::vbOK);
    start();
    ASSERT_EQ(mainName(), "MainMenu");
    EXPECT_EQ(
        dialogs.messages(),
        std::vector<std::string>{area.string() + "/ へのマスターコピーが中断されていたので、最後まで行いました。"});
    EXPECT_EQ(root.readText("prog/2019b6/bun1.mas"), "copied bun1.mas");
    EXPECT_FALSE(fs::exists(area / area_check::kMasterCopyFolder));

    const fs::path other = root.path() / "AREA2";
    sample::writeSampleArea(other.string());
    const std::string bun1 = root.readText("AREA2/bun1.mas");
    leaveMasterCopy(other, false);
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    chooseArea(other.string());
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{other.string() + "/ へのマスターコピーが中断されていたので、取り消しました。"
                                                        "コピー先はコピー前のままです。"});
    EXPECT_EQ(root.readText("AREA2/bun1.mas"), bun1);
    EXPECT_FALSE(fs::exists(other / area_check::kMasterCopyFolder));
}

// The transfer program run on an area (VARNEL_TEST_AREA) with the release of
// VARNEL_TEST_WORK, merging the user's records, killed at VARNEL_TEST_KILL:
// "saving" while it saves the user's records into its work copies (the
// release unpacked beside the area, no marker yet), "placing" once the
// release's journal is on the disk and two of its files are in place.
TEST(KilledTransferInChild, TransfersUntilKilled) {
    VARNEL_CHILD_ONLY();
    const std::string kill = std::getenv("VARNEL_TEST_KILL");
    struct KillWhileSaving : transfer::Progress {
        bool kill = false;
        void text(const std::string& t) override {
            if (kill && t == "転送先のユーザー基本明細データを抽出しています。") std::raise(SIGKILL);
        }
    } progress;
    progress.kill = kill == "saving";
    if (kill == "placing") lha::ExtractionStep::killForTest(lha::ExtractionStep::KillAt::Renames, 2);
    transfer::TransferState state;
    state.settings = {"t", "1", "2019b6"};
    state.workFolder = std::getenv("VARNEL_TEST_WORK");
    state.sourceFolder = state.workFolder + "/";
    state.areaFile = state.workFolder + "/d2019b6.ini";
    state.targetPath = std::string(std::getenv("VARNEL_TEST_AREA")) + "/";
    state.userDataPath = state.targetPath;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
    ASSERT_EQ(transfer::unpackReleaseFirst(state), transfer::ReleaseResult::Unpacked);
    ASSERT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::Unpack);
    transfer::extractAndMerge(state, progress);
    FAIL() << "not killed";
}

// The transfer program killed on the program's area, then the program
// started on it. Killed while saving the user's records, it had changed
// nothing of the area: its unpacked release goes without a word (it was no
// restore) and so do the work copies it was writing, which no merge waits
// for. Killed while its release went into place, the release is put in
// place to its end and said as the data transfer it was; the work copies
// stay for the transfer's next run, which its marker asks for.
TEST_F(Startup, AKilledTransferIsNotCalledARestoreAndItsWorkCopiesGo) {
    const fs::path area = root.path() / "prog/2019b6", work = root.path() / "release";
    sample::writeSampleRelease(work.string());
    const auto release = lha::readArchive(work / "vxdata.lzh");
    ASSERT_TRUE(release);
    const auto files = [&] { return testsupport::folderSnapshot(area); };
    for (const std::string kill : {"saving", "placing"}) {
        SCOPED_TRACE(kill);
        fs::remove_all(area);
        sample::writeSampleArea(area.string());
        const auto before = files();
        testsupport::ChildOptions options;
        options.env = {{"VARNEL_TEST_AREA", area.string()}, {"VARNEL_TEST_WORK", work.string()},
                       {"VARNEL_TEST_KILL", kill}};
        testsupport::ChildProcess child("KilledTransferInChild.TransfersUntilKilled", options);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.wait(std::chrono::seconds(120)));
        ASSERT_TRUE(WIFSIGNALED(child.status())) << child.output();
        ASSERT_TRUE(fs::exists(area / lha::kExtractWorkFolder));
        ASSERT_TRUE(fs::exists(area / "uM-DATA.mas"));

        ui::forms().reset();
        shell::registerShellForms();
        resetAll();
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        start();
        ASSERT_EQ(mainName(), "MainMenu");
        EXPECT_FALSE(fs::exists(area / lha::kExtractWorkFolder));
        if (kill == "saving") {
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
            // The names of the files added, gone or changed.
            std::vector<std::string> changed;
            const auto after = files();
            for (const auto& [name, bytes] : after)
                if (!before.contains(name) || before.at(name) != bytes) changed.push_back(name);
            for (const auto& [name, bytes] : before)
                if (!after.contains(name)) changed.push_back(name);
            EXPECT_EQ(changed, std::vector<std::string>{});
        } else {
            EXPECT_EQ(dialogs.messages(),
                      std::vector<std::string>{area.string() +
                                               "/ へのデータ転送が中断されていたので、マスターデータの置き換えを最後まで行いました。"});
            EXPECT_EQ(dialogs.last().title, "データ転送");
            for (const lha::Member& m : *release) EXPECT_TRUE(root.readText("prog/2019b6/" + m.name) == m.data) << m.name;
            for (const char* kept : {"uM-DATA.mas", "uMEI.mas", "ubun1.mas", "~tellam.pending"})
                EXPECT_TRUE(fs::exists(area / kept)) << kept;
        }
        ui::forms().reset();
        shell::ReleaseDataArea();
    }
}

}  // namespace startup_test
