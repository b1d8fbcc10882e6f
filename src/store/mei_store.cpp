#include "store/mei_store.h"

#include <string>

#include "platform/vb/interaction.h"
#include "store/file_names.h"
#include "store/paths.h"
#include "store/sheet_line_files.h"
#include "store/state.h"

namespace store {

namespace {

SheetLineFiles jobSheets(const std::string& base) {
    return {jobPath(base, files::kJobMeiLines), jobPath(base, files::kJobMeiComponentIndex),
            jobPath(base, files::kJobMeiOwnerIndex)};
}
SheetLineFiles openJobSheets() { return jobSheets(state().JobFileBase); }

std::vector<int32_t> listIn(const SheetLineFiles& f) {
    auto& s = state();
    std::vector<int32_t> lines;
    for (int32_t r : f.ownedBy(s.TankaBufferB.Code)) {
        s.MeiLineBuffer = readRecord<MeiLineRecord>(f.lines, r);
        if (s.MeiLineBuffer.ComponentCode != 0) lines.push_back(r);
    }
    return lines;
}

}  // namespace

void ClearMeiLine() { state().MeiLineBuffer = MeiLineRecord{}; }

void ReadMeiLine(int32_t r) { state().MeiLineBuffer = readRecord<MeiLineRecord>(openJobSheets().lines, r); }

void WriteMeiLine(int32_t r) { openJobSheets().write(r, state().MeiLineBuffer); }

int32_t NewMeiLine() { return MeiLineCount() + 1; }

int32_t AppendMeiLine() {
    const int32_t r = NewMeiLine();
    WriteMeiLine(r);
    return r;
}

int32_t MeiLineCount() { return recordCount<MeiLineRecord>(openJobSheets().lines); }

void WriteMeiIndexSlots(int32_t r) { openJobSheets().writeSlots(r, state().MeiLineBuffer); }

std::vector<int32_t> ListSheetLines() { return listIn(openJobSheets()); }

std::vector<int32_t> ListSheetLinesOther() { return listIn(jobSheets(state().OtherJobFileBase)); }

void ReadMeiLineOther(int32_t r) {
    state().MeiLineBuffer = readRecord<MeiLineRecord>(jobSheets(state().OtherJobFileBase).lines, r);
}

CodeInUse CheckCodeInUse(int32_t code) {
    const auto use = openJobSheets().firstUse(code);
    if (use.line == 0) return {};
    const std::string title = std::to_string(code) + "は明細No" + std::to_string(use.owner) + " に使用中です";
    const int answer = vb::MsgBox("削除を実行していいですか？", vb::vbYesNo + vb::vbDefaultButton2, title);
    return {answer == vb::vbNo, use.owner};
}

}  // namespace store
