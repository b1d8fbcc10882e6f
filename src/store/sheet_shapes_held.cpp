/*
 * Keeps one program-wide cache of the sheet shapes and code holders of a single job, filled on
 * demand and guarded by file stamps. Constructing JobSheetShapes compares the stamps and starts an
 * empty cache when the job or a file differs; shapeOf and holdersOf then answer without checking
 * again. A writer must ask JobSheetShapesHeld or SheetLineShapesHeld before its write and hand the
 * answer to JobSheetPricesWritten or SheetLinesWritten afterwards, which drop the touched entries
 * and take new stamps.
 */
#include "store/sheet_shapes_held.h"

#include <optional>
#include <unordered_map>

#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"
#include "store/basic_sheet_header.h"
#include "store/file_names.h"
#include "store/mei_store.h"
#include "store/sheet_line_files.h"
#include "store/sheet_recompute.h"
#include "store/tanka_store_b.h"

namespace store {

namespace {

struct HeldShapes {
    JobFiles job;
    bool valid = false;
    uint64_t epoch = 0;
    SheetLineFiles lineFiles;
    std::vector<std::string> paths;  // the files the shapes are read from
    std::vector<vb::FileStamp> stamps;
    std::unordered_map<int32_t, std::optional<HeldSheetShape>> shapes;  // nothing: no price of the code
    std::unordered_map<int32_t, std::vector<int32_t>> holders;          // code → the sheets holding it
};

HeldShapes& held() {
    static HeldShapes h;
    return h;
}
const vb::ResetRegistration resetHeldShapes{[] { held() = HeldShapes{}; }};

// A new epoch, never one of an earlier hold in the program.
uint64_t nextEpoch() {
    // Kept outside HeldShapes, so a reset or a fresh hold does not restart the count.
    static uint64_t last = 0;
    return ++last;
}

// Drops the entries of `codes` from `map`; a new epoch when one was there.
template <class Map>
void drop(HeldShapes& h, Map& map, std::initializer_list<int32_t> codes) {
    for (int32_t code : codes)
        if (map.erase(code) != 0) h.epoch = nextEpoch();
}

std::vector<vb::FileStamp> stampsOf(const std::vector<std::string>& paths) {
    std::vector<vb::FileStamp> out;
    out.reserve(paths.size());
    for (const std::string& p : paths) out.push_back(vb::fileStamp(p));
    return out;
}

bool holdsFor(const JobFiles& files) {
    const HeldShapes& h = held();
    return h.valid && h.job == files && stampsOf(h.paths) == h.stamps;
}

// The shapes of `files` held from now on, none read yet.
void holdAfresh(const JobFiles& files) {
    HeldShapes& h = held();
    h = HeldShapes{};
    h.job = files;
    h.lineFiles = JobSheetLineFiles(files);
    h.paths = {h.lineFiles.lines, h.lineFiles.owners, h.lineFiles.components, files.path(files::kJobTankaData),
               files.path(files::kJobCodeIndex)};
    // Stamped before any shape is read: a file changed during a later read no longer matches at
    // the next check.
    h.stamps = stampsOf(h.paths);
    h.valid = true;
    h.epoch = nextEpoch();
}

void carryOver(bool heldBefore) {
    HeldShapes& h = held();
    // New stamps on shapes that were already stale would pass them off as current, so the hold
    // ends instead; holdAfresh clears the leftovers.
    if (!heldBefore || !h.valid) {
        h.valid = false;
        return;
    }
    h.stamps = stampsOf(h.paths);
}

}  // namespace

JobSheetShapes::JobSheetShapes(const JobFiles& files) : files_(files) {
    if (!holdsFor(files)) holdAfresh(files);
}

const HeldSheetShape* JobSheetShapes::shapeOf(int32_t code) const {
    HeldShapes& h = held();
    // An empty optional is an answer too: a code without a price is not looked up again.
    if (const auto it = h.shapes.find(code); it != h.shapes.end()) return it->second ? &*it->second : nullptr;
    std::optional<HeldSheetShape> shape;
    if (const Found<TankaRecordB> price = LookupTankaB(files_, code)) {
        static uint64_t reads = 0;
        shape.emplace();
        shape->generation = ++reads;
        shape->composed = price.value.MeisaiMark == "+";
        // Lines are read only for a composed price; any other keeps the default shape.
        if (shape->composed)
            shape->shape =
                SheetBoundShapeOf(SheetSettingsOf(price.value), JobLineFiguresOf(files_, SheetLinesOf(files_, code)));
    }
    // Map elements stay in place when others are added, so the returned pointer lasts until this
    // entry is dropped or the cache is replaced.
    const auto at = h.shapes.emplace(code, std::move(shape)).first;
    return at->second ? &*at->second : nullptr;
}

const std::vector<int32_t>& JobSheetShapes::holdersOf(int32_t code) const {
    HeldShapes& h = held();
    if (const auto it = h.holders.find(code); it != h.holders.end()) return it->second;
    return h.holders.emplace(code, h.lineFiles.holdersOf(code)).first->second;
}

uint64_t JobSheetShapes::epoch() const { return held().epoch; }

bool JobSheetShapesHeld(const JobFiles& files) { return holdsFor(files); }

void JobSheetPricesWritten(const JobFiles& files, const std::vector<int32_t>& codes, bool heldBefore) {
    HeldShapes& h = held();
    if (!(h.job == files)) return;
    // Holders stay, since a price write moves no line.
    for (int32_t code : codes)
        if (h.shapes.erase(code) != 0) h.epoch = nextEpoch();
    carryOver(heldBefore);
}

bool SheetLineShapesHeld(const std::string& linesPath) {
    const HeldShapes& h = held();
    return h.valid && h.lineFiles.lines == linesPath && holdsFor(h.job);
}

void SheetLinesWritten(const std::string& linesPath, std::initializer_list<int32_t> owners,
                       std::initializer_list<int32_t> components, bool heldBefore) {
    HeldShapes& h = held();
    if (!h.valid || h.lineFiles.lines != linesPath) return;
    // For a line moved from sheet 10 to sheet 20, both shapes go, as each was built from its
    // lines.
    drop(h, h.shapes, owners);
    drop(h, h.holders, components);
    carryOver(heldBefore);
}

}  // namespace store
