#include "maint/backup.h"

#include "maint/master_archive.h"
#include "platform/lha/lha.h"
#include "platform/sys/folder_lock.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/dates.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/error_reason.h"
#include "platform/vb/interaction.h"
#include "support/child_process.h"
#include "support/kill_points.h"
#include "support/archive_damage.h"
#include "support/scratch.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace backup_test {

class Backup : public ::testing::Test {
protected:
    void SetUp() override {
        vb::setToday(vb::Ymd{2026, 12, 10});
        fs::create_directories(dir.path() / "srv/est/AREA1/sub");
        dir.writeText("srv/est/AREA1/N_KOJI.RDM", "koji");
        dir.writeText("srv/est/AREA1/31KOSHU.MAS", "koshu");
        dir.writeText("srv/est/AREA1/sub/deep.dat", "deep");
        dir.writeText("srv/est/AREA1/VARNEL.LCK", "host 4711");  // the running program's lock
        fs::create_directories(dir.path() / "media/bk");
        area = (dir.path() / "srv/est/AREA1").string() + "/";
        target = (dir.path() / "media/bk").string() + "/";
    }
    void TearDown() override {
        vb::setToday(std::nullopt);
        maint::setFreeSpaceSource({});
    }
    testsupport::ScratchDir dir;
    std::string area;
    std::string target;
};

TEST(BackupNaming, FolderArchiveAndCommand) {
    vb::setToday(vb::Ymd{2026, 12, 10});
    struct Case {
        std::string source, target, subPath, folder;
    };
    const std::vector<Case> cases = {
        {"/srv/est/AREA1/", "/media/bk/", "est/AREA1", "/media/bk/est/AREA1"},
        {"/AREA1/", "/media/bk/", "AREA1", "/media/bk/AREA1"},
        {"/srv/est/text", "/media/bk/", "est/text", "/media/bk/est/text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const auto n = maint::backupNames(c.source, c.target);
        EXPECT_EQ(n.subPath, c.subPath);
        EXPECT_EQ(n.backupFolder, c.folder);
    }
    EXPECT_EQ(maint::areaArchiveName(), "1_20261210.lzh");
    EXPECT_EQ(maint::dbArchiveName(), "DB20261210.lzh");
    EXPECT_EQ(maint::archiveCommand("/media/bk/est/AREA1/1_20261210.lzh", "/srv/est/AREA1/"),
              "a -x1 -r2 /media/bk/est/AREA1/1_20261210.lzh /srv/est/AREA1/");
    vb::setToday(std::nullopt);
}

TEST_F(Backup, CompressedArchiveListsTheAreaAndAsksBeforeReplacingTodays) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(maint::backupAreaCompressed(area, target), maint::BackupOutcome::Done);
    EXPECT_EQ(dialogs.last().prompt, target + "est/AREA1 に 1_20261210.lzh でバックアップ");
    EXPECT_EQ(dialogs.last().title, "データバックアップ終了");
    const fs::path archive = dir.path() / "media/bk/est/AREA1/1_20261210.lzh";
    auto read = lha::readArchive(archive);
    ASSERT_TRUE(read);
    std::vector<std::string> names;
    for (const auto& m : *read) names.push_back(m.name);
    // The area's lock file is the open program's, not data: it is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"31KOSHU.MAS", "N_KOJI.RDM", "sub/deep.dat"}));

    // The same day again: No keeps the archive as it is.
    dialogs.clear();
    dialogs.answer(vb::vbNo);
    EXPECT_EQ(maint::backupAreaCompressed(area, target), maint::BackupOutcome::Declined);
    EXPECT_EQ(dialogs.last().title, "既にバックアップデータ " + target + "est/AREA1/1_20261210.lzh があります。");
    EXPECT_TRUE(fs::exists(archive));
}

