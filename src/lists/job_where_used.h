#pragma once
// The job where-used list (tanka_B2): every line of the open job's sheets
// whose component is one code, as the job price that owns the sheet; its
// five sort orders and its grid rows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lists/list_keys.h"
#include "store/job_files.h"
#include "store/tanka_record_b.h"

namespace lists {

// Every line of the sheets of the job of `files` whose .REO slot holds `code` (a
// five-digit match counts only at a slot start) and whose owner is in the
// job's code index: the owner's .RDM record, once per line, in line order;
// keys the owners' codes. A code of 0 or below lists nothing.
struct JobWhereUsed {
    RecordList entries;
    std::vector<ListKey> keys{ListKey{}};
};
JobWhereUsed ScanWhereUsedJob(const store::JobFiles& files, int32_t code);

// " [ No." & code & " ]   使用明細一覧 : " & Str(count) & " 件".
std::string JobWhereUsedCaption(int32_t code, int32_t count);

// The orders of the ソート menu, in menu order.
enum class JobUseSort { Code, Name, Record, Code2, Code3 };
// Sort keys 1..count of the listed prices of the job of `files` (element 0
// unused).
std::vector<ListKey> JobUseSortKeys(const store::JobFiles& files, JobUseSort sort, const RecordList& list);

// The cells of one row, columns 0..13 (9 and 13 stay empty).
inline constexpr int kJobUseCols = 14;
std::array<std::string, kJobUseCols> JobUseRowTexts(int32_t position, const store::TankaRecordB& p);

}  // namespace lists
