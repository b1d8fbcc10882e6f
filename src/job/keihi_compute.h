#pragma once
// The indirect costs (間接工事費) of the current job: the piled-up item amounts
// from the job's unit prices, the computation of a job alone (contract mode 0),
// of a 随時契約 (mode 2) on the combined amounts of its whole work, and the
// recomputation by contract mode. Results go to state().Keihi and
// state().KeihiTaishoAmounts; the current results, the work price and the tax
// are written into the job record at CurrentJobRecord, which is read afresh
// first (changes of JobRecordBuffer not yet written are replaced).
//
// A job without work type or without current direct cost (an emptied
// breakdown) gets every current result, the work price and the tax set to 0,
// so no figure of earlier inputs stays on screen, covers or prints.
#include <cstdint>
#include <string>

namespace job {

// Amounts of the 14 piled-up items from the codes of JobRecordBuffer: each
// code above 0 found among the job's own unit prices gives its price pair
// (and its secondary-product price); -1 in item 7 or 8 takes the disposal
// amounts of the record. Writes no file.
void RefreshTsumiageAmounts();
// JunbiShobunAmounts := the record's disposal in the preparation cost.
void LoadJunbiShobunAmounts();

// Amount of piled-up item 1..14 in column 0 (initial), 1 (current) or 2
// (secondary-product prices).
double PiledUpAmount(int item, int col);
// Object amounts 0 and the initial column of state().Keihi from the saved
// initial results of the record.
struct KojiRecord;
void StartKeihiResults(const KojiRecord& rec);

// Whether a computation writes its results into the job file or only into
// JobRecordBuffer (an output that must not change the job).
enum class KeihiStore { Write, BufferOnly };

// Contract mode 0: the job alone.
void CalcKojiKeihi(KeihiStore store = KeihiStore::Write);
// Contract mode 2: the job's share of the costs computed on its amounts and
// those of state().ZentaiRecordBuffer, less the whole work's own costs, never
// more than the job alone would bear and never below 0. A whole work without
// work type or direct cost adds nothing: the job is priced alone.
void CalcZuijiKeihi();

// Recomputes the current job by its contract mode (mode 0 or no whole-work
// number: alone; else the whole work is read, mode 2: CalcZuijiKeihi, any
// other: CalcKojiKeihiInZentai). A whole work that is not registered any more
// is reported and the job is priced alone; its stored mode and number stay.
void RecalcKojiKeihi();
// The same recomputation under the name the breakdown side uses.
inline void LoadWholeEstimate() { RecalcKojiKeihi(); }

// The message of a whole work that is not found.
std::string MissingZentaiMessage(int32_t zentaiNo);
inline constexpr const char* kKeihiTitle = "間接工事費積算";

// Writes the current results of state().Keihi, the rounded work price and the
// tax (from the record's current tax rate) into the job record.
void WriteKeihiToJob(KeihiStore store = KeihiStore::Write);
// Every current result, the work price and the tax of the job set to 0 and
// written (a job that cannot be priced).
void ZeroKojiKeihi(KeihiStore store = KeihiStore::Write);

}  // namespace job
