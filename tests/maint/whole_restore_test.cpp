// The master restore and the backups, whole or nothing: a damaged archive is
// refused with the restore's message and changes no master; a restore killed
// at any change of the disk is found old or restored once the next start has
// finished or undone it, with a message; a full disk leaves the masters, or
// the same day's earlier backup, as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>

#include "maint/backup.h"
#include "maint/master_archive.h"
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "support/archive_damage.h"
#include "support/child_process.h"
#include "support/kill_points.h"
#include "support/hostile_archives.h"
#include "support/pages_on_disk.h"
#include "support/scratch.h"
#include "support/small_disk.h"

namespace fs = std::filesystem;
using testsupport::fileBytes;
using testsupport::folderSnapshot;

namespace whole_restore_test {

std::string masterBytes(size_t size, int seed) {
    std::mt19937 gen(static_cast<unsigned>(seed));
    std::string s;
    while (s.size() < size) s += "単価" + std::to_string(gen() % 1000) + " ";
    s.resize(size);
    return s;
}

// A data area with `count` masters, and their archive in another folder made
// from newer versions of them (the last member stored whole).
struct Masters {
    testsupport::ScratchDir dir;
    std::string area = (dir.path() / "AREA1").string() + "/";
    std::string folder = (dir.path() / "mas").string() + "/";
    fs::path archive = dir.path() / "mas/vxdata.lzh";

    explicit Masters(int count = 3, size_t size = 30000) {
        fs::create_directories(area);
        fs::create_directories(folder);
        std::vector<lha::NewMember> members;
        for (int i = 0; i < count; ++i) {
            const std::string name = "m" + std::to_string(i) + ".mas";
            testsupport::writeFileBytes(fs::path(area) / name, "old " + name);
            std::string fresh = masterBytes(size, i);
            if (i == count - 1) fresh = std::string(2000, static_cast<char>(0x80 + i)) + std::to_string(i);
            members.push_back({name, fresh, 1700000000});
        }
        testsupport::writeFileBytes(fs::path(area) / "N_KOJI.RDM", "jobs");
        EXPECT_TRUE(lha::writeArchive(archive, members));
    }
};

TEST(WholeRestore, ADamagedArchiveIsRefusedAndNoMasterChanges) {
    Masters m;
    const std::string good = fileBytes(m.archive);
    int reportedSuccess = 0, changed = 0;
    for (const auto& damage : testsupport::archiveDamages()) {
        SCOPED_TRACE(damage.kind);
        testsupport::writeFileBytes(m.archive, damage.apply(good));
        const auto before = folderSnapshot(m.area);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        const auto outcome = maint::restoreMasters(m.folder, m.area, false, false);
        EXPECT_EQ(outcome, maint::MasterArchiveOutcome::Failed);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{m.folder + "vxdata.lzh を解凍できませんでした。"});
        EXPECT_EQ(folderSnapshot(m.area), before);
        reportedSuccess += outcome == maint::MasterArchiveOutcome::Done ? 1 : 0;
        changed += folderSnapshot(m.area) != before ? 1 : 0;
    }
    RecordProperty("reportedSuccess", reportedSuccess);
    RecordProperty("changed", changed);
}

// Run in a child process: restores the masters of the environment's area,
// killed where its parent asks (testsupport::childKilledAt).
TEST(WholeRestoreInChild, RestoresUntilKilled) {
    VARNEL_CHILD_ONLY();
    const char* folder = std::getenv("VARNEL_TEST_FOLDER");
    const char* area = std::getenv("VARNEL_TEST_AREA");
    ASSERT_TRUE(folder && area);
    ui::ScriptedDialogs dialogs;
    testsupport::countDiskChangesAsAsked();
    EXPECT_EQ(maint::restoreMasters(folder, area, false, false), maint::MasterArchiveOutcome::Done);
    testsupport::listDiskChangesIfAsked();
}

// The phases of a restore of the masters, in order: the area's lock, then
// the archive's extraction.
std::vector<testsupport::WriterPhase> restorePhases() {
    std::vector<testsupport::WriterPhase> phases = {{"the area's lock taken", {"VARNEL.LCK"}, true}};
    const auto& extraction = testsupport::extractionPhases();
    phases.insert(phases.end(), extraction.begin(), extraction.end());
    return phases;
}

