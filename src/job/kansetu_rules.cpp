/*
 * Turns a table row of 1 to 14 into the places where its codes and amounts are kept, and keeps
 * those places in step when a row is shown or a code is committed. Three accessors share one
 * mapping: rows 1 to 9 index arrays, rows 10 to 14 have fields of their own. A commit checks the
 * code first, then changes the record and the piled-up amounts within one read, change and write.
 * The caller recomputes afterwards, and the contract mode then picks the computation.
 */
#include "job/kansetu_rules.h"

#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "platform/text/qpro.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace job {

// Changes the caller made to its own copy do not reach the store, since `set` works on a fresh
// read. An exception out of `set` leaves before the write.
KojiRecord StoreJobField(int32_t record, const std::function<void(KojiRecord&)>& set) {
    KojiRecord r = GetKojiRecord(record);
    set(r);
    PutKojiRecord(record, r);
    return r;
}

PricedJob RecomputeByContractMode(const KojiRecord& r, int32_t record, ZentaiRecord& whole, const PiledUp& piled,
                                  KeihiStore store) {
    // Only the job's own whole work may price it: a job without one, or a
    // window left holding another job's whole work, is priced alone.
    if (r.ZentaiNo <= 0 || whole.ZentaiNo != r.ZentaiNo) return CalcKojiKeihi(r, record, piled, store);
    switch (r.ContractMode) {
        case 1: return CalcKojiKeihiInZentai(r, record, whole, piled, store);
        case 2: return CalcZuijiKeihi(r, record, whole, piled, store);
        default: return CalcKojiKeihi(r, record, piled, store);
    }
}

// Slot 1 of each pair is the current code. `row` must be 1 to 14, as the default branch takes the
// rest for rows 1 to 9.
int32_t& CurrentItemCode(KojiRecord& r, int row) {
    switch (row) {
        case 10: return r.ShikyuCode[1];
        case 11: return r.MushoCode[1];
        case 12: return r.TaishoExclCode[1];
        case 13: return r.GenbaTsumiageCode[1];
        case 14: return r.TsuikaCode[1];
        default: return r.TsumiageCodeCur[static_cast<std::size_t>(row - 1)];
    }
}

// The cast is used for reading alone: the code comes back by value, so the const record stays
// unchanged.
int32_t CurrentItemCode(const KojiRecord& r, int row) { return CurrentItemCode(const_cast<KojiRecord&>(r), row); }

int32_t& InitialItemCode(KojiRecord& r, int row) {
    switch (row) {
        case 10: return r.ShikyuCode[0];
        case 11: return r.MushoCode[0];
        case 12: return r.TaishoExclCode[0];
        case 13: return r.GenbaTsumiageCode[0];
        case 14: return r.TsuikaCode[0];
        default: return r.TsumiageCodeOrig[static_cast<std::size_t>(row - 1)];
    }
}

int32_t InitialItemCode(const KojiRecord& r, int row) { return InitialItemCode(const_cast<KojiRecord&>(r), row); }

// Must keep the same mapping as PiledUp::amount, through which the computation reads what is
// written here.
Amount3& ItemAmounts(PiledUp& piled, int row) {
    switch (row) {
        case 10: return piled.ShikyuhinAmounts;
        case 11: return piled.MushoKashitsukeAmounts;
        case 12: return piled.TaishoExclAmounts;
        case 13: return piled.GenbaTsumiageAmounts;
        case 14: return piled.TsuikaKomokuAmounts;
        default: return piled.TsumiageAmounts[static_cast<std::size_t>(row - 1)];
    }
}

namespace {

// The job's unit price of `code`, as a value; nullopt when not registered.
std::optional<store::TankaRecordB> jobPrice(const store::JobFiles& files, int32_t code) {
    store::Found<store::TankaRecordB> p = store::LookupTankaB(files, code);
    if (!p) return std::nullopt;
    return std::move(p.value);
}

void showPrice(TsumiageRowView& v, const store::TankaRecordB& t) {
    v.Mark = t.MeisaiMark == "+" ? "+" : "";
    v.Code = std::to_string(t.Code);
    v.Code2 = store::state().CodeKind == 2 ? t.Code3 : t.Code2;
    v.Amount = t.Price[1];
    v.Name = text::Compact(t.Name) + text::Compact(t.Spec);
    v.Unit = t.Unit;
    v.Memo = t.Memo;
    v.Budget = t.BudgetPrice[1];
}

// The disposal amount kept in the record for rows 7 and 8 with code -1.
Amount3 recordShobun(const KojiRecord& r, int row) {
    const Pair& p = row == 7 ? r.DisposalInDirect : r.DisposalInJunbi;
    return {p[0], p[1], 0};
}

}  // namespace

