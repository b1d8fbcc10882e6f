// A job copy is whole or nothing: killed at every kind of point (while its
// files are built, while they are put in place, while the record is
// registered) and then the target area opened again, or run on a target
// whose disk is full, the target holds either what it held before or the
// whole copy, never a registered job with part of its files. A new temporary
// price of the copied job never takes the code of a copied one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "area_check/unfinished_work.h"
#include "job_copy_fixture.h"
#include "maint/backup.h"
#include "maint/job_copy_commit.h"
#include "maint/job_copy_runs.h"
#include "master/job_price_store.h"
#include "platform/lha/lha.h"
#include "lock_lost_at_clean_up.h"
#include "platform/vb/door.h"
#include "store/tanka_store_b.h"
#include "store/write_step.h"
#include "support/child_process.h"
#include "support/opened_area.h"
#include "support/small_disk.h"

namespace job_copy_whole_test {

using namespace copytest;
using maint::AreaJobCopy;
namespace fs = std::filesystem;

void replaceTree(const fs::path& from, const fs::path& to) {
    for (const auto& e : fs::directory_iterator(to))
        if (e.path().filename() != "zz-filler.bin") fs::remove_all(e.path());
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

constexpr int32_t kSourceNo = 5;
constexpr int32_t kTargetNo = 9;

// A job large enough for a copy to take hundreds of writes: job prices
// (some with package records), breakdown lines using them and master
// prices, sheet lines, its direct cost their sum; job 3 of the target is
// another job that the copy must never touch; with `overwrite` the target
// already has a job 9.
void makeAreas(const std::string& source, const std::string& target, bool overwrite) {
    const int32_t sourceRecord = AddJob(source, kSourceNo, 4);
    {
        testsupport::OpenedArea in(source);
        for (int32_t m = 0; m < 6; ++m) store::AppendTankaA(masterPrice(800 + m, 1000 + m));
    }
    InJob(source, kSourceNo, [] {
        for (int32_t k = 0; k < 40; ++k) {
            store::TankaRecordB p = jobPrice(2000 + k, 100 + k);
            if (k % 5 == 0) p.MeisaiMark = "+";
            store::AppendTankaB(job::ShownJobFiles(), p);
        }
        int32_t n = 0;
        for (int32_t k = 0; k < 60; ++k)
            store::WriteUchiLine(job::ShownJobFiles(), ++n, uchiLine(k % 4 == 0 ? 800 + k % 6 : 2000 + k % 40, k + 1));
        for (int32_t k = 0; k < 60; ++k) store::AppendMeiLine(job::ShownJobFiles(), sheetLine(k % 3 == 0 ? 800 + k % 6 : 2001 + k % 39, 2000 + 5 * (k % 8), 1));
    });
    {
        // Line k at quantity k + 1: master 800 + m at district 4 costs
        // 1,004 + m, job price 2000 + j costs 100 + j.
        double direct = 0;
        for (int32_t k = 0; k < 60; ++k) direct += (k % 4 == 0 ? 1004 + k % 6 : 100 + k % 40) * (k + 1);
        testsupport::OpenedArea in(source);
        job::KojiRecord r = job::GetKojiRecord(sourceRecord);
        r.DirectCost = {direct, direct};
        job::PutKojiRecord(sourceRecord, r);
    }
    AddJob(target, 3, 2, "ほかの工事");
    InJob(target, 3, [] { store::AppendTankaB(job::ShownJobFiles(), jobPrice(2000, 7)); });
    if (!overwrite) return;
    AddJob(target, kTargetNo, 2, "上書きされる工事");
    InJob(target, kTargetNo, [] {
        for (int32_t k = 0; k < 70; ++k) store::AppendTankaB(job::ShownJobFiles(), jobPrice(3000 + k, 9));
        for (int32_t n = 1; n <= 80; ++n) store::WriteUchiLine(job::ShownJobFiles(), n, uchiLine(3000 + n % 70, 2));
        store::AppendMeiLine(job::ShownJobFiles(), sheetLine(3001, 3000, 1));
    });
}

AreaJobCopy copyOf(const std::string& source, const std::string& target, bool overwrite) {
    AreaJobCopy c;
    c.sourceFolder = source;
    c.targetFolder = target;
    c.sourceRecord = maint::FindJobInArea(source, kSourceNo);
    c.targetNo = kTargetNo;
    c.targetRecord = overwrite ? maint::FindJobInArea(target, kTargetNo) : 0;
    c.convertMasterPrices = true;
    return c;
}

// The child: the copy, killed at its `VARNEL_KILL_AT`-th write.
TEST(JobCopyKilledInChild, Copies) {
    VARNEL_CHILD_ONLY();
    ui::ScriptedDialogs quiet;
    vb::setProgramFolder(std::getenv("VARNEL_KILL_PROGRAM"));
    const std::string source = std::string(std::getenv("VARNEL_KILL_SOURCE")) + "/";
    const std::string target = std::string(std::getenv("VARNEL_KILL_TARGET")) + "/";
    shell::state().DataFolderPath = source;
    AreaJobCopy c = copyOf(source, target, std::string(std::getenv("VARNEL_KILL_OVERWRITE")) == "1");
    store::WriteStep::failAfterWritesForTest(std::atoi(std::getenv("VARNEL_KILL_AT")), true);
    EXPECT_TRUE(maint::CopyJobBetweenAreas(c));
}

class JobCopyWhole : public TwoAreas {
protected:
    // Pristine areas under `name`, a copy of them made in-process, and the
    // number of writes that copy took.
    struct Case {
        fs::path source, target;
        Tree before, after;
        int64_t writes = 0;
    };
    Case prepare(const std::string& name, bool overwrite) {
        Case c;
        c.source = root.path() / (name + "-src");
        c.target = root.path() / (name + "-tgt");
        fs::create_directories(c.source);
        fs::create_directories(c.target);
        makeAreas(c.source.string() + "/", c.target.string() + "/", overwrite);
        c.before = readTree(c.target);
        const fs::path work = root.path() / (name + "-ref");
        fs::copy(c.target, work, fs::copy_options::recursive);
        AreaJobCopy copy = copyOf(c.source.string() + "/", work.string() + "/", overwrite);
        const int64_t from = store::WriteStep::writesForTest();
        EXPECT_TRUE(maint::CopyJobBetweenAreas(copy));
        c.writes = store::WriteStep::writesForTest() - from;
        // The copy's direct cost is that of its own lines at its own prices
        // (the master prices converted at the job's district), so the
        // killed runs that end as it does are right too.
        EXPECT_EQ(FiguresOffOwnFiles(work.string() + "/", kTargetNo, true), "") << name;
        c.after = readTree(work);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        return c;
    }
};

TEST_F(JobCopyWhole, KilledAnywhereTheNextOpeningLeavesTheOldTargetOrTheWholeCopy) {
    struct Scenario {
        const char* name;
        bool overwrite;
    };
    int kills = 0, half = 0, finished = 0, putBack = 0;
    for (const Scenario& s : {Scenario{"new", false}, Scenario{"overwrite", true}}) {
        const Case c = prepare(s.name, s.overwrite);
        ASSERT_GT(c.writes, 200) << s.name;
        // Points spread over the whole copy, and every one of its last writes
        // (the job put in place and registered).
        std::vector<int64_t> points;
        for (int64_t n = 0; n < c.writes - 30; n += c.writes / 25) points.push_back(n);
        for (int64_t n = c.writes - 30; n <= c.writes; ++n) points.push_back(n);
        const fs::path source = root.path() / (std::string(s.name) + "-run-src");
        const fs::path target = root.path() / (std::string(s.name) + "-run-tgt");
        for (int64_t at : points) {
            fs::remove_all(source);
            fs::remove_all(target);
            fs::copy(c.source, source, fs::copy_options::recursive);
            fs::copy(root.path() / (std::string(s.name) + "-tgt"), target, fs::copy_options::recursive);
            testsupport::ChildOptions options;
            options.env = {{"VARNEL_KILL_PROGRAM", program.path().string()},
                           {"VARNEL_KILL_SOURCE", source.string()},
                           {"VARNEL_KILL_TARGET", target.string()},
                           {"VARNEL_KILL_OVERWRITE", s.overwrite ? "1" : "0"},
                           {"VARNEL_KILL_AT", std::to_string(at)}};
            testsupport::ChildProcess child("JobCopyKilledInChild.Copies", options);
            ASSERT_TRUE(child.started());
            ASSERT_TRUE(child.wait(std::chrono::seconds(60))) << s.name << " at " << at;
            const bool killed = WIFSIGNALED(child.status());
            if (killed) ++kills;
            // The next opening of the target.
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
            ui::ScriptedDialogs opening;
            std::vector<std::string> said;
            opening.onUnexpected = [&said](const std::string& what) { said.push_back(what); };
            const maint::InterruptedJobCopy left = maint::FinishInterruptedJobCopy(target.string() + "/");
            if (left == maint::InterruptedJobCopy::Finished) ++finished;
            if (left == maint::InterruptedJobCopy::PutBack) ++putBack;
            EXPECT_EQ(said.size(), left == maint::InterruptedJobCopy::None ? 0u : 1u) << s.name << " at " << at;
            const std::string v = verdict(readTree(target), c.before, c.after);
            if (v != "before" && v != "after") ++half;
            EXPECT_TRUE(v == "before" || v == "after") << s.name << ", killed at write " << at << ": " << v;
            if (!killed) {
                EXPECT_EQ(v, "after") << s.name << " at " << at << ": ran to its end";
            }
        }
    }
    RecordProperty("kills", kills);
    RecordProperty("halfJobs", half);
    std::cout << "kills " << kills << ", half jobs " << half << ", finished on opening " << finished
              << ", put back on opening " << putBack << "\n";
    EXPECT_GT(kills, 60);
}

// The area's lock lost (VARNEL.LCK removed) before each change of a job
// copy's clean-up in turn, once the job is in place: the copy says the job
// was copied and that its folder could not be cleared because the lock was
// lost; the next opening of the area clears the folder, saying so, and
// leaves the whole copy; a later copy into the area then runs. A clean-up
// that lost its lock half-way once left a plan naming a record already
// removed, which stopped every later opening and copy.
TEST_F(JobCopyWhole, TheLockLostAtEachChangeOfTheCleanUpLeavesAFolderTheNextOpeningClears) {
    for (const bool overwrite : {false, true}) {
        const std::string name = overwrite ? "lost-overwrite" : "lost-new";
        const Case c = prepare(name, overwrite);
        const fs::path source = root.path() / (name + "-run-src");
        const fs::path target = root.path() / (name + "-run-tgt");
        const fs::path folder = target / area_check::kJobCopyFolder;
        int points = 0;
        for (int at = 1;; ++at) {
            SCOPED_TRACE(name + ", the lock lost before change " + std::to_string(at) + " of the clean-up");
            fs::remove_all(source);
            fs::remove_all(target);
            fs::copy(c.source, source, fs::copy_options::recursive);
            fs::copy(root.path() / (name + "-tgt"), target, fs::copy_options::recursive);
            shell::state().DataFolderPath = source.string() + "/";
            // The clean-up's changes: from the first removal or renaming
            // of the plan in the copy's folder once the plan is there, each
            // removal there and the folder's own.
            int seen = 0;
            testsupport::loseLockAtCleanUpChange(folder, target / "VARNEL.LCK", at, seen);
            dialogs.clear();
            std::vector<std::string> said;
            dialogs.onUnexpected = [&said](const std::string& what) { said.push_back(what); };
            AreaJobCopy copy = copyOf(source.string() + "/", target.string() + "/", overwrite);
            EXPECT_TRUE(maint::CopyJobBetweenAreas(copy));
            vb::door::setBeforeUseForTest(nullptr);
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
            if (seen < at) break;  // the clean-up has no change left to lose the lock before
            ++points;
            // Told: the job copied, the lock lost, the folder left.
            EXPECT_EQ(said.size(), 1u) << testing::PrintToString(said);
            if (!said.empty()) {
                EXPECT_NE(said[0].find("のコピーは終わりましたが"), std::string::npos) << said[0];
                EXPECT_NE(said[0].find("VARNEL.LCK が削除されたか置き換えられたため"), std::string::npos) << said[0];
            }
            // The next opening: the folder cleared, and said.
            said.clear();
            const maint::InterruptedJobCopy left = maint::FinishInterruptedJobCopy(target.string() + "/");
            EXPECT_NE(left, maint::InterruptedJobCopy::Stuck) << testing::PrintToString(said);
            EXPECT_EQ(said.size(), 1u) << testing::PrintToString(said);
            EXPECT_EQ(verdict(readTree(target), c.before, c.after), "after");
            EXPECT_FALSE(fs::exists(folder));
            // A later copy into the area (over the copied job) runs.
            said.clear();
            AreaJobCopy again = copyOf(source.string() + "/", target.string() + "/", true);
            EXPECT_TRUE(maint::CopyJobBetweenAreas(again)) << testing::PrintToString(said);
            EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
            EXPECT_FALSE(fs::exists(folder));
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
        }
        // The plan renamed, each file, the mark and the folder.
        EXPECT_GE(points, 4) << name;
    }
}

// What a build before this one left when its clean-up stopped after it
// removed the record file: the plan alone, naming a record file already
// gone. The next opening finds the copy carried out (the job at the plan's
// record has every file the plan built in place, none in the folder),
// clears the folder and says so, and a later copy runs. The same plan with
// a built file still in the folder is no copy carried out: it is left, and
// said, as before.
TEST_F(JobCopyWhole, APlanLeftNamingARecordAlreadyRemovedIsFinishedWhenTheCopyWasCarriedOut) {
    const Case c = prepare("left-plan", true);
    const fs::path source = root.path() / "left-plan-run-src";
    const fs::path target = root.path() / "left-plan-run-tgt";
    const fs::path folder = target / area_check::kJobCopyFolder;
    for (const bool builtFileLeft : {false, true}) {
        SCOPED_TRACE(builtFileLeft ? "a built file still in the folder" : "every built file in place");
        fs::remove_all(source);
        fs::remove_all(target);
        fs::copy(c.source, source, fs::copy_options::recursive);
        fs::copy(root.path() / "left-plan-tgt", target, fs::copy_options::recursive);
        shell::state().DataFolderPath = source.string() + "/";
        // The copy, its plan as written taken on the way.
        std::string plan;
        vb::door::setBeforeUseForTest([&](vb::door::Touch, const std::string& path) {
            if (plan.empty() && path == (folder / area_check::kCopyPlan).string() && fs::exists(path))
                plan = std::string(std::istreambuf_iterator<char>(std::ifstream(path, std::ios::binary).rdbuf()), {});
        });
        AreaJobCopy copy = copyOf(source.string() + "/", target.string() + "/", true);
        EXPECT_TRUE(maint::CopyJobBetweenAreas(copy));
        vb::door::setBeforeUseForTest(nullptr);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        ASSERT_FALSE(plan.empty());
        ASSERT_EQ(verdict(readTree(target), c.before, c.after), "after");
        // The folder as the build before left it.
        fs::create_directory(folder);
        { std::ofstream(folder / area_check::kCopyPlan, std::ios::binary) << plan; }
        if (builtFileLeft)
            fs::copy_file(target / (job::FileBaseOf(kTargetNo) + ".UCH"), folder / (job::FileBaseOf(kTargetNo) + ".UCH"));
        std::vector<std::string> said;
        dialogs.clear();
        dialogs.onUnexpected = [&said](const std::string& what) { said.push_back(what); };
        const maint::InterruptedJobCopy left = maint::FinishInterruptedJobCopy(target.string() + "/");
        EXPECT_EQ(said.size(), 1u) << testing::PrintToString(said);
        if (builtFileLeft) {
            EXPECT_EQ(left, maint::InterruptedJobCopy::Stuck);
            EXPECT_TRUE(fs::exists(folder / area_check::kCopyPlan)) << "the folder was not left as it was";
            continue;
        }
        EXPECT_EQ(left, maint::InterruptedJobCopy::Finished) << testing::PrintToString(said);
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_EQ(verdict(readTree(target), c.before, c.after), "after");
        said.clear();
        AreaJobCopy again = copyOf(source.string() + "/", target.string() + "/", true);
        EXPECT_TRUE(maint::CopyJobBetweenAreas(again)) << testing::PrintToString(said);
        EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
    }
}

// A backup of an area that a copy killed before its commit left its folder
// in (the copy into that area was running in another program, and the area
// was not opened since), restored into an empty folder, gives back the
// area's registered jobs byte for byte and nothing else: the backup leaves
// the copy's folder out. And an archive that holds such a folder (made by
// an earlier version) restores without writing any of its files into the
// folder: none of the copy's files stands in the area as an orphan, nor
// over a job of the area.
TEST_F(JobCopyWhole, ABackupTakenBesideAKilledCopysFolderRestoresTheRegisteredJobsOnly) {
    const Case c = prepare("backup", false);
    const fs::path source = root.path() / "backup-run-src", target = root.path() / "backup-run-tgt";
    fs::copy(c.source, source, fs::copy_options::recursive);
    fs::copy(root.path() / "backup-tgt", target, fs::copy_options::recursive);
    testsupport::ChildOptions options;
    options.env = {{"VARNEL_KILL_PROGRAM", program.path().string()},
                   {"VARNEL_KILL_SOURCE", source.string()},
                   {"VARNEL_KILL_TARGET", target.string()},
                   {"VARNEL_KILL_OVERWRITE", "0"},
                   {"VARNEL_KILL_AT", std::to_string(c.writes * 3 / 4)}};
    testsupport::ChildProcess child("JobCopyKilledInChild.Copies", options);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait(std::chrono::seconds(60)));
    ASSERT_TRUE(WIFSIGNALED(child.status())) << child.output();
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();
    // The copy's work waits in its folder, uncommitted, under the names of
    // the job it makes; the area's own files are as before the copy.
    const fs::path stage = target / area_check::kJobCopyFolder;
    ASSERT_TRUE(fs::is_directory(stage));
    ASSERT_FALSE(fs::exists(stage / "PLAN"));
    int staged = 0;
    for (const auto& e : fs::directory_iterator(stage))
        if (e.path().stem().string() == job::FileBaseOf(kTargetNo)) ++staged;
    ASSERT_GT(staged, 2);
    Tree areaOwn = readTree(target);
    std::erase_if(areaOwn, [](const auto& file) { return file.first.starts_with(area_check::kJobCopyFolder); });
    ASSERT_EQ(areaOwn, c.before);

    const fs::path backups = root.path() / "bk";
    fs::create_directories(backups);
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    ASSERT_EQ(maint::backupAreaCompressed(target.string() + "/", backups.string() + "/"), maint::BackupOutcome::Done);
    const fs::path archive = fs::path(maint::backupNames(target.string() + "/", backups.string() + "/").backupFolder) /
                             maint::areaArchiveName();
    const auto members = lha::listArchive(archive);
    ASSERT_TRUE(members);
    std::set<std::string> archived;
    for (const lha::Member& m : *members) archived.insert(m.name);
    std::set<std::string> own;
    for (const auto& [name, bytes] : c.before) own.insert(name);
    EXPECT_EQ(archived, own);

    // Restored into an empty folder: the registered jobs, nothing else.
    const fs::path restored = root.path() / "restored";
    fs::create_directories(restored);
    ASSERT_EQ(lha::Unlha("e -cm " + archive.string() + " " + restored.string() + "/"), 0);
    EXPECT_EQ(readTree(restored), c.before);
    EXPECT_EQ(maint::FindJobInArea(restored.string() + "/", kTargetNo), 0);

    // The archive of the whole folder, the copy's folder in it.
    const fs::path withWork = root.path() / "with-work.lzh";
    ASSERT_EQ(lha::Unlha("a -x1 -r2 " + withWork.string() + " " + target.string() + "/ !VARNEL.LCK"), 0);
    const fs::path again = root.path() / "restored-again";
    fs::create_directories(again);
    ASSERT_EQ(lha::Unlha("e -cm " + withWork.string() + " " + again.string() + "/"), 0);
    EXPECT_EQ(readTree(again), c.before);
}

// The child: the copy on a target whose disk runs full at several points.
class JobCopyFullDiskInChild : public JobCopyWhole {};

TEST(JobCopyFullDisk, ATargetThatRunsFullKeepsItsOldStateOrGetsTheWholeCopy) {
    const auto run = testsupport::runTestInChild("JobCopyFullDiskInChild.Copies", testsupport::onSmallDisk(),
                                                 std::chrono::seconds(240));
    EXPECT_TRUE(run.passed) << run.output;
}

TEST_F(JobCopyFullDiskInChild, Copies) {
    VARNEL_CHILD_ONLY();
    std::string report;
    int refused = 0;
    bool tmpfs = false;
    for (bool overwrite : {false, true}) {
        const std::string name = overwrite ? "full-overwrite" : "full-new";
        const Case c = prepare(name, overwrite);
        const fs::path target = root.path() / (name + "-disk");
        fs::create_directories(target);
        fs::copy(c.target, target, fs::copy_options::recursive);
        testsupport::SmallDisk disk(target);
        tmpfs = disk.kind() == testsupport::SmallDisk::Kind::Tmpfs;
        // Room for nothing, then for more and more of the copy.
        for (std::size_t room : {0u, 2048u, 8192u, 40000u, 120000u, 400000u, 4000000u}) {
            disk.free();
            vb::closeOpenFiles();
            replaceTree(c.target, target);
            store::SlotIndex::forgetAll();
            disk.fill();
            disk.allow(room);
            dialogs.clear();
            for (int i = 0; i < 8; ++i) dialogs.answer(ui::vbOK);
            AreaJobCopy copy = copyOf(c.source.string() + "/", target.string() + "/", overwrite);
            const bool done = maint::CopyJobBetweenAreas(copy);
            disk.free();
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
            if (!done) ++refused;
            const std::string v = verdict(readTree(target), c.before, c.after);
            const std::string expected = done ? "after" : "before";
            if (v != expected) report += name + " room " + std::to_string(room) + ": " + v + "; ";
        }
    }
    if (tmpfs && refused == 0) report += "the disk never ran full; ";
    EXPECT_EQ(report, "");
}

}  // namespace

