#include "master/unit_names.h"

#include <algorithm>

#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "shell/file_names.h"
#include "shell/paths.h"

namespace master {

// "　" is the ideographic space; "ｍ3 " and the like end in half-width blanks.
const std::array<std::string_view, 37> kUnitMasterDefaults = {
    "ｍ　", "\uE000\u3000", "㎡　", "ｍ3 ", "ｍ2 ", "mm  ", "Km  ", "cm  ",
    "ｔ　", "㌧　", "㎏  ", "\uE003\u3000", "㍑　", "人　", "台　", "枚　",
    "基　", "本　", "個　", "組　", "面　", "式　", "灯　", "車　",
    "脚　", "日　", "ｈ　", "袋　", "束　", "丁　", "箇所", "kw月",
    "kwh ", "kvA ", "g/所", "台日", "供日",
};

namespace {

std::string unitFile() { return shell::programFile(shell::files::kUnitNames); }

// Reads items until the end of the file or the first error; `failed` tells
// whether an error (a missing file included) stopped the reading.
std::vector<std::string> readItems(bool& failed, size_t limit) {
    std::vector<std::string> items;
    failed = false;
    try {
        vb::SettingsReader r(unitFile());
        while (items.size() < limit && !r.atEnd()) items.push_back(r.readText());
    } catch (const vb::PlatformError&) {
        failed = true;
    }
    return items;
}

}  // namespace

std::vector<std::string> LoadUnitGrid() {
    bool failed = false;
    std::vector<std::string> rows = readItems(failed, kUnitGridRows);
    const bool useDefaults = failed || rows.empty();
    rows.resize(kUnitGridRows);
    if (useDefaults) std::copy(kUnitMasterDefaults.begin(), kUnitMasterDefaults.end(), rows.begin());
    return rows;
}

bool IsUnitRowStored(std::string_view row) {
    if (row.find_first_not_of(' ') == std::string_view::npos) return false;  // empty too
    return row != "　　";
}

void SaveUnitGrid(const std::vector<std::string>& rows) {
    vb::SettingsWriter w(unitFile());
    for (const std::string& row : rows)
        if (IsUnitRowStored(row)) w.writeText(row);
    w.close();
}

std::vector<std::string> ReadUnitNames() {
    bool failed = false;
    return readItems(failed, SIZE_MAX);
}

std::string FitUnitCell(std::string_view typed) { return text::cutToWidth(typed, kUnitCellBytes); }

}  // namespace master
