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
constexpr int32_t kOtherNo = 88;
constexpr const char* kOtherName = "他のプログラムの工事";
// What the other program is told: its area, the job it deletes first (when
// set) and the job it registers.
constexpr const char* kAreaVariable = "VARNEL_RACE_AREA";
constexpr const char* kDeleteVariable = "VARNEL_RACE_DELETE";
constexpr const char* kRegisterVariable = "VARNEL_RACE_REGISTER";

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

    // Another program, in a process of its own, registers job `registered`
    // in `folder`, having deleted job `deleted` first when it is above 0.
    void otherProgram(const std::string& folder, int32_t registered, int32_t deleted = 0) {
        testsupport::ChildOptions options;
        options.env = {{kAreaVariable, folder}, {kRegisterVariable, std::to_string(registered)}};
        if (deleted > 0) options.env.emplace_back(kDeleteVariable, std::to_string(deleted));
        const testsupport::ChildRun run = testsupport::runTestInChild("OtherProgram.RegistersAJob", options);
        ASSERT_TRUE(run.passed) << run.output;
    }

    // Deletes every record of job `no` in `folder`, so that a round of a
    // test starts without it.
    void deleteJob(const std::string& folder, int32_t no) {
        const testsupport::OpenedArea in(folder);
        for (const int32_t r : recordsHolding(folder, no)) {
            job::state().CurrentJobNo = no;
            job::state().CurrentJobRecord = static_cast<int16_t>(r);
            job::DeleteJob();
        }
    }

    // The two job copies, as their windows start them onto job `targetNo`
    // at `targetRecord` (0: a new job).
    struct Copy {
        const char* name;
        bool intoOtherArea;
        std::function<bool(int32_t targetNo, int32_t targetRecord)> run;
    };
    std::vector<Copy> copies() {
        return {
            {"copy into another area", true,
             [this](int32_t targetNo, int32_t targetRecord) {
                 maint::AreaJobCopy c;
                 c.sourceFolder = source();
                 c.targetFolder = target();
                 c.sourceRecord = sourceRecord;
                 c.targetNo = targetNo;
                 c.targetRecord = targetRecord;
                 return maint::CopyJobBetweenAreas(c);
             }},
            {"copy with rates", false,
             [this](int32_t targetNo, int32_t targetRecord) {
                 maint::RateJobCopy c;
                 c.sourceRecord = sourceRecord;
                 c.targetNo = targetNo;
                 c.targetRecord = targetRecord;
                 return maint::CopyJobWithRates(c);
             }},
        };
    }

    int32_t sourceRecord = 0;
};

TEST_F(CopyTargetRace, ANumberRegisteredByAnotherProgramAfterTheDecisionIsAskedAboutAgain) {
    for (const Copy& copy : copies()) {
        for (const int answer : {ui::vbNo, ui::vbYes}) {
            SCOPED_TRACE(std::string(copy.name) + (answer == ui::vbYes ? ", Yes" : ", No"));
            const std::string folder = copy.intoOtherArea ? target() : source();
            const fs::path path = copy.intoOtherArea ? other.path() : area.path();
            // The window's decision: the number is free.
            ASSERT_EQ(maint::DecideCopyTarget(sourceRecord, maint::FindJobInArea(folder, kRacedNo),
                                              !copy.intoOtherArea),
                      maint::CopyTargetDecision::NewJob);
            otherProgram(folder, kRacedNo);
            const std::vector<int32_t> registered = recordsHolding(folder, kRacedNo);
            ASSERT_EQ(registered.size(), 1u);
            const Tree afterOther = readTree(path);

            dialogs.clear();
            dialogs.answer(answer);
            const bool copied = copy.run(kRacedNo, 0);

            // One record and one slot of the number, the other program's record.
            EXPECT_EQ(recordsHolding(folder, kRacedNo), registered);
            EXPECT_EQ(slotsHolding(folder, kRacedNo), registered);
            // The overwrite question, asked again, once.
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"上書きしますか？"});
            if (!dialogs.calls().empty()) {
                EXPECT_EQ(dialogs.calls()[0].title, "コピー先に同じ番号があります。");
            }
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
            deleteJob(folder, kRacedNo);
        }
    }
}