// A restore killed just before each change it makes on the disk (every
// door operation but for the rows of alike ones, of which the first, middle
// and last, and the first, middle and last piece of the members' bytes:
// testsupport::killPointsToTake): after the next start the area is the old
// one or the restored one, and a restore that had begun is finished or
// undone with a message saying which.
TEST(WholeRestore, ARestoreKilledAtAnyMomentIsOldOrRestoredAfterTheNextStart) {
    Masters m(8, 150000);
    const auto old = folderSnapshot(m.area);
    std::map<std::string, std::string> restored = old;
    const auto members = lha::readArchive(m.archive);
    ASSERT_TRUE(members);
    for (const auto& member : *members) restored[member.name] = member.data;
    const auto startFromTheOldArea = [&] {
        fs::remove_all(m.area);
        fs::create_directories(m.area);
        for (const auto& [name, bytes] : old) testsupport::writeFileBytes(fs::path(m.area) / name, bytes);
    };
    testsupport::ChildOptions options;
    options.env = {{"VARNEL_TEST_FOLDER", m.folder}, {"VARNEL_TEST_AREA", m.area}};
    constexpr const char* kChild = "WholeRestoreInChild.RestoresUntilKilled";
    const std::vector<std::string> seen = testsupport::changesOfChild(kChild, options);
    ASSERT_EQ(folderSnapshot(m.area), restored);
    const std::vector<int64_t> points = testsupport::killPointsToTake(seen);
    ASSERT_GT(points.size(), 10u);
    // Every phase of the writer is killed in, its bytes too where it writes
    // some.
    ASSERT_EQ(testsupport::phasesWithoutKillPoints(seen, points, restorePhases()), std::vector<std::string>{})
        << testsupport::rowsOf(seen);
    // Killed as the first member's bytes go into the work folder, it holds
    // that member short of its bytes: each write is a change the kills can
    // stop at, not only the flush of the whole file.
    {
        const testsupport::WrittenFile file = testsupport::firstFileWritten(seen, "~lha-extract/new/");
        ASSERT_NE(file.point, 0) << testsupport::rowsOf(seen);
        startFromTheOldArea();
        ASSERT_TRUE(testsupport::childKilledAt(kChild, options, file.point));
        ASSERT_TRUE(fs::exists(file.path)) << file.path;
        EXPECT_LT(fs::file_size(file.path), testsupport::sizeOfMember(*members, file.path)) << file.path;
    }
    int told = 0, wholeOld = 0, wholeNew = 0;
    for (const int64_t point : points) {
        SCOPED_TRACE("killed before change " + std::to_string(point) + " of " + std::to_string(seen.size()) + ": " +
                     seen[point - 1]);
        startFromTheOldArea();
        ASSERT_TRUE(testsupport::childKilledAt(kChild, options, point));

        // The next start.
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        maint::finishInterruptedRestore(m.area);
        const auto now = folderSnapshot(m.area);
        EXPECT_TRUE(now == old || now == restored) << "the area is neither the old one nor the restored one";
        wholeOld += now == old ? 1 : 0;
        wholeNew += now == restored ? 1 : 0;
        // A restore that had begun is finished or undone with a message saying which.
        for (const auto& call : dialogs.calls()) {
            ++told;
            EXPECT_EQ(call.title, maint::kInterruptedRestoreTitle);
            EXPECT_EQ(call.prompt.find(m.area), 0u) << call.prompt;
        }
        if (HasFailure()) break;
    }
    RecordProperty("changes", static_cast<int>(seen.size()));
    RecordProperty("pointsTaken", static_cast<int>(points.size()));
    RecordProperty("toldAtNextStart", told);
    EXPECT_GT(wholeOld, 0);
    EXPECT_GT(wholeNew, 0);
    EXPECT_GT(told, 0);
}

// Each file of a snapshot of the area as "name: old", "name: restored" or
// "name: other", for a comparison that shows which files a kill tore.
std::string filesAgainst(const std::map<std::string, std::string>& now, const std::map<std::string, std::string>& old,
                         const std::map<std::string, std::string>& restored) {
    std::string out;
    for (const auto& [name, bytes] : now) {
        const auto o = old.find(name), r = restored.find(name);
        const bool isOld = o != old.end() && o->second == bytes, isRestored = r != restored.end() && r->second == bytes;
        out += name + (isOld && isRestored ? ": both" : isOld ? ": old" : isRestored ? ": restored" : ": other") + "; ";
    }
    return out;
}

