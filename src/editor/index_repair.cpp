#include "editor/index_repair.h"

#include <array>
#include <filesystem>
#include <vector>

#include "platform/text/name_list.h"
#include "platform/vb/interaction.h"
#include "platform/vb/error.h"
#include "master/index_repair.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/in_step_files.h"
#include "store/index_check.h"
#include "store/mei_store.h"
#include "store/own_files.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

constexpr std::array<std::string_view, 5> kIndexes = {
    store::files::kJobCodeIndex, store::files::kJobCode2Index, store::files::kJobCode3Index,
    store::files::kJobMeiComponentIndex, store::files::kJobMeiOwnerIndex};

// Writes the slots of one record; a code that does not fit its slot (error 6)
// leaves the record unindexed, any other failure stops the rebuild.
template <class F>
void indexRecord(F&& write) {
    try {
        write();
    } catch (const vb::PlatformError& e) {
        if (e.number() != vb::err::Overflow) throw;
    }
}

}  // namespace

bool ConfirmIndexRepair() {
    return vb::MsgBox("インデックスの修復を実行します", vb::vbYesNo, std::string("積算データ")) == vb::vbYes;
}

IndexRepairResult RepairJobIndexes(const store::JobFiles& files, const std::function<void(const std::string&)>& caption) {
    std::vector<std::string> paths;
    for (std::string_view name : kIndexes) paths.push_back(files.path(name));
    const auto show = [&](int32_t left) {
        if (caption) caption("インデックス修復処理中 " + std::to_string(left));
    };
    return store::RebuildIndexFiles(paths, [&] {
        // Every index exists afterwards, even with no records to index.
        store::SlotIndex(paths[0], store::kCodeSlots);
        store::SlotIndex(paths[1], store::kText10Slots);
        store::SlotIndex(paths[2], store::kText10Slots);
        store::SlotIndex(paths[3], store::kCodeSlots);
        store::SlotIndex(paths[4], store::kCodeSlots);

        const int32_t n = store::TankaRecordCountB(files);
        for (int32_t r = 1; r <= n; ++r) {
            store::BlankTankaStringsB();
            store::ReadTankaB(files, r);
            indexRecord([&] { store::WriteTankaIndexesB(files, r); });
            show(n - r);
        }
        const int32_t m = store::MeiLineCount(files);
        for (int32_t i = 1; i <= m; ++i) {
            store::ReadMeiLine(files, i);
            indexRecord([&] { store::WriteMeiIndexSlots(files, i); });
            show(m - i);
        }
    });
}

namespace {

// The area's price and basic sheet files: while they are as they were when a
// check last found them in step, or as write steps of records with their
// slots left them since, the check is not made again.
std::vector<std::string> basicFiles() { return store::BasicPricePaths(shell::dataFile("")); }

// Whether a rebuild ran to its end. One that met a file refused by name (a
// link or a FIFO where an index belongs) raises that refusal: the indexes are
// back as they were, and the user is told what stands in the way. Any other
// failure is left to the damage notes of the readers.
bool rebuilt(const store::IndexRebuildResult& result) {
    if (!result.ok && vb::refusedByName(result.error())) throw result.error();
    return result.ok;
}

}  // namespace

bool RepairTornIndexes(const store::JobFiles& files) {
    std::vector<std::string> repaired;
    const std::vector<std::string> basicPaths = basicFiles();
    if (!store::FilesStillInStep(basicPaths)) {
        const store::IndexCheck basic = store::CheckBasicIndexes();
        if (!basic.outOfStep.empty() && rebuilt(master::RebuildTankaIndexes()))
            for (const auto& p : basic.outOfStep) repaired.push_back(std::filesystem::path(p).filename().string());
        if (basic.outOfStep.empty()) store::NoteFilesInStep(basicPaths);
    }
    if (!files.none()) {
        store::IndexCheck checked = store::CheckJobIndexes(files);
        // Breakdown lines without their extension get blank ones.
        store::OpenUchiFiles(files);
        std::erase_if(checked.outOfStep, [](const std::string& p) { return p.ends_with(store::files::kJobUchiExt); });
        if (!checked.outOfStep.empty() && rebuilt(RepairJobIndexes(files)))
            for (const auto& p : checked.outOfStep) repaired.push_back(std::filesystem::path(p).filename().string());
    }
    if (repaired.empty()) return false;
    vb::MsgBox("索引が記録と合っていなかったため、記録から作り直しました。(" + text::NameList(repaired) + ")", vb::vbExclamation,
               std::string("積算データ"));
    return true;
}

}  // namespace editor
