#include "job/tax_file.h"

#include <string>

#include "job/file_names.h"
#include "job/state.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"

namespace job {

namespace {
std::string encodeRate(int16_t rate) {
    auto u = static_cast<uint16_t>(rate);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
vb::RecordFile openTaxFile() { return vb::RecordFile(shell::dataFile(files::kTaxRate), kTaxRecordLength); }
}  // namespace

void OpenTaxRate() {
    State& s = state();
    vb::RecordFile file = openTaxFile();
    if (file.length() == kTaxRecordLength) {
        const std::string rec = file.get(1);
        s.TaxRate = static_cast<int16_t>(static_cast<uint8_t>(rec[0]) | (static_cast<uint8_t>(rec[1]) << 8));
    } else {
        s.TaxRate = kDefaultTaxRate;
    }
    file.put(1, encodeRate(s.TaxRate));
}

void WriteTaxRate() { openTaxFile().put(1, encodeRate(state().TaxRate)); }

void CloseTaxFile() {}

void StoreTaxRate(double entered) {
    OpenTaxRate();
    state().TaxRate = entered != 0 ? static_cast<int16_t>(vb::CInt(entered)) : int16_t{0};
    WriteTaxRate();
}

}  // namespace job
