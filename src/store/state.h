#pragma once
// Shared state of the record stores: the record buffers every form reads and
// writes through, the job whose files are open, and the small tables loaded
// from the data area. One instance for the program.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/vb/record_file.h"
#include "store/bunrui_records.h"
#include "store/mei_line_record.h"
#include "store/record_codec.h"
#include "store/sheet_compute.h"
#include "store/shokei_record.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/uchi_record.h"

namespace store {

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