// Run in a child process: restores the masters of the environment's area
// and kills itself at the point of the commit VARNEL_TEST_KILL_AT names (a
// lha::ExtractionStep::KillAt), after VARNEL_TEST_KILL_RENAMES renames.
TEST(WholeRestoreInChild, RestoresUntilKilledAtAPoint) {
    VARNEL_CHILD_ONLY();
    const char* folder = std::getenv("VARNEL_TEST_FOLDER");
    const char* area = std::getenv("VARNEL_TEST_AREA");
    const char* killAt = std::getenv("VARNEL_TEST_KILL_AT");
    const char* renames = std::getenv("VARNEL_TEST_KILL_RENAMES");
    ASSERT_TRUE(folder && area && killAt && renames);
    lha::ExtractionStep::killForTest(static_cast<lha::ExtractionStep::KillAt>(std::atoi(killAt)), std::atoi(renames));
    ui::ScriptedDialogs dialogs;
    maint::restoreMasters(folder, area, false, false);
    FAIL() << "not killed";
}

// A restore killed at each point of its commit. Before the journal has its
// name (every file written; every file flushed) the next start finds the old
// masters and says the restore was undone; from then on it finds every
// restored one and says the restore was finished. Once flushed, every file
// the restore wrote is on the disk before the journal that names it.
TEST(WholeRestore, ARestoreKilledAtEachPointOfItsCommitIsOldOrWholeAfterTheNextStart) {
    using KillAt = lha::ExtractionStep::KillAt;
    struct Point {
        const char* what;
        KillAt at;
        int renames;
        bool restored;  // what the next start finds: the restored masters, else the old ones
        bool flushed;   // every file waits in the work folder, on the disk
    };
    const Point points[] = {
        {"every file written, none flushed", KillAt::WrittenNotFlushed, 0, false, false},
        {"every file flushed, the journal not named", KillAt::FlushedNotCommitted, 0, false, true},
        {"the journal named, no file in place", KillAt::Renames, 0, true, true},
        {"the journal named, half the files in place", KillAt::Renames, 4, true, false},
    };
    constexpr int kMasters = 8;
    Masters m(kMasters, 60000);
    const auto old = folderSnapshot(m.area);
    std::map<std::string, std::string> restored = old;
    const auto members = lha::readArchive(m.archive);
    ASSERT_TRUE(members);
    for (const auto& member : *members) restored[member.name] = member.data;
    ASSERT_NE(restored, old);
    // On a file system that writes everything to memory only (tmpfs) no
    // page is ever waiting for the disk: the check below proves nothing there.
    const bool seesWriteBack = testsupport::holdsWritesBeforeTheDisk(m.dir.path());
    RecordProperty("writeBackSeen", seesWriteBack ? "yes" : "no");
    for (const Point& point : points) {
        SCOPED_TRACE(point.what);
        fs::remove_all(m.area);
        fs::create_directories(m.area);
        for (const auto& [name, bytes] : old) testsupport::writeFileBytes(fs::path(m.area) / name, bytes);
        testsupport::ChildOptions options;
        options.env = {{"VARNEL_TEST_FOLDER", m.folder},
                       {"VARNEL_TEST_AREA", m.area},
                       {"VARNEL_TEST_KILL_AT", std::to_string(static_cast<int>(point.at))},
                       {"VARNEL_TEST_KILL_RENAMES", std::to_string(point.renames)}};
        testsupport::ChildProcess child("WholeRestoreInChild.RestoresUntilKilledAtAPoint", options);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.wait(std::chrono::seconds(60)));
        ASSERT_TRUE(WIFSIGNALED(child.status())) << child.output();
        const fs::path waiting = fs::path(m.area) / lha::kExtractWorkFolder / "new";
        if (point.flushed) {
            int files = 0;
            for (const auto& e : fs::directory_iterator(waiting)) {
                ++files;
                if (seesWriteBack) {
                    EXPECT_EQ(testsupport::pagesNotOnDisk(e.path()), 0u) << e.path().filename();
                }
            }
            EXPECT_EQ(files, kMasters);
        }

        // The next start.
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        maint::finishInterruptedRestore(m.area);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{m.area + (point.restored
                                                         ? " への解凍リストアが中断されていたので、最後まで行いました。"
                                                         : " への解凍リストアが中断されていたので、取り消しました。"
                                                           "データは解凍前のままです。")});
        EXPECT_EQ(filesAgainst(folderSnapshot(m.area), old, restored),
                  filesAgainst(point.restored ? restored : old, old, restored));
    }
}

