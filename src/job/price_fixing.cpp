#include "job/price_fixing.h"

#include <vector>

#include "platform/vb/error.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/job_files.h"
#include "store/own_files.h"
#include "store/price_lookup.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace job {

namespace {

struct FixRun {
    store::JobFiles files;
    int32_t converted = 0;
    bool composed = false;
    const std::function<void(int32_t)>* notFound = nullptr;
};

// The basic price `a` becomes a new job price (appended).
void convertToJobPrice(FixRun& run, const store::TankaRecordA& a) {
    const int16_t d = shell::state().CurrentDistrict;
    store::TankaRecordB b;
    store::CopyBasicSettings(a, b);
    b.Code = a.Code;
    b.Price = {a.Price[d], a.Price[d]};
    b.NijiPrice = {a.NijiPrice[d], a.NijiPrice[d]};
    b.BudgetPrice = {a.BudgetPrice, a.BudgetPrice};
    b.ShobunAmount = {a.ShobunAmount, a.ShobunAmount};
    b.KanzaiAmount = {a.KanzaiAmount, a.KanzaiAmount};
    b.MeisaiMark = a.MeisaiMark;
    b.GCode = a.GCode;
    b.QtyPrintMark = a.QtyPrintMark;
    b.QtyFactor = a.QtyFactor;
    b.NoPrint = "1";
    b.PackWorkType = 0;
    store::WriteTankaB(run.files, store::NewTankaRecordB(run.files), b);
    ++run.converted;
    if (b.MeisaiMark == "+") store::CopyBasicSheetLinesToJob(run.files, a.Code, b.Code);
}

// The lines of the sheet of the job price `sheetCode`: a job price is found
// first, a basic one becomes a job price.
void fixSheetPrices(FixRun& run, int32_t sheetCode) {
    for (int32_t rec : store::SheetLinesOf(run.files, sheetCode)) {
        const int32_t code = store::GetMeiLine(run.files, rec).ComponentCode;
        if (code <= 0) continue;  // rate lines
        const store::ResolvedPrice found = store::ResolvePrice(run.files, code);
        if (found.isJob()) continue;
        if (found.isBasic()) {
            if (found.basic().Code > 0) {
                convertToJobPrice(run, found.basic());
                if (found.composed()) run.composed = true;
            }
        } else if (*run.notFound) {
            (*run.notFound)(code);
        }
    }
}

}  // namespace

int32_t FixJobPrices(const store::JobFiles& files, const std::function<void(int32_t)>& notFound) {
    const int16_t d = shell::state().CurrentDistrict;
    if (d < 1 || d > 28) vb::raise(vb::err::SubscriptOutOfRange);
    // The conversion writes job prices as it reads the breakdown and the
    // sheets: what stands in the way of any of their files is met first.
    store::RequireOwnFiles(store::JobAndBasicPricePaths(files, files.folder));
    FixRun run;
    run.files = files;
    run.notFound = &notFound;

    // Breakdown: basic prices used directly.
    const int32_t lines = store::UchiLineCount(run.files);
    for (int32_t r = 1; r <= lines; ++r) {
        const int32_t code = store::GetUchiLine(run.files, r).line.Code;
        if (code <= 0) continue;
        const store::ResolvedPrice found = store::ResolvePrice(run.files, code);
        if (found.isBasic() && found.basic().Code > 0) convertToJobPrice(run, found.basic());
    }

    // Sheets of the job prices, again until a run converts nothing.
    for (;;) {
        const int32_t n = store::TankaRecordCountB(run.files);
        run.composed = false;
        for (int32_t j = 1; j <= n; ++j) {
            if (const int32_t code = store::GetTankaB(run.files, j).Code; code > 0) fixSheetPrices(run, code);
        }
        if (store::TankaRecordCountB(run.files) == n && !run.composed) break;
    }
    return run.converted;
}

namespace {

// Blanks every line of the job sheet `code` (found through the owner index)
// and frees its slots in both indexes.
void deleteJobSheetLines(const store::JobFiles& files, int32_t code) {
    namespace f = store::files;
    store::SlotIndex owners(files.path(f::kJobMeiOwnerIndex), store::kCodeSlots);
    store::SlotIndex components(files.path(f::kJobMeiComponentIndex), store::kCodeSlots);
    const std::string lines = files.path(f::kJobMeiLines);
    const std::string freeSlot = store::codeSlotText(0);
    for (int32_t r : owners.findAll(store::codeSlotText(code))) {
        owners.writeSlot(r, freeSlot);
        components.writeSlot(r, freeSlot);
        store::writeRecord(lines, r, store::MeiLineRecord());
    }
}

}  // namespace

int32_t UndoJobPriceFixing(const store::JobFiles& files) {
    int32_t count = 0;
    const int32_t n = store::TankaRecordCountB(files);
    for (int32_t r = 1; r <= n; ++r) {
        const store::TankaRecordB b = store::GetTankaB(files, r);
        const int32_t code = b.Code;
        if (code <= 0) continue;
        const bool composed = b.MeisaiMark == "+";
        if (!store::LookupTankaA(store::Area{files.folder}, code)) continue;
        if (composed) deleteJobSheetLines(files, code);
        store::WriteTankaB(files, r, store::TankaRecordB{});
        ++count;
    }
    return count;
}

}  // namespace job
