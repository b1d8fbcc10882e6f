/*
 * Keeps the shared table of cost item names in step with its record file, record k of the file
 * standing for element k of the table. Loading reads the names the file has, fills its missing
 * records from the built-in defaults and then lays the fixed higher items over the table. Saving
 * goes the other way, writing each record before the table takes its name.
 */
#include "store/cost_item_names.h"

#include <array>
#include <optional>

#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "platform/vb/skip.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/state.h"

namespace store {

namespace {

// The empty first entry lets item k stand at index k. The position is also the record number, so
// an entry inserted in the middle would shift the defaults against files already written.
const std::array<std::string, kStoredCostItems + 1> kDefaults = {
    "",
    "諸　雑　費", "諸　雑　費", "砂散布費", "油　脂　類", "基礎砕石", "均しコンクリート", "目地材",
    "水抜パイプ", "吸出防止材", "基礎砕石", "均しコンクリート", "目地・止水板", "基礎材敷設転圧",
    "均しコンクリート打設", "90ﾟ巻き", "180ﾟ巻き", "360ﾟ巻き", "継手材料費率", "基礎砕石費率",
    "歩床部コンクリート", "排水材設置工", "基礎砕石工", "敷　砂　工", "接　合　費", "その他材料",
    "裏込砕石費率", "天端砕石費率", "チッピング", "岩盤清掃", "砂散布費", "手摺先行型枠組足場率",
    "運般費等率", "接合材料費", "敷モルタル材料費", "付属器具損料", "異形管受口部割増率",
    "機械器具損料及び消耗品", "雑材料", "消耗品及び工具損料", "据付材料費", "植栽割増費",
};

struct Fixed {
    int item;
    const char* name;
};
// These numbers lie above the stored range, so loading and saving records never touches them. Item
// 198 is not listed, and loading leaves it as it was.
constexpr Fixed kFixed[] = {
    {194, "特大品割増"},       {195, "悪路割増"},      {196, "冬季割増"}, {197, "深夜割増"},
    {199, "補正による加算額"}, {200, "敷ﾓﾙﾀﾙ材料費"}, {201, "ﾋﾞｯﾄ等損耗費"}, {202, "諸　雑　費"},
    {203, "目地材料費"},
};

}  // namespace

const std::string& DefaultCostItemName(int k) {
    if (k < 1 || k > kStoredCostItems) vb::raise(vb::err::SubscriptOutOfRange);
    return kDefaults[static_cast<std::size_t>(k)];
}

int LoadCostItemNames() {
    auto& s = state();
    s.CostItemCount = kStoredCostItems;
    int lastError = 0;
    std::optional<vb::RecordFile> file;
    int32_t count = 0;
    try {
        file.emplace(shell::dataFile(files::kCostItemNames), kCostItemNameLength);
        count = file->recordCount();
    } catch (const vb::PlatformError& e) {
        // Nothing after a failed open can reach the file. What stands at its
        // name instead of the file (a link, a FIFO) is said by name.
        file.reset();
        // Whatever number the open or the record count failed with, the caller gets this one.
        lastError = vb::err::BadFileNameOrNumber;
        if (vb::refusedByName(e)) vb::MsgBox(e.text(), vb::vbOKOnly + vb::vbExclamation, "データ領域");
    }
    if (file) {
        // Records the file holds are kept (the user may have renamed them);
        // only the missing ones get their default names.
        for (int k = 1; k <= kStoredCostItems; ++k) {
            int err = 0;
            // With 30 records in the file, items 1 to 30 are read and 31 to 41 are written with
            // their defaults; a new, empty file gets all 41. A record that fails to read leaves
            // its item's earlier name in place.
            if (k <= count) {
                if (!vb::trySkip([&] { s.CostItemNames[k] = text::fieldText(file->get(k)); }, &err)) lastError = err;
            } else {
                // Set before the write, so the default name holds in memory even when the file
                // refuses the record.
                s.CostItemNames[k] = kDefaults[static_cast<std::size_t>(k)];
                const std::string& name = kDefaults[static_cast<std::size_t>(k)];
                if (!vb::trySkip([&] { file->put(k, text::fitBytes(name, kCostItemNameLength)); }, &err))
                    lastError = err;
            }
        }
    }
    for (const auto& f : kFixed) s.CostItemNames[f.item] = f.name;
    return lastError;
}

void SaveCostItemNames(const std::vector<std::string>& names) {
    auto& s = state();
    vb::OpenRecordFile file(shell::dataFile(files::kCostItemNames), kCostItemNameLength);
    for (int k = 1; k <= kStoredCostItems; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        const std::string stored = text::fitBytes(i < names.size() ? names[i] : std::string(), kCostItemNameLength);
        file.put(k, stored);
        // Taken from the fitted bytes, not from the caller's text, so a name cut to 30 bytes reads
        // the same now as after the next load.
        s.CostItemNames[k] = text::fieldText(stored);
    }
}

}  // namespace store
