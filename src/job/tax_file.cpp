#include "job/tax_file.h"

#include <filesystem>
#include <string>

#include "job/field_ranges.h"
#include "job/file_names.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "platform/vb/door.h"
#include "platform/vb/math.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/damage.h"

namespace job {

namespace {
std::string encodeRate(int16_t rate) {
    auto u = static_cast<uint16_t>(rate);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
constexpr const char* kTaxTitle = "消費税率";
vb::RecordFile openTaxFile() { return vb::RecordFile(shell::dataFile(files::kTaxRate), kTaxRecordLength); }
}  // namespace

void OpenTaxRate() {
    State& s = state();
    const int64_t before = store::DamageNoteCount();
    std::error_code ec;
    const bool existed = std::filesystem::exists(vb::resolveExisting(shell::dataFile(files::kTaxRate)), ec);
    vb::RecordFile file = openTaxFile();
    const std::string name = shell::FileNamePart(file.path());
    const std::string asDefault = "消費税率を " + std::to_string(kDefaultTaxRate) + "% とします。";
    if (file.length() == kTaxRecordLength) {
        const std::string rec = file.get(1);
        s.TaxRate = static_cast<int16_t>(static_cast<uint8_t>(rec[0]) | (static_cast<uint8_t>(rec[1]) << 8));
        if (!kTaxRateRange.contains(s.TaxRate)) {
            // A rate no one can have entered: damage, reported; the file
            // keeps its bytes and the default is used meanwhile.
            store::NoteDamage(name + " の消費税率 " + std::to_string(s.TaxRate) + "% は読めません。" + asDefault);
            s.TaxRate = kDefaultTaxRate;
            ShowDamageNotes(kTaxTitle, before);
            return;
        }
        // A sound record is read only: nothing is written back.
        return;
    }
    if (existed) store::NoteDamage(name + " の長さが正しくありません。" + asDefault);
    s.TaxRate = kDefaultTaxRate;
    // The default is written as the area's rate, but in an area opened for
    // reading only, where it is used without being written.
    if (!vb::door::inReadOnlyArea(file.path())) file.put(1, encodeRate(s.TaxRate));
    ShowDamageNotes(kTaxTitle, before);
}

void WriteTaxRate() { openTaxFile().put(1, encodeRate(state().TaxRate)); }

void CloseTaxFile() {}

void StoreTaxRate(double entered) {
    OpenTaxRate();
    // cut: the tax rate typed in whole percent
    state().TaxRate = entered != 0 ? static_cast<int16_t>(vb::CInt(entered)) : int16_t{0};
    WriteTaxRate();
}

}  // namespace job
