#include "store/mei_store_a.h"

#include "shell/paths.h"
#include "store/file_names.h"
#include "store/sheet_line_files.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace store {

namespace {

SheetLineFiles basicSheets() {
    return {shell::dataFile(files::kMeiLinesA), shell::dataFile(files::kMeiComponentIndexA),
            shell::dataFile(files::kMeiOwnerIndexA)};
}

}  // namespace

void ClearMeiLineA() { state().MeiLineBufferA = MeiLineRecordA{}; }

void ReadMeiLineA(int32_t r) { state().MeiLineBufferA = readRecord<MeiLineRecordA>(basicSheets().lines, r); }

void WriteMeiLineA(int32_t r) { basicSheets().write(r, state().MeiLineBufferA); }

int32_t NewMeiLineA() { return MeiLineCountA() + 1; }

int32_t AppendMeiLineA() {
    const int32_t r = NewMeiLineA();
    WriteMeiLineA(r);
    return r;
}

int32_t MeiLineCountA() { return recordCount<MeiLineRecordA>(basicSheets().lines); }

void WriteMeiIndexSlotsA(int32_t r) { basicSheets().writeSlots(r, state().MeiLineBufferA); }

int32_t ListSheetLinesA() {
    auto& s = state();
    s.SheetLineRecsA.clear();
    s.SheetLinePriceRecsA.clear();
    for (int32_t r : basicSheets().ownedBy(s.TankaBufferA.Code)) {
        ReadMeiLineA(r);
        const int32_t component = s.MeiLineBufferA.ComponentCode;
        if (component == 0) continue;
        s.SheetLineRecsA.push_back(r);
        s.SheetLinePriceRecsA.push_back(component > 0 ? FindTankaByCodeA(component) : 0);
    }
    return static_cast<int32_t>(s.SheetLineRecsA.size());
}

CodeUse FindCodeUseA(int32_t code) {
    const auto use = basicSheets().firstUse(code);
    if (use.line == 0) return {};
    return {true, use.owner};
}

}  // namespace store
