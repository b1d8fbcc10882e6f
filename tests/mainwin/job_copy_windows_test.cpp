// The job copies opened from the job registration's ﾃﾞｰﾀｺﾋﾟｰ menus, driven as a
// person does: the source picked from the job list, the copy made, and the
// job form given back showing the right job.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <functional>

#include "job/forms/ktoroku.h"
#include "job/keihi_compute.h"
#include "job/sample_area_fixture.h"
#include "maint/backup.h"
#include "maint/copy_rates.h"
#include "maint/forms/backmas.h"
#include "maint/forms/backup_form.h"
#include "maint/forms/copy_dat2.h"
#include "maint/forms/copy_data.h"
#include "maint/forms/copymas.h"
#include "maint/forms/copymas2.h"
#include "maint/forms/copymas3.h"
#include "maint/forms/koji_ly.h"
#include "maint/forms/register_forms.h"
#include "maint/job_copy.h"
#include "maint/job_copy_fixture.h"
#include "maint/job_copy_report.h"
#include "maint/master_archive.h"
#include "mainwin/register.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/im_number.h"
#include "shell/form_names.h"
#include "store/file_names.h"

namespace job_copy_windows_test {

namespace fs = std::filesystem;
using namespace copytest;

class JobCopyWindows : public jobtest::SampleAreaForms {
protected:
    void SetUp() override {
        SampleAreaForms::SetUp();
        maint::registerForms();
        fs::create_directories(other.path());
        shell::setProgramEndAction([] {});
        const std::string here = area.path().string() + "/";
        AddJob(here, 3, 1, "別の工事", 1);
        record = AddJob(here, 5, 1, "水路工事", 1);
        store::AppendTankaA(masterPrice(800, 1000));
        InJob(here, 5, [] {
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(100, 12345));
            store::TankaRecordB sheet = jobPrice(103, 0);
            sheet.MeisaiMark = "+";
            store::AppendTankaB(job::ShownJobFiles(), sheet);
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(104, 5000));
            const store::UchiLine lines[] = {uchiLine(-1, 0, "大計"), uchiLine(100, 2), uchiLine(800, 3), uchiLine(103, 1)};
            int32_t n = 0;
            for (const store::UchiLine& l : lines) store::WriteUchiLine(job::ShownJobFiles(), ++n, l);
            store::AppendMeiLine(job::ShownJobFiles(), sheetLine(104, 103, 2));
            store::AppendMeiLine(job::ShownJobFiles(), sheetLine(800, 103, 1));
        });
        job::state().CurrentJobRecord = static_cast<int16_t>(record);
        job::state().CurrentJobNo = 5;
        ui::forms().openMain(shell::form::KTOROKU);
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        SampleAreaForms::TearDown();
    }
    job::KTOROKU& jobForm() { return ui::forms().get<job::KTOROKU>(shell::form::KTOROKU); }
    // Picks the row of job `no` in the open job list.
    void pick(int32_t no) {
        auto& list = ui::forms().get<maint::koji_ly>(shell::form::koji_ly);
        for (int row = 1; row <= list.ss.maxRows(); ++row)
            if (text::trimBlanks(list.ss.getText(1, row)) == std::to_string(no)) list.ss.setActiveCell(1, row);
        list.pickActiveRow();
    }

    testsupport::Folder other{root.path() / "other"};
    int32_t record = 0;
    ui::ScriptedDialogs dialogs;
};

TEST_F(JobCopyWindows, DataCopyPicksTheSourceFromTheListAndCopiesIntoAnotherArea) {
    job::KTOROKU& k = jobForm();
    k.DATACOPY.onClick();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::COPYDATA));
    EXPECT_FALSE(k.isEnabled());
    auto& form = ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA);
    EXPECT_EQ(form.Caption(), "積算データコピー");
    EXPECT_FALSE(form.CSOpt1[1].isVisible());  // the job belongs to no whole work
    form.chooser[0].imText1.setText(other.path().string());
    form.chooser[0].pressEnter();

    form.ichiran_Click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::koji_ly));
    EXPECT_FALSE(form.isEnabled());
    auto& list = ui::forms().get<maint::koji_ly>(shell::form::koji_ly);
    EXPECT_EQ(list.Caption(), "(" + shell::state().DataFolderPath + ") 積算データ一覧 :  2 件登録 ");
    EXPECT_EQ(text::trimBlanks(list.ss.getText(1, 1)), "5");  // the latest record on top
    pick(3);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::koji_ly));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.imNumber1[1].text(), "3");
    EXPECT_EQ(form.imNumber1[0].value().value_or(0), 3);  // the areas differ
    EXPECT_EQ(form.Label5.text().toStdString(), "3:別の工事");
    form.ichiran_Click();
    pick(5);
    form.CSOpt1[0].setListIndex(1);  // 臨時(B)に変換
    form.Command1_Click();

    // A copy that went well says nothing; with the master prices converted
    // the target lacks none of them.
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::COPYDATA));
    EXPECT_TRUE(k.isEnabled());
    EXPECT_EQ(shell::state().DataFolderPath, area.path().string() + "/");
    EXPECT_EQ(job::state().CurrentJobNo, 5);
    EXPECT_EQ(maint::FindJobInArea(other.path().string(), 5), 1);
    std::vector<int32_t> codes;
    const std::string prices = other.file(job::FileBaseOf(5) + ".RDM");
    for (int32_t r = 1; r <= vb::RecordFile(prices, store::TankaRecordB::kLength).recordCount(); ++r)
        codes.push_back(store::readRecord<store::TankaRecordB>(prices, r).Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{800, 100, 103, 104}));
}

