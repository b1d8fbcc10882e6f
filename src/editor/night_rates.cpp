/*
 * Finds a labour code's counterpart at another rate by searching the trade table, and reads prices
 * from the basic master.
 */
#include "editor/night_rates.h"

#include "store/state.h"
#include "store/tanka_store_a.h"

namespace editor {

std::optional<int32_t> NightRateReplacement(int32_t code, NightRate wanted) {
    if (code <= 0) return std::nullopt;
    const int w = static_cast<int>(wanted);
    for (const NightRateTrade& t : kNightRateTrades) {
        for (int k = 0; k < kNightRateCount; ++k) {
            // The wanted column is skipped, so a code already at that rate finds no match: for
            // Night, 30002 gives 31920, but 31920 gives nothing.
            if (k == w || t.Codes[static_cast<std::size_t>(k)] != code) continue;
            const int32_t to = t.Codes[static_cast<std::size_t>(w)];
            if (to > 0) return to;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<double> NightRatePrice(int32_t code, int district) {
    const store::Found<store::TankaRecordA> found = store::LookupTankaA(code);
    if (!found) return std::nullopt;
    return found.value.Price[district];
}

}  // namespace editor
