/*
 * Moves the district names and the current district between their files, the shared state of store
 * and shell, and the windows. Loading and picking go through that shared state first and then copy
 * out of it, so a caller works on its own copy of names or prices.
 */
#include "master/districts.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

DistrictMasterView LoadDistrictMaster() {
    store::LoadDistrictNames();
    DistrictMasterView view;
    const auto& names = store::state().DistrictNames;
    for (int d = 1; d <= kDistrictCount; ++d) view.Names[d - 1] = text::rtrimBlanks(names[d]);
    store::LoadCurrentDistrict();
    view.Chosen = shell::state().CurrentDistrict;
    return view;
}

void SaveDistrictMaster(const std::array<std::string, kDistrictCount>& boxes) {
    {
        vb::OpenRecordFile file(shell::dataFile(store::files::kDistrictNames), kDistrictNameBytes);
        auto& names = store::state().DistrictNames;
        for (int d = 1; d <= kDistrictCount; ++d) {
            const std::string& box = boxes[d - 1];
            file.put(d, text::fitBytes(box, kDistrictNameBytes));
            names[d] = text::fitText(box, kDistrictNameBytes);
        }
    }
    // Runs once the block above has closed the name file. An error while writing names leaves
    // before this, with NOWKUBU3.INI untouched.
    shell::SaveCurrentDistrict();
}

void PickDistrict(int16_t district, int32_t storedRecordNo, store::DistrictArray<double>& formPrice,
                  store::DistrictArray<double>& formSecondary) {
    // Set ahead of the test for a stored price, so a new price changes the district too.
    shell::state().CurrentDistrict = district;
    shell::SaveCurrentDistrict();
    if (storedRecordNo <= 0) return;
    store::ReadTankaA(storedRecordNo);
    const auto& b = store::state().TankaBufferA;
    formPrice = b.Price;
    formSecondary = b.NijiPrice;
}

}  // namespace master