// The job form opened from the main menu without a job, a job then shown
// by its number: 閉じる is in reach (Alt+Q leaves to the main menu), also
// once a copy into another area or a backup has given the job form back.
TEST_F(JobCopyWindows, AJobShownCanBeLeftWithAltQAfterACopyElsewhereOrABackup) {
    shell::registerShellForms();
    fs::create_directories(root.path() / "bk");
    const struct {
        const char* name;
        std::function<void(job::KTOROKU&)> road;
    } roads[] = {
        {"copy into another area",
         [&](job::KTOROKU& k) {
             k.DATACOPY.onClick();
             auto& form = ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA);
             form.chooser[0].imText1.setText(other.path().string());
             form.chooser[0].pressEnter();
             form.CSOpt1[0].setListIndex(1);  // 臨時(B)に変換: the target lacks no price
             form.Command1_Click();
             EXPECT_EQ(maint::FindJobInArea(other.path().string(), 5), 1);
         }},
        {"backup",
         [&](job::KTOROKU& k) {
             k.DataBuckup.onClick();
             auto& b = ui::forms().get<maint::backup>(shell::form::backup);
             b.chooser.imText1.setText((root.path() / "bk").string());
             b.chooser.pressEnter();
             dialogs.answer(ui::vbOK);
             b.Command1_Click();
             EXPECT_EQ(dialogs.last().title, "データバックアップ終了");
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        ui::forms().unload(shell::form::MainMenu);
        ui::forms().unload(shell::form::KTOROKU);
        job::state().CurrentJobRecord = 0;
        job::state().CurrentJobNo = 0;
        ui::forms().openMain(shell::form::KTOROKU);  // as the main menu's 積算 opens it
        job::KTOROKU& k = jobForm();
        k.activateWindow();
        QApplication::setActiveWindow(&k);
        k.imNO.setFocus();
        QTest::keyClicks(k.imNO.editor(), "5");
        QTest::keyClick(k.imNO.editor(), Qt::Key_Return);
        ASSERT_EQ(job::state().CurrentJobNo, 5);
        EXPECT_TRUE(k.cancel.enabled());

        r.road(k);
        ASSERT_FALSE(ui::forms().isLoaded(shell::form::COPYDATA));
        ASSERT_FALSE(ui::forms().isLoaded(shell::form::backup));
        ASSERT_TRUE(k.isEnabled());
        EXPECT_TRUE(k.cancel.enabled());
        k.activateWindow();
        QApplication::setActiveWindow(&k);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &k, Qt::Key_Q, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::KTOROKU));
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::MainMenu));
        EXPECT_EQ(job::state().CurrentJobRecord, 0);
    }
}

