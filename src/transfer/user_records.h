#pragma once
// The user's own records in a data area: unit prices with codes 1 to 9999,
// detail lines of which either code is such a code, and the classification
// masters. The work copies saved before new masters are unpacked, and the
// scans that find whether an area holds user prices.
#include <cstdint>
#include <string>

#include "area_check/area_files.h"
#include "store/mei_line_record.h"
#include "store/tanka_record_a.h"
#include "transfer/progress.h"

namespace transfer {

// Work copies in the target area (area_check/area_files.h names them).
using area_check::kUserBunrui1;
using area_check::kUserBunrui2;
using area_check::kUserBunrui3;
using area_check::kUserMei;
using area_check::kUserTanka;

// 1 to 9999: registered by the user. 10000 and above are shipped masters;
// 0 and below belong to neither.
bool isUserCode(int32_t code);
bool isUserLine(const store::MeiLineRecordA& line);

// A price as it goes to a work copy: the stored calculation (group, item,
// 14 condition codes) and the two unused bytes after it cleared.
store::TankaRecordA workCopyOf(const store::TankaRecordA& price);
// A price as it is appended to a target: every field kept but the two
// unused bytes, written as 0.
store::TankaRecordA mergedCopyOf(const store::TankaRecordA& price);

// Whether the unit prices of `dataFile` hold a user price, scanning from the
// last whole record to the first; a missing file holds none and stays missing.
bool holdsUserPrice(const std::string& dataFile, Progress& progress);

// The area's user prices, user lines and classification masters copied into
// the work copies (the old work copies and their index names deleted
// first). Raises the file error that stops it.
void extractUserData(const std::string& targetFolder, Progress& progress);

// The work copies flushed to the disk (before the marker that relies on
// them is written), and removed once the merge has finished.
void flushWorkCopies(const std::string& targetFolder);
void removeWorkCopies(const std::string& targetFolder);
// The work files a transfer killed before its marker was written left in
// the target (area_check::LeftWorkFiles) removed; one that cannot go is
// passed over.
void removeLeftWorkFiles(const std::string& targetFolder);

}  // namespace transfer
