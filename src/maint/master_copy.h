#pragma once
// Copy of the basic unit prices, with their detail sheets, from one data
// area (the program's open one) into another one. Both areas are named as
// values; the program's open area is not changed while the copy runs.
//
// Three modes: 1 appends the selected prices whose code the target lacks,
// 2 (after the target's master was deleted) writes every selected price as
// records 1, 2, 3 ..., 3 overwrites chosen fields of the prices the target
// already has. The source is only read. The copy is built beside the target
// (maint/master_copy_commit.h) and put in place whole at its end: each price
// as one store::WriteStep there (the record, its six index slots and, in
// modes 1 and 2, its sheet lines appended with their slots), and the files
// moved into the target together, so that the target holds its old prices
// or the copy's, whatever stops the program.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/mei_line_record.h"
#include "store/tanka_record_a.h"

namespace maint {

// The code range of a copy; with norinNuki the codes 45000..79999 are left out.
struct CodeRange {
    double low = 1;
    int32_t high = 99999;
    bool norinNuki = false;
};

// Whether a price with this code is copied: code above 0, inside the range,
// and outside 45000..79999 when norinNuki.
bool isSelected(int32_t code, const CodeRange& range);

// The fields mode 3 copies.
struct ChosenFields {
    bool names = false;   // 種別名単位: name, specification, unit
    bool prices = false;  // 単価･二次製品単価: both district price lists
    bool budget = false;  // 実行予算単価: only from a source that holds one
    bool code2 = false;   // only a source code 2 that is not blank
    bool code3 = false;   // only a source code 3 that is not blank
};

// Modes 1 and 2: the source price as the target gets it. The field no part of
// the program reads (offset 737) keeps `previous`'s; the productivity
// parameters are cleared when clearCalc.
store::TankaRecordA copyAllFields(const store::TankaRecordA& source, const store::TankaRecordA& previous,
                                  bool clearCalc);
// Mode 3: `target` with the chosen fields of `source`. The productivity
// parameters belong to the price they made, so they follow the prices: copied
// with them, or cleared when clearCalc; otherwise the target's stay.
store::TankaRecordA copyChosenFields(const store::TankaRecordA& source, const store::TankaRecordA& target,
                                     const ChosenFields& fields, bool clearCalc);

// Source side: the lines of the sheet of a price in row order (component code
// 0 and lines of another owner left out), read in the source area.
std::vector<store::MeiLineRecordA> sourceSheetLines(const store::Area& source, int32_t code);

// Target side.
// The lowest record whose code slot holds the code, 0 when none.
int32_t findTargetRecordByCode(const store::Area& target, int32_t code);
// Record r with its six slots and the lines appended after the last line of
// the sheet file, each with its two slots, as one step.
void writeTargetPrice(const store::Area& target, int32_t r, const store::TankaRecordA& price,
                      const std::vector<store::MeiLineRecordA>& lines);

struct MasterCopyJob {
    std::string sourceFolder;  // with or without its closing separator
    std::string targetFolder;
    int mode = 1;
    CodeRange range;
    bool sortByCode = false;  // mode 2
    ChosenFields fields;      // mode 3
    bool clearCalc = false;
};

// What the run reports to its window; every member may be empty.
struct MasterCopyHooks {
    std::function<bool()> stopRequested;          // tested once per record, after DoEvents
    std::function<void(int)> gauge;               // percent
    std::function<void(const std::string&)> caption;
    std::function<void()> copied;                 // a price written into the target
    // The copy put in place whole, its folder not cleared (the area's lock
    // lost on the way, a file that would not go): what to add to the end
    // message. The next opening of the area clears the folder.
    std::function<void(const std::string&)> folderLeft;
};

enum class MasterCopyEnd {
    Finished,    // ran to its end or was stopped between records
    NoSource,    // the source master is empty; answered Yes
    NoSourceNo,  // the same, answered No (the window puts the focus into the chooser)
    Cancelled,   // mode 2: Cancel to the deletion question
    Left,        // a file error answered with leaving the run
    Refused,     // the target's masters are damaged or cannot be written: said, nothing written
};

// The run. Questions go through vb::MsgBox, file errors through
// shell::TrapFileErrors around the failing price only. A copy of masters a
// kill left in the target is finished or put back first. Before anything
// is written, the target's unit prices and sheet lines with their indexes
// are checked (CopyTargetSound: whole, unless mode 2 replaces them, and
// writable): such a target is refused, nothing written. A stop keeps the
// prices copied so far; leaving after a file error keeps none. What was
// written is on the disk before the run ends Finished.
MasterCopyEnd runMasterCopy(const MasterCopyJob& job, const MasterCopyHooks& hooks = {});

}  // namespace maint