TsumiageRowView FillTsumiageRow(const store::JobFiles& files, const KojiRecord& r, PiledUp& piled, int row) {
    Amount3& a = ItemAmounts(piled, row);
    TsumiageRowView v;
    const int32_t code = CurrentItemCode(r, row);
    // Zeroed before the lookup, so a code that is not registered leaves no amounts of the previous
    // one.
    a[1] = a[2] = 0;
    if (const auto t = jobPrice(files, code)) {
        a[1] = t->Price[1];
        a[2] = t->NijiPrice[1];
        showPrice(v, *t);
    }
    a[0] = 0;
    if (const auto t0 = jobPrice(files, InitialItemCode(r, row))) {
        a[0] = t0->Price[0];
        // The initial amount in `piled` is set for a first estimate too; just its display depends
        // on the change count.
        if (r.ChangeCount > 0) {
            v.InitialCode = t0->Code;
            v.InitialAmount = t0->Price[0];
        }
    }
    // Comes last because the record's disposal pair must replace what the lookups left, the
    // initial amount included.
    if ((row == 7 || row == 8) && code == -1) {
        a = recordShobun(r, row);
        v.Code = "-1";
        v.Amount = a[1];
    }
    return v;
}

void JunbiShobunFromNo6(const store::JobFiles& files, KojiRecord& r) {
    // The zero stands when No6 has no registered price, or a plain price of another kind or not
    // above zero.
    r.DisposalInJunbi[1] = 0;
    const auto t = jobPrice(files, r.TsumiageCodeCur[5]);
    if (!t) return;
    if (t->MeisaiMark == "+")
        r.DisposalInJunbi[1] = t->ShobunAmount[1];
    else if (t->PriceKind == "1" && t->Price[1] > 0)
        r.DisposalInJunbi[1] = t->Price[1];
}

CommitResult CommitTsumiageCode(const store::JobFiles& files, KojiRecord& job, PiledUp& piled, int32_t record, int row,
                                double value) {
    if (row < 1 || row > 14) return CommitResult::Refused;
    const double rounded = vb::CLng(value);  // cut: a typed code, a whole number
    if (rounded < -1 || rounded > 99999) return CommitResult::Refused;
    const auto code = static_cast<int32_t>(rounded);  // cut: a typed code, a whole number
    if (code == -1 && row != 7 && row != 8) return CommitResult::Refused;
    std::optional<store::TankaRecordB> price;
    // Looked up before the record is touched, so a refused code leaves the record, `job` and
    // `piled` as they were. Code 0 needs no price.
    if (code > 0) {
        price = jobPrice(files, code);
        if (!price) return CommitResult::Refused;
    }
    bool askNo8 = false;
    job = StoreJobField(record, [&](KojiRecord& r) {
        CurrentItemCode(r, row) = code;
        Amount3& a = ItemAmounts(piled, row);
        if (code == -1) {
            // The initial amount is kept, since a commit changes the current code alone.
            a = {a[0], recordShobun(r, row)[1], 0};
        } else if (code > 0) {
            a[1] = price->Price[1];
            a[2] = price->NijiPrice[1];
        } else {
            a[1] = a[2] = 0;
        }
        if (row != 6) return;
        // Item No8 follows the preparation cost's disposal part.
        if (code > 0)
            JunbiShobunFromNo6(files, r);
        else
            r.DisposalInJunbi[1] = 0;
        Amount3& no8 = ItemAmounts(piled, 8);
        const int32_t no8Code = r.TsumiageCodeCur[7];
        // With -1, No8 follows the amount just derived from No6: a disposal part of 50,000 gives
        // No8 50,000 and a secondary amount of 0.
        if (no8Code == -1) {
            no8[1] = r.DisposalInJunbi[1];
            no8[2] = 0;
        } else if (const auto p8 = jobPrice(files, no8Code)) {
            no8[1] = p8->Price[1];
            no8[2] = p8->NijiPrice[1];
        } else {
            no8[1] = no8[2] = 0;
        }
        // A code already given to No8 is respected; the question is raised just for an empty one.
        askNo8 = code > 0 && r.DisposalInJunbi[1] > 0 && no8Code == 0;
    });
    return askNo8 ? CommitResult::AskNo8 : CommitResult::Stored;
}

}  // namespace job
