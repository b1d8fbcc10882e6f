#pragma once
// The detail sheet a calculation's OK stores its made sheet into: the sheet
// that asked for the calculation, named by its price record, whichever
// sheet the window of its slot shows by then. Its window is closed from its
// slot down and shown again around the store; a sheet that no window shows
// (made below the deepest window, or its slot reused meanwhile) is stored
// and recomputed where it is, and the window above it shows the new price.
#include <cstdint>
#include <vector>

#include "calc/store_result.h"
#include "shellui/command_windows.h"
#include "store/job_files.h"

namespace calc {

struct AskingSheet {
    bool job = false;           // a job sheet (MEI_b), else a basic sheet (MEI_MAS)
    store::JobFiles files;      // a job sheet's job: the job shown
    int16_t slot = 0;           // the slot its window has or would have
    int32_t record = 0;         // its price record; 0: there is no sheet to store into
    std::vector<int32_t> open;  // the codes of the sheets above it and its own, outermost first
    bool shown = false;         // the window of its slot shows it
};

// The sheet of a request (`record` 0: the one the window of `slot` shows).
AskingSheet AskingSheetOf(bool job, int16_t slot, int32_t record);

// Closes its window and those below it (when shown) and stores the made
// sheet; file errors are reported as the store reports them.
void StoreIntoAskingSheet(const AskingSheet& sheet, const MadeSheet& made);

// After the store and the calculation's windows closed: the sheet's window
// opened again on it as command `by` of the calculation opens it, or,
// without one, the sheet recomputed into its price and the window above it
// refreshed.
void ShowAskingSheetAgain(const AskingSheet& sheet, const shell::ListedCommand& by);

}  // namespace calc
