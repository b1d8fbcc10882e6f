// A copy into a data area has what it wrote on the disk before it counts as
// done: each copy is killed where it commits (a job copy's plan in place,
// a master or class copy's plan in place) and no page of a file it wrote is
// still waiting for the disk then. Without that flush a power cut could leave
// a copy done whose pages were never written. The same copy killed just
// before its flush must have pages waiting: else the commit's check could
// not tell a copy that flushes from one that does not.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "area_check/unfinished_work.h"
#include "job_copy_fixture.h"
#include "maint/class_copy.h"
#include "maint/commit_point.h"
#include "maint/job_copy_commit.h"
#include "maint/job_copy_runs.h"
#include "maint/master_copy.h"
#include "store/class_master.h"
#include "support/archive_damage.h"
#include "support/child_process.h"
#include "support/pages_on_disk.h"

namespace copy_flush_test {

using namespace copytest;

// The writers, run from the source area (the program's open one) into the
// target, each killed at its commit.
const std::map<std::string, std::function<void(const std::string& source, const std::string& target, int32_t job)>>&
writers() {
    static const std::map<std::string, std::function<void(const std::string&, const std::string&, int32_t)>> all = {
        {"job copy into another area",
         [](const std::string& source, const std::string& target, int32_t job) { CopyJobTo(source, target, job, 12); }},
        {"price-adjusted copy",
         [](const std::string&, const std::string&, int32_t job) {
             maint::RateJobCopy c;
             c.sourceRecord = job;
             c.targetNo = 12;
             c.factor = maint::FactorOfRate(10);
             maint::CopyJobWithRates(c);
         }},
        {"copy of basic prices",
         [](const std::string& source, const std::string& target, int32_t) { CopyPricesTo(source, target); }},
        {"copy of classes",
         [](const std::string& source, const std::string& target, int32_t) { CopyClassesTo(source, target); }},
    };
    return all;
}

// The files of `folder` and of the copy's build folder in it.
std::vector<fs::path> filesUnder(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.push_back(e.path());
    return out;
}

// The line the child prints at its kill, followed by the pages waiting.
constexpr const char* kWaitingAtKill = "pages waiting at the kill: ";

// Run in a child process: the writer VARNEL_TEST_WRITER from the area
// VARNEL_TEST_SOURCE (the program folder VARNEL_TEST_PROGRAM) into
// VARNEL_TEST_TARGET, killed at its flush point ("flush") or its commit.
TEST(CopyFlushInChild, CopiesUntilCommitted) {
    VARNEL_CHILD_ONLY();
    vb::setProgramFolder(std::getenv("VARNEL_TEST_PROGRAM"));
    const std::string source = std::getenv("VARNEL_TEST_SOURCE");
    shell::state().DataFolderPath = source;
    ui::ScriptedDialogs dialogs;
    // At the kill the child says how many pages of the area it writes are
    // waiting for the disk: looked at there, before another program's flush
    // of the file system (a test beside this one) can write them.
    const fs::path written = std::getenv("VARNEL_TEST_WRITTEN");
    maint::killAtPointForTest(
        std::string(std::getenv("VARNEL_TEST_KILL_AT")) == "flush" ? maint::KillPoint::Flush : maint::KillPoint::Commit,
        [written] {
            uint64_t waiting = 0;
            for (const fs::path& f : filesUnder(written))
                if (f.filename() != "VARNEL.LCK") waiting += testsupport::pagesNotOnDisk(f).value_or(0);
            std::printf("%s%llu\n", kWaitingAtKill, static_cast<unsigned long long>(waiting));
            std::fflush(stdout);
        });
    writers().at(std::getenv("VARNEL_TEST_WRITER"))(source, std::getenv("VARNEL_TEST_TARGET"),
                                                    std::atoi(std::getenv("VARNEL_TEST_JOB")));
    FAIL() << "not killed";
}

class CopyFlush : public TwoAreas {
protected:
    void fill() {
        for (int32_t c = 1; c <= 400; ++c) store::AppendTankaA(masterPrice(c, 100 * c));
        const store::Area here{source()};
        for (int n : {1, 29}) {
            store::Bunrui1Record l;
            l.ClassNo = static_cast<int16_t>(n);
            l.ClassName = "大" + std::to_string(n);
            store::PutBunrui1(here, n, l);
        }
        for (uint8_t m = 1; m <= 40; ++m) {
            store::Bunrui2Record r;
            r.LargeCode = 29;
            r.MiddleCode = m;
            r.ClassName = "中" + std::to_string(m);
            store::PutBunrui2(here, m, r);
        }
        sourceRecord = addJob(source(), 5);
        inJob(source(), 5, [] {
            for (int32_t c = 100; c < 300; ++c) store::AppendTankaB(job::ShownJobFiles(), jobPrice(c, 500));
            for (int32_t n = 1; n <= 200; ++n) store::WriteUchiLine(job::ShownJobFiles(), n, uchiLine(99 + n, 2));
        });
        addJob(target(), 9);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
    }
    int32_t sourceRecord = 0;
};

TEST_F(CopyFlush, EveryCopyHasWhatItWroteOnTheDiskWhenItCommits) {
    if (!testsupport::holdsWritesBeforeTheDisk(root.path()))
        GTEST_SKIP() << "this file system keeps no written page waiting for the disk";
    for (const auto& [name, run] : writers()) {
        for (const std::string killAt : {"flush", "commit"}) {
            SCOPED_TRACE(name + ", killed at its " + killAt);
            // Killed before its flush, the copy must have left pages
            // waiting, as the child saw them at the kill. The kernel may
            // still write some back before that look (another program's
            // flush of the file system): the copy then runs again, up to
            // five times, until a page is seen waiting.
            for (int attempt = 1; attempt <= 5; ++attempt) {
                vb::closeOpenFiles();
                fs::remove_all(area.path());
                fs::remove_all(other.path());
                TearDown();
                SetUp();
                fill();
                const bool intoSource = name == "price-adjusted copy";
                const fs::path written = intoSource ? area.path() : other.path();
                // What the fixture wrote goes to the disk first: a page left
                // waiting at the kill is the copy's own.
                testsupport::flushFilesUnder(root.path());
                const auto before = testsupport::readFolderFiles(written);
                testsupport::ChildOptions options;
                options.env = {{"VARNEL_TEST_PROGRAM", program.path().string()},
                               {"VARNEL_TEST_SOURCE", source()},
                               {"VARNEL_TEST_TARGET", target()},
                               {"VARNEL_TEST_JOB", std::to_string(sourceRecord)},
                               {"VARNEL_TEST_WRITER", name},
                               {"VARNEL_TEST_KILL_AT", killAt},
                               {"VARNEL_TEST_WRITTEN", written.string()}};
                testsupport::ChildProcess child("CopyFlushInChild.CopiesUntilCommitted", options);
                ASSERT_TRUE(child.started());
                ASSERT_TRUE(child.wait(std::chrono::seconds(60)));
                ASSERT_TRUE(WIFSIGNALED(child.status())) << child.output();
                const std::size_t said = child.output().find(kWaitingAtKill);
                ASSERT_NE(said, std::string::npos) << child.output();
                const uint64_t waiting = std::stoull(child.output().substr(said + std::strlen(kWaitingAtKill)));
                int changed = 0;
                for (const fs::path& f : filesUnder(written)) {
                    if (f.filename() == "VARNEL.LCK") continue;
                    const std::string rel = fs::relative(f, written).string();
                    if (before.contains(rel) && before.at(rel) == testsupport::fileBytes(f)) continue;
                    ++changed;
                    const auto pages = testsupport::pagesNotOnDisk(f);
                    ASSERT_TRUE(pages.has_value()) << rel;
                    if (killAt == "commit") {
                        EXPECT_EQ(*pages, 0u) << rel;
                    }
                }
                if (killAt == "flush" && waiting == 0 && attempt < 5) continue;
                EXPECT_GT(changed, 0) << "the copy wrote nothing before its commit";
                if (killAt == "flush") {
                    EXPECT_GT(waiting, 0u) << "no page was waiting before the flush, five times";
                }
                if (killAt == "commit") {
                    const char* stage = name.starts_with("job") || intoSource ? area_check::kJobCopyFolder
                                                                              : area_check::kMasterCopyFolder;
                    EXPECT_TRUE(fs::exists(written / stage / "PLAN")) << "killed once its plan was in place";
                }
                break;
            }
        }
    }
}

}  // namespace copy_flush_test
