#include "lists/breakdown_view.h"

#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace lists {

// Everything the view sets, as it was before.
struct BreakdownView::Saved {
    job::State job;
    std::string jobFileBase;
    int16_t district = 0;
};

namespace {

void restore(const BreakdownView::Saved& s) {
    job::state() = s.job;
    store::state().JobFileBase = s.jobFileBase;
    shell::state().CurrentDistrict = s.district;
}

}  // namespace

BreakdownView::BreakdownView() = default;

BreakdownView::~BreakdownView() {
    if (saved_) restore(*saved_);
}

bool BreakdownView::begin(int32_t jobNo) {
    if (jobNo <= 0 || jobNo > job::kMaxJobNo) return false;
    if (!saved_)
        saved_ = std::make_unique<Saved>(
            Saved{job::state(), store::state().JobFileBase, shell::state().CurrentDistrict});
    job::FindJobSlot(jobNo);
    const int16_t record = job::state().CurrentJobRecord;
    if (record <= 0) {
        // No longer in the index: nothing to view, nothing changed.
        restore(*saved_);
        saved_.reset();
        return false;
    }
    job::State& js = job::state();
    js.CurrentJobNo = jobNo;
    js.JobRecordBuffer = job::GetKojiRecord(record);
    const job::KojiRecord& viewed = js.JobRecordBuffer;
    store::state().JobFileBase = job::JobFileBaseOf(jobNo);
    shell::state().CurrentDistrict = viewed.District;
    job::RefreshTsumiageAmounts(viewed);

    shell::PrintRequest& r = request_;
    r = shell::PrintRequest{};
    for (int32_t n : store::ListUchiLines()) r.PrintRecordList.push_back(n);
    r.PrintLineRatios.assign(r.PrintRecordList.size(), 0.0f);
    r.PrintCostRatios.assign(r.PrintRecordList.size(), 0.0f);
    r.DirectPrint = 0;
    r.ChangePrintMode = 0;
    return true;
}

}  // namespace lists
