#pragma once
// The recalculation runs: a composed unit price and every detail sheet nested
// below it are recomputed bottom-up, each sheet after all sheets below it
// (post-order, lines in row order), down to nesting level 9.
//
// The job run starts from a sheet used by a job (a job unit price or a basic
// one) and may also rewrite composed basic prices in nM-DATA.mas, for every
// job of the data area. The basic run recomputes the composed basic prices of
// the data area, each at most once per run.
//
// Both runs let pending events run before each line and stop walking once
// the run's stop token says a stop was asked; the sheets on the current path
// are still recomputed and written from the prices as they stand. Progress
// goes to the run's progress (none: nothing is shown). File errors reach the
// starter as vb::PlatformError.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "shell/stop_token.h"
#include "store/job_files.h"
#include "store/price_lookup.h"

namespace store {

class RecalcProgress;

inline constexpr int kRecalcLevels = 9;

// What the starter of a job run asks of it.
struct RecalcRunOptions {
    // The run shows nothing of its progress, even where a progress is given:
    // the recalculation of a copied job (the beeps and the unregistered list
    // stay).
    bool quiet = false;
    // The stop of the operation the run belongs to (its stop dialog asks it).
    shell::StopToken stop{};
    // Where the run shows its progress (the starter's stop dialog); none:
    // nothing is shown.
    RecalcProgress* progress = nullptr;
};

// One recalculation run: what it works on, what its starter asked and what
// it has done so far. Made by the run's start (StartJobRecalc,
// StartBasicRecalc) and handed by reference to every step of the run, so a
// run started while another waits in its events (a window's run during a
// copy's) shares nothing with it.
struct RecalcRun {
    // The job whose sheets a job run recomputes (none in a basic run).
    JobFiles job;
    // The area whose basic master the run reads, with the district of the
    // prices it uses (job run) or shows (basic run).
    Area area;
    shell::StopToken stop;
    RecalcProgress* progress = nullptr;
    bool quiet = false;
    // Sheets fully recomputed in a job run (above 0 .RDM records, below 0
    // minus nM-DATA.mas records): their result cannot change within the
    // run, so a sheet reached again is not computed again.
    std::unordered_set<int32_t> jobDone;
    // Per nM-DATA.mas record: 1 = recomputed in a basic run; grows with the
    // highest record met.
    std::vector<uint8_t> basicDone;
    // The notices about codes registered nowhere, in the order met (also
    // those of a quiet run, which shows none of them).
    std::vector<std::string> unregistered;

    bool stopRequested() const { return stop.stopRequested(); }
    // Whether a record was recomputed in this basic run.
    bool done(int32_t record) const;
    // Records a code registered nowhere: a beep, the notice in the list and,
    // unless the run is quiet, on its progress.
    void reportUnregistered(const std::string& notice);
    // Whether the run shows its progress.
    bool shown() const { return !quiet && progress != nullptr; }
};

// ---- job run ---------------------------------------------------------------

// The start of a job run over job `job`, basic prices at those of
// `district`: nothing done yet and nothing unregistered (a sheet is computed
// once per run, however often it is reached).
RecalcRun StartJobRecalc(const JobFiles& job, int district, RecalcRunOptions options = {});
// One run for a scope (the starter's loop over its top sheets, a basic run's
// candidates): each code of a sheet line is resolved once in it, and each
// basic sheet's lines listed once; what was found of the basic master and
// its sheet lines is kept for the next run while their four files are as the
// run left them. Nothing but
// the run itself may write the job's or the master's files while one is
// open. Runs nest; each top sheet and each basic candidate makes its own when
// the starter made none.
class RecalcRunCodes {
public:
    RecalcRunCodes();
    ~RecalcRunCodes();
    RecalcRunCodes(const RecalcRunCodes&) = delete;
    RecalcRunCodes& operator=(const RecalcRunCodes&) = delete;
};
// Forgets what runs found of the basic master and its sheet lines and kept
// for the next run (as at the start of a session).
void ForgetKeptRunCodes();
// Where a code of the run's job resolves (ResolvePriceRecord), each code
// looked up once in the scope of a RecalcRunCodes; reports nothing.
ResolvedRecord ResolveRunCode(const RecalcRun& run, int32_t code);
// Recomputes one top sheet of the run's job and everything below it:
// slotRecord above 0 is a record of the job's .RDM, below 0 minus a record
// of the area's nM-DATA.mas.
void RecalcJobTopSheet(RecalcRun& run, int32_t slotRecord, int32_t code);
// The starter's loop: each top sheet (record as above, code) in order, until
// a stop is asked.
void RecalcJobTopSheets(RecalcRun& run, const std::vector<std::pair<int32_t, int32_t>>& sheets);

// ---- basic run -------------------------------------------------------------

// The start of a basic run over the composed prices of the open area's
// master (store::OpenArea(), as it stands at the start), its progress shown
// at the prices of the current district: nothing done yet and nothing
// unregistered.
RecalcRun StartBasicRecalc(const shell::StopToken& stop = {}, RecalcProgress* progress = nullptr);
// One candidate of the starter (an nM-DATA.mas record): recomputed with every
// sheet below it unless it was already done in this run or is not composed.
// Returns whether it was recomputed.
bool RecalcBasicCandidate(RecalcRun& run, int32_t record);
// The starter's loop: each candidate in order, until a stop is requested.
void RecalcBasicCandidates(RecalcRun& run, const std::vector<int32_t>& records);

// ---- texts of the progress labels -------------------------------------------

// A line end of the level labels: line feed, then carriage return.
inline constexpr const char* kLabelLineEnd = "\n\r";
// The notice about a code registered nowhere, ending in a carriage return:
// the job run's ("明細 " sheet " で No " line " が未登録です") and the basic
// run's, which the recalculation by class lists ("明細 " sheet " " line
// " が未登録です"); both codes right-aligned in five places.
std::string UnregisteredNotice(int32_t sheetCode, int32_t lineCode);
std::string BasicUnregisteredNotice(int32_t sheetCode, int32_t lineCode);
// A class number of a label: one leading blank, cut to its last two characters.
std::string ClassNumberText(int value);

}  // namespace store
