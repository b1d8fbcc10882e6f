#include "store/mei_store.h"
#include "store/mei_store_a.h"

#include <string>

#include "platform/vb/interaction.h"
#include "store/file_names.h"
#include "store/paths.h"
#include "store/record_io.h"
#include "store/sheet_line_parts.h"
#include "store/sheet_line_files.h"
#include "store/state.h"

namespace store {

namespace {

SheetLineFiles jobSheets(const std::string& base) {
    return {jobPath(base, files::kJobMeiLines), jobPath(base, files::kJobMeiComponentIndex),
            jobPath(base, files::kJobMeiOwnerIndex)};
}
SheetLineFiles openJobSheets() { return JobSheetLineFiles(); }

// The sheet's lines and the last line read (for the buffer forms).
std::vector<int32_t> listIn(const SheetLineFiles& f, int32_t sheetCode, MeiLineRecord* last = nullptr) {
    std::vector<int32_t> lines;
    const std::vector<int32_t> owned = f.ownedBy(sheetCode);
    if (owned.empty()) return lines;
    // The line file held once for the whole list, each line read as a
    // single read would give it (a recalculation lists hundreds of sheets).
    const RecordReader<MeiLineRecord> reader(f.lines);
    for (int32_t r : owned)
        if (ListedComponentCode(reader, r, last) != 0) lines.push_back(r);
    return lines;
}

}  // namespace

SheetLineFiles JobSheetLineFiles() { return jobSheets(state().JobFileBase); }

void ClearMeiLine() { state().MeiLineBuffer = MeiLineRecord{}; }

MeiLineRecord GetMeiLine(int32_t r) { return readRecord<MeiLineRecord>(openJobSheets().lines, r); }

void ReadMeiLine(int32_t r) { state().MeiLineBuffer = GetMeiLine(r); }

void WriteMeiLine(int32_t r, const MeiLineRecord& line) { openJobSheets().write(r, line); }

void WriteMeiLine(int32_t r) { WriteMeiLine(r, state().MeiLineBuffer); }

int32_t NewMeiLine() { return MeiLineCount() + 1; }

int32_t AppendMeiLine(const MeiLineRecord& line) {
    const int32_t r = NewMeiLine();
    WriteMeiLine(r, line);
    return r;
}

int32_t AppendMeiLine() { return AppendMeiLine(state().MeiLineBuffer); }

int32_t MeiLineCount() { return recordCount<MeiLineRecord>(openJobSheets().lines); }

void WriteMeiIndexSlots(int32_t r) { openJobSheets().writeSlots(r, state().MeiLineBuffer); }

std::vector<int32_t> SheetLinesOf(int32_t sheetCode) { return listIn(openJobSheets(), sheetCode); }

std::vector<int32_t> SheetLinesOfOther(int32_t sheetCode) {
    return listIn(jobSheets(state().OtherJobFileBase), sheetCode);
}

std::vector<int32_t> ListSheetLines() {
    auto& s = state();
    return listIn(openJobSheets(), s.TankaBufferB.Code, &s.MeiLineBuffer);
}

std::vector<int32_t> ListSheetLinesOther() {
    auto& s = state();
    return listIn(jobSheets(s.OtherJobFileBase), s.TankaBufferB.Code, &s.MeiLineBuffer);
}

MeiLineRecord GetMeiLineOther(int32_t r) {
    return readRecord<MeiLineRecord>(jobSheets(state().OtherJobFileBase).lines, r);
}

void ReadMeiLineOther(int32_t r) { state().MeiLineBuffer = GetMeiLineOther(r); }

CodeInUse CheckCodeInUse(int32_t code) {
    const auto use = openJobSheets().firstUse(code);
    if (use.line == 0) return {};
    const std::string title = std::to_string(code) + "は明細No" + std::to_string(use.owner) + " に使用中です";
    const int answer = vb::MsgBox("削除を実行していいですか？", vb::vbYesNo + vb::vbDefaultButton2, title);
    return {answer == vb::vbNo, use.owner};
}

void CopyBasicSheetLinesToJob(int32_t basicCode, int32_t jobCode) {
    for (int32_t rec : SheetLinesOfA(basicCode).lines) {
        const MeiLineRecordA a = GetMeiLineA(rec);
        MeiLineRecord b;
        b.ComponentCode = a.ComponentCode;
        b.OwnerCode = jobCode;
        b.Quantity[1] = a.Quantity;
        b.Base1Flag = a.Base1Flag;
        b.Base2Flag = a.Base2Flag;
        b.LineNote = a.LineNote;
        WriteMeiLine(NewMeiLine(), b);
    }
}

}  // namespace store