// The job the user agreed to overwrite is deleted by another program, which
// then registers a job of another number in the record freed. The copy does
// not write at the record decided (that job would be lost): the number is
// free now, so the copy is added as a new job, with nothing asked.
TEST_F(CopyTargetRace, AJobToOverwriteThatAnotherProgramDeletedIsCopiedAsANewJob) {
    for (const Copy& copy : copies()) {
        SCOPED_TRACE(copy.name);
        const std::string folder = copy.intoOtherArea ? target() : source();
        const fs::path path = copy.intoOtherArea ? other.path() : area.path();
        otherProgram(folder, kRacedNo);
        const int32_t agreed = maint::FindJobInArea(folder, kRacedNo);
        // The window's decision: another job to overwrite, and the user agreed.
        ASSERT_EQ(maint::DecideCopyTarget(sourceRecord, agreed, !copy.intoOtherArea),
                  maint::CopyTargetDecision::AskOverwrite);
        otherProgram(folder, kOtherNo, kRacedNo);
        // The other program's new job took the record freed.
        ASSERT_EQ(recordsHolding(folder, kOtherNo), std::vector<int32_t>{agreed});
        ASSERT_TRUE(recordsHolding(folder, kRacedNo).empty());
        const std::string otherLines = bytesOf(fileOf(folder, kOtherNo, ".UCH"));

        dialogs.clear();
        EXPECT_TRUE(copy.run(kRacedNo, agreed));

        EXPECT_TRUE(dialogs.messages().empty());
        // The other program's job as it left it.
        EXPECT_EQ(recordsHolding(folder, kOtherNo), std::vector<int32_t>{agreed});
        EXPECT_EQ(slotsHolding(folder, kOtherNo), std::vector<int32_t>{agreed});
        EXPECT_EQ(text::rtrimBlanks(job::GetKojiRecord(folder, agreed).JobName1), kOtherName);
        EXPECT_EQ(bytesOf(fileOf(folder, kOtherNo, ".UCH")), otherLines);
        // The copy, once, at a record of its own.
        const std::vector<int32_t> copied = recordsHolding(folder, kRacedNo);
        ASSERT_EQ(copied.size(), 1u);
        EXPECT_NE(copied[0], agreed);
        EXPECT_EQ(slotsHolding(folder, kRacedNo), copied);
        EXPECT_EQ(text::rtrimBlanks(job::GetKojiRecord(folder, copied[0]).JobName1), "コピー元");
        if (HasFailure()) return;
        deleteJob(folder, kRacedNo);
        deleteJob(folder, kOtherNo);
    }
}

// Run in a child process by the tests above: the other program, which holds
// the area it opened, deletes a job there when told to (the number entered,
// the job deleted) and registers one through the job form's rules (the
// number entered, the header saved), with a breakdown line of its own.
class OtherProgram : public testsupport::DataArea {};

TEST_F(OtherProgram, RegistersAJob) {
    VARNEL_CHILD_ONLY();
    const std::string folder = std::getenv(kAreaVariable);
    ASSERT_TRUE(shell::HoldDataArea(folder));
    shell::state().DataFolderPath = folder;
    int16_t pending = 0;
    if (const char* deleted = std::getenv(kDeleteVariable)) {
        ASSERT_EQ(job::EnterJobNumber(deleted, pending), job::JobEntry::Opened);
        ASSERT_TRUE(job::DeleteJob().empty());
    }
    ASSERT_EQ(job::EnterJobNumber(std::getenv(kRegisterVariable), pending), job::JobEntry::Created);
    job::JobHeader header = job::NewJobHeader();
    header.JobName1 = kOtherName;
    header.WorkType = "1";
    ASSERT_EQ(job::SaveJob(header, pending), 0);
    store::WriteUchiLine(job::ShownJobFiles(), 1, uchiLine(4321, 3));
}

}  // namespace copy_target_race_test
