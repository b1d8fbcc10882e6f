/*
 * Keeps the names of the 14 piled-up items in step between shared state and their record file.
 * Loading lays three layers over each other in a fixed order: defaults, stored names, fixed names;
 * the result is then written back unless the area is read-only. Storing replaces just the three
 * names it is given, on disk and in state together.
 */
#include "job/tsumiage_names.h"

#include <array>
#include <optional>
#include <string>

#include "job/file_names.h"
#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/door.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"

namespace job {

namespace {

// Index 0..13 = items 1..14; an empty entry is one of the user's names.
const std::array<const char*, kTsumiageItems> kFixedNames = {
    "",
    "事業損失防止施設費",
    "",
    "",
    "",
    "準　備　費",
    "直接工事費に含まれる処分費等",
    "準備費に含まれる処分費等",
    "対象金額に含まない額(共通仮設費のみ)",
    "支　給　品　費",
    "無償貸付機械等評価額",
    "対象金額に含まない額(共通仮設費&現場管理費)",
    "現場管理費積上(一般管理費のみ対象)",
    "追加項目（経費対象外）",
};

}  // namespace

void LoadTsumiageNames() {
    auto& names = state().TsumiageNames;
    const std::string path = shell::dataFile(files::kTsumiageNames);
    // An area opened for reading only: the names are read where the file
    // holds them, and nothing is written.
    const bool readOnly = vb::door::inReadOnlyArea(path);
    std::optional<vb::OpenRecordFile> file;
    // Stays empty only for a missing file in a read-only area, so the write loop after the
    // readOnly return can rely on an open file.
    if (!readOnly || vb::fileExists(path)) file.emplace(path, kTsumiageNameWidth);
    names[0] = "積　上　0";
    names[2] = "積　上　1";
    names[3] = "積　上　2";
    names[4] = "積　上　3";
    if (file && file->recordCount() == kTsumiageItems)
        for (int i = 0; i < kTsumiageItems; ++i) names[i] = text::trimBlanks(text::fieldText(file->get(i + 1)));
    // Must follow the read: records hold names cut to 30 bytes, and this puts the full fixed texts
    // back in memory.
    for (int i = 0; i < kTsumiageItems; ++i)
        if (*kFixedNames[i]) names[i] = kFixedNames[i];
    if (readOnly) return;
    for (int i = 0; i < kTsumiageItems; ++i) file->put(i + 1, text::fitBytes(names[i], kTsumiageNameWidth));
}

void StoreTsumiageNames(const std::array<std::string, 3>& names) {
    vb::OpenRecordFile file(shell::dataFile(files::kTsumiageNames), kTsumiageNameWidth);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string stored = text::fitBytes(names[i], kTsumiageNameWidth);
        // Index 0 is item 3: record 3 on disk, names[2] in memory. State takes the cut text, so it
        // matches what a later load reads.
        file.put(static_cast<int32_t>(i) + 3, stored);
        state().TsumiageNames[i + 2] = text::trimBlanks(text::fieldText(stored));
    }
}

}  // namespace job
