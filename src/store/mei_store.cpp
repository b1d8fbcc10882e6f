/*
 * Reads, writes, appends and lists the detail lines of a job, and copies basic sheets into it. The
 * value forms do the work; the buffer forms pass state().MeiLineBuffer to them or fill it from
 * them. Writes go through SheetLineFiles, which takes the line file and both index files together,
 * so that a line and its slots stay in step.
 */
#include "store/mei_store.h"
#include "store/mei_store_a.h"

#include <string>

#include "platform/vb/interaction.h"
#include "store/file_names.h"
#include "store/record_io.h"
#include "store/sheet_line_files.h"
#include "store/sheet_line_parts.h"
#include "store/state.h"

namespace store {

namespace {

// The sheet's lines and the last line read (for the buffer forms).
std::vector<int32_t> listIn(const SheetLineFiles& f, int32_t sheetCode, MeiLineRecord* last = nullptr) {
    std::vector<int32_t> lines;
    const std::vector<int32_t> owned = f.ownedBy(sheetCode);
    // Returns before the reader is made, so a sheet without lines doesn't open the line file here.
    if (owned.empty()) return lines;
    // The line file held once for the whole list, each line read as a
    // single read would give it (a recalculation lists hundreds of sheets).
    const RecordReader<MeiLineRecord> reader(f.lines);
    // Lines are read in the order the owner index gave, and `last` is handed on even for lines
    // that are then left out.
    for (int32_t r : owned)
        if (ListedComponentCode(reader, r, last) != 0) lines.push_back(r);
    return lines;
}

}  // namespace

SheetLineFiles JobSheetLineFiles(const JobFiles& job) {
    return {job.path(files::kJobMeiLines), job.path(files::kJobMeiComponentIndex), job.path(files::kJobMeiOwnerIndex)};
}

void ClearMeiLine() { state().MeiLineBuffer = MeiLineRecord{}; }

MeiLineRecord GetMeiLine(const JobFiles& job, int32_t r) { return readRecord<MeiLineRecord>(job.path(files::kJobMeiLines), r); }

void ReadMeiLine(const JobFiles& job, int32_t r) { state().MeiLineBuffer = GetMeiLine(job, r); }

void WriteMeiLine(const JobFiles& job, int32_t r, const MeiLineRecord& line) { JobSheetLineFiles(job).write(r, line); }

void WriteMeiLine(const JobFiles& job, int32_t r) { WriteMeiLine(job, r, state().MeiLineBuffer); }

// Whole records plus one: a file of 152 bytes holds two lines, so the next is 3.
int32_t NewMeiLine(const JobFiles& job) { return MeiLineCount(job) + 1; }

// The number is taken before the write, since the write itself lengthens the file.
int32_t AppendMeiLine(const JobFiles& job, const MeiLineRecord& line) {
    const int32_t r = NewMeiLine(job);
    WriteMeiLine(job, r, line);
    return r;
}

int32_t AppendMeiLine(const JobFiles& job) { return AppendMeiLine(job, state().MeiLineBuffer); }

int32_t MeiLineCount(const JobFiles& job) { return recordCount<MeiLineRecord>(job.path(files::kJobMeiLines)); }

void WriteMeiIndexSlots(const JobFiles& job, int32_t r) { JobSheetLineFiles(job).writeSlots(r, state().MeiLineBuffer); }

std::vector<int32_t> SheetLinesOf(const JobFiles& job, int32_t sheetCode) {
    return listIn(JobSheetLineFiles(job), sheetCode);
}

// Depends on TankaBufferB holding the sheet's price; its code is read before the listing starts.
std::vector<int32_t> ListSheetLines(const JobFiles& job) {
    auto& s = state();
    return listIn(JobSheetLineFiles(job), s.TankaBufferB.Code, &s.MeiLineBuffer);
}

CodeInUse CheckCodeInUse(const JobFiles& job, int32_t code) {
    const auto use = JobSheetLineFiles(job).firstUse(code);
    if (use.line == 0) return {};
    const std::string title = std::to_string(code) + "は明細No" + std::to_string(use.owner) + " に使用中です";
    const int answer = vb::MsgBox("削除を実行していいですか？", vb::vbYesNo + vb::vbDefaultButton2, title);
    return {answer == vb::vbNo, use.owner};
}

void CopyBasicSheetLinesToJob(const JobFiles& job, int32_t basicCode, int32_t jobCode) {
    const Area area{job.folder};
    for (int32_t rec : SheetLinesOfA(area, basicCode).lines) {
        const MeiLineRecordA a = GetMeiLineA(area, rec);
        MeiLineRecord b;
        b.ComponentCode = a.ComponentCode;
        b.OwnerCode = jobCode;
        // Only the current quantity is set; the initial one keeps the default of a new record. The
        // reserve isn't copied either, as its length differs between the two records.
        b.Quantity[1] = a.Quantity;
        b.Base1Flag = a.Base1Flag;
        b.Base2Flag = a.Base2Flag;
        b.LineNote = a.LineNote;
        // The next number is counted again for each line because the previous write added one:
        // three lines copied into a job with 10 become 11, 12 and 13, in sheet order.
        WriteMeiLine(job, NewMeiLine(job), b);
    }
}

}  // namespace store
