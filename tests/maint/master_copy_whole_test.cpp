// A copy of masters into another data area (the basic unit prices with
// their sheets, the classes) is whole or nothing: killed before each of its
// changes of the disk in turn (every record and index slot written while it
// is built, every file put in place, its plan, its clean-up), and the target
// then opened again, the target holds every file byte for byte as before the
// copy or as the uninterrupted copy leaves it, and no work folder.
#include <gtest/gtest.h>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "area_check/unfinished_work.h"
#include "job_copy_fixture.h"
#include "maint/area_work.h"
#include "maint/backup.h"
#include "maint/class_copy.h"
#include "maint/master_copy.h"
#include "maint/master_copy_commit.h"
#include "platform/lha/lha.h"
#include "lock_lost_at_clean_up.h"
#include "platform/vb/door.h"
#include "store/bunrui_records.h"
#include "store/class_master.h"
#include "store/mei_store_a.h"
#include "support/child_process.h"
#include "support/class_records.h"
#include "support/eventually.h"

namespace master_copy_whole_test {

using testsupport::large;
using testsupport::middle;
using testsupport::small;

using namespace copytest;

// What a stuck copy's message says of its folder.
const std::string kRemoveTheFolder =
    "確かめ終えたら、このフォルダーを削除してください。削除するまで、この領域へのマスターコピーとデータ転送はできません"
    "。";

store::TankaRecordA sheetPrice(int32_t code, double price) {
    store::TankaRecordA p = masterPrice(code, price);
    p.MeisaiMark = "+";
    return p;
}

store::MeiLineRecordA basicLine(int32_t component, int32_t owner, double qty) {
    store::MeiLineRecordA l;
    l.ComponentCode = component;
    l.OwnerCode = owner;
    l.Quantity = qty;
    return l;
}

// Source: prices 1 to 5, 2 and 5 made by sheets (two lines and one, a line
// of sheet 9 between them). Target: prices 1 and 3 priced otherwise, a
// sheet line of its own.
void makePriceAreas(const std::string& source, const std::string& target) {
    {
        testsupport::OpenedArea in(source);
        for (int32_t c = 1; c <= 5; ++c)
            store::AppendTankaA(c == 2 || c == 5 ? sheetPrice(c, 10 * c) : masterPrice(c, 10 * c));
        store::AppendMeiLineA(basicLine(1, 2, 3));
        store::AppendMeiLineA(basicLine(3, 9, 1));
        store::AppendMeiLineA(basicLine(4, 2, 2));
        store::AppendMeiLineA(basicLine(1, 5, 7));
    }
    testsupport::OpenedArea in(target);
    store::AppendTankaA(masterPrice(1, 11));
    store::AppendTankaA(masterPrice(3, 33));
    store::AppendMeiLineA(basicLine(3, 1, 4));
}

// Source: large classes 29 and 30 with three middle and two small classes.
// Target: its 50 large classes already there (29 named otherwise), one middle
// and one small class of its own.
void makeClassAreas(const std::string& source, const std::string& target) {
    const store::Area here{source}, there{target};
    store::PutBunrui1(here, 29, large(29, "L29"));
    store::PutBunrui1(here, 30, large(30, "L30"));
    store::PutBunrui2(here, 1, middle(29, 1, "M29-1"));
    store::PutBunrui2(here, 2, middle(29, 2, "M29-2"));
    store::PutBunrui2(here, 3, middle(30, 1, "M30-1"));
    store::PutBunrui3(here, 1, small(29, 1, 1, "S29-1-1"));
    store::PutBunrui3(here, 2, small(30, 1, 2, "S30-1-2"));
    for (int16_t n = 1; n <= 50; ++n) store::PutBunrui1(there, n, n == 29 ? large(29, "old") : store::Bunrui1Record{});
    store::PutBunrui2(there, 1, middle(29, 1, "kept"));
    store::PutBunrui3(there, 1, small(31, 1, 1, "kept"));
}

// A copy as the windows start it, answering Yes to its question.
struct Scenario {
    const char* name;
    void (*make)(const std::string& source, const std::string& target);
    std::function<bool(const std::string& source, const std::string& target)> run;  // true: Finished
};

// The copy of basic prices in `mode` (1 adding, 2 all anew), and of classes
// in `mode` (2 adding and replacing, 3 all anew).
std::function<bool(const std::string&, const std::string&)> pricesCopy(int mode) {
    return [mode](const std::string& source, const std::string& target) {
        maint::MasterCopyJob job;
        job.sourceFolder = source;
        job.targetFolder = target;
        job.mode = mode;
        return maint::runMasterCopy(job) == maint::MasterCopyEnd::Finished;
    };
}
std::function<bool(const std::string&, const std::string&)> classesCopy(int mode) {
    return [mode](const std::string& source, const std::string& target) {
        maint::ClassCopyJob job{source, target, mode, true, false};
        return maint::runClassCopy(job) == maint::ClassCopyEnd::Finished;
    };
}

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = {
        {"basic prices, adding", makePriceAreas, pricesCopy(1)},
        {"basic prices, all anew", makePriceAreas, pricesCopy(2)},
        {"classes, adding and replacing", makeClassAreas, classesCopy(2)},
        {"classes, all anew", makeClassAreas, classesCopy(3)},
    };
    return all;
}

