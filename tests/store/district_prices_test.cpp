// The district prices a recalculation keeps in less room read back bit for
// bit as given, whether every value is a float or one is not.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "store/district_prices.h"

namespace district_prices_test {

using store::DistrictPrices;
using store::DistrictValues;

// Plants one test value among plain district prices, builds a DistrictPrices from the two arrays
// and reads both back, from the object and from a copy of it. The comparison is made on the bit
// patterns, because == would take -0.0 for 0.0 and would never match a NaN with itself. Each value
// is tried in either array, so that neither can lose precision unnoticed.
void ExpectSameBits(const DistrictValues& got, const DistrictValues& want, const char* what) {
    for (std::size_t d = 0; d < want.size(); ++d)
        EXPECT_EQ(std::bit_cast<uint64_t>(got[d]), std::bit_cast<uint64_t>(want[d])) << what << " district " << d + 1;
}

TEST(DistrictPricesTest, EveryValueReadsBackAsGiven) {
    const double quietNanWithPayload = std::bit_cast<double>(uint64_t{0x7FF8000000012345});
    // The values lie on both sides of what a float holds exactly: 16777216 is 2^24 and fits,
    // 16777217 needs one bit more and does not. Twice the float maximum and 1e300 exceed its
    // range, and the NaN's payload sits in low bits that a float has no room for.
    const double values[] = {
        0.0, -0.0, 1.0, 16777216.0, 16777217.0, 0.1, 1234.5, -123456.75, 1e-40,
        static_cast<double>(std::numeric_limits<float>::max()),
        static_cast<double>(std::numeric_limits<float>::max()) * 2,
        static_cast<double>(std::numeric_limits<float>::denorm_min()),
        std::numeric_limits<double>::infinity(), quietNanWithPayload, 2147483647.0, 1e300,
    };
    for (const double v : values) {
        for (const bool inNiji : {false, true}) {
            DistrictValues price, niji;
            for (std::size_t d = 0; d < price.size(); ++d) {
                // The filler values are all exact floats, so the planted value alone decides
                // whether the set can be kept as floats.
                price[d] = 1000.0 * static_cast<double>(d + 1);
                niji[d] = 0.5 * static_cast<double>(d);
            }
            (inNiji ? niji : price)[13] = v;
            const DistrictPrices kept(price, niji);
            const DistrictPrices copy = kept;
            SCOPED_TRACE(testing::Message() << "value bits " << std::hex << std::bit_cast<uint64_t>(v)
                                            << (inNiji ? " in niji" : " in price"));
            ExpectSameBits(kept.price(), price, "price");
            ExpectSameBits(kept.niji(), niji, "niji");
            ExpectSameBits(copy.price(), price, "copied price");
            ExpectSameBits(copy.niji(), niji, "copied niji");
        }
    }
    // A default-constructed object must read as zeros, not as leftover memory.
    ExpectSameBits(DistrictPrices().price(), DistrictValues{}, "none given");
}

}  // namespace