// A backup reads the area while nobody writes it, so that no job is packed
// half written: an area another program holds is refused before anything is
// asked or written, with the message of its writers naming the holder. Let
// go, the same backup runs.
TEST_F(Backup, AnAreaAnotherProgramHoldsIsRefusedNamingTheHolder) {
    maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 1 << 30; });
    struct Kind {
        const char* what;
        std::function<bool()> refused;
    };
    const std::vector<Kind> kinds = {
        {"compressed", [&] { return maint::backupAreaCompressed(area, target) == maint::BackupOutcome::Declined; }},
        {"plain copy", [&] { return maint::backupAreaCopy(area, target) == maint::BackupOutcome::Declined; }},
        {"master archive",
         [&] { return maint::compressMasters(target, area) == maint::MasterArchiveOutcome::Declined; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        fs::remove_all(dir.path() / "media/bk");
        fs::create_directories(dir.path() / "media/bk");
        sys::FolderLock holder;
        ASSERT_EQ(holder.take(area, "VARNEL.LCK", "/srv/other/prog"), sys::FolderLock::Result::Taken);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        EXPECT_TRUE(k.refused());
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].title, "データ領域使用中");
        for (const std::string& part : {std::string("このデータ領域は他のプログラムが使用中です。"), area,
                                        std::string("プログラム：/srv/other/prog")})
            EXPECT_NE(dialogs.calls()[0].prompt.find(part), std::string::npos) << dialogs.calls()[0].prompt;
        EXPECT_TRUE(fs::is_empty(dir.path() / "media/bk")) << "nothing written";
        holder.release();
        dialogs.clear();
        dialogs.answer(vb::vbOK);
        EXPECT_FALSE(k.refused());
        EXPECT_FALSE(fs::is_empty(dir.path() / "media/bk"));
    }
}

// The work of a writer still unfinished in the area (a copy's folder, an
// unpacking's work folder, the transfer's leftovers) is no data of the
// area: every backup of it leaves it out (the compressed backup, the plain
// copy and the master archive), by its name in any case. The transfer's
// work copies stay while its marker names a merge still to do: they are the
// user's records then, and the marker goes with them. So does a copy's
// folder that holds its plan, which the program's start could neither
// finish nor put back: the area's own masters lie set aside in it, and both
// backups of the area keep it whole (the master archive packs the area's
// own masters only, as before).
TEST_F(Backup, TheWorkOfUnfinishedWritersIsLeftOutOfEveryBackup) {
    maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 1 << 30; });
    struct Case {
        const char* what;
        std::vector<std::string> files;  // added to the area for the case
        std::vector<std::string> kept;   // of them, what every backup holds
    };
    const std::vector<Case> cases = {
        {"a job copy's folder", {"JOBCOPY.TMP/N0000009.RDM", "JOBCOPY.TMP/N0000009.UCH", "JOBCOPY.TMP/JOB.REC"}, {}},
        {"a job copy's folder spelt in small letters", {"jobcopy.tmp/n0000009.rdm"}, {}},
        {"a copy of masters' folder", {"MASCOPY.TMP/nM-DATA.mas", "MASCOPY.TMP/bun1.mas"}, {}},
        {"a copy of masters' folder holding its plan",
         {"MASCOPY.TMP/PLAN", "MASCOPY.TMP/nM-DATA.mas.old", "MASCOPY.TMP/nM-DATA.mas"},
         {"MASCOPY.TMP/PLAN", "MASCOPY.TMP/nM-DATA.mas.old", "MASCOPY.TMP/nM-DATA.mas"}},
        {"a job copy's folder holding its plan",
         {"JOBCOPY.TMP/PLAN", "JOBCOPY.TMP/JOB.REC", "JOBCOPY.TMP/N0000009.RDM.old"},
         {"JOBCOPY.TMP/PLAN", "JOBCOPY.TMP/JOB.REC", "JOBCOPY.TMP/N0000009.RDM.old"}},
        {"a restore's work folder", {"~lha-extract/new/m.mas", "~lha-extract/journal"}, {}},
        {"a restore's work folder being removed", {"~lha-extract.done/old/m.mas"}, {}},
        {"the transfer's leftovers",
         {"uM-DATA.mas", "uMEI.mas", "ubun1.mas", "UBUN2.MAS", "ubun3.mas", "uM-IXO.mas", "uMEIXm.MAS",
          "~tellam.pending.tmp"},
         {}},
        {"a transfer whose merge is still to do",
         {"~tellam.pending", "uM-DATA.mas", "uMEI.mas", "ubun1.mas", "~tellam.pending.tmp"},
         {"~tellam.pending", "uM-DATA.mas", "uMEI.mas", "ubun1.mas"}},
        {"a folder and files of the user's own",
         {"sub2/x.mas", "JOBCOPY.TMP.txt", "uM-DATA.mas.bak"},
         {"sub2/x.mas", "JOBCOPY.TMP.txt", "uM-DATA.mas.bak"}},
    };
    const fs::path folder = dir.path() / "media/bk/est/AREA1";
    const std::string masters = (dir.path() / "mas").string() + "/";
    fs::create_directories(masters);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : c.files) {
            fs::create_directories((dir.path() / "srv/est/AREA1" / f).parent_path());
            dir.writeText("srv/est/AREA1/" + f, "work " + f);
        }
        // What each backup holds: the area's own files (the lock file never),
        // and what the case keeps.
        std::set<std::string> archived = {"31KOSHU.MAS", "N_KOJI.RDM", "sub/deep.dat"},
                              copied = {"31KOSHU.MAS", "N_KOJI.RDM"}, packedMasters = {"31KOSHU.MAS"};
        for (const std::string& k : c.kept) {
            archived.insert(k);
            if (k.find('/') == std::string::npos || k.starts_with("MASCOPY.TMP/") || k.starts_with("JOBCOPY.TMP/"))
                copied.insert(k);
            if (k.find('/') == std::string::npos && k.ends_with(".mas")) packedMasters.insert(k);
        }
        ui::ScriptedDialogs dialogs;
        dialogs.onUnexpected = [](const std::string&) {};
        ASSERT_EQ(maint::backupAreaCompressed(area, target), maint::BackupOutcome::Done);
        const auto read = lha::listArchive(folder / "1_20261210.lzh");
        ASSERT_TRUE(read);
        std::set<std::string> names;
        for (const auto& m : *read) names.insert(m.name);
        EXPECT_EQ(names, archived);

        ASSERT_EQ(maint::backupAreaCopy(area, target), maint::BackupOutcome::Done);
        std::set<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file() && e.path().extension() != ".lzh")
                files.insert(e.path().lexically_relative(folder).generic_string());
        EXPECT_EQ(files, copied);

        ASSERT_EQ(maint::compressMasters(masters, area), maint::MasterArchiveOutcome::Done);
        const auto packed = lha::listArchive(masters + maint::kMasterArchiveName);
        ASSERT_TRUE(packed);
        names.clear();
        for (const auto& m : *packed) names.insert(m.name);
        EXPECT_EQ(names, packedMasters);

        for (const std::string& f : c.files)
            fs::remove_all(dir.path() / "srv/est/AREA1" / fs::path(f).begin()->string());
        fs::remove_all(folder);
        fs::remove(masters + maint::kMasterArchiveName);
    }
}