const Scenario& scenarioNamed(const std::string& name) {
    for (const Scenario& s : scenarios())
        if (name == s.name) return s;
    throw std::runtime_error("no scenario " + name);
}

// The child: the copy of VARNEL_KILL_SCENARIO, killed before its
// VARNEL_KILL_AT-th change of the disk; with -1 it runs to its end and
// reports how many changes it made.
TEST(MasterCopyKilledInChild, Copies) {
    VARNEL_CHILD_ONLY();
    vb::setProgramFolder(std::getenv("VARNEL_KILL_PROGRAM"));
    const std::string source = std::string(std::getenv("VARNEL_KILL_SOURCE")) + "/";
    const std::string target = std::string(std::getenv("VARNEL_KILL_TARGET")) + "/";
    shell::state().DataFolderPath = source;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes);
    const Scenario& s = scenarioNamed(std::getenv("VARNEL_KILL_SCENARIO"));
    const int64_t at = std::atoll(std::getenv("VARNEL_KILL_AT"));
    const int64_t from = vb::diskChangesForTest();
    vb::killAtDiskChangeForTest(at);
    EXPECT_TRUE(s.run(source, target));
    testsupport::reportProgress("changes " + std::to_string(vb::diskChangesForTest() - from));
}

class MasterCopyWhole : public TwoAreas {
protected:
    // The scenario's areas made in `pristine` ("src", "tgt"); the target's files.
    Tree makePristine(const Scenario& s, const fs::path& pristine) {
        fs::create_directories(pristine / "src");
        fs::create_directories(pristine / "tgt");
        s.make((pristine / "src").string() + "/", (pristine / "tgt").string() + "/");
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        return readTree(pristine / "tgt");
    }
    // The copy run in a child on fresh copies of the pristine areas into
    // `run`, killed at change `at` (-1: not killed); the child's status and
    // the changes it reported.
    struct Outcome {
        int status = 0;
        int64_t changes = -1;
    };
    Outcome runChild(const Scenario& s, const fs::path& pristine, const fs::path& run, int64_t at) {
        fs::create_directories(run);
        for (const char* side : {"src", "tgt"}) {
            fs::remove_all(run / side);
            fs::copy(pristine / side, run / side, fs::copy_options::recursive);
        }
        testsupport::ChildOptions options;
        options.env = {{"VARNEL_KILL_PROGRAM", program.path().string()},
                       {"VARNEL_KILL_SOURCE", (run / "src").string()},
                       {"VARNEL_KILL_TARGET", (run / "tgt").string()},
                       {"VARNEL_KILL_SCENARIO", s.name},
                       {"VARNEL_KILL_AT", std::to_string(at)}};
        testsupport::ChildProcess child("MasterCopyKilledInChild.Copies", options);
        Outcome o;
        EXPECT_TRUE(child.started());
        EXPECT_TRUE(child.wait(std::chrono::seconds(60))) << s.name << " at " << at;
        o.status = child.status();
        for (const std::string& line : child.progress())
            if (line.starts_with("changes ")) o.changes = std::stoll(line.substr(8));
        if (at < 0) {
            EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << child.output();
        }
        return o;
    }
};

