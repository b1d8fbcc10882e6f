// Night labour rates: which codes a replacement touches and what they become,
// and the prices the window shows beside the codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "editor/night_rates.h"
#include "store/state.h"
#include "store/store_fixture.h"
#include "store/tanka_store_a.h"

namespace night_rates_test {

using editor::NightRate;
using editor::NightRateReplacement;

// The trades as the window documents them: standard, night ×1.5, night 8h.
constexpr std::array<std::array<int32_t, 3>, 17> kTrades{{
    {30002, 31920, 30482}, {30003, 31921, 30483}, {30004, 31922, 30484}, {30009, 31923, 30490},
    {30005, 31924, 30485}, {30006, 31925, 30486}, {30010, 30479, 30480}, {30012, 31926, 30491},
    {30007, 31927, 30487}, {30039, 31928, 30488}, {30008, 31929, 30489}, {30001, 31930, 30481},
    {30014, 31931, 30492}, {30030, 31932, 30493}, {30032, 31933, 30494}, {30042, 31934, 30496},
    {30067, 31935, 31936},
}};

// In the order of the columns of kTrades, so one index picks both the wanted rate and the code
// expected for it.
constexpr NightRate kRates[] = {NightRate::Standard, NightRate::Night, NightRate::NightLong};

TEST(NightRates, EachTradeSwitchesToTheWantedRate) {
    for (const auto& t : kTrades) {
        // All nine pairs of each trade are tried, so a switch works from any rate, not just from
        // the standard one: 30003 and 30483 both become 31921 for Night.
        for (int want = 0; want < 3; ++want) {
            for (int from = 0; from < 3; ++from) {
                const auto got = NightRateReplacement(t[static_cast<std::size_t>(from)], kRates[want]);
                // A code already at the wanted rate gives no value, not the same code again.
                if (from == want)
                    EXPECT_FALSE(got) << t[static_cast<std::size_t>(from)] << " is already the wanted rate";
                else
                    EXPECT_EQ(got, t[static_cast<std::size_t>(want)]) << t[static_cast<std::size_t>(from)] << " -> " << want;
            }
        }
    }
}

TEST(NightRates, OnlyTheTradesCodesAreReplaced) {
    std::set<int32_t> listed;
    for (const auto& t : kTrades) listed.insert(t.begin(), t.end());
    // 17 trades with 3 codes each; a code listed twice would make the set smaller and its
    // replacement ambiguous.
    ASSERT_EQ(listed.size(), 51u);
    // Every code around the labour range and a few far from it.
    for (int32_t code = 29900; code <= 32100; ++code) {
        // The codes of the trades lie scattered inside this range, so their direct neighbours are
        // checked as well.
        if (listed.count(code)) continue;
        for (NightRate r : kRates) ASSERT_FALSE(NightRateReplacement(code, r)) << code;
    }
    // Zero and negative codes must come back without a replacement too.
    for (int32_t code : {0, -1, -2, -4, -210, 1, 99999})
        for (NightRate r : kRates) EXPECT_FALSE(NightRateReplacement(code, r)) << code;
}

class NightRatePrices : public storetest::StoreTest {};

TEST_F(NightRatePrices, PriceOfTheDistrictOrNothingWhenNotInTheMaster) {
    // The record is built in the shared buffer, which AppendTankaA() stores, so values left there
    // by earlier use are cleared first.
    store::ClearTankaRecordA();
    auto& b = store::state().TankaBufferA;
    b.Code = 30003;
    b.Price[1] = 21000;
    b.Price[7] = 23500;
    store::AppendTankaA();
    // The second argument picks the entry of Price. The two stored prices differ, so reading the
    // wrong entry would show.
    EXPECT_EQ(editor::NightRatePrice(30003, 7), 23500);
    EXPECT_EQ(editor::NightRatePrice(30003, 1), 21000);
    // No record was added for 31921, the night code of the same trade: the result is empty, not a
    // price of 0.
    EXPECT_FALSE(editor::NightRatePrice(31921, 7));
}

}  // namespace