// Every window with a path box takes the folder its box shows when its
// command is pressed, whether Enter was pressed in the box or not: typed
// and left unconfirmed, the folder was refused (a beep, or the backups'
// 「バックアップ先を設定してください。」 while the folder list still showed
// the data area) or the command went on with the folder the list showed.
// Each window: a folder typed into its box, the command pressed, and what
// the command made found in that folder.
TEST_F(JobCopyWindows, EveryPathBoxIsTakenAsItShowsWithoutEnter) {
    shell::registerShellForms();
    area.writeText("HACHU.MAS", "hachu");
    fs::create_directories(root.path() / "text");
    testsupport::Folder(root.path() / "text").writeText("dic.db", "words");
    shell::state().DicDbPath = (root.path() / "text/dic.db").string();
    const std::string here = area.path().string() + "/";
    const std::string areaSub = area.path().parent_path().filename().string() + "/" + area.path().filename().string();
    const std::string dbSub = root.path().filename().string() + "/text";
    struct Case {
        const char* window;
        bool made;  // the folder is there before it is typed
        // Opens the window and sets it up; returns its chooser.
        std::function<maint::AreaChooser&(const fs::path& typed)> open;
        std::function<void()> press;
        std::vector<int> answers;
        std::function<bool(const fs::path& typed)> took;
    };
    const auto companion = [&](const char* name) -> ui::Form& {
        ui::forms().openMain(shell::form::KTOROKU);
        jobForm().showCompanion(ui::forms().get(name), ui::OpenerMode::Disable);
        return ui::forms().get(name);
    };
    const Case cases[] = {
        {shell::form::backup,
         true,
         [&](const fs::path&) -> maint::AreaChooser& {
             return dynamic_cast<maint::BackupForm&>(companion(shell::form::backup)).chooser;
         },
         [] { ui::forms().get<maint::backup>(shell::form::backup).Command1_Click(); },
         {ui::vbOK},
         [&](const fs::path& typed) { return fs::exists(typed / areaSub / maint::areaArchiveName()); }},
        {"backup to a folder not made yet",
         false,
         [&](const fs::path&) -> maint::AreaChooser& {
             return dynamic_cast<maint::BackupForm&>(companion(shell::form::backup)).chooser;
         },
         [] { ui::forms().get<maint::backup>(shell::form::backup).Command1_Click(); },
         {ui::vbYes, ui::vbOK},
         [&](const fs::path& typed) { return fs::exists(typed / areaSub / maint::areaArchiveName()); }},
        {shell::form::backupDb,
         true,
         [&](const fs::path&) -> maint::AreaChooser& {
             auto& form = dynamic_cast<maint::BackupForm&>(companion(shell::form::backupDb));
             form.CSOpt1.setListIndex(1);
             return form.chooser;
         },
         [] { ui::forms().get<maint::backupDb>(shell::form::backupDb).Command1_Click(); },
         {ui::vbOK},
         [&](const fs::path& typed) { return fs::exists(typed / dbSub / "dic.db"); }},
        {shell::form::backmas,
         true,
         [&](const fs::path&) -> maint::AreaChooser& {
             ui::forms().openMain(shell::form::backmas);
             return ui::forms().get<maint::backmas>(shell::form::backmas).chooser;
         },
         [] { ui::forms().get<maint::backmas>(shell::form::backmas).Command1_Click(); },
         {},
         [&](const fs::path& typed) { return fs::exists(typed / maint::kMasterArchiveName); }},
        {shell::form::copymas,
         true,
         [&](const fs::path&) -> maint::AreaChooser& {
             ui::forms().openMain(shell::form::copymas);
             auto& form = ui::forms().get<maint::copymas>(shell::form::copymas);
             form.Option1[4].setValue(true);  // 1-99999
             return form.chooser;
         },
         [] { ui::forms().get<maint::copymas>(shell::form::copymas).Command1_Click(); },
         {ui::vbOK},
         [&](const fs::path& typed) {
             std::error_code ec;
             return fs::file_size(typed / store::files::kTankaData, ec) > 0 && !ec;
         }},
        {shell::form::copymas2,
         true,
         [&](const fs::path&) -> maint::AreaChooser& {
             ui::forms().openMain(shell::form::copymas2);
             auto& form = ui::forms().get<maint::copymas2>(shell::form::copymas2);
             form.CheckA1[3].setValue(1);
             return form.chooser;
         },
         [] { ui::forms().get<maint::copymas2>(shell::form::copymas2).Command1_Click(); },
         {ui::vbOK},
         [&](const fs::path& typed) { return fs::exists(typed / "HACHU.MAS"); }},
        {shell::form::copymas3,
         true,
         [&](const fs::path&) -> maint::AreaChooser& {
             ui::forms().openMain(shell::form::copymas3);
             auto& form = ui::forms().get<maint::copymas3>(shell::form::copymas3);
             form.CSOpt1.setListIndex(2);
             form.CheckA2.setValue(0);
             return form.chooser;
         },
         [] { ui::forms().get<maint::copymas3>(shell::form::copymas3).Command1_Click(); },
         {ui::vbOK},
         [&](const fs::path& typed) { return fs::exists(typed / store::files::kBunrui1); }},
        {"COPYDATA's target",
         true,
         [&](const fs::path&) -> maint::AreaChooser& {
             auto& form = dynamic_cast<maint::COPYDATA&>(companion(shell::form::COPYDATA));
             form.CSOpt1[0].setListIndex(1);  // 臨時(B)に変換: the target lacks no price
             return form.chooser[0];
         },
         [] { ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA).Command1_Click(); },
         {},
         [&](const fs::path& typed) { return maint::FindJobInArea(typed.string() + "/", 5) > 0; }},
        {"COPYDATA's source",
         true,
         [&](const fs::path& typed) -> maint::AreaChooser& {
             AddJob(typed.string() + "/", 7, 2, "他領域の工事", 1);
             InJob(typed.string() + "/", 7, [] { store::AppendTankaB(job::ShownJobFiles(), jobPrice(300, 777)); });
             auto& form = dynamic_cast<maint::COPYDATA&>(companion(shell::form::COPYDATA));
             form.imNumber1[0].setValue(7);
             form.imNumber1[1].setValue(7);
             return form.chooser[1];
         },
         [] { ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA).Command1_Click(); },
         {},
         [&](const fs::path&) { return maint::FindJobInArea(here, 7) > 0; }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const fs::path typed = root.path() / ("typed" + std::to_string(++n));
        if (c.made) fs::create_directories(typed);
        shell::state().DataFolderPath = here;
        job::state().CurrentJobRecord = static_cast<int16_t>(record);
        job::state().CurrentJobNo = 5;
        dialogs.clear();
        std::vector<std::string> unexpected;
        dialogs.onUnexpected = [&unexpected](const std::string& what) { unexpected.push_back(what); };
        maint::AreaChooser& chooser = c.open(typed);
        ASSERT_FALSE(maint::sameFolder(chooser.folder(), typed.string()));
        chooser.imText1.setText(typed.string());
        for (int a : c.answers) dialogs.answer(a);
        c.press();
        EXPECT_EQ(dialogs.beeps(), 0);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(unexpected, std::vector<std::string>{});
        EXPECT_TRUE(c.took(typed)) << ::testing::PrintToString(dialogs.messages());
        for (const char* w : {shell::form::backup, shell::form::backupDb, shell::form::COPYDATA, shell::form::backmas,
                              shell::form::copymas, shell::form::copymas2, shell::form::copymas3})
            if (ui::forms().isLoaded(w)) ui::forms().unload(w);
        dialogs.onUnexpected = nullptr;
    }
}