TEST_F(Backup, FailedArchiveIsReported) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(maint::backupAreaCompressed((dir.path() / "srv/est/GONE").string() + "/", target),
              maint::BackupOutcome::Failed);
    EXPECT_EQ(dialogs.last().prompt, (dir.path() / "srv/est/GONE").string() + "/ が読めません（" +
                                         vb::errorReason(vb::err::FileNotFound) + "）。" + target +
                                         "est/GONE に 1_20261210.lzh でバックアップできませんでした。");
    EXPECT_EQ(dialogs.last().title, "エラー！！");
}

// A folder of the area swapped while the backup packs it, just before a
// file in it is opened: the backup stops saying which file or folder and
// why, and keeps no archive.
TEST_F(Backup, AFolderSwappedUnderThePackingIsNamedWithTheReason) {
    const fs::path sub = dir.path() / "srv/est/AREA1/sub", away = dir.path() / "away";
    const std::string deep = (sub / "deep.dat").string();
    fs::create_directories(dir.path() / "outside");
    dir.writeText("outside/deep.dat", "someone else's");
    const std::string failed = target + "est/AREA1 に 1_20261210.lzh でバックアップできませんでした。";
    const struct {
        const char* name;
        std::function<void()> swap;
        std::string reason;  // what the message says before `failed`
    } cases[] = {
        {"taken away", [&] { fs::rename(sub, away); },
         deep + " が読めません（" + vb::errorReason(vb::err::PathNotFound) + "）。"},
        {"a link in its place",
         [&] {
             fs::rename(sub, away);
             fs::create_directory_symlink(dir.path() / "outside", sub);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool swapped = false;
        vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
            if (swapped || touch != vb::door::Touch::Read || path != deep) return;
            swapped = true;
            c.swap();
        });
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        const maint::BackupOutcome outcome = maint::backupAreaCompressed(area, target);
        vb::door::setBeforeUseForTest(nullptr);
        EXPECT_TRUE(swapped);
        EXPECT_EQ(outcome, maint::BackupOutcome::Failed);
        const std::string prompt = dialogs.last().prompt;
        ASSERT_TRUE(prompt.ends_with(failed)) << prompt;
        const std::string said = prompt.substr(0, prompt.size() - failed.size());
        if (!c.reason.empty())
            EXPECT_EQ(said, c.reason);
        else  // the door's refusal, naming the link
            EXPECT_NE(said.find("sub"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(fs::path(target) / "est/AREA1/1_20261210.lzh"));
        fs::remove(sub);
        fs::rename(away, sub);
    }
}

TEST_F(Backup, PlainCopyRefusedForLackOfSpace) {
    maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 5; });
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(maint::backupAreaCopy(area, target), maint::BackupOutcome::NoSpace);
    EXPECT_EQ(dialogs.last().prompt, "バックアップ先を指定しなおしてください。");
    EXPECT_EQ(dialogs.last().title, "バックアップ先の容量が足りません。");
    EXPECT_FALSE(fs::exists(dir.path() / "media/bk/est/AREA1/N_KOJI.RDM"));
}

