#pragma once
// Shared state of the record stores: the record buffers every form reads and
// writes through, the job whose files are open, and the small tables loaded
// from the data area. One instance for the program.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/vb/record_file.h"
#include "shell/stop_token.h"
#include "store/bunrui_records.h"
#include "store/mei_line_record.h"
#include "store/record_codec.h"
#include "store/sheet_compute.h"
#include "store/shokei_record.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/uchi_record.h"

namespace store {

class RecalcProgress;

struct State {
    // --- basic unit prices ----------------------------------------------------
    TankaRecordA TankaBufferA;
    int16_t CodeKind = 0;                    // 0 code 1, 1 code 2, 2 code 3
    DistrictArray<std::string> DistrictNames;  // 30 characters each, as stored

    // --- temporary unit prices of a job -----------------------------------------
    TankaRecordB TankaBufferB;
    // The reference job of the copies between jobs (koji_lX, koji_LY): its
    // number and its record in the job file, 0 none.
    int32_t OtherJobNo = 0;
    int32_t OtherJobRecord = 0;
    int32_t UnregisteredFound = 0;           // 1 when a line's code resolved to no price

    // --- breakdown lines ----------------------------------------------------------
    UchiRecord UchiLineBuffer;
    UchiExtRecord UchiExtBuffer;
    ShokeiRecord ShokeiBuffer;

    // --- detail sheets ------------------------------------------------------------
    MeiLineRecordA MeiLineBufferA;
    MeiLineRecord MeiLineBuffer;
    // The line list of one basic sheet (ListSheetLinesA), row order: the
    // nMEI.mas record of each line and the nM-DATA.mas record of its component
    // (0 for a rate line or a code not in the master).
    std::vector<int32_t> SheetLineRecsA, SheetLinePriceRecsA;

    // --- extra cost-item names (rate lines -1..-210) --------------------------------
    IndexedArray<std::string, 1, 210> CostItemNames;  // item k names the rate line -k
    int16_t CostItemCount = 0;

    // --- classification master ------------------------------------------------------
    Bunrui1Record Bunrui1Buffer;
    Bunrui2Record Bunrui2Buffer;
    Bunrui3Record Bunrui3Buffer;

    // --- sheet computations and recalculation runs (sheet_recompute, recalc_runs) ---
    // Record of the basic sheet that RecalcBasicSheet recomputes.
    int32_t CurrentSheetRecordA = 0;
    // Rounding residual of the sheet computed last and the row that absorbs it.
    store::SheetResidual SheetResidual;
    // Percentage bases of the current district of the basic sheet computed
    // last by RecalcBasicSheet (the print of its rate lines shows them).
    double PercentBase1Price = 0;
    double PercentBase1Niji = 0;
    double PercentBase2Price = 0;
    double PercentBase2Niji = 0;
    // Per nM-DATA.mas record: 1 = recomputed in the current basic run; grows
    // with the highest record met.
    std::vector<uint8_t> RecalcDoneFlags;
    // Sheets fully recomputed in the current job run (above 0 .RDM records,
    // below 0 minus nM-DATA.mas records): their result cannot change within
    // the run, so a sheet reached again is not computed again.
    std::unordered_set<int32_t> JobRecalcDone;
    // Where the runs show their progress (the starter's stop dialog); none:
    // nothing is shown.
    RecalcProgress* Progress = nullptr;
    // The current run shows nothing, as its starter asked (recalc_runs.h).
    bool RecalcQuiet = false;
    // The stop of the current run, as its starter handed it.
    shell::StopToken RecalcStop;

    // --- damage met while reading (damage.h) -------------------------------------
    std::vector<std::string> DamageNotes;  // not yet shown, each once
    std::vector<std::string> DamageShown;  // shown since ForgetDamageNotes
    int64_t DamageNoteCount = 0;           // notes made since the start
    // Records of a data file that the index check found unreadable, by the
    // file's path, with the file's stamp when it was checked.
    std::map<std::string, std::pair<vb::FileStamp, std::vector<int32_t>>> DamagedRecords;

    // Back to the values of a program that has not started yet (for tests).
    void reset();
};

State& state();

}  // namespace store