// One copy at a time (each kill is a child process of its own).
class MasterCopyKilled : public MasterCopyWhole, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(MasterCopyKilled, BeforeAnyChangeTheNextOpeningLeavesTheOldTargetOrTheWholeCopy) {
    const Scenario& s = scenarios()[GetParam()];
    const fs::path pristine = root.path() / "pristine";
    const fs::path run = root.path() / "run";
    const Tree before = makePristine(s, pristine);

    // The uninterrupted copy, and the number of its changes.
    const Outcome whole = runChild(s, pristine, run, -1);
    const Tree after = readTree(run / "tgt");
    ASSERT_GT(whole.changes, 20);
    ASSERT_NE(after, before) << "the copy changes the target";
    EXPECT_FALSE(fs::exists(run / "tgt" / area_check::kMasterCopyFolder));

    int kills = 0, finished = 0, putBack = 0;
    for (int64_t at = 0; at <= whole.changes; ++at) {
        const Outcome o = runChild(s, pristine, run, at);
        const bool killed = WIFSIGNALED(o.status);
        kills += killed ? 1 : 0;
        EXPECT_EQ(killed, at < whole.changes) << "at " << at;
        // The next opening of the target.
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        ui::ScriptedDialogs opening;
        std::vector<std::string> said;
        opening.onUnexpected = [&said](const std::string& what) { said.push_back(what); };
        const maint::InterruptedMasterCopy left = maint::FinishInterruptedMasterCopy((run / "tgt").string());
        finished += left == maint::InterruptedMasterCopy::Finished ? 1 : 0;
        putBack += left == maint::InterruptedMasterCopy::PutBack ? 1 : 0;
        EXPECT_NE(left, maint::InterruptedMasterCopy::Stuck) << "at " << at;
        EXPECT_EQ(said.size(), left == maint::InterruptedMasterCopy::None ? 0u : 1u) << "at " << at;
        const std::string v = verdict(readTree(run / "tgt"), before, after);
        EXPECT_TRUE(v == "before" || v == "after") << "killed before change " << at << ": " << v;
        // What the opening says is what it left.
        if (left == maint::InterruptedMasterCopy::Finished) {
            EXPECT_EQ(v, "after") << "at " << at;
        }
        if (left == maint::InterruptedMasterCopy::PutBack) {
            EXPECT_EQ(v, "before") << "at " << at;
        }
        EXPECT_FALSE(fs::exists(run / "tgt" / area_check::kMasterCopyFolder)) << "at " << at;
    }
    std::cout << s.name << ": " << whole.changes << " changes, kills " << kills << ", finished on opening " << finished
              << ", put back on opening " << putBack << "\n";
    EXPECT_GT(finished, 0);
    EXPECT_GT(putBack, 0);
}

