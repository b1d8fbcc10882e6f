#pragma once
// The indirect costs (間接工事費) of a job: the piled-up item amounts from the
// job's unit prices, the computation of a job alone (contract mode 0), of a
// 随時契約 (mode 2) on the combined amounts of its whole work, and the
// recomputation by contract mode.
//
// Each computation is a function of values (`ComputePiledUp`,
// `ComputeKojiKeihi`, `ComputeZuijiKeihi`) that reads no file and no shared
// state. The functions taking a job record, its record number and the
// piled-up amounts run them for that job: they read the work type where
// needed, take the correction tables from state(), and store the current
// results, the work price and the tax into the job record read afresh from
// the job file (changes of the given record not yet written are not kept).
// They return the job record so stored together with the results
// (`PricedJob`); the caller keeps what it shows. They never touch the job
// shown or the whole work shown. Record number 0 (a job not stored)
// computes without storing and returns the given record.
//
// A job without work type or without current direct cost (an emptied
// breakdown) gets every current result, the work price and the tax set to 0,
// so no figure of earlier inputs stays on screen, covers or prints.
#include <cstdint>
#include <functional>
#include <string>

#include "job/hosei_tables.h"
#include "job/keihi_results.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/zentai_record.h"
#include "platform/vb/error.h"
#include "store/job_files.h"

namespace job {

// The price pair and secondary-product price of a unit price of the job;
// zeros for a code that is not registered.
struct PiledUpPrice {
    double initial = 0, current = 0, niji = 0;
};
using PiledUpPriceOf = std::function<PiledUpPrice(int32_t code)>;

// Amounts of the 14 piled-up items from the codes of `rec`: each code found
// by `priceOf` gives its price pair (and its secondary-product price); -1 in
// item 7 or 8 takes the disposal amounts of the record.
PiledUp ComputePiledUp(const KojiRecord& rec, const PiledUpPriceOf& priceOf);
// The same for job `rec` from the price file of its files `files`;
// `Damaged` tells whether a damaged price record was met. Writes no file.
PiledUp PiledUpOf(const store::JobFiles& files, const KojiRecord& rec);

// `k` with its initial column from the saved initial results of the record.
KeihiResults InitialKeihiResults(const KojiRecord& rec, KeihiResults k);

// Whether the job can be priced: a work type and a current direct cost.
bool KeihiPriceable(const KojiRecord& rec);
// Whether the general administrative cost is computed to the yen (the
// shell's MarumeSetting other than 1), the part of the work price cut off
// then coming off it.
bool IppanToYen();

// Steps every job computation shares. The piled-up items 1..6 added to the
// common temporary costs in all three columns, and the pure work price from
// them.
void AddPiledUpToPureWork(KeihiResults& k, const KojiRecord& rec, const PiledUp& piled);
// The work price of a priced job: the raw sum (cost price, general
// administrative cost, piled-up item 14) rounded by the job's mode, the part
// cut off taken off the general administrative cost when that is to the yen,
// and the ratio of the indirect costs `sum` to the direct cost.
void CloseJobKeihi(JobKeihi& out, const KojiRecord& rec, dec::Currency sum, const PiledUp& piled, bool ippanToYen);

// Contract mode 0 on values: the job `rec` of work type `koshu` alone. A job
// that cannot be priced gets its initial column only (Priced false).
JobKeihi ComputeKojiKeihi(const KojiRecord& rec, const KoshuRecord& koshu, const HoseiParameters& h,
                          const PiledUp& piled, bool ippanToYen);
// Contract mode 2 on values: `alone` is the job priced alone and `rec` the
// job record holding those results, `w` the whole work, `whole` its own costs
// without its guarantee add-on, `koshu` the work type the combined amounts
// are priced by.
JobKeihi ComputeZuijiKeihi(const JobKeihi& alone, const KojiRecord& rec, const ZentaiRecord& w,
                           const ZentaiKeihiResults& whole, const KoshuRecord& koshu, const HoseiParameters& h,
                           const PiledUp& piled, bool ippanToYen);
// Whether a computation writes its results into the job file or only into
// the record it returns (an output that must not change the job); `Given`:
// the job is the record given, not stored yet (a copied job priced before
// it is registered), its results go into that record and no job record is
// read or written.
enum class KeihiStore { Write, BufferOnly, Given };

// What a computation of a job gives: the job record as stored (or as it
// would be stored) and the results it holds.
struct PricedJob {
    KojiRecord Record;
    JobKeihi Keihi;
};

// Contract mode 0: the job alone, priced with the piled-up amounts `piled`
// of its own prices.
PricedJob CalcKojiKeihi(const KojiRecord& rec, int32_t record, const PiledUp& piled,
                        KeihiStore store = KeihiStore::Write);
// Contract mode 2: the job's share of the costs computed on its amounts and
// those of the whole work `whole`, less the whole work's own costs, never
// more than the job alone would bear and never below 0. A whole work without
// work type or direct cost adds nothing: the job is priced alone. `whole`
// gets the results of its own costs without its guarantee add-on.
PricedJob CalcZuijiKeihi(const KojiRecord& rec, int32_t record, ZentaiRecord& whole, const PiledUp& piled,
                         KeihiStore store = KeihiStore::Write);

// Recomputes job `rec` by its contract mode (mode 0 or no whole-work number:
// alone; else with its whole work read as a value, mode 2: CalcZuijiKeihi,
// any other: CalcKojiKeihiInZentai). A whole work that is not registered any
// more is reported and the job is priced alone; its stored mode and number
// stay. The whole work shown is not touched.
PricedJob RecalcKojiKeihi(const KojiRecord& rec, int32_t record, const PiledUp& piled,
                          KeihiStore store = KeihiStore::Write);

// A failure of a computation of the indirect costs or of a whole work that
// ends nothing: an arithmetic error (a figure past what they are worked in,
// as a direct cost an older build stored) or a result past what a record
// holds (store/figure_bound.h), nothing of it written. Said once on its road
// in its own words under `title`; true when `e` is one (any other error is
// the caller's).
bool SayComputationRefused(const vb::PlatformError& e, const std::string& title);

// The message of a whole work that is not found.
std::string MissingZentaiMessage(int32_t zentaiNo);
inline constexpr const char* kKeihiTitle = "間接工事費積算";

// The job record `record` read afresh with the current results of `k`, the
// rounded work price and the tax (from the record's current tax rate),
// written unless BufferOnly; `rec` as it is for record 0. Given: `rec`
// itself with those results. Unless BufferOnly, nothing is stored when the
// piled-up amounts `piled` the results come from met damage.
KojiRecord WriteKeihiToJob(int32_t record, const KojiRecord& rec, const KeihiResults& k, const PiledUp& piled,
                           KeihiStore store = KeihiStore::Write);
// Every current result, the work price and the tax of the job set to 0 and
// stored (a job that cannot be priced).
PricedJob ZeroKojiKeihi(int32_t record, const KojiRecord& rec, const PiledUp& piled,
                        KeihiStore store = KeihiStore::Write);

}  // namespace job
