// The job prints draw the job their request carries, whatever job the
// windows show: its header and names, its lines and prices read from its own
// files, its district, its amounts and results. The shown job's state is
// neither read for the document nor changed by it. (The continuous print and
// the export reprice and store the shown job, so they print that one.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/printed_job.h"
#include "job/state.h"
#include "print/request.h"
#include "print_fixture.h"
#include "shell/print_request.h"
#include "support/area_job.h"

namespace printed_job_test {

class PrintedJobTest : public printtest::PrintFixture {
protected:
    // Job 2, not the shown job 1: its own breakdown (a heading and its own
    // price 101, which the shown job takes from the basic master) and its
    // own prices, written into its files.
    static std::shared_ptr<const job::PrintedJob> otherJob() {
        const store::JobFiles job2 = job::JobFilesOf(2);
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = 101;
        b.Name = "二号の作業員";
        b.Unit = "人";
        b.Price = {30000, 30000};
        store::AppendTankaB(job2);
        uchiLineOf(job2, 1, -1, 0, "別工事の工種", 60000);
        uchiLineOf(job2, 2, 101, 2);

        auto p = std::make_shared<job::PrintedJob>();
        p->JobNo = 2;
        p->Files = testsupport::areaJob(job::FileBaseOf(2));
        p->District = 5;
        job::KojiRecord& j = p->Job;
        j.JobNo = 2;
        j.JobName1 = "別の工事";
        j.JobName2 = "二号";
        j.OrdererName = "南北町";
        j.Honorific = "様";
        j.SubmitDate = "20240401";
        j.ContractPrice = {60000, 60000};
        j.DirectCost = {60000, 60000};
        j.TsumiageCodeCur[0] = 101;
        j.CoverLabels = {"工 事 名", "工事期間", "工事場所", "支払条件", "有効期限", "そ の 他"};
        p->Amounts.TsumiageAmounts[0] = {0, 60000, 0};
        p->Zentai.ZentaiNo = 9;
        p->Zentai.ZentaiKoshu = 1;
        p->Zentai.ZentaiChokko = 4321000;
        return p;
    }
    static bool drawn(const std::string& part) {
        for (const printdoc::TextEntry& e : printed())
            if (e.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PrintedJobTest, EachJobPrintDrawsTheRequestedJobAndLeavesTheShownOneAlone) {
    const std::shared_ptr<const job::PrintedJob> other = otherJob();
    struct Case {
        const char* print;
        std::vector<std::string> shown;  // texts of job 2 that must be drawn
    };
    const Case cases[] = {
        {shell::kUchiPrintJob, {"作成Ｎｏ．2", "別の工事", "別工事の工種", "二号の作業員"}},
        {shell::kCover1PrintJob, {"別の工事", "二号"}},
        {shell::kCover2PrintJob, {"南北町", "別の工事"}},
        {shell::kKeihiPrintJob, {"二号の作業員", "60,000"}},
        {shell::kZentaiKeihiPrintJob, {"4,321,000"}},
    };
    const job::KojiRecord shown = job::state().JobRecordBuffer;
    const store::JobFiles shownFiles = job::ShownJobFiles();
    const int16_t shownDistrict = shell::state().CurrentDistrict;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.print);
        shell::PrintRequest request;
        request.PrintRecordList = {0, 1, 2};
        request.PrintLineRatios = {0, 0, 0};
        request.PrintCostRatios = {0, 0, 0};
        request.Job = other;
        ASSERT_TRUE(shell::runPrint(c.print, request));
        ASSERT_TRUE(document().complete());
        for (const std::string& text : c.shown) EXPECT_TRUE(drawn(text)) << text;
        EXPECT_FALSE(drawn("県道改良工事"));
        EXPECT_FALSE(drawn("普通作業員")) << "job 2's own price 101, not the master's";
        EXPECT_EQ(job::state().JobRecordBuffer, shown);
        EXPECT_EQ(job::ShownJobFiles(), shownFiles);
        EXPECT_EQ(shell::state().CurrentDistrict, shownDistrict);
    }
}

// Outside a print the job asked for is the shown job as it is at the call,
// a value of its own: one taken earlier keeps what it was when taken.
TEST_F(PrintedJobTest, TheJobAskedForOutsideAPrintIsAValueOfItsOwn) {
    job::state().JobRecordBuffer.JobName1 = "前の工事";
    const job::PrintedJob& before = print::requestedJob();
    job::state().JobRecordBuffer.JobName1 = "後の工事";
    const job::PrintedJob& after = print::requestedJob();
    EXPECT_EQ(before.Job.JobName1, "前の工事");
    EXPECT_EQ(after.Job.JobName1, "後の工事");
}

}  // namespace printed_job_test