namespace job_copy_whole_test {

// A copy to a new number has no .COD: the next temporary code of the copy
// starts from the default (or whatever the session's counter holds) while
// the copied prices sit on those codes. The proposal passes over every code
// the copy holds, so a new price never takes a copied one's code.
TEST_F(JobCopyWhole, ANewTemporaryPriceOfACopiedJobNeverTakesACopiedCode) {
    makeAreas(source(), target(), false);
    AreaJobCopy c = copyOf(source(), target(), false);
    ASSERT_TRUE(maint::CopyJobBetweenAreas(c));
    ASSERT_FALSE(vb::fileExists(fileOf(target(), kTargetNo, ".COD")));
    const auto copied = records<store::TankaRecordB>(fileOf(target(), kTargetNo, ".RDM"));
    for (int32_t counter : {0, 2000, 2017, 2039}) {  // no counter yet, the default, inside the copied codes
        InJob(target(), kTargetNo, [&] {
            shell::state().NextTempCode = counter;
            const std::optional<int32_t> code = store::ProposeJobPriceCodeB(job::ShownJobFiles());
            ASSERT_TRUE(code.has_value());
            for (const store::TankaRecordB& p : copied) EXPECT_NE(*code, p.Code) << "counter " << counter;
            EXPECT_EQ(*code, 2040) << "counter " << counter;
        });
    }
    InJob(target(), kTargetNo, [&] {
        const int32_t code = *store::ProposeJobPriceCodeB(job::ShownJobFiles());
        store::AppendTankaB(job::ShownJobFiles(), jobPrice(code, 1));
    });
    const auto after = records<store::TankaRecordB>(fileOf(target(), kTargetNo, ".RDM"));
    ASSERT_EQ(after.size(), copied.size() + 1);
    for (std::size_t i = 0; i < copied.size(); ++i) EXPECT_EQ(after[i].encode(), copied[i].encode()) << i;
}

}  // namespace
