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
// the starter's stop token says a stop was asked; the sheets on the current path are still
// recomputed and written from the prices as they stand. Progress goes to
// state().Progress (none: nothing is shown). File errors reach the starter as
// vb::PlatformError.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shell/stop_token.h"
#include "store/job_files.h"

namespace store {

inline constexpr int kRecalcLevels = 9;

// What the starter of a run hands it.
struct RecalcRun {
    // The run shows nothing of its progress, even where a progress is
    // installed: the recalculation of a copied job (the beeps and
    // UnregisteredFound stay).
    bool quiet = false;
    // The stop of the operation the run belongs to (its stop dialog asks it).
    shell::StopToken stop{};
};

// ---- job run ---------------------------------------------------------------

// Before the first top sheet: clears UnregisteredFound and the sheets done
// in the run, and takes the run's stop token (a sheet is computed once per run, however often
// it is reached).
void BeginJobRecalc(const RecalcRun& run = {});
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
// Recomputes one top sheet of job `job` and everything below it, basic
// prices at those of `district` in the job's area: slotRecord above 0 is a
// record of the job's .RDM, below 0 minus a record of the area's
// nM-DATA.mas.
void RecalcJobTopSheet(const JobFiles& job, int district, int32_t slotRecord, int32_t code);
// The starter's loop: each top sheet (record as above, code) in order, until
// a stop is asked.
void RecalcJobTopSheets(const JobFiles& job, int district, const std::vector<std::pair<int32_t, int32_t>>& sheets);

// ---- basic run -------------------------------------------------------------

// The basic run works on the open area (store::OpenArea()).
// Before the first candidate: clears UnregisteredFound and the done flags,
// and takes the run's stop token.
void BeginBasicRecalc(const shell::StopToken& stop = {});
// One candidate of the starter (an nM-DATA.mas record): recomputed with every
// sheet below it unless it was already done in this run or is not composed.
// Returns whether it was recomputed.
bool RecalcBasicCandidate(int32_t record);
// The starter's loop: each candidate in order, until a stop is requested.
void RecalcBasicCandidates(const std::vector<int32_t>& records);
// Whether a record was recomputed in the current basic run.
bool RecalcDone(int32_t record);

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