TEST(WholeRestore, FullDiskDuringARestoreOrABackup) {
    for (const char* name : {"WholeRestoreInChild.RestoreOntoAFullDisk", "WholeRestoreInChild.BackupOntoAFullDisk"}) {
        SCOPED_TRACE(name);
        const auto run = testsupport::runTestInChild(name, testsupport::onSmallDisk());
        EXPECT_TRUE(run.passed) << run.output;
    }
}

TEST(WholeRestoreInChild, RestoreOntoAFullDisk) {
    VARNEL_CHILD_ONLY();
    Masters m(3, 200000);
    testsupport::SmallDisk disk(m.area);
    disk.fill();
    disk.allow(100000);
    const auto before = folderSnapshot(m.area);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(maint::restoreMasters(m.folder, m.area, false, false), maint::MasterArchiveOutcome::Failed);
    // Said as a full disk, naming the area's folder: not as a damaged archive.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{m.area + " のディスクに空きがないため、" + m.folder +
                                                           "vxdata.lzh を解凍できませんでした。"});
    EXPECT_EQ(folderSnapshot(m.area), before);
}

// The same day's earlier backup stays until a new one replaces it whole.
TEST(WholeRestoreInChild, BackupOntoAFullDisk) {
    VARNEL_CHILD_ONLY();
    vb::setToday(vb::Ymd{2026, 12, 10});
    Masters m(3, 1000);
    const std::string target = (m.dir.path() / "bk").string() + "/";
    const maint::BackupNames names = maint::backupNames(m.area, target);
    const fs::path folder = names.backupFolder;
    const fs::path archive = folder / "1_20261210.lzh";
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    ASSERT_EQ(maint::backupAreaCompressed(m.area, target), maint::BackupOutcome::Done);
    const std::string earlier = fileBytes(archive);
    // The area has grown since; the backup folder has no room for it.
    testsupport::writeFileBytes(fs::path(m.area) / "big.mas", masterBytes(400000, 9) + std::string(200000, '\x7f'));
    {
        testsupport::SmallDisk disk(folder);
        disk.fill();
        const auto before = folderSnapshot(folder);
        dialogs.clear();
        dialogs.answer(vb::vbYes).answer(vb::vbOK);
        EXPECT_EQ(maint::backupAreaCompressed(m.area, target), maint::BackupOutcome::Failed);
        EXPECT_EQ(dialogs.last().prompt,
                  target + names.subPath + " に 1_20261210.lzh でバックアップできませんでした。");
        EXPECT_EQ(folderSnapshot(folder), before) << "the earlier backup and nothing else";
        EXPECT_EQ(fileBytes(archive), earlier);
        disk.free();
        dialogs.clear();
        dialogs.answer(vb::vbYes).answer(vb::vbOK);
        EXPECT_EQ(maint::backupAreaCompressed(m.area, target), maint::BackupOutcome::Done);
    }
    const auto read = lha::readArchive(archive);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 5u);
    vb::setToday(std::nullopt);
}

// The master restore on every hostile archive: refused with its message and
// not one master changed, or restored into the files a Windows area holds.
TEST(WholeRestore, HostileNamesAreRefusedOrRestoredAsWindowsWould) {
    int acceptedWrongly = 0, restoredWrongly = 0;
    for (const auto& h : testsupport::hostileArchives()) {
        SCOPED_TRACE(h.what);
        testsupport::ScratchDir dir;
        const std::string area = (dir.path() / "AREA1").string() + "/", folder = (dir.path() / "mas").string() + "/";
        fs::create_directories(area);
        fs::create_directories(folder);
        for (const auto& [name, bytes] : testsupport::hostileTargetFiles())
            testsupport::writeFileBytes(fs::path(area) / name, bytes);
        testsupport::writeFileBytes(fs::path(folder) / maint::kMasterArchiveName, h.bytes);
        const auto before = folderSnapshot(area);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        const auto outcome = maint::restoreMasters(folder, area, false, false);
        const auto after = folderSnapshot(area);
        if (h.restored.empty()) {
            EXPECT_EQ(outcome, maint::MasterArchiveOutcome::Failed);
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{folder + "vxdata.lzh を解凍できませんでした。"});
            EXPECT_EQ(after, before);
            acceptedWrongly += outcome == maint::MasterArchiveOutcome::Done ? 1 : 0;
        } else {
            EXPECT_EQ(outcome, maint::MasterArchiveOutcome::Done);
            EXPECT_EQ(after, h.restored);
            restoredWrongly += after != h.restored ? 1 : 0;
        }
    }
    RecordProperty("acceptedWrongly", acceptedWrongly);
    RecordProperty("restoredWrongly", restoredWrongly);
}