TEST_F(Backup, PlainCopyDeletesTheOldCopyByItsPatternsOnly) {
    maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 1 << 30; });
    fs::create_directories(dir.path() / "media/bk/est/AREA1");
    const std::vector<std::string> doomed = {"N_KOJI.RDM", "x.ini", "x.uch",   "x.UC2",
                                             "x.RX1",      "x.REA", "old.mas", "x.COD"};
    const std::vector<std::string> kept = {"x.RD2", "x.txt", "x.RX12"};
    for (const auto& n : doomed) dir.writeText("media/bk/est/AREA1/" + n, "old");
    for (const auto& n : kept) dir.writeText("media/bk/est/AREA1/" + n, "old");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbYes).answer(vb::vbOK);
    EXPECT_EQ(maint::backupAreaCopy(area, target), maint::BackupOutcome::Done);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"上書きしていいですか？", target + "est/AREA1 に バックアップ"}));
    const fs::path folder = dir.path() / "media/bk/est/AREA1";
    for (const auto& n : doomed) {
        if (n == "N_KOJI.RDM") continue;
        EXPECT_FALSE(fs::exists(folder / n)) << n;
    }
    for (const auto& n : kept) EXPECT_TRUE(fs::exists(folder / n)) << n;
    EXPECT_EQ(dir.readText("media/bk/est/AREA1/N_KOJI.RDM"), "koji");
    EXPECT_EQ(dir.readText("media/bk/est/AREA1/31KOSHU.MAS"), "koshu");
    EXPECT_FALSE(fs::exists(folder / "deep.dat")) << "subfolders are not copied";
}

TEST_F(Backup, TextDatabaseCompressedAndCopied) {
    fs::create_directories(dir.path() / "srv/est/text");
    dir.writeText("srv/est/text/dic.db", "words");
    const std::string db = (dir.path() / "srv/est/text/dic.db").string();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK).answer(vb::vbOK);
    EXPECT_EQ(maint::backupDbCompressed(db, target), maint::BackupOutcome::Done);
    auto read = lha::readArchive(dir.path() / "media/bk/est/text/DB20261210.lzh");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().name, "dic.db");
    EXPECT_EQ(maint::backupDbCopy(db, target), maint::BackupOutcome::Done);
    EXPECT_EQ(dir.readText("media/bk/est/text/dic.db"), "words");
    EXPECT_EQ(dialogs.last().prompt, target + "est/text に バックアップ");
}