// The copy forms open on the job shown with the focus in the copy's target
// number and that number selected: what is typed replaces it. Opened a
// second time after a number was left in the box, the same, the box showing
// what the first opening showed (the job shown in the job copy, nothing in
// the price adjustment, which proposes no target).
TEST_F(JobCopyWindows, TheCopyFormsNumberBoxesTakeANewNumberInsteadOfRunningOn) {
    const struct {
        const char* name;
        std::function<void(job::KTOROKU&)> open;
        std::function<ui::ImNumber&()> target;
    } forms[] = {
        {shell::form::COPYDATA, [](job::KTOROKU& k) { k.DATACOPY.onClick(); },
         []() -> ui::ImNumber& { return ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA).imNumber1[0]; }},
        {shell::form::copyDAT2, [](job::KTOROKU& k) { k.tkchosei.onClick(); },
         []() -> ui::ImNumber& { return ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2).imNumber1[0]; }},
    };
    for (const auto& f : forms) {
        std::string first;
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(std::string(f.name) + " opening " + std::to_string(opening));
            job::KTOROKU& k = jobForm();
            f.open(k);
            ASSERT_TRUE(ui::forms().isLoaded(f.name));
            ui::Form& form = ui::forms().get(f.name);
            form.activateWindow();
            QApplication::setActiveWindow(&form);
            QApplication::processEvents();
            ui::ImNumber& box = f.target();
            if (opening == 1) first = box.text();
            if (opening == 2) {
                EXPECT_EQ(box.text(), first) << "as at the first opening";
            }
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus != nullptr && box.isAncestorOf(focus))
                << (focus ? focus->metaObject()->className() : "no focus");
            QTest::keyClicks(focus, "2");
            EXPECT_EQ(box.text(), "2");
            if (opening == 1) ui::setEntryText(box, "5");
            form.runCloseAction();
            ASSERT_FALSE(ui::forms().isLoaded(f.name));
            ASSERT_TRUE(ui::forms().isLoaded(shell::form::KTOROKU));
        }
    }
}

TEST_F(JobCopyWindows, PriceAdjustmentWithRatesPerLineWritesTheCopyAndTheJobFormShowsIt) {
    area.writeText("Kno.INI", "5\r\n");
    // Price 100, which the copy raises, is the job's piled-up item 1: the
    // copy's indirect costs depend on which job's prices they are piled from.
    {
        job::KojiRecord source = job::GetKojiRecord(record);
        source.TsumiageCodeCur[0] = 100;
        job::PutKojiRecord(record, source);
        job::ReadKojiRecord(record);
    }
    job::KTOROKU& k = jobForm();
    k.tkchosei.onClick();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::copyDAT2));
    EXPECT_FALSE(k.isEnabled());
    auto& form = ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2);
    EXPECT_EQ(form.imNumber1[1].text(), "5");  // the open job proposed
    form.ichiran_Click();                      // its job list serves it
    EXPECT_EQ(ui::forms().get<maint::koji_ly>(shell::form::koji_ly).opener(), &form);
    ui::forms().get<maint::koji_ly>(shell::form::koji_ly).runCloseAction();

    // The rate box always shows the rate in use.
    form.imRITU.setValue(3.0);
    form.imRITU.setValue(100.1);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(form.imRITU.value().value_or(-1), 3.0);
    EXPECT_EQ(form.PriceFactor, dec::Decimal::fromString("1.03"));

    form.Check1.setValue(1);
    EXPECT_TRUE(form.ss.isVisibleTo(&form));
    ASSERT_EQ(form.ss.maxRows(), 4);
    form.ss.setText(7, 2, "10");  // price 100
    form.ss.setText(7, 4, "20");  // the sheet 103: 104 and master 800 inside it
    form.jidouNO_Click();
    EXPECT_EQ(form.imNumber1[0].text(), "6");
    form.Command1_Click();
    EXPECT_TRUE(dialogs.messages().empty());

    EXPECT_FALSE(ui::forms().isLoaded(shell::form::copyDAT2));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::koji_ly));  // no job list left serving it
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::KTOROKU));
    EXPECT_TRUE(jobForm().isEnabled());
    EXPECT_EQ(jobForm().imNO.text(), "6");
    EXPECT_EQ(job::state().CurrentJobNo, 6);

    const std::string base = job::FileBaseOf(6);
    const std::string prices = area.file(base + ".RDM");
    std::map<int32_t, store::TankaRecordB> byCode;
    for (int32_t r = 1; r <= vb::RecordFile(prices, store::TankaRecordB::kLength).recordCount(); ++r) {
        const auto p = store::readRecord<store::TankaRecordB>(prices, r);
        byCode[p.Code] = p;
    }
    EXPECT_EQ(byCode[100].Price[1], 13570);
    EXPECT_EQ(byCode[104].Price[1], 6000);
    // Converted for row 3, which uses it directly without a rate, before the
    // sheet of row 4 is copied: 1,001 unchanged.
    EXPECT_EQ(byCode[800].Price[1], 1001);
    EXPECT_EQ(byCode[103].Price[1], 2 * 6000 + 1001);  // the sheet recomputed
    const auto heading = store::readRecord<store::UchiRecord>(area.file(base + ".UCH"), 1);
    const double total = 2 * 13570 + 3 * 1001 + 13001;
    EXPECT_EQ(heading.Amount[1], total);
    EXPECT_EQ(vb::RecordFile(area.file(base + ".REI"), store::MeiLineRecord::kLength).recordCount(), 2);
    // The job record with its totals and indirect costs as a fresh computation gives them.
    const int32_t copyRecord = maint::FindJobInArea(area.path().string(), 6);
    const job::KojiRecord stored = job::GetKojiRecord(copyRecord);
    EXPECT_EQ(stored.DirectCost[1], total);
    EXPECT_EQ(FiguresOffOwnFiles(area.path().string(), 6), "");
    const job::KojiRecord& shown = job::state().JobRecordBuffer;
    job::state().JobRecordBuffer =
        job::RecalcKojiKeihi(shown, job::state().CurrentJobRecord, job::PiledUpOf(job::ShownJobFiles(), shown)).Record;
    EXPECT_EQ(job::GetKojiRecord(copyRecord).encode(), stored.encode());
    EXPECT_GT(stored.ContractPrice[1], total);
}

