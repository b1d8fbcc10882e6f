// A job copy decides in its window whether the target number is new, before
// the copy holds the target area's lock. Another program may register that
// number in between: the copy then looks the number up again under the lock
// and asks the overwrite question again, instead of adding a second record
// of the number and putting its files over the other program's job.
//
// The other program is a process of its own (this test program started anew
// as a child), which holds the area's lock as the program does when it opens
// an area and registers the job through the job form's rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "job/job_commands.h"
#include "job/job_header.h"
#include "job_copy_fixture.h"
#include "maint/copy_target_check.h"
#include "maint/job_copy_runs.h"
#include "platform/text/fixed_field.h"
#include "shell/area_lock.h"
#include "support/child_process.h"
#include "support/folder_files.h"

namespace copy_target_race_test {

using namespace copytest;

constexpr int32_t kRacedNo = 77;
constexpr const char* kOtherName = "他のプログラムの工事";
constexpr const char* kAreaVariable = "VARNEL_RACE_AREA";

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record numbers whose index slot holds job number `no`, read from the
// index file's bytes: 300-byte records of 42 seven-digit slots.
std::vector<int32_t> slotsHolding(const std::string& folder, int32_t no) {
    const std::string bytes = bytesOf(job::jobIndexPath(folder));
    char text[8];
    std::snprintf(text, sizeof text, "%07d", no);
    std::vector<int32_t> out;
    for (std::size_t rec = 0; (rec + 1) * 300 <= bytes.size(); ++rec)
        for (std::size_t slot = 0; slot < 42; ++slot)
            if (bytes.compare(rec * 300 + slot * 7, 7, text) == 0)
                out.push_back(static_cast<int32_t>(rec * 42 + slot + 1));
    return out;
}

// The records of the job file that hold job number `no`.
std::vector<int32_t> recordsHolding(const std::string& folder, int32_t no) {
    const std::string bytes = bytesOf(job::jobFilePath(folder));
    std::vector<int32_t> out;
    for (std::size_t r = 0; (r + 1) * job::KojiRecord::kLength <= bytes.size(); ++r)
        if (job::KojiRecord::decode(bytes.substr(r * job::KojiRecord::kLength, job::KojiRecord::kLength)).JobNo == no)
            out.push_back(static_cast<int32_t>(r + 1));
    return out;
}

class CopyTargetRace : public TwoAreas {
protected:
    void SetUp() override {
        TwoAreas::SetUp();
        sourceRecord = addJob(source(), 5, 3, "コピー元");
        store::AppendTankaA(masterPrice(800, 1000));
        inJob(source(), 5, [] {
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(100, 500));
            store::WriteUchiLine(job::ShownJobFiles(), 1, uchiLine(100, 2));
        });
        addJob(target(), 9);
    }
    void TearDown() override {
        shell::ReleaseDataArea();
        TwoAreas::TearDown();
    }

    // Another program registers job kRacedNo in `folder`, in a process of its own.
    void otherProgramRegisters(const std::string& folder) {
        testsupport::ChildOptions options;
        options.env = {{kAreaVariable, folder}};
        const testsupport::ChildRun run = testsupport::runTestInChild("OtherProgram.RegistersAJob", options);
        ASSERT_TRUE(run.passed) << run.output;
    }

    int32_t sourceRecord = 0;
};

TEST_F(CopyTargetRace, ANumberRegisteredByAnotherProgramAfterTheDecisionIsAskedAboutAgain) {
    struct Copy {
        const char* name;
        bool intoOtherArea;
        // The copy onto job kRacedNo as its window decided it: a new job.
        std::function<bool()> run;
    };
    const Copy copies[] = {
        {"copy into another area", true,
         [this] {
             maint::AreaJobCopy c;
             c.sourceFolder = source();
             c.targetFolder = target();
             c.sourceRecord = sourceRecord;
             c.targetNo = kRacedNo;
             c.targetRecord = 0;
             return maint::CopyJobBetweenAreas(c);
         }},
        {"copy with rates", false,
         [this] {
             maint::RateJobCopy c;
             c.sourceRecord = sourceRecord;
             c.targetNo = kRacedNo;
             c.targetRecord = 0;
             return maint::CopyJobWithRates(c);
         }},
    };
    for (const Copy& copy : copies) {
        for (const int answer : {ui::vbNo, ui::vbYes}) {
            SCOPED_TRACE(std::string(copy.name) + (answer == ui::vbYes ? ", Yes" : ", No"));
            const std::string folder = copy.intoOtherArea ? target() : source();
            const fs::path path = copy.intoOtherArea ? other.path() : area.path();
            // The window's decision: the number is free.
            ASSERT_EQ(maint::DecideCopyTarget(sourceRecord, maint::FindJobInArea(folder, kRacedNo),
                                              !copy.intoOtherArea),
                      maint::CopyTargetDecision::NewJob);
            otherProgramRegisters(folder);
            const std::vector<int32_t> registered = recordsHolding(folder, kRacedNo);
            ASSERT_EQ(registered.size(), 1u);
            const Tree afterOther = readTree(path);

            dialogs.clear();
            dialogs.answer(answer);
            const bool copied = copy.run();

            // One record and one slot of the number, the other program's record.
            EXPECT_EQ(recordsHolding(folder, kRacedNo), registered);
            EXPECT_EQ(slotsHolding(folder, kRacedNo), registered);
            // The overwrite question, asked again, once.
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"上書きしますか？"});
            if (!dialogs.calls().empty()) EXPECT_EQ(dialogs.calls()[0].title, "コピー先に同じ番号があります。");
            const job::KojiRecord now = job::GetKojiRecord(folder, registered[0]);
            if (answer == ui::vbNo) {
                EXPECT_FALSE(copied);
                EXPECT_EQ(text::rtrimBlanks(now.JobName1), kOtherName);
                // Not one file of the other program's job changed.
                EXPECT_EQ(testsupport::filesChanged(afterOther, readTree(path)), "");
            } else {
                EXPECT_TRUE(copied);
                EXPECT_EQ(text::rtrimBlanks(now.JobName1), "コピー元");
                EXPECT_EQ(records<store::UchiRecord>(fileOf(folder, kRacedNo, ".UCH")).size(), 1u);
                EXPECT_EQ(records<store::UchiRecord>(fileOf(folder, kRacedNo, ".UCH"))[0].Code, 100);
            }
            if (HasFailure()) return;
            // The next round starts from a free number again.
            testsupport::OpenedArea in(folder);
            job::state().CurrentJobNo = kRacedNo;
            job::state().CurrentJobRecord = static_cast<int16_t>(registered[0]);
            job::DeleteJob();
        }
    }
}

// Run in a child process by the test above: the other program, which holds
// the area it opened and registers a job there through the job form's rules
// (the number entered, the header saved), with a breakdown line of its own.
class OtherProgram : public testsupport::DataArea {};

TEST_F(OtherProgram, RegistersAJob) {
    VARNEL_CHILD_ONLY();
    const std::string folder = std::getenv(kAreaVariable);
    ASSERT_TRUE(shell::HoldDataArea(folder));
    shell::state().DataFolderPath = folder;
    int16_t pending = 0;
    ASSERT_EQ(job::EnterJobNumber(std::to_string(kRacedNo), pending), job::JobEntry::Created);
    job::JobHeader header = job::NewJobHeader();
    header.JobName1 = kOtherName;
    header.WorkType = "1";
    ASSERT_EQ(job::SaveJob(header, pending), 0);
    store::WriteUchiLine(job::ShownJobFiles(), 1, uchiLine(4321, 3));
}

}  // namespace copy_target_race_test
