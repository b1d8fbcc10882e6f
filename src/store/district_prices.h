#pragma once
// A basic unit price's 28 district prices and 28 secondary prices as a
// recalculation keeps them for many records at once: as floats, in half the
// room, when every value is a float exactly (whole yen up to 16,777,216,
// halves, quarters: nearly every price), otherwise as the doubles given.
// Either way the values read back are bit for bit those given.
#include <array>
#include <cstddef>
#include <memory>

#include "store/line_contribution.h"

namespace store {

class DistrictPrices {
public:
    DistrictPrices() = default;  // every value zero
    DistrictPrices(const DistrictValues& price, const DistrictValues& niji);
    // From the stored bytes of the two arrays (28 doubles each).
    static DistrictPrices decode(const char* storedPrice, const char* storedNiji);

    DistrictValues price() const;
    DistrictValues niji() const;

private:
    static constexpr std::size_t kValues = 2 * kDistrictCount;  // prices, then secondary prices
    DistrictValues half(std::size_t first) const;

    std::array<float, kValues> narrow_{};
    // The values as given when one of them is not a float exactly (shared by
    // copies: it never changes).
    std::shared_ptr<const std::array<double, kValues>> wide_;
};

}  // namespace store