// コピー開始 with one rate of 0 %, given as a rate or as a direct cost equal
// to the source's: the window says what it needs, gives the box that takes
// it the focus, and writes nothing.
TEST_F(JobCopyWindows, ARateOf0SaysWhatTheAdjustedCopyNeedsAndWritesNothing) {
    const struct {
        int mode;  // 0 増減率, 1 金　額
        const char* message;
    } cases[] = {
        {0, "増減率が　０　です。増減率を入力してください。"},
        {1, "増減率が　０　です。調整後の直接工事費を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        jobForm().tkchosei.onClick();
        auto& form = ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2);
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
        form.CSOpt1.setListIndex(c.mode);
        ui::setEntryText(form.imNumber1[0], "6");
        const testsupport::FolderFiles before = testsupport::readFolderFiles(area.path());
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        form.Command1_Click();
        EXPECT_EQ(dialogs.beeps(), 1);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
        ui::ImNumber& box = c.mode == 0 ? form.imRITU : form.imchoko;
        EXPECT_TRUE(form.focusWidget() == &box || box.isAncestorOf(form.focusWidget()));
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::copyDAT2));
        EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(area.path())), "");
        form.runCloseAction();
    }
}

// The rate typed in the price adjustment stays when another source job is
// entered, also past a source refused in between: the amount box and the
// factor follow the new source's direct cost at that rate.
TEST_F(JobCopyWindows, TheTypedRateStaysWhenTheSourceJobChanges) {
    {
        const int32_t r = maint::FindJobInArea(area.path().string(), 3);
        job::KojiRecord three = job::GetKojiRecord(r);
        three.DirectCost[1] = 2000000;
        job::PutKojiRecord(r, three);
        const int32_t none = AddJob(area.path().string() + "/", 4, 1, "費用なし", 1);
        job::KojiRecord four = job::GetKojiRecord(none);
        four.DirectCost = {0, 0};
        job::PutKojiRecord(none, four);
    }
    const struct {
        const char* number;
        bool refused;
        double amount;  // the amount box at 5 % of the source's direct cost
    } steps[] = {{"3", false, 2100000}, {"4", true, 0}, {"5", false, 1050000}};
    jobForm().tkchosei.onClick();
    auto& form = ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2);
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    ui::EnterBox(form.imRITU);
    QTest::keyClicks(form.imRITU.editor(), "5");
    QTest::keyClick(form.imRITU.editor(), Qt::Key_Tab);
    ASSERT_EQ(form.imchoko.value().value_or(-1), 1050000);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.number);
        ui::EnterBox(form.imNumber1[1]);
        QTest::keyClicks(form.imNumber1[1].editor(), step.number);
        dialogs.clear();
        if (step.refused) dialogs.answer(ui::vbOK);
        QTest::keyClick(form.imNumber1[1].editor(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.messages().size(), step.refused ? 1u : 0u);
        EXPECT_EQ(form.imRITU.value().value_or(-1), 5.0);
        if (step.refused) continue;
        EXPECT_EQ(form.imchoko.value().value_or(-1), step.amount);
        EXPECT_EQ(form.PriceFactor, dec::Decimal::fromString("1.05"));
    }
    form.runCloseAction();
}

