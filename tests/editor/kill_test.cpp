// A process storing prices, job prices, sheet lines, breakdown lines, jobs
// with their first job price, classes, range classifications and whole works
// killed (SIGKILL) at changes of the disk spread over its first rounds of
// stores, many times over one data area: after
// each kill, every store the child reported as finished is there whole, and
// on the next use the area is found in step or repaired with a message.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <filesystem>
#include <vector>

#include "editor/index_repair.h"
#include "job/job_commands.h"
#include "job/job_header.h"
#include "job/koji_store.h"
#include "job/zentai_store.h"
#include "job/state.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/class_master.h"
#include "store/file_names.h"
#include "store/index_check.h"
#include "store/mei_store.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/area_job.h"
#include "support/child_process.h"
#include "support/kill_points.h"
#include "support/full_disk.h"
#include "job/sample_area_fixture.h"

namespace kill_test {

namespace fs = std::filesystem;

constexpr int kKills = 100;
constexpr int kStoresPerRun = 40;  // of each kind; a run is killed long before
constexpr int32_t kJob = 61;
constexpr store::ClassCode kFiledUnder{1, 1, 1};  // the range classification's class

// Opens job `number` (registered when new) as the job whose files are used.
void openJob(int32_t number) {
    int16_t pending = 0;
    const auto entry = job::EnterJobNumber(std::to_string(number), pending);
    if (entry == job::JobEntry::Created) {
        job::JobHeader h;
        h.JobName1 = "K" + std::to_string(number);
        h.WorkType = "1";
        job::SaveJob(h, pending);
    }
}

// The stores of one run, numbered from `base` so that no two runs share a code.
void storeUntilKilled(int32_t base) {
    using testsupport::reportProgress;
    openJob(kJob);
    reportProgress("ready");
    for (int k = 0; k < kStoresPerRun; ++k) {
        const int32_t code = base + k;
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "A" + std::to_string(code);
        store::AppendTankaA(a);
        reportProgress("A " + std::to_string(code));

        store::TankaRecordB b;
        b.Code = code;
        b.Name = "B" + std::to_string(code);
        b.MeisaiMark = "+";
        store::AppendTankaB(job::ShownJobFiles(), b);
        reportProgress("B " + std::to_string(code));

        store::MeiLineRecord m;
        m.OwnerCode = code;
        m.ComponentCode = 101;
        m.Quantity = {0, 2};
        const int32_t line = store::AppendMeiLine(job::ShownJobFiles(), m);
        reportProgress("M " + std::to_string(line) + " " + std::to_string(code));

        store::UchiLine u;
        u.line.Code = code;
        u.line.Quantity[1] = 3;
        const int32_t n = store::UchiLineCount(job::ShownJobFiles()) + 1;
        store::WriteUchiLine(job::ShownJobFiles(), n, u);
        reportProgress("U " + std::to_string(n) + " " + std::to_string(code));

        // A middle and a small class, the price above filed under a class,
        // and a new whole work (record, slot and zKno.INI).
        const int large = 1 + code % store::kClassesPerLevel;
        const int middle = 1 + (code / store::kClassesPerLevel) % store::kClassesPerLevel;
        const int32_t mc = store::SaveMiddleClass(large, middle, 0, "C" + std::to_string(code));
        reportProgress("C " + std::to_string(mc) + " " + std::to_string(code));
        const int32_t sm = store::SaveSmallClass(large, middle, 1 + k, 0, "S" + std::to_string(code));
        reportProgress("S " + std::to_string(sm) + " " + std::to_string(code));
        store::SetClassForCodeRange(code, code, kFiledUnder);
        reportProgress("R " + std::to_string(code));
        job::ZentaiRecord z;
        z.ZentaiNo = code;
        z.ZentaiName1 = "Z" + std::to_string(code);
        z.ZentaiInUse = "1";
        int32_t zr = job::FindZentaiRecord(0);
        if (zr <= 0) zr = job::ZentaiRecordCount() + 1;
        job::StoreZentai(zr, z, true);
        reportProgress("Z " + std::to_string(code));

        // A run is killed after a few rounds: new jobs come early in it.
        if (k % 3 == 1) {
            const int32_t number = base + k;  // a job number of its own
            openJob(number);
            reportProgress("J " + std::to_string(number));
            // The first job price of the new job: its index files are made
            // before its record is written.
            reportProgress("p " + std::to_string(number));
            store::TankaRecordB first;
            first.Code = code;
            first.Name = "P" + std::to_string(code);
            store::AppendTankaB(job::ShownJobFiles(), first);
            reportProgress("P " + std::to_string(number) + " " + std::to_string(code));
            openJob(kJob);
        }
    }
}

// What of the stores reported as finished is not there whole; "" when all is.
std::string finishedStoresReport(const std::vector<std::string>& progress) {
    std::string report;
    for (const std::string& line : progress) {
        std::istringstream in(line);
        std::string kind;
        int32_t first = 0, second = 0;
        in >> kind >> first >> second;
        if (kind == "A") {
            const auto found = store::LookupTankaA(first);
            if (!found || found.value.Name.rfind("A" + std::to_string(first), 0) != 0) report += "price " + line + " lost; ";
        } else if (kind == "B") {
            const auto found = store::LookupTankaB(job::ShownJobFiles(), first);
            if (!found || found.value.Name.rfind("B" + std::to_string(first), 0) != 0)
                report += "job price " + line + " lost; ";
        } else if (kind == "M") {
            const auto lines = store::SheetLinesOf(job::ShownJobFiles(), second);
            if (lines.size() != 1 || lines[0] != first || store::GetMeiLine(job::ShownJobFiles(), first).ComponentCode != 101)
                report += "sheet line " + line + " lost; ";
        } else if (kind == "U") {
            if (first > store::UchiLineCount(job::ShownJobFiles()) || store::GetUchiLine(job::ShownJobFiles(), first).line.Code != second)
                report += "breakdown line " + line + " lost; ";
        } else if (kind == "J") {
            job::FindJobSlot(first);
            if (job::state().CurrentJobRecord == 0) report += "job " + line + " lost; ";
        } else if (kind == "P") {
            const auto found = store::LookupTankaB(job::JobFilesOf(first), second);
            if (!found || found.value.Name.rfind("P" + std::to_string(second), 0) != 0)
                report += "first job price " + line + " lost; ";
        } else if (kind == "C" || kind == "S") {
            // The class record with its slot.
            const bool isMiddle = kind == "C";
            const std::string name = isMiddle ? store::GetBunrui2(first).ClassName : store::GetBunrui3(first).ClassName;
            const std::string slot =
                isMiddle ? store::SlotIndex(shell::dataFile(store::files::kBunrui2Index), store::kBunrui2Slots).readSlot(first)
                         : store::SlotIndex(shell::dataFile(store::files::kBunrui3Index), store::kBunrui3Slots).readSlot(first);
            const int large = 1 + second % store::kClassesPerLevel;
            if (name.rfind(kind + std::to_string(second), 0) != 0 || slot.empty() || slot[0] != static_cast<char>(large))
                report += "class " + line + " lost; ";
        } else if (kind == "R") {
            const auto found = store::LookupTankaA(first);
            if (!found || found.value.ClassCode != kFiledUnder) report += "range classification " + line + " lost; ";
        } else if (kind == "Z") {
            const int32_t r = job::FindZentaiRecord(first);
            if (r <= 0 || job::ReadZentaiRecord(r).ZentaiNo != first) report += "whole work " + line + " lost; ";
        }
    }
    return report;
}

// The files of the new job whose first job price was started last; "" when none.
std::string lastStartedFirstPrice(const std::vector<std::string>& progress) {
    for (auto it = progress.rbegin(); it != progress.rend(); ++it)
        if (it->rfind("p ", 0) == 0) return job::FileBaseOf(std::stoi(it->substr(2)));
    return "";
}

// Whether the class indexes differed from what the records give them: they
// are rebuilt from the records and compared with what they held.
bool classIndexesRebuilt() {
    const std::string ix2 = shell::dataFile(store::files::kBunrui2Index);
    const std::string ix3 = shell::dataFile(store::files::kBunrui3Index);
    const std::string before = vb::BinaryFile::readAll(ix2) + "|" + vb::BinaryFile::readAll(ix3);
    store::RebuildClassIndexes();
    store::SlotIndex::forgetAll();
    return vb::BinaryFile::readAll(ix2) + "|" + vb::BinaryFile::readAll(ix3) != before;
}

// Over the sample data area, whose job 61 takes the job prices and lines.
class KillTest : public jobtest::SampleAreaForms {};

TEST(KillInChild, StoresUntilKilled) {
    VARNEL_CHILD_ONLY();
    ui::ScriptedDialogs quiet;
    vb::setProgramFolder(std::getenv("VARNEL_KILL_PROGRAM"));
    shell::state().DataFolderPath = std::string(std::getenv("VARNEL_KILL_AREA")) + "/";
    testsupport::countDiskChangesAsAsked();
    storeUntilKilled(std::atoi(std::getenv("VARNEL_KILL_BASE")));
    testsupport::listDiskChangesIfAsked();
}

// Each run is killed at a change of its own: the kills step through the
// changes of a run's first three rounds of stores (one of which makes a new
// job), so that every kind of store is met part-way, each at many points.
// The runs are taken in slices, each a test of its own over an area of its
// own, so that the test program's parts spread them: slice k runs every
// kKillSlices-th run from the k-th, its kills spread over all the changes.
constexpr int kKillSlices = 4;
class KillSlice : public KillTest, public ::testing::WithParamInterface<int> {};

TEST_P(KillSlice, StoresReportedFinishedSurviveKillsAtChangesAndTheAreaIsInStepOrRepaired) {
    ASSERT_EQ(testsupport::storeReport(), "") << "the sample area is in step to begin with";
    const auto optionsFor = [this](const fs::path& at, int run) {
        testsupport::ChildOptions options;
        options.env = {{"VARNEL_KILL_PROGRAM", program.path().string()},
                       {"VARNEL_KILL_AREA", at.string()},
                       {"VARNEL_KILL_BASE", std::to_string(10000 + run * kStoresPerRun)}};
        return options;
    };
    // The changes of a whole run, listed by one on a copy of the area.
    int64_t firstRounds = 0;
    {
        testsupport::ScratchDir copy;
        fs::copy(area.path(), copy.path(), fs::copy_options::recursive);
        const std::vector<std::string> seen =
            testsupport::changesOfChild("KillInChild.StoresUntilKilled", optionsFor(copy.path(), kKills));
        firstRounds = static_cast<int64_t>(seen.size()) * 3 / kStoresPerRun;
    }
    ASSERT_GT(firstRounds, kKills);
    int repairs = 0, cutRecords = 0, classRepairs = 0;
    for (int run = GetParam(); run < kKills; run += kKillSlices) {
        const int64_t point = 1 + run * firstRounds / kKills;
        testsupport::ChildProcess child("KillInChild.StoresUntilKilled",
                                        testsupport::killedAt(optionsFor(area.path(), run), point));
        ASSERT_TRUE(testsupport::endedKilled(child, point)) << "run " << run;

        // The next use: the job file, the whole works' and the job's indexes
        // checked before anything is read, as opening the job, the whole
        // works and the breakdown does.
        store::SlotIndex::forgetAll();
        job::state().reset();
        store::state().reset();
        ui::ScriptedDialogs dialogs;
        std::vector<std::string> said;
        dialogs.onUnexpected = [&](const std::string& what) { said.push_back(what); };
        job::RepairKojiIndexIfDamaged();
        job::RepairZentaiIndexIfDamaged();
        openJob(kJob);
        editor::RepairTornIndexes(job::ShownJobFiles());
        repairs += static_cast<int>(said.size());
        // A kill inside the write of a record that crosses a page of the file
        // can leave the start of that record at the end of its file. Its store
        // never finished; the bytes lie past the last whole record, so no read
        // sees them as a record, and the next store of that file writes its
        // record over them. Every index must still match its records.
        store::SlotIndex::forgetAll();
        const store::IndexCheck basic = store::CheckBasicIndexes();
        ASSERT_NE(job::state().CurrentJobNo, 0) << "run " << run;
        const store::IndexCheck job = store::CheckJobIndexes(job::ShownJobFiles());
        EXPECT_TRUE(basic.outOfStep.empty() && job.outOfStep.empty())
            << "run " << run << ": " << basic.describe() << job.describe();
        cutRecords += static_cast<int>(basic.cutFiles.size() + job.cutFiles.size());
        // The new job whose first price the kill may have cut: its indexes
        // in step, or repaired when it is opened.
        const std::string started = lastStartedFirstPrice(child.progress());
        if (!started.empty()) {
            const store::JobFiles startedFiles = testsupport::areaJob(started);
            store::SlotIndex::forgetAll();
            repairs += editor::RepairTornIndexes(startedFiles) ? 1 : 0;
            store::SlotIndex::forgetAll();
            EXPECT_EQ(store::CheckJobIndexes(startedFiles).describe(), "") << "run " << run << ": " << started;
            openJob(kJob);
        }
        // A class record whose slot the kill cut off: the class indexes
        // rebuilt from the records by the class master's repair.
        classRepairs += classIndexesRebuilt() ? 1 : 0;
        EXPECT_EQ(finishedStoresReport(child.progress()), "") << "run " << run;
        if (HasFailure()) break;
    }
    RecordProperty("repairs", repairs);
    RecordProperty("cutRecords", cutRecords);
    RecordProperty("classRepairs", classRepairs);
}

INSTANTIATE_TEST_SUITE_P(Runs, KillSlice, ::testing::Range(0, kKillSlices));

}  // namespace
