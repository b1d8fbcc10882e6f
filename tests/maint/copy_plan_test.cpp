// A copy's plan cut short (a damaged disk, a hand) is never carried out as
// far as it goes: each copy is killed where its plan is in place and
// nothing of it carried out yet, the plan is cut at each byte of its last
// field and where each of its lines begins, and the next opening of the
// area refuses it, naming the copy's folder, with the target and the folder
// as they were; the whole plan put back, the opening finishes the copy as
// the uninterrupted copy leaves the target.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "area_check/unfinished_work.h"
#include "job_copy_fixture.h"
#include "maint/commit_point.h"
#include "maint/job_copy_commit.h"
#include "maint/job_copy_runs.h"
#include "maint/master_copy.h"
#include "maint/master_copy_commit.h"
#include "support/archive_damage.h"
#include "support/child_process.h"

namespace copy_plan_test {

using namespace copytest;

struct Copy {
    const char* folder;  // where it builds the copy
    std::function<void(const std::string& source, const std::string& target, int32_t job)> run;
    std::function<void(const std::string& target)> finish;  // the next opening's
};

const std::map<std::string, Copy>& copies() {
    static const std::map<std::string, Copy> all = {
        {"job copy",
         {area_check::kJobCopyFolder,
          [](const std::string& source, const std::string& target, int32_t job) { CopyJobTo(source, target, job, 12); },
          [](const std::string& target) { maint::FinishInterruptedJobCopy(target); }}},
        {"copy of basic prices",
         {area_check::kMasterCopyFolder,
          [](const std::string& source, const std::string& target, int32_t) { CopyPricesTo(source, target); },
          [](const std::string& target) { maint::FinishInterruptedMasterCopy(target); }}},
    };
    return all;
}

// Run in a child process: the copy VARNEL_TEST_COPY from the area
// VARNEL_TEST_SOURCE into VARNEL_TEST_TARGET, killed once its plan is in
// place.
TEST(CopyPlanInChild, CopiesUntilItsPlanIsInPlace) {
    VARNEL_CHILD_ONLY();
    vb::setProgramFolder(std::getenv("VARNEL_TEST_PROGRAM"));
    const std::string source = std::getenv("VARNEL_TEST_SOURCE");
    shell::state().DataFolderPath = source;
    ui::ScriptedDialogs dialogs;
    dialogs.onUnexpected = [](const std::string&) {};
    maint::killAtPointForTest(maint::KillPoint::Commit);
    copies().at(std::getenv("VARNEL_TEST_COPY")).run(source, std::getenv("VARNEL_TEST_TARGET"),
                                                     std::atoi(std::getenv("VARNEL_TEST_JOB")));
    FAIL() << "not killed";
}

// The cuts of a plan: each length from the start of its last field (in
// the last line before the end line, after its last blank) to one byte
// short of the whole, and the start of every line after the first.
std::vector<size_t> cutsOf(const std::string& plan) {
    std::vector<size_t> lineStarts{0};
    for (size_t i = 0; i + 1 < plan.size(); ++i)
        if (plan[i] == '\n') lineStarts.push_back(i + 1);
    size_t last = lineStarts.back();
    if (plan.substr(last) == "end\n" && lineStarts.size() > 1) last = lineStarts[lineStarts.size() - 2];
    const size_t blank = plan.rfind(' ', plan.find('\n', last));
    const size_t field = blank != std::string::npos && blank >= last ? blank + 1 : last;
    std::vector<size_t> cuts;
    for (size_t n = field; n < plan.size(); ++n) cuts.push_back(n);
    for (size_t start : lineStarts)
        if (start > 0 && start < field) cuts.push_back(start);
    return cuts;
}

using CopyPlan = FilledAreas;

TEST_F(CopyPlan, APlanCutShortIsRefusedWithTheTargetUntouchedAndTheWholePlanFinishesTheCopy) {
    const fs::path twin = root.path() / "twin";
    for (const auto& [name, copy] : copies()) {
        SCOPED_TRACE(name);
        vb::closeOpenFiles();
        fs::remove_all(twin);
        fs::copy(other.path(), twin, fs::copy_options::recursive);
        const Tree before = readTree(other.path());
        // What the copy leaves run to its end, on a twin of the target.
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        copy.run(source(), twin.string() + "/", sourceRecord);
        const Tree after = readTree(twin);
        ASSERT_NE(differing(after, before), "");

        testsupport::ChildOptions options;
        options.env = {{"VARNEL_TEST_PROGRAM", program.path().string()},
                       {"VARNEL_TEST_SOURCE", source()},
                       {"VARNEL_TEST_TARGET", target()},
                       {"VARNEL_TEST_JOB", std::to_string(sourceRecord)},
                       {"VARNEL_TEST_COPY", name}};
        testsupport::ChildProcess child("CopyPlanInChild.CopiesUntilItsPlanIsInPlace", options);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.wait(std::chrono::seconds(60)));
        ASSERT_TRUE(WIFSIGNALED(child.status())) << child.output();
        const fs::path stage = other.path() / copy.folder;
        const std::string plan = testsupport::fileBytes(stage / "PLAN");
        ASSERT_FALSE(plan.empty());

        bool refused = true;
        for (size_t cut : cutsOf(plan)) {
            SCOPED_TRACE("the plan cut to " + std::to_string(cut) + " of " + std::to_string(plan.size()) + " bytes");
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
            fs::resize_file(stage / "PLAN", cut);
            const Tree cutShort = readTree(other.path());
            // Refused, naming the copy's folder, nothing moved; a second
            // opening the same.
            for (int opening = 1; opening <= 2 && refused; ++opening) {
                dialogs.clear();
                dialogs.answer(ui::vbOK);
                copy.finish(target());
                EXPECT_EQ(differing(readTree(other.path()), cutShort), "");
                const std::vector<std::string> said = dialogs.messages();
                EXPECT_EQ(said.size(), 1u);
                EXPECT_TRUE(!said.empty() && said[0].find(stage.string()) != std::string::npos)
                    << (said.empty() ? std::string("nothing said") : said[0]);
                refused = fs::exists(stage / "PLAN");
            }
            if (!refused) break;  // carried out: nothing is left to cut
            std::ofstream(stage / "PLAN", std::ios::binary | std::ios::trunc) << plan;
        }
        if (refused) {
            // The whole plan, and the opening finishes the copy.
            dialogs.clear();
            dialogs.answer(ui::vbOK);
            copy.finish(target());
            EXPECT_FALSE(fs::exists(stage));
            EXPECT_EQ(differing(readTree(other.path()), after), "");
        }
        // The next copy starts from the target as it was.
        vb::closeOpenFiles();
        fs::remove_all(other.path());
        fs::create_directories(other.path());
        for (const auto& [file, bytes] : before) other.writeText(file, bytes);
    }
}

}  // namespace copy_plan_test