// Both copy windows: the source job shown (its name, and in the price
// adjustment its direct cost and breakdown) follows the number in the source
// box however the box is left, Tab, a click in another box or Enter; a
// number of no job shows none.
TEST_F(JobCopyWindows, TheSourceShownFollowsTheNumberHoweverItsBoxIsLeft) {
    enum class Road { Tab, Click, Enter };
    struct Window {
        const char* name;
        std::function<void(job::KTOROKU&)> open;
    };
    const Window windows[] = {
        {shell::form::COPYDATA, [](job::KTOROKU& k) { k.DATACOPY.onClick(); }},
        {shell::form::copyDAT2, [](job::KTOROKU& k) { k.tkchosei.onClick(); }},
    };
    const struct {
        const char* number;
        const char* shown;
        int gridRows;  // the price adjustment's breakdown of the job shown
        const char* directCost;
    } steps[] = {{"3", "3:別の工事", 0, "1,000,000"}, {"9", "", 0, ""}, {"5", "5:水路工事", 4, "1,000,000"}};
    for (const Window& w : windows) {
        for (Road road : {Road::Tab, Road::Click, Road::Enter}) {
            SCOPED_TRACE(std::string(w.name) + " road " + std::to_string(static_cast<int>(road)));
            w.open(jobForm());
            ui::Form& form = ui::forms().get(w.name);
            auto* plain = dynamic_cast<maint::COPYDATA*>(&form);
            auto* adjusted = dynamic_cast<maint::copyDAT2*>(&form);
            ui::ImNumber& target = plain ? plain->imNumber1[0] : adjusted->imNumber1[0];
            ui::ImNumber& source = plain ? plain->imNumber1[1] : adjusted->imNumber1[1];
            ui::Label& name = plain ? plain->Label5 : adjusted->Label5;
            form.activateWindow();
            QApplication::setActiveWindow(&form);
            QApplication::processEvents();
            for (const auto& step : steps) {
                SCOPED_TRACE(step.number);
                ui::EnterBox(source);
                QApplication::processEvents();
                QTest::keyClicks(source.editor(), step.number);
                ASSERT_EQ(source.text(), step.number);
                dialogs.clear();
                // Enter on a number of no job says so; leaving the box says nothing.
                const bool told = road == Road::Enter && std::string(step.shown).empty();
                if (told) dialogs.answer(ui::vbOK);
                switch (road) {
                case Road::Tab: QTest::keyClick(source.editor(), Qt::Key_Tab); break;
                case Road::Click: QTest::mouseClick(target.editor(), Qt::LeftButton); break;
                case Road::Enter: QTest::keyClick(source.editor(), Qt::Key_Return); break;
                }
                QApplication::processEvents();
                EXPECT_EQ(name.text().toStdString(), step.shown);
                EXPECT_EQ(dialogs.messages().size(), told ? 1u : 0u);
                if (adjusted) {
                    EXPECT_EQ(adjusted->ss.maxRows(), step.gridRows);
                    EXPECT_EQ(text::trimBlanks(adjusted->LaBCHOKO.text().toStdString()), step.directCost);
                }
            }
            form.runCloseAction();
            ASSERT_FALSE(ui::forms().isLoaded(w.name));
        }
    }
}

// A job without direct cost is no source of the price adjustment: typed in
// the source box and entered or left with Tab, it is refused as Enter
// refuses it, the box emptied, and no job stays shown (not the one before,
// whose breakdown the grid's rates would then have been read against).
TEST_F(JobCopyWindows, APriceAdjustmentSourceWithoutDirectCostIsRefusedAndShowsNone) {
    {
        const int32_t r = AddJob(area.path().string() + "/", 4, 1, "費用なし", 1);
        job::KojiRecord none = job::GetKojiRecord(r);
        none.DirectCost = {0, 0};
        job::PutKojiRecord(r, none);
    }
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Tab");
        jobForm().tkchosei.onClick();
        auto& form = ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2);
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
        ASSERT_EQ(form.Label5.text().toStdString(), "5:水路工事");
        ASSERT_EQ(form.ss.maxRows(), 4);
        ui::EnterBox(form.imNumber1[1]);
        QTest::keyClicks(form.imNumber1[1].editor(), "4");
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        QTest::keyClick(form.imNumber1[1].editor(), key);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"直接工事費が　０　です。"});
        EXPECT_EQ(form.imNumber1[1].text(), "");
        EXPECT_EQ(form.Label5.text().toStdString(), "");
        EXPECT_EQ(form.ss.maxRows(), 0);
        form.runCloseAction();
    }
}

TEST_F(JobCopyWindows, TheCloseBoxOfThePriceAdjustmentActsAsCancel) {
    job::KTOROKU& k = jobForm();
    k.tkchosei.onClick();
    auto& form = ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2);
    ui::setEntryText(form.imNumber1[1], "3");
    form.runCloseAction();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::copyDAT2));
    EXPECT_TRUE(k.isEnabled());
    EXPECT_EQ(job::state().CurrentJobNo, 5);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::koji_ly));  // no job list left serving it
}

TEST_F(JobCopyWindows, DataCopyOntoTheOpenJobItselfOnlyBeepsAndACopyHereReopensTheJobForm) {
    jobForm().DATACOPY.onClick();
    auto& form = ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA);
    const testsupport::FolderFiles before = testsupport::readFolderFiles(area.path());
    form.Command1_Click();  // both boxes hold job 5, both sides the current area
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::COPYDATA));
    EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(area.path())), "");

    ui::setEntryText(form.imNumber1[0], "9");
    form.Command1_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::COPYDATA));
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::KTOROKU));
    EXPECT_TRUE(jobForm().isEnabled());
    EXPECT_EQ(jobForm().imNO.text(), "9");
    EXPECT_EQ(maint::FindJobInArea(area.path().string(), 9), 3);
}

TEST_F(JobCopyWindows, ThePickerHandsItsPickToThePriceAdjustmentAndClosesBackToIt) {
    jobForm().tkchosei.onClick();
    auto& form = ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2);
    form.ichiran_Click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::koji_ly));
    EXPECT_FALSE(form.isEnabled());
    ui::forms().get<maint::koji_ly>(shell::form::koji_ly).runCloseAction();  // 閉じる
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.imNumber1[1].text(), "5");
    EXPECT_EQ(job::state().JobRecordBuffer.JobNo, 5);

    form.ichiran_Click();
    pick(3);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::koji_ly));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.imNumber1[1].text(), "3");
    EXPECT_EQ(form.Label5.text().toStdString(), "3:別の工事");
    EXPECT_EQ(job::state().CurrentJobNo, 3);
    EXPECT_EQ(job::ReferenceJobFiles(), job::JobFilesOf(3));
    EXPECT_EQ(form.ss.maxRows(), 0);  // job 3 has no breakdown
}

