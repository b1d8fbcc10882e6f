/*
 * Rebuilds the indexes of the basic prices and sheet lines by handing rebuild to
 * store::RebuildIndexFiles, together with the paths of the indexes to be set aside. rebuild first
 * creates the indexes, then runs over the price records and after them the sheet lines, writing
 * the slots that belong to each record number. The hooks only report progress and let the window
 * repaint. RebuildTankaIndexes does not ask the user; ConfirmTankaIndexRepair is a separate call
 * for that.
 */
#include "master/index_repair.h"

#include <string_view>
#include <vector>

#include "platform/vb/interaction.h"
#include "platform/vb/error.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

namespace files = store::files;


constexpr int32_t kProgressStep = 1000;

// checkSlotCode reports a code that does not fit by throwing. Turning that into false lets one
// damaged record be indexed as free instead of ending the whole run.
bool fitsSlot(int32_t code, int32_t lowest) {
    try {
        store::checkSlotCode(code, lowest);
        return true;
    } catch (const vb::PlatformError&) {
        return false;
    }
}

void rebuild(const TankaIndexRepairHooks& hooks) {
    // With 2500 records the caption is set at 1000 and 2000, showing 1500 and then 500 still to
    // do.
    const auto progress = [&](int32_t done, int32_t count) {
        if (hooks.caption && done % kProgressStep == 0)
            hooks.caption("インデックス修復処理中 " + std::to_string(count - done));
    };
    // Records are read as values: the buffers of an open form stay as they are.

    // Every index exists afterwards, even with nothing to index.
    store::SlotIndex(shell::dataFile(files::kTankaCodeIndex), store::kCodeSlots);
    store::SlotIndex(shell::dataFile(files::kTankaClassIndex), store::kClassSlots);
    store::SlotIndex(shell::dataFile(files::kTankaCode2Index), store::kText10Slots);
    store::SlotIndex(shell::dataFile(files::kTankaCode3Index), store::kText10Slots);
    store::SlotIndex(shell::dataFile(files::kTankaCode12Index), store::kCode12Slots);
    store::SlotIndex(shell::dataFile(files::kTankaCodeBIndex), store::kText10Slots);
    store::SlotIndex(shell::dataFile(files::kMeiComponentIndexA), store::kCodeSlots);
    store::SlotIndex(shell::dataFile(files::kMeiOwnerIndexA), store::kCodeSlots);

    const int32_t prices = store::TankaRecordCountA();
    for (int32_t r = 1; r <= prices; ++r) {
        store::TankaRecordA price = store::GetTankaA(r);
        if (!fitsSlot(price.Code, 0)) price.Code = 0;
        store::WriteTankaIndexesA(r, price);
        if (hooks.processEvents) hooks.processEvents();
        progress(r, prices);
    }

    const int32_t lines = store::MeiLineCountA();
    for (int32_t n = 1; n <= lines; ++n) {
        store::MeiLineRecordA line = store::GetMeiLineA(n);
        // A component code may go down to -210, an owner code only to 0. Each is zeroed on its
        // own, so a bad owner code leaves the component slot intact.
        if (!fitsSlot(line.ComponentCode, -210)) line.ComponentCode = 0;
        if (!fitsSlot(line.OwnerCode, 0)) line.OwnerCode = 0;
        store::WriteMeiIndexSlotsA(n, line);
        progress(n, lines);
    }
}

}  // namespace

bool ConfirmTankaIndexRepair() {
    return vb::MsgBox("インデックスの修復を実行します", vb::vbYesNo | vb::vbDefaultButton1, std::string()) == vb::vbYes;
}

store::IndexRebuildResult RebuildTankaIndexes(const TankaIndexRepairHooks& hooks) {
    // The indexes of the basic prices and sheets, set aside and then written
    // anew in this order.
    std::vector<std::string> paths;
    for (std::string_view name : files::kBasicPriceFiles)
        if (name != files::kTankaData && name != files::kMeiLinesA) paths.push_back(shell::dataFile(name));
    return store::RebuildIndexFiles(paths, [&] { rebuild(hooks); });
}

}  // namespace master
