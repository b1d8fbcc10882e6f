/*
 * Resolves a price code to a record, trying the job's own prices before the basic master, so a job
 * price hides a basic one with the same code. The sign of the record number carries the source
 * through the results. ResolvePrice returns the whole record, ResolvePriceRecord its number and
 * the composed mark, and PriceIndexes a yes or no from the indexes. JobPriceLookups shortens
 * repeated misses among a job's prices.
 */
#include "store/price_lookup.h"

#include "platform/vb/record_file.h"
#include "store/basic_price_parts.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace store {

const TankaRecordB& ResolvedPrice::job() const {
    // One blank record serves all callers, so the reference returned stays valid even when nothing
    // was found.
    static const TankaRecordB blank;
    return jobFound ? *jobFound : blank;
}

const TankaRecordA& ResolvedPrice::basic() const {
    static const TankaRecordA blank;
    return basicFound ? *basicFound : blank;
}

bool ResolvedPrice::composed() const {
    if (isJob()) return job().MeisaiMark == "+";
    if (isBasic()) return basic().MeisaiMark == "+";
    return false;
}

JobComponent ResolvedPrice::component(int district) const {
    if (isJob()) return ComponentOf(job());
    if (isBasic()) return ComponentOf(basic(), district);
    return {};
}

ResolvedRecord ResolvePriceRecord(const JobFiles& job, int32_t code) {
    if (code < 1) return {};
    if (auto b = ShareTankaB(job, code)) return {b.record, b.value->MeisaiMark == "+"};
    const Area area{job.folder};
    return BasicResolvedRecord(area, FindTankaRecordA(area, code));
}

ResolvedRecord BasicResolvedRecord(const Area& area, int32_t basicRecord) {
    if (basicRecord == 0) return {};
    // Basic record 12 becomes -12; composed stays false unless the part read below sets it.
    ResolvedRecord out{-basicRecord, false};
    RecordReader<TankaRecordA>(area.file(files::kTankaData))
        .withPart<BasicPriceParts>(basicRecord, [&out](const BasicPriceParts& p) { out.composed = p.composed; });
    return out;
}

SharedFound<TankaRecordB> JobPriceLookups::share(int32_t code) {
    // Codes outside the five-digit range have no element in index_ and take the full look-up.
    if (code < 1 || code > 99999) return ShareTankaB(job_, code);
    // If a miss leaves the count at 3, soundAt_ becomes 3 and later calls may answer from index_.
    // Once the count moves to 4 the two differ, and codes go through the full look-up again until
    // another miss notes nothing.
    if (soundAt_ == DamageNoteCount()) {
        // The index is taken once a miss is known sound: a single look-up
        // (a commit's line) never needs it.
        if (index_.empty()) {
            index_ = SlotIndex(job_.path(files::kJobCodeIndex), kCodeSlots).findFirstOfEveryCode();
            data_ = job_.path(files::kJobTankaData);
        }
        if (index_[static_cast<std::size_t>(code)] == 0) {
            NoteKnownDamagedRecords(data_);
            return {};
        }
    }
    // A miss that noted nothing is one the index does not hold (a slot that
    // led elsewhere would have been noted as damage).
    const int64_t before = DamageNoteCount();
    SharedFound<TankaRecordB> found = ShareTankaB(job_, code);
    if (!found && DamageNoteCount() == before) soundAt_ = before;
    return found;
}

ResolvedPrice ResolvePrice(const JobFiles& job, int32_t code, JobPriceLookups* lookups) {
    ResolvedPrice p;
    // Prices have codes 1..99999: a blank line (code 0) is no price, and
    // looking 0 up would read past the master's end.
    if (code < 1) return p;
    // The && binds before the ?:, so without look-ups, or with those of another job, the code goes
    // to ShareTankaB directly.
    if (auto b = lookups != nullptr && lookups->job() == job ? lookups->share(code) : ShareTankaB(job, code)) {
        p.record = b.record;
        p.jobFound = std::move(b.value);
    } else if (auto a = ShareTankaA(Area{job.folder}, code)) {
        p.record = -a.record;
        p.basicFound = std::move(a.value);
    }
    return p;
}

PriceIndexes::PriceIndexes(const JobFiles& job) {
    // The record argument is passed for its type alone, which sets the record length used for the
    // count.
    const auto open = [](const std::string& index, const std::string& data, auto record) -> Index {
        using R = decltype(record);
        // If either file is missing, codes stays empty and holds() answers false for that book.
        if (!vb::fileExists(index) || !vb::fileExists(data)) return {};
        Index i{SlotIndex(index, kCodeSlots), recordCount<R>(data), {}};
        i.byCode = i.codes->findFirstOfEveryCode();
        return i;
    };
    job_ = open(job.path(files::kJobCodeIndex), job.path(files::kJobTankaData), TankaRecordB{});
    const Area area{job.folder};
    basic_ = open(area.file(files::kTankaCodeIndex), area.file(files::kTankaData), TankaRecordA{});
}

bool PriceIndexes::Index::holds(int32_t code) const {
    if (!codes) return false;
    // Codes beyond the table are searched for in the index by their slot text instead.
    const int32_t r = code >= 0 && static_cast<std::size_t>(code) < byCode.size()
                          ? byCode[static_cast<std::size_t>(code)]
                          : codes->findFirst(codeSlotText(code));
    // A slot naming record 41 of a 40-record file does not count as registered, nor does 0, which
    // means no slot was found.
    return r > 0 && r <= records;
}

bool PriceIndexes::registered(int32_t code) const {
    // Codes below 1 name no price (as in ResolvePrice).
    if (code < 1) return false;
    return job_.holds(code) || basic_.holds(code);
}

}  // namespace store