// A job listed in the picker whose index slot is freed meanwhile (deleted
// from another window): picking its row hands nothing over, under either copy
// form; the form takes the focus back with its boxes and the current job as
// they were.
TEST_F(JobCopyWindows, APickOfAJobNoLongerIndexedChangesNothing) {
    const auto pickUnindexed = [this](auto& form) {
        const std::string sourceBox = form.imNumber1[1].text();
        const std::string name = form.Label5.text().toStdString();
        const int32_t otherRecord = store::state().OtherJobRecord;
        const store::JobFiles otherFiles = job::ReferenceJobFiles();
        form.ichiran_Click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::koji_ly));
        const int32_t gone = maint::FindJobInArea(area.path().string(), 3);
        ASSERT_GT(gone, 0);
        const job::KojiRecord kept = job::state().JobRecordBuffer;
        job::state().JobRecordBuffer.JobNo = 0;
        job::WriteKojiIndexSlot(gone, job::state().JobRecordBuffer.JobNo);
        job::state().JobRecordBuffer = kept;

        pick(3);
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::koji_ly));
        EXPECT_TRUE(form.isEnabled());
        EXPECT_EQ(form.imNumber1[1].text(), sourceBox);
        EXPECT_EQ(form.Label5.text().toStdString(), name);
        EXPECT_EQ(job::state().CurrentJobNo, 5);
        EXPECT_EQ(job::state().CurrentJobRecord, record);
        EXPECT_EQ(job::state().JobRecordBuffer.JobNo, 5);
        EXPECT_EQ(store::state().OtherJobRecord, otherRecord);
        EXPECT_EQ(job::ReferenceJobFiles(), otherFiles);
        // Put back for the other form.
        job::state().JobRecordBuffer = job::GetKojiRecord(gone);
        job::WriteKojiIndexSlot(gone, job::state().JobRecordBuffer.JobNo);
        job::state().JobRecordBuffer = kept;
    };
    jobForm().tkchosei.onClick();
    pickUnindexed(ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2));
    ui::forms().unload(shell::form::copyDAT2);
    jobForm().DATACOPY.onClick();
    pickUnindexed(ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA));
}

TEST_F(JobCopyWindows, DataCopyFromAnotherSourceAreaIntoTheCurrentOneOpensTheCopy) {
    const std::string there = other.path().string() + "/";
    AddJob(there, 7, 2, "他領域の工事", 1);
    InJob(there, 7, [] {
        store::AppendTankaB(job::ShownJobFiles(), jobPrice(300, 777));
        store::WriteUchiLine(job::ShownJobFiles(), 1, uchiLine(300, 4));
    });
    jobForm().DATACOPY.onClick();
    auto& form = ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA);
    form.chooser[1].imText1.setText(other.path().string());
    form.chooser[1].pressEnter();
    form.ichiran_Click();
    auto& list = ui::forms().get<maint::koji_ly>(shell::form::koji_ly);
    EXPECT_EQ(list.Caption(), "(" + there + ") 積算データ一覧 :  1 件登録 ");
    pick(7);
    EXPECT_EQ(form.imNumber1[0].value().value_or(0), 7);
    form.Command1_Click();
    EXPECT_TRUE(dialogs.messages().empty());

    EXPECT_FALSE(ui::forms().isLoaded(shell::form::COPYDATA));
    EXPECT_EQ(shell::state().DataFolderPath, area.path().string() + "/");
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::KTOROKU));
    EXPECT_EQ(jobForm().imNO.text(), "7");
    EXPECT_EQ(job::state().CurrentJobNo, 7);
    EXPECT_EQ(store::readRecord<store::TankaRecordB>(area.file(job::FileBaseOf(7) + ".RDM"), 1).Price[1], 777);
}

// A copy into an area whose masters lack basic prices the job uses says at
// its end which codes the copy lacks there and where the job uses them
// first: 800 on a breakdown line (and in a sheet), 801 only in a sheet; a
// code the target holds, or one the source did not price either, is not
// listed.
TEST_F(JobCopyWindows, DataCopyIntoAnAreaLackingBasicPricesSaysWhichCodes) {
    const std::string here = area.path().string() + "/";
    const std::string there = other.path().string() + "/";
    store::AppendTankaA(masterPrice(801, 50));
    store::AppendTankaA(masterPrice(802, 60));
    InJob(here, 5, [] {
        store::AppendMeiLine(job::ShownJobFiles(), sheetLine(801, 103, 1));  // only in the sheet
        store::AppendMeiLine(job::ShownJobFiles(), sheetLine(802, 103, 1));  // the target holds it
        store::AppendMeiLine(job::ShownJobFiles(), sheetLine(999, 103, 1));  // registered nowhere
    });
    {
        testsupport::OpenedArea in(there);
        store::AppendTankaA(masterPrice(802, 70));
    }
    jobForm().DATACOPY.onClick();
    auto& form = ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA);
    form.chooser[0].imText1.setText(other.path().string());
    form.chooser[0].pressEnter();
    ui::setEntryText(form.imNumber1[0], "5");
    EXPECT_EQ(form.CSOpt1[0].listIndex(), 0);  // 共通基本単価変換 そのまま
    dialogs.answer(vb::vbOK);
    form.Command1_Click();

    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"工事No 5 を " + there +
                                       " の工事No 5 にコピーしました。\n\n"
                                       "コピー先にない単価があります。コピーした工事では未登録となり、"
                                       "金額に入りません。\n"
                                       "内訳表で No   800が未登録です\n"
                                       "明細   103 で No   801 が未登録です"});
    EXPECT_EQ(dialogs.last().title, "積算データコピー");
    EXPECT_EQ(dialogs.last().icon, vb::vbExclamation);
    EXPECT_EQ(maint::FindJobInArea(there, 5), 1);
    EXPECT_TRUE(jobForm().isEnabled());
}

