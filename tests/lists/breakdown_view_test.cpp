// The job list's breakdown viewer sets the shared job state for the viewed
// job while its breakdown prints and puts all of it back afterwards, so the
// job shown behind the list stays the open one; the rest of what the print
// needs travels in the request.
#include <gtest/gtest.h>

#include "job/koji_store.h"
#include "job/state.h"
#include "lists/breakdown_view.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/uchi_store.h"
#include "support/data_area.h"

namespace breakdown_view_test {

class BreakdownViewTest : public testsupport::DataArea {
protected:
    void addJob(int32_t r, int32_t no, int16_t district) {
        job::KojiRecord rec;
        rec.JobNo = no;
        rec.JobName1 = "工事" + std::to_string(no);
        rec.District = district;
        rec.DirectCost = {no * 10.0, no * 10.0};
        job::state().JobRecordBuffer = rec;
        job::StoreKojiRecordWithSlot(r, job::state().JobRecordBuffer);
    }
    void uchiLine(int32_t n, int32_t code) {
        store::ClearUchiRecord();
        store::state().UchiLineBuffer.Code = code;
        store::WriteUchiLine(n);
    }
};

TEST_F(BreakdownViewTest, ViewsTheListedJobAndRestoresTheShownOne) {
    addJob(1, 5, 3);
    addJob(2, 8, 7);
    store::state().JobFileBase = job::JobFileBaseOf(8);
    uchiLine(1, -1);
    uchiLine(2, 0);  // a blank line is not printed
    uchiLine(3, 101);

    // KTOROKU shows job 5, edited on screen but not yet stored.
    job::KojiRecord shown = job::GetKojiRecord(1);
    shown.JobName2 = "画面で変更";
    job::State& js = job::state();
    js.JobRecordBuffer = shown;
    js.CurrentJobNo = 5;
    js.CurrentJobRecord = 1;
    store::state().JobFileBase = job::JobFileBaseOf(5);
    store::state().ChangePrintMode = 1;
    shell::state().CurrentDistrict = 3;
    shell::state().UseTankaB = 0;
    const job::State before = js;
    {
        lists::BreakdownView view;
        ASSERT_TRUE(view.begin(8));
        EXPECT_EQ(js.JobRecordBuffer.JobNo, 8);
        EXPECT_EQ(js.CurrentJobRecord, 2);
        EXPECT_EQ(store::state().JobFileBase, "n0000008");
        EXPECT_EQ(shell::state().CurrentDistrict, 7);
        // The print form and the price book are the request's: the shared
        // switches stay as the open windows set them.
        EXPECT_EQ(shell::state().UseTankaB, 0);
        EXPECT_EQ(store::state().ChangePrintMode, 1);
        const shell::PrintRequest& r = view.request();
        EXPECT_EQ(r.PrintRecordList, (std::vector<int32_t>{0, 1, 3}));
        EXPECT_EQ(r.PrintLineRatios, (std::vector<float>{0, 0, 0}));
        EXPECT_EQ(r.DirectPrint, 0);
        EXPECT_EQ(r.ChangePrintMode, 0);
    }
    EXPECT_EQ(js.JobRecordBuffer, shown);
    EXPECT_EQ(js.CurrentJobNo, 5);
    EXPECT_EQ(js.CurrentJobRecord, 1);
    EXPECT_EQ(js.TsumiageAmounts, before.TsumiageAmounts);
    EXPECT_EQ(store::state().JobFileBase, "n0000005");
    EXPECT_EQ(store::state().ChangePrintMode, 1);
    EXPECT_EQ(shell::state().CurrentDistrict, 3);
    EXPECT_EQ(shell::state().UseTankaB, 0);
}

TEST_F(BreakdownViewTest, ANumberNoLongerListedViewsNothingAndChangesNothing) {
    addJob(1, 5, 3);
    job::state().CurrentJobNo = 5;
    job::state().CurrentJobRecord = 1;
    const job::KojiRecord shown = job::state().JobRecordBuffer;
    lists::BreakdownView view;
    for (int32_t no : {6, 0, -1, 10000000}) {
        SCOPED_TRACE(no);
        EXPECT_FALSE(view.begin(no));
        EXPECT_EQ(job::state().CurrentJobRecord, 1);
        EXPECT_EQ(job::state().CurrentJobNo, 5);
        EXPECT_EQ(job::state().JobRecordBuffer, shown);
    }
}

}  // namespace