// The error handler of the backups: 53 skips the step, other errors go
// through the file-error box, whose answer decides (Retry runs the step again).
// The free-space figure is the step that fails here, through its seam.
TEST_F(Backup, FileErrorsOfAStepFollowTheFileErrorBox) {
    struct Case {
        const char* name;
        int error;
        std::vector<int> answers;
        maint::BackupOutcome outcome;
        std::vector<std::string> messages;
        int stepRuns;  // how often the failing step ran
    };
    const std::string done = target + "est/AREA1 に バックアップ";
    const std::vector<Case> cases = {
        {"53 skipped silently", 53, {vb::vbOK}, maint::BackupOutcome::Done, {done}, 1},
        {"retry runs the step again",
         71,
         {vb::vbRetry, vb::vbOK},
         maint::BackupOutcome::Done,
         {"ディスクが準備されていません。", done},
         2},
        {"cancel leaves the backup",
         71,
         {vb::vbCancel},
         maint::BackupOutcome::Stopped,
         {"ディスクが準備されていません。"},
         1},
        {"an error without a box shows number and text",
         70,
         {vb::vbOK},
         maint::BackupOutcome::Stopped,
         {"70:" + vb::errorText(70)},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path() / "media/bk/est");
        int calls = 0;
        maint::setFreeSpaceSource([&](const std::string&) -> int64_t {
            if (calls++ == 0) throw vb::PlatformError(c.error);
            return 1 << 30;
        });
        ui::ScriptedDialogs dialogs;
        for (int a : c.answers) dialogs.answer(a);
        EXPECT_EQ(maint::backupAreaCopy(area, target), c.outcome);
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(calls, c.stepRuns);
        if (c.error != vb::err::FileNotFound) {
            EXPECT_EQ(dialogs.calls().front().title, "エラー");
        }
        EXPECT_EQ(fs::exists(dir.path() / "media/bk/est/AREA1/N_KOJI.RDM"), c.outcome == maint::BackupOutcome::Done);
    }
}

// Real failures of the copy itself: a backup folder that cannot be made
// (a file stands in its place) and a file that cannot be replaced (a
// folder of its name stands in the backup folder: refused naming it).
// Neither is reported as a backup.
TEST_F(Backup, FailedCopyStopsThroughTheHandler) {
    maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 1 << 30; });
    dir.writeText("media/bk/est", "a file where the folder should be");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(maint::backupAreaCopy(area, target), maint::BackupOutcome::Stopped);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"指定されたパスが存在しません。"}));
    EXPECT_EQ(dialogs.last().title, "エラー");

    fs::remove(dir.path() / "media/bk/est");
    fs::create_directories(dir.path() / "media/bk/est/AREA1/31KOSHU.MAS");
    dialogs.clear();
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(maint::backupAreaCopy(area, target), maint::BackupOutcome::Stopped);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{(dir.path() / "media/bk/est/AREA1/").string() +
                                                             " の 31KOSHU.MAS はフォルダーのため、使えません。"}));
}

// A text database that is missing: its size and its copy are skipped as 53,
// and the backup says it could not be made instead of reporting success.
TEST_F(Backup, MissingTextDatabaseIsNotReportedAsBackedUp) {
    maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 1 << 30; });
    fs::create_directories(dir.path() / "srv/est/text");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(maint::backupDbCopy((dir.path() / "srv/est/text/dic.db").string(), target), maint::BackupOutcome::Failed);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{(dir.path() / "srv/est/text/dic.db").string() + " が読めません（" +
                                        vb::errorReason(vb::err::FileNotFound) + "）。" + target +
                                        "est/text に バックアップできませんでした。"}));
}

// The plain copy of the area, a file of it taken away just before it is
// copied: the copy is not reported as a backup, and the message says the
// area's file could not be read and why.
TEST_F(Backup, AFileTakenAwayUnderThePlainCopyIsSaidWithTheReason) {
    maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 1 << 30; });
    const std::string koji = area + "N_KOJI.RDM";
    bool taken = false;
    vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
        if (taken || touch != vb::door::Touch::Read || path != koji) return;
        taken = true;
        fs::remove(koji);
    });
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    const maint::BackupOutcome outcome = maint::backupAreaCopy(area, target);
    vb::door::setBeforeUseForTest(nullptr);
    EXPECT_TRUE(taken);
    EXPECT_EQ(outcome, maint::BackupOutcome::Failed);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{area + " のファイルが読めません（" + vb::errorReason(vb::err::FileNotFound) +
                                        "）。" + target + "est/AREA1 に バックアップできませんでした。"}));
}

TEST(BackupTarget, RememberedAsOneQuotedLineInCp932) {
    testsupport::ScratchDir dir;
    EXPECT_EQ(maint::loadBackupTarget(dir.path().string()), "");
    maint::saveBackupTarget(dir.path().string(), "/media/bk/");
    EXPECT_EQ(dir.readText("Backup.ini"), "\"/media/bk/\"\r\n");
    EXPECT_EQ(maint::loadBackupTarget(dir.path().string()), "/media/bk/");

    // A Japanese folder name is stored in CP932 and read back as it was.
    maint::saveBackupTarget(dir.path().string(), "/media/控え/");
    EXPECT_EQ(dir.readText("Backup.ini"), "\"/media/\x8d\x54\x82\xa6/\"\r\n");
    EXPECT_EQ(maint::loadBackupTarget(dir.path().string()), "/media/控え/");
}

