#pragma once
// Results of the last indirect-cost computation of a job and of a whole work,
// and the piled-up item amounts a job computation starts from. Column 0 is
// the initial estimate (当初), 1 the current one (変更), 2 the amounts at the
// secondary-product prices where there is such a column.
#include <array>

#include "platform/decimal/currency.h"
#include "platform/vb/single.h"

namespace job {

using Amount3 = std::array<double, 3>;

struct KeihiResults {
    std::array<vb::Single, 2> KyotuRate{};  // common temporary rate before corrections
    std::array<double, 2> KyotuAmount{};
    std::array<vb::Single, 2> KankyoRate{};
    std::array<double, 2> KankyoAmount{};
    std::array<vb::Single, 2> GenbaRate{};
    std::array<double, 2> GenbaAmount{};
    std::array<vb::Single, 2> IppanRate{};
    std::array<double, 2> IppanAmount{};
    Amount3 KyotuTotal{};                // 共通仮設費計
    Amount3 JunKojihi{};                 // 純工事費
    std::array<double, 2> KojiGenka{};   // 工事原価
    std::array<vb::Single, 2> MaeFactor{};
    std::array<vb::Single, 2> HoshoRate{};
    std::array<double, 2> KojihiKei{};  // work price after rounding
    double KojihiRaw = 0;               // current work price before rounding
    vb::Single Ratio = 0;               // indirect costs in percent of the direct cost
};

// Object amounts (対象額) of the last computation, job or whole work:
// common temporary, site environment, site management, general administrative.
using TaishoAmounts = std::array<dec::Currency, 4>;

// The piled-up item amounts a job computation starts from: items 1..9
// (index 0..8), then items 10..14.
struct PiledUp {
    std::array<Amount3, 9> TsumiageAmounts{};
    Amount3 ShikyuhinAmounts{};
    Amount3 MushoKashitsukeAmounts{};
    Amount3 TaishoExclAmounts{};
    Amount3 GenbaTsumiageAmounts{};
    Amount3 TsuikaKomokuAmounts{};
    // Reading the prices met damage (a price lost to a damaged file or
    // index): no result computed from these amounts is stored.
    bool Damaged = false;

    // Amount of item 1..14 in column 0 (initial), 1 (current) or 2
    // (secondary-product prices).
    double amount(int item, int col) const;
};

// What one computation of a job gives: its results, the object amounts, and
// the part of the work price cut off when the general administrative cost is
// computed to the yen (0 otherwise). `Priced` is false for a job without work
// type or current direct cost, whose current results are all 0.
struct JobKeihi {
    KeihiResults Keihi;
    TaishoAmounts Taisho{};
    double RoundAdjust = 0;
    bool Priced = false;
};

struct ZentaiKeihiResults {
    vb::Single KyotuRate = 0;
    double KyotuAmount = 0;
    vb::Single KankyoRate = 0;
    double KankyoAmount = 0;
    vb::Single GenbaRate = 0;
    double GenbaAmount = 0;
    vb::Single IppanRate = 0;
    double IppanAmount = 0;   // after the rounding adjustment
    double KyotuTotal = 0;
    double JunKojihi = 0;
    double KojiGenka = 0;
    vb::Single MaeFactor = 0;
    vb::Single HoshoAdd = 0;
    double KojihiKei = 0;
    double KojihiRaw = 0;
    vb::Single Ratio = 0;
};

}  // namespace job