INSTANTIATE_TEST_SUITE_P(Copies, MasterCopyKilled, ::testing::Range<std::size_t>(0, scenarios().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name;
                             for (const char ch : std::string(scenarios()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

// The area's lock lost (VARNEL.LCK removed) before each change of a copy's
// clean-up in turn, once its files are in place, for each kind of copy:
// the end message says the copy was made and that its folder could not be
// cleared because the lock was lost; the next opening of the area clears
// the folder, saying so, and leaves the whole copy; a later copy into the
// area then runs.
TEST_F(MasterCopyWhole, TheLockLostAtEachChangeOfTheCleanUpIsSaidAndTheNextOpeningClearsTheFolder) {
    // Each copy as its window starts it, with what its end message adds.
    const auto run = [](std::size_t scenario, const std::string& source, const std::string& target,
                        std::string& folderLeft) {
        const auto left = [&folderLeft](const std::string& text) { folderLeft = text; };
        if (scenario < 2) {
            maint::MasterCopyJob job;
            job.sourceFolder = source;
            job.targetFolder = target;
            job.mode = scenario == 0 ? 1 : 2;
            maint::MasterCopyHooks hooks;
            hooks.folderLeft = left;
            return maint::runMasterCopy(job, hooks) == maint::MasterCopyEnd::Finished;
        }
        maint::ClassCopyJob job{source, target, scenario == 2 ? 2 : 3, true, false};
        maint::ClassCopyHooks hooks;
        hooks.folderLeft = left;
        return maint::runClassCopy(job, hooks) == maint::ClassCopyEnd::Finished;
    };
    for (std::size_t i = 0; i < scenarios().size(); ++i) {
        const Scenario& s = scenarios()[i];
        const fs::path pristine = root.path() / ("pristine-" + std::to_string(i));
        const fs::path runs = root.path() / ("run-" + std::to_string(i));
        const Tree before = makePristine(s, pristine);
        runChild(s, pristine, runs, -1);  // the uninterrupted copy
        const Tree after = readTree(runs / "tgt");
        const fs::path target = runs / "tgt";
        const fs::path folder = target / area_check::kMasterCopyFolder;
        int points = 0;
        for (int at = 1;; ++at) {
            SCOPED_TRACE(std::string(s.name) + ", the lock lost before change " + std::to_string(at) + " of the clean-up");
            for (const char* side : {"src", "tgt"}) {
                fs::remove_all(runs / side);
                fs::copy(pristine / side, runs / side, fs::copy_options::recursive);
            }
            shell::state().DataFolderPath = (runs / "src").string() + "/";
            int seen = 0;
            testsupport::loseLockAtCleanUpChange(folder, target / "VARNEL.LCK", at, seen);
            dialogs.clear();
            dialogs.answer(ui::vbYes);
            std::vector<std::string> said;
            dialogs.onUnexpected = [&said](const std::string& what) { said.push_back(what); };
            std::string folderLeft;
            EXPECT_TRUE(run(i, (runs / "src").string() + "/", target.string() + "/", folderLeft));
            vb::door::setBeforeUseForTest(nullptr);
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
            if (seen < at) {
                EXPECT_EQ(folderLeft, "");
                break;
            }
            ++points;
            EXPECT_NE(folderLeft.find("コピーは終わりましたが"), std::string::npos) << folderLeft;
            EXPECT_NE(folderLeft.find("VARNEL.LCK が削除されたか置き換えられたため"), std::string::npos) << folderLeft;
            // The next opening.
            dialogs.clear();
            said.clear();
            const maint::InterruptedMasterCopy left = maint::FinishInterruptedMasterCopy(target.string());
            EXPECT_TRUE(left == maint::InterruptedMasterCopy::Finished || left == maint::InterruptedMasterCopy::None);
            EXPECT_EQ(said.size(), left == maint::InterruptedMasterCopy::None ? 0u : 1u) << testing::PrintToString(said);
            EXPECT_EQ(verdict(readTree(target), before, after), "after");
            EXPECT_FALSE(fs::exists(folder));
            // A later copy into the area runs.
            dialogs.clear();
            dialogs.answer(ui::vbYes);
            std::string again;
            EXPECT_TRUE(run(i, (runs / "src").string() + "/", target.string() + "/", again));
            EXPECT_EQ(again, "");
            EXPECT_FALSE(fs::exists(folder));
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
        }
        EXPECT_GE(points, 3) << s.name;
    }
}

// A copy of basic prices killed between the two renames of its unit prices
// (the area's own set aside in the copy's folder, the copy's not yet in
// place), after which another program wrote an empty nM-DATA.mas into the
// area, as the transfer program's look at the area once did: the next
// opening can neither finish the copy nor put it back. It says where the
// area's own masters lie and how to put them back; both backups of the area
// keep the copy's folder; put back as the message says, the area holds
// every file as before the copy.
TEST_F(MasterCopyWhole, ACopyLeftStuckIsKeptByTheBackupsAndSaysHowToPutTheMastersBack) {
    const Scenario& s = scenarios()[0];
    const fs::path pristine = root.path() / "pristine", run = root.path() / "run";
    const Tree before = makePristine(s, pristine);
    const Outcome whole = runChild(s, pristine, run, -1);
    const fs::path area = run / "tgt", work = area / area_check::kMasterCopyFolder;
    int64_t at = 0;
    for (; at < whole.changes; ++at) {
        runChild(s, pristine, run, at);
        if (fs::exists(work / "nM-DATA.mas.old") && !fs::exists(area / "nM-DATA.mas")) break;
    }
    ASSERT_LT(at, whole.changes) << "no kill left the area without its prices";
    std::ofstream(area / "nM-DATA.mas", std::ios::binary);
    const Tree left = readTree(area);

    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    ASSERT_EQ(maint::FinishInterruptedMasterCopy(area.string()), maint::InterruptedMasterCopy::Stuck);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string said = dialogs.messages()[0];
    EXPECT_EQ(readTree(area), left);
    // The copy builds the prices and sheet lines with their indexes anew in
    // its folder; the area's prices were the one file set aside so far.
    EXPECT_EQ(said,
              area.string() +
                  "/ へのマスターコピーが中断されたあと、コピー先のマスターがほかのプログラムに書き換えられたため、"
                  "最後まで行うことも取り消すこともできません。" +
                  work.string() +
                  " にあるファイルを確かめてください。\n"
                  "コピー前のマスターは nM-DATA.mas.old としてこのフォルダーにあります。名前の .old を除いて"
                  "データ領域に戻し、このフォルダーを削除すると、コピー前のマスターに戻ります。\n"
                  "コピーしたマスターは nM-DATA.mas、nM-IXO.mas、nM-IXO2.mas、nM-IXO3.mas、nM-IXO4.mas、"
                  "nM-IXO5.mas、nM-IXR.mas、nMEI.mas、nMEIXm.MAS、nMEIXo.MAS としてこのフォルダーにあります。\n" +
                  kRemoveTheFolder + "\nこのフォルダーはデータのバックアップに含まれます。");

    // Both backups of the area hold the copy's folder whole.
    maint::setFreeSpaceSource([](const std::string&) -> int64_t { return 1 << 30; });
    const fs::path bk = root.path() / "bk";
    fs::create_directories(bk);
    dialogs.clear();
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    ASSERT_EQ(maint::backupAreaCompressed(area.string() + "/", bk.string() + "/"), maint::BackupOutcome::Done);
    ASSERT_EQ(maint::backupAreaCopy(area.string() + "/", bk.string() + "/"), maint::BackupOutcome::Done);
    maint::setFreeSpaceSource({});
    const fs::path backupFolder = bk / "run" / "tgt";
    const auto archived = lha::readArchive(backupFolder / maint::areaArchiveName());
    ASSERT_TRUE(archived);
    Tree packed;
    for (const lha::Member& m : *archived) packed[m.name] = m.data;
    const Tree copied = readTree(backupFolder);
    Tree inFolder;
    for (const auto& [name, bytes] : left)
        if (name.starts_with(std::string(area_check::kMasterCopyFolder) + "/")) inFolder[name] = bytes;
    ASSERT_TRUE(inFolder.contains("MASCOPY.TMP/nM-DATA.mas.old"));
    EXPECT_EQ(inFolder.at("MASCOPY.TMP/nM-DATA.mas.old"), before.at("nM-DATA.mas"));
    for (const auto& [name, bytes] : inFolder) {
        EXPECT_EQ(packed.contains(name) ? packed.at(name) : "", bytes) << name;
        EXPECT_EQ(copied.contains(name) ? copied.at(name) : "", bytes) << name;
    }

    // The masters put back as the message says: each file it names with
    // ".old" moved into the area under its name without it, and the folder
    // removed. The area is then as before the copy, and the next start
    // finds nothing left and says nothing.
    const std::string head = "\nコピー前のマスターは ", tail = " としてこのフォルダーにあります。";
    const auto from = said.find(head);
    ASSERT_NE(from, std::string::npos) << said;
    const auto to = said.find(tail, from);
    ASSERT_TRUE(said.substr(to).starts_with(tail + "名前の .old を除いてデータ領域に戻し、このフォルダーを削除すると"))
        << said;
    std::string names = said.substr(from + head.size(), to - from - head.size());
    for (std::size_t start = 0; start <= names.size();) {
        const std::size_t end = std::min(names.find("、", start), names.size());
        const std::string name = names.substr(start, end - start);
        ASSERT_TRUE(name.ends_with(".old")) << name;
        fs::rename(work / name, area / name.substr(0, name.size() - 4));
        start = end + std::string("、").size();
    }
    fs::remove_all(work);
    EXPECT_EQ(verdict(readTree(area), before, {}), "before");
    vb::closeOpenFiles();
    dialogs.clear();
    maint::FinishInterruptedWork(area.string());  // what the start does with the area
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(verdict(readTree(area), before, {}), "before");
}

// A file as a plan names it: device, inode, size and time of change of its
// bytes (stat), "-" for none.
std::string stamp(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "-";
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
}

// The next copy of masters into an area that a killed one left (its plan
// written, one file built) finishes that one first, says so, and then
// copies. A left one that can be neither finished nor put back stops every
// copy of masters into the area, nothing written: a plan that does not
// read, or one whose target another program wrote since the kill (carried
// out, the copy would undo that write).
TEST_F(MasterCopyWhole, ACopyIntoAnAreaAKilledCopyLeftFinishesItFirstOrRefuses) {
    const struct {
        const char* what;
        bool planReads, writtenSince;
        const char* said;  // how the first message begins, after the area
    } cases[] = {
        {"a plan to carry out", true, false, " へのマスターコピーが中断されていたので、最後まで行いました。"},
        {"a plan that does not read", false, false,
         " へのマスターコピーが中断されていましたが、最後まで行うことも取り消すこともできません。"},
        {"a target written since", true, true,
         " へのマスターコピーが中断されたあと、コピー先のマスターがほかのプログラムに書き換えられたため、"},
    };
    for (const Scenario& s : {scenarios()[0], scenarios()[2]})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(s.name) + ", " + c.what);
            fs::remove_all(area.path());
            fs::remove_all(other.path());
            fs::create_directories(area.path());
            fs::create_directories(other.path());
            s.make(source(), target());
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
            // The one file built is the target's own, as a copy that found
            // nothing to change builds it.
            const std::string built = fs::exists(other.path() / "bun1.mas") ? "bun1.mas" : "nM-DATA.mas";
            const fs::path work = other.path() / area_check::kMasterCopyFolder;
            fs::create_directories(work);
            fs::copy_file(other.path() / built, work / built);
            other.writeText(std::string(area_check::kMasterCopyFolder) + "/PLAN",
                            c.planReads ? "+ " + built + " " + built + " " + stamp(other.path() / built) + " " +
                                              stamp(work / built) + "\nend\n"
                                        : "+ N_KOJI.RDM N_KOJI.RDM - -\nend\n");
            if (c.writtenSince) {
                // Written again until its time of change differs from the
                // plan's (a file system's clock ticks coarser than a write).
                const std::string planned = stamp(other.path() / built);
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        other.writeText(built, other.readText(built));
                        return stamp(other.path() / built) != planned;
                    },
                    testsupport::kEventuallyMs));
            }
            const Tree before = readTree(other.path());
            dialogs.clear();
            dialogs.answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
            const bool copied = s.run(source(), target());
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_TRUE(dialogs.messages()[0].starts_with(target() + c.said)) << dialogs.messages()[0];
            if (c.planReads && !c.writtenSince) {
                EXPECT_TRUE(copied);
                EXPECT_FALSE(fs::exists(work));
            } else {
                EXPECT_FALSE(copied);
                EXPECT_EQ(dialogs.messages().size(), 1u);
                EXPECT_EQ(readTree(other.path()), before);
            }
        }
}

}  // namespace master_copy_whole_test
