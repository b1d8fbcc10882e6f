#pragma once
// The program's state as a fresh start leaves it, on a benchmark's program
// folder and data area: every state and kept file closed, the folders set
// and the date shown as the sample installation shows it.
#include "bench/bench_folders.h"
#include "job/state.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/in_step_files.h"
#include "store/recalc_runs.h"
#include "store/slot_index.h"
#include "store/state.h"

namespace bench {

inline void ResetProgramOn(const BenchFolders& folders) {
    shell::state().reset();
    store::state().reset();
    job::state().reset();
    store::SlotIndex::forgetAll();
    store::ForgetKeptRunCodes();
    store::ForgetFilesInStep();
    vb::closeOpenFiles();
    vb::setProgramFolder(folders.program.string());
    shell::state().DataFolderPath = FolderText(folders.area);
    shell::state().DateMode = "1";
}

}  // namespace bench
