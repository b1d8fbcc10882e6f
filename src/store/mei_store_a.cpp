/*
 * Stores the basic detail sheets and lists a sheet's lines together with the price record of each
 * component. Listing starts from the owner index, reads each line, then looks up its component;
 * listA does this for both the value forms and the buffer form. The forms without an Area use the
 * open one. Releasing a sheet also starts from the owner index, but checks each line's own owner
 * before clearing it.
 */
#include "store/mei_store_a.h"

#include <functional>
#include <utility>
#include <vector>

#include "shell/paths.h"
#include "store/sheet_line_parts.h"
#include "store/file_names.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/sheet_line_files.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace store {

SheetLineFiles BasicSheetLineFiles(const Area& area) {
    return {area.file(files::kMeiLinesA), area.file(files::kMeiComponentIndexA), area.file(files::kMeiOwnerIndexA)};
}

SheetLineFiles BasicSheetLineFiles() { return BasicSheetLineFiles(OpenArea()); }

namespace {

SheetLineFiles basicSheets() { return BasicSheetLineFiles(); }

}  // namespace

void ClearMeiLineA() { state().MeiLineBufferA = MeiLineRecordA{}; }

MeiLineRecordA GetMeiLineA(const Area& area, int32_t r) {
    return readRecord<MeiLineRecordA>(area.file(files::kMeiLinesA), r);
}
MeiLineRecordA GetMeiLineA(int32_t r) { return GetMeiLineA(OpenArea(), r); }

void ReadMeiLineA(int32_t r) { state().MeiLineBufferA = GetMeiLineA(r); }

void WriteMeiLineA(int32_t r, const MeiLineRecordA& line) { basicSheets().write(r, line); }

void WriteMeiLineA(int32_t r) { WriteMeiLineA(r, state().MeiLineBufferA); }

// Cleared lines stay in the file and still count, so their numbers aren't handed out again here.
int32_t NewMeiLineA() { return MeiLineCountA() + 1; }

int32_t AppendMeiLineA(const MeiLineRecordA& line) {
    const int32_t r = NewMeiLineA();
    WriteMeiLineA(r, line);
    return r;
}

int32_t AppendMeiLineA() { return AppendMeiLineA(state().MeiLineBufferA); }

int32_t MeiLineCountA() { return recordCount<MeiLineRecordA>(basicSheets().lines); }

void WriteMeiIndexSlotsA(int32_t r, const MeiLineRecordA& line) { basicSheets().writeSlots(r, line); }

void WriteMeiIndexSlotsA(int32_t r) { WriteMeiIndexSlotsA(r, state().MeiLineBufferA); }

namespace {

// The sheet's lines; `last` gets the last line read and `lastFound` the last
// component found (for the buffer form).
BasicSheetLines listA(const Area& area, int32_t sheetCode, MeiLineRecordA* last, Found<TankaRecordA>* lastFound,
                      const std::function<int32_t(int32_t)>& findRecord) {
    // The two lists run in parallel: each line kept adds one entry to both, so prices[i] belongs
    // to lines[i].
    BasicSheetLines out;
    const SheetLineFiles sheets = BasicSheetLineFiles(area);
    const std::vector<int32_t> owned = sheets.ownedBy(sheetCode);
    if (owned.empty()) return out;
    const RecordReader<MeiLineRecordA> lines(sheets.lines);
    for (int32_t r : owned) {
        const int32_t component = ListedComponentCode(lines, r, last);
        // Skipped before either list grows, though `last` has already been passed to the read.
        if (component == 0) continue;
        out.lines.push_back(r);
        if (lastFound == nullptr) {
            // Rate lines come here too, so a caller's findRecord must accept negative codes and
            // answer 0 for them.
            out.prices.push_back(findRecord(component));
            continue;
        }
        Found<TankaRecordA> f;
        // Rate lines have negative codes and no price record, so they keep the empty result.
        if (component > 0) f = LookupTankaA(area, component);
        // Replaced only on a hit: a rate line or unknown code at the end of the sheet leaves the
        // component found before it.
        if (f) *lastFound = f;
        out.prices.push_back(f.record);
    }
    return out;
}

}  // namespace

BasicSheetLines SheetLinesOfA(const Area& area, int32_t sheetCode) {
    return listA(area, sheetCode, nullptr, nullptr, [&area](int32_t code) { return FindTankaRecordA(area, code); });
}

BasicSheetLines SheetLinesOfA(int32_t sheetCode) { return SheetLinesOfA(OpenArea(), sheetCode); }

BasicSheetLines SheetLinesOfA(const Area& area, int32_t sheetCode, const std::function<int32_t(int32_t)>& findRecord) {
    return listA(area, sheetCode, nullptr, nullptr, findRecord);
}

int32_t ListSheetLinesA() {
    auto& s = state();
    Found<TankaRecordA> lastFound;
    const Area open = OpenArea();
    // With lastFound given, listA looks components up itself and doesn't call the finder passed
    // here.
    BasicSheetLines l = listA(open, s.TankaBufferA.Code, &s.MeiLineBufferA, &lastFound,
                              [&open](int32_t code) { return FindTankaRecordA(open, code); });
    // From here the buffer holds a component instead of the sheet, so a second call without
    // reloading the sheet would list that component's sheet. When nothing was found, the sheet
    // stays in place.
    if (lastFound) {
        BlankTankaStringsA();
        s.TankaBufferA = lastFound.value;
    }
    s.SheetLineRecsA = std::move(l.lines);
    s.SheetLinePriceRecsA = std::move(l.prices);
    return static_cast<int32_t>(s.SheetLineRecsA.size());
}

CodeUse FindCodeUseA(int32_t code) {
    const auto use = basicSheets().firstUse(code);
    if (use.line == 0) return {};
    return {true, use.owner};
}

void ReleaseSheetLinesA(int32_t code) {
    SlotIndex owners(shell::dataFile(files::kMeiOwnerIndexA), kCodeSlots);
    SlotIndex components(shell::dataFile(files::kMeiComponentIndexA), kCodeSlots);
    // Counting once is enough, as the loop rewrites existing lines and appends none.
    const int32_t lineCount = MeiLineCountA();
    const std::string freed = codeSlotText(0);
    for (int32_t n : owners.findAll(codeSlotText(code))) {
        if (n > lineCount) {
            // No line behind the slot: only the slots are freed.
            owners.writeSlot(n, freed);
            components.writeSlot(n, freed);
            continue;
        }
        const MeiLineRecordA line = GetMeiLineA(n);
        // A line with owner 0 belongs to no sheet, so it is cleared as well, which also resets the
        // slot that still named this code.
        if (line.OwnerCode == 0 || line.OwnerCode == code) {
            WriteMeiLineA(n, MeiLineRecordA{});  // the free line and its "00000" slots
        } else {
            // A line of another sheet behind a stale slot keeps its place in
            // that sheet: its slots are made to mirror it again.
            WriteMeiIndexSlotsA(n, line);
        }
    }
}

}  // namespace store