// Each job copy window checks the job list of the area it copies into
// before it looks a number up there: a damaged job file or index is refused
// naming the file, not taken for a number that is missing nor met as a
// failed read of the source; the refusal, as the look-ups before it, makes
// no file (a missing index stays missing) and writes nothing, and the
// window stays open. The price-adjusted copy and the data copy in the open
// area (jobs 3 and 5, the source job 5 the last record), the data copy into
// another area (jobs 7 and 8).
TEST_F(JobCopyWindows, EachCopyWindowRefusesADamagedJobListNamingTheFileBeforeItLooksNumbersUp) {
    const struct {
        const char* window;
        bool otherArea;
    } windows[] = {{"copyDAT2", false}, {"COPYDATA here", false}, {"COPYDATA into another area", true}};
    const struct {
        const char* what;
        std::function<void(const testsupport::Folder&)> apply;
        const char* named;
    } damages[] = {
        {"the job file a byte short",
         [](const testsupport::Folder& f) {
             std::string jobs = f.readText("N_KOJI.RDM");
             jobs.pop_back();
             f.writeText("N_KOJI.RDM", jobs);
         },
         "N_KOJI.RDM"},
        {"the job index emptied", [](const testsupport::Folder& f) { f.writeText("N_K-IXO.RDM", ""); }, "N_K-IXO.RDM"},
        {"the job index missing", [](const testsupport::Folder& f) { fs::remove(f.path() / "N_K-IXO.RDM"); },
         "N_K-IXO.RDM"},
    };
    for (const auto& w : windows)
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(w.window) + ", " + d.what);
            TearDown();
            vb::closeOpenFiles();
            fs::remove_all(area.path());
            fs::remove_all(other.path());
            SetUp();
            const testsupport::Folder& into = w.otherArea ? other : area;
            if (w.otherArea)
                for (int32_t no : {7, 8}) AddJob(other.path().string() + "/", no);
            // The window opened on job 5 and filled in before the damage.
            std::function<void()> ok;
            if (std::string(w.window) == "copyDAT2") {
                jobForm().tkchosei.onClick();
                auto& form = ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2);
                form.imRITU.setValue(3.0);
                ui::setEntryText(form.imNumber1[0], "9");
                ok = [&form] { form.Command1.onClick(); };
            } else {
                jobForm().DATACOPY.onClick();
                auto& form = ui::forms().get<maint::COPYDATA>(shell::form::COPYDATA);
                if (w.otherArea) {
                    form.chooser[0].imText1.setText(other.path().string());
                    form.chooser[0].pressEnter();
                }
                ui::setEntryText(form.imNumber1[0], "9");
                ok = [&form] { form.Command1.onClick(); };
            }
            d.apply(into);
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
            const Tree before = readTree(into.path());
            dialogs.clear();
            dialogs.onUnexpected = [](const std::string&) {};
            for (int i = 0; i < 3; ++i) dialogs.answer(vb::vbOK);
            ok();
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{into.path().string() + "/ の " + d.named +
                                                                   " が壊れています。コピーできませんでした。"});
            EXPECT_EQ(dialogs.calls().empty() ? "" : dialogs.last().title, "データコピー");
            EXPECT_TRUE(readTree(into.path()) == before) << "a file of the area was made or written";
            EXPECT_TRUE(ui::forms().isLoaded(w.window == std::string("copyDAT2") ? shell::form::copyDAT2
                                                                                 : shell::form::COPYDATA));
        }
}

// The list stops at its first codes and counts the rest.
TEST(JobCopiedText, ListsTheFirstLackingCodesAndCountsTheRest) {
    std::vector<maint::LackingPrice> lacking;
    for (int32_t c = 1; c <= static_cast<int32_t>(maint::kLackingListed) + 3; ++c) lacking.push_back({c, 0});
    const std::string text = maint::JobCopiedText(1, 2, "/a/", lacking);
    EXPECT_NE(text.find("内訳表で No    20が未登録です\nほか 3 件"), std::string::npos) << text;
    EXPECT_EQ(text.find("No    21"), std::string::npos);
}

TEST(CopyListDate, TheSubmissionDateInTheWesternCalendar) {
    EXPECT_EQ(maint::CopyListDate("20190630"), " 2019/ 6/30");
    EXPECT_EQ(maint::CopyListDate("        "), "     /  /  ");
}

}  // namespace job_copy_windows_test