TEST(BackupTarget, FailedSaveIsReportedAndKeepsTheOldFile) {
    const auto run = testsupport::runTestInChild("BackupTargetInChild.OnAFullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

TEST(BackupTargetInChild, OnAFullDisk) {
    VARNEL_CHILD_ONLY();
    testsupport::ScratchDir dir;
    maint::saveBackupTarget(dir.path().string(), "/a/");
    testsupport::SmallDisk disk(dir.path());
    disk.fill();
    EXPECT_THROW(maint::saveBackupTarget(dir.path().string(), "/media/" + std::string(4000, 'x') + "/"),
                 vb::PlatformError);
    disk.free();
    EXPECT_EQ(dir.readText("Backup.ini"), "\"/a/\"\r\n");
    EXPECT_EQ(maint::loadBackupTarget(dir.path().string()), "/a/");
}

// ---- a packing killed while it writes ------------------------------------------------

// Each packing that makes an archive under a pending name: the area's
// compressed backup, the text database's and the master archive, with the
// folder its archive goes to and the archive's name of the day.
struct Packing {
    const char* name;
    std::function<bool(const std::string& area, const std::string& target)> pack;
    std::function<std::string(const std::string& area, const std::string& target)> folder;
    std::function<std::string()> archive;
    std::vector<int> first;    // the answers of its first packing in a folder
    std::vector<int> answers;  // of a packing beside an archive already there
};

const std::vector<Packing>& packings() {
    static const std::vector<Packing> all = {
        {"the area's backup",
         [](const std::string& area, const std::string& target) {
             return maint::backupAreaCompressed(area, target) == maint::BackupOutcome::Done;
         },
         [](const std::string& area, const std::string& target) { return maint::backupNames(area, target).backupFolder; },
         [] { return maint::areaArchiveName(); },
         {vb::vbOK},
         {vb::vbOK}},
        {"the text database's backup",
         [](const std::string& area, const std::string& target) {
             return maint::backupDbCompressed(area + "Dic.mdb", target) == maint::BackupOutcome::Done;
         },
         [](const std::string& area, const std::string& target) { return maint::backupNames(area, target).backupFolder; },
         [] { return maint::dbArchiveName(); },
         {vb::vbOK},
         {vb::vbOK}},
        {"the master archive",
         [](const std::string& area, const std::string& target) {
             return maint::compressMasters(target, area) == maint::MasterArchiveOutcome::Done;
         },
         [](const std::string&, const std::string& target) { return target.substr(0, target.size() - 1); },
         [] { return std::string(maint::kMasterArchiveName); },
         {},
         {vb::vbYes}},
    };
    return all;
}

// Bytes that do not compress, so that a packing writes for a while.
std::string noise(size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

// Run in a child process: packing number VARNEL_TEST_PACKING on 10 December
// 2026, of the area VARNEL_TEST_AREA into VARNEL_TEST_TARGET; its parent
// kills it while it writes (testsupport::childKilledAt).
TEST(PackingInChild, PacksUntilKilled) {
    VARNEL_CHILD_ONLY();
    const char* number = std::getenv("VARNEL_TEST_PACKING");
    const char* area = std::getenv("VARNEL_TEST_AREA");
    const char* target = std::getenv("VARNEL_TEST_TARGET");
    ASSERT_TRUE(number && area && target);
    vb::setToday(vb::Ymd{2026, 12, 10});
    const Packing& p = packings().at(static_cast<size_t>(std::atoi(number)));
    ui::ScriptedDialogs dialogs;
    for (int answer : p.answers) dialogs.answer(answer);
    testsupport::countDiskChangesAsAsked();
    p.pack(area, target);
    testsupport::listDiskChangesIfAsked();
}

// Each packing killed while it writes its archive leaves what it was
// writing ("<archive>.new.tmp"); the next packing of the kind, on the next
// day (another archive's name), clears it, and before that the master
// restore reads only the archive there, not the one left half written.
TEST(KilledPacking, TheNextPackingClearsWhatItLeft) {
    for (size_t i = 0; i < packings().size(); ++i) {
        const Packing& p = packings()[i];
        SCOPED_TRACE(p.name);
        testsupport::ScratchDir dir;
        const std::string area = (dir.path() / "srv/est/AREA1").string() + "/";
        const std::string target = (dir.path() / "media/bk").string() + "/";
        fs::create_directories(area);
        fs::create_directories(target);
        dir.writeText("srv/est/AREA1/N_KOJI.RDM", "koji");
        dir.writeText("srv/est/AREA1/31KOSHU.MAS", "koshu");
        dir.writeText("srv/est/AREA1/Dic.mdb", "dic");
        const std::string folder = p.folder(area, target);
        // An archive of the masters as they were, for the restore below.
        {
            vb::setToday(vb::Ymd{2026, 12, 9});
            ui::ScriptedDialogs dialogs;
            for (int answer : p.first) dialogs.answer(answer);
            ASSERT_TRUE(p.pack(area, target));
            vb::setToday(std::nullopt);
        }
        const auto packedBefore = testsupport::folderSnapshot(area);
        const std::string big = noise(24u << 20, static_cast<unsigned>(i + 1));
        testsupport::writeFileBytes(fs::path(area) / "big.mas", big);
        testsupport::writeFileBytes(fs::path(area) / "Dic.mdb", big);

        vb::setToday(vb::Ymd{2026, 12, 10});
        const fs::path writing = lha::writingPathOf(fs::path(folder) / (p.archive() + ".new"));
        vb::setToday(std::nullopt);
        const auto optionsFor = [i](const fs::path& root) {
            testsupport::ChildOptions options;
            options.env = {{"VARNEL_TEST_PACKING", std::to_string(i)},
                           {"VARNEL_TEST_AREA", (root / "srv/est/AREA1").string() + "/"},
                           {"VARNEL_TEST_TARGET", (root / "media/bk").string() + "/"}};
            return options;
        };
        // The packing's changes of the disk, listed by one run to its end on
        // a copy of the area and the backup folder; the kill lands part-way
        // through the bytes of the archive it writes.
        const fs::path listing = dir.path() / "listing";
        fs::create_directories(listing);
        for (const char* top : {"srv", "media"}) fs::copy(dir.path() / top, listing / top, fs::copy_options::recursive);
        const std::vector<std::string> seen =
            testsupport::changesOfChild("PackingInChild.PacksUntilKilled", optionsFor(listing));
        const int64_t opened = testsupport::firstChange(seen, "/" + writing.filename().string());
        ASSERT_GT(opened, 0) << "the packing never wrote " << writing.filename();
        const int64_t point = testsupport::middleOfTheWritesAfter(seen, opened);
        ASSERT_EQ(seen.at(point - 1), testsupport::kLayerChange) << "the archive is written in pieces";
        ASSERT_TRUE(testsupport::childKilledAt("PackingInChild.PacksUntilKilled", optionsFor(dir.path()), point));
        ASSERT_TRUE(fs::exists(writing)) << "the kill left no " << writing;

        if (std::string(p.name) == "the master archive") {
            // The restore takes the archive there; what the kill left is none.
            testsupport::writeFileBytes(fs::path(area) / "31KOSHU.MAS", "changed since");
            ui::ScriptedDialogs dialogs;
            EXPECT_EQ(maint::restoreMasters(target, area, false, false), maint::MasterArchiveOutcome::Done);
            EXPECT_EQ(testsupport::fileBytes(fs::path(area) / "31KOSHU.MAS"), packedBefore.at("31KOSHU.MAS"));
        }

        // The next packing, a day later.
        vb::setToday(vb::Ymd{2026, 12, 11});
        {
            ui::ScriptedDialogs dialogs;
            for (int answer : p.answers) dialogs.answer(answer);
            EXPECT_TRUE(p.pack(area, target));
        }
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name.ends_with(".new") || name.ends_with(".tmp")) left.push_back(name);
        }
        EXPECT_EQ(left, std::vector<std::string>{}) << "left in " << folder;
        const auto made = lha::readArchive(fs::path(folder) / p.archive());
        ASSERT_TRUE(made) << "the next archive is whole";
        bool hasBig = false;
        for (const auto& m : *made) hasBig |= m.data == big;
        EXPECT_TRUE(hasBig);
        vb::setToday(std::nullopt);
    }
}

}  // namespace backup_test