// Run in a child process: puts three files in place, one of them named with
// a line break, and is killed once the journal is on the disk and
// VARNEL_TEST_KILL_AT of them are in place.
TEST(WholeRestoreInChild, PutsANameWithALineBreakInPlaceUntilKilled) {
    VARNEL_CHILD_ONLY();
    const char* area = std::getenv("VARNEL_TEST_AREA");
    const char* killAt = std::getenv("VARNEL_TEST_KILL_AT");
    ASSERT_TRUE(area && killAt);
    lha::ExtractionStep step{fs::path(area)};
    for (const std::string name : {"m0.mas", "ESC_nl\n..", "m1.mas"}) {
        ASSERT_TRUE(step.begin(name));
        ASSERT_TRUE(step.write("new " + name));
        ASSERT_TRUE(step.end(1700000000));
    }
    lha::ExtractionStep::killForTest(lha::ExtractionStep::KillAt::Renames, std::atoi(killAt));
    step.putInPlace();
    FAIL() << "not killed";
}

// A restore of a name with a line break killed after its journal, at each
// point of its renames, is finished by the next start with every file in
// place; the journal a previous version wrote for such a name (one name a
// line) does not read back and is left with a message, the area untouched.
TEST(WholeRestore, AJournalWithALineBreakInANameAfterAKillAndTheNextStart) {
    const std::map<std::string, std::string> old = {{"m0.mas", "old m0"}, {"m1.mas", "old m1"}, {"N_KOJI.RDM", "jobs"}};
    std::map<std::string, std::string> fresh = old;
    for (const std::string name : {"m0.mas", "ESC_nl\n..", "m1.mas"}) fresh[name] = "new " + name;
    for (int killAt = 0; killAt <= 3; ++killAt) {
        SCOPED_TRACE("killed after " + std::to_string(killAt) + " renames");
        testsupport::ScratchDir dir;
        const std::string area = (dir.path() / "AREA1").string() + "/";
        fs::create_directories(area);
        for (const auto& [name, bytes] : old) testsupport::writeFileBytes(fs::path(area) / name, bytes);
        testsupport::ChildOptions options;
        options.env = {{"VARNEL_TEST_AREA", area}, {"VARNEL_TEST_KILL_AT", std::to_string(killAt)}};
        testsupport::ChildProcess child("WholeRestoreInChild.PutsANameWithALineBreakInPlaceUntilKilled", options);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.wait(std::chrono::seconds(60)));
        ASSERT_TRUE(WIFSIGNALED(child.status())) << child.output();

        // The next start.
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        maint::finishInterruptedRestore(area);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{area + " への解凍リストアが中断されていたので、最後まで行いました。"});
        EXPECT_EQ(folderSnapshot(area), fresh);
    }

    testsupport::ScratchDir dir;
    const std::string area = (dir.path() / "AREA1").string() + "/";
    const fs::path work = fs::path(area) / lha::kExtractWorkFolder;
    fs::create_directories(work / "new");
    fs::create_directories(work / "old");
    for (const auto& [name, bytes] : old) testsupport::writeFileBytes(fs::path(area) / name, bytes);
    testsupport::writeFileBytes(work / "new" / "ESC_nl\n..", "new");
    testsupport::writeFileBytes(work / "new" / "m1.mas", "new m1");
    testsupport::writeFileBytes(work / "journal", "lha-extract 1\nESC_nl\n..\nm1.mas\nend\n");
    const auto before = folderSnapshot(area);
    for (int start = 0; start < 2; ++start) {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        maint::finishInterruptedRestore(area);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].title, maint::kInterruptedRestoreTitle);
        EXPECT_EQ(dialogs.calls()[0].prompt, area +
                                                 " への解凍リストアが中断されていましたが、その記録が読めないため、"
                                                 "最後まで行うことも取り消すこともできません。" +
                                                 area + "~lha-extract にあるファイルを確かめてください。");
        EXPECT_EQ(folderSnapshot(area), before);
    }
}

}  // namespace whole_restore_test
