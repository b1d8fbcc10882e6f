#include "store/district_prices.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "store/record_codec.h"

namespace store {

namespace {

// v converts to a float and back to the same bits (minus zero included; a
// value past the float range or not a number never does).
bool IsFloatExactly(double v) {
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    // cut: whether a price is a float exactly: nothing is cut
    return std::bit_cast<uint64_t>(static_cast<double>(static_cast<float>(v))) == std::bit_cast<uint64_t>(v);
}

}  // namespace

DistrictPrices::DistrictPrices(const DistrictValues& price, const DistrictValues& niji) {
    std::array<double, kValues> all;
    for (std::size_t d = 0; d < kDistrictCount; ++d) {
        all[d] = price[d];
        all[kDistrictCount + d] = niji[d];
    }
    for (std::size_t i = 0; i < kValues; ++i) {
        if (!IsFloatExactly(all[i])) {
            wide_ = std::make_shared<const std::array<double, kValues>>(all);
            return;
        }
        narrow_[i] = static_cast<float>(all[i]);  // cut: prices kept as floats only when each is one exactly
    }
}

DistrictPrices DistrictPrices::decode(const char* storedPrice, const char* storedNiji) {
    DistrictValues price, niji;
    for (std::size_t d = 0; d < kDistrictCount; ++d) {
        price[d] = codec::storedNumber<double>(storedPrice + 8 * d);
        niji[d] = codec::storedNumber<double>(storedNiji + 8 * d);
    }
    return DistrictPrices(price, niji);
}

DistrictValues DistrictPrices::half(std::size_t first) const {
    DistrictValues out;
    if (wide_) {
        for (std::size_t d = 0; d < kDistrictCount; ++d) out[d] = (*wide_)[first + d];
    } else {
        for (std::size_t d = 0; d < kDistrictCount; ++d) out[d] = static_cast<double>(narrow_[first + d]);
    }
    return out;
}

DistrictValues DistrictPrices::price() const { return half(0); }
DistrictValues DistrictPrices::niji() const { return half(kDistrictCount); }

}  // namespace store
