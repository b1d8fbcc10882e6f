/*
 * Decides whether the figures held from an earlier totals run may still be used.
 * TakeUchiPricingStamps notes the file stamps, the district and the job, and UchiKeptTotalsHold
 * compares them with the present ones. Both walk the list of UchiPricingFiles, so a stamp belongs
 * to its file by position.
 */
#include "editor/uchi_kept_totals.h"

#include <bit>

#include "shell/state.h"
#include "store/file_names.h"
#include "store/job_files.h"

namespace editor {

std::vector<std::string> UchiPricingFiles(const store::JobFiles& job) {
    const store::Area area{job.folder};
    return {job.path(store::files::kJobUchi),      job.path(store::files::kJobUchiExt),
            job.path(store::files::kJobTankaData), job.path(store::files::kJobCodeIndex),
            area.file(store::files::kTankaData),   area.file(store::files::kTankaCodeIndex)};
}

void TakeUchiPricingStamps(UchiKeptTotals& kept, const store::JobFiles& job) {
    kept.stamps.clear();
    for (const std::string& f : UchiPricingFiles(job)) kept.stamps.push_back(vb::fileStamp(f));
    kept.district = shell::state().CurrentDistrict;
    kept.job = job;
}

bool UchiKeptTotalsHold(const UchiKeptTotals& kept, const store::JobFiles& job) {
    if (!kept.valid || kept.district != shell::state().CurrentDistrict || !(kept.job == job)) return false;
    const std::vector<std::string> files = UchiPricingFiles(job);
    // The sizes must agree before the loop reads kept.stamps by the index of the file.
    if (files.size() != kept.stamps.size()) return false;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!(vb::fileStamp(files[i]) == kept.stamps[i])) return false;
    return true;
}

bool SameUchiSums(const UchiSums& a, const UchiSums& b) {
    // Compared as bits, a NaN equals a NaN of the same bits, which == would call a change.
    auto same = [](double x, double y) { return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y); };
    return same(a.main, b.main) && same(a.niji, b.niji) && same(a.budget, b.budget) && same(a.shobun, b.shobun) &&
           same(a.kanzai, b.kanzai);
}

}  // namespace editor
