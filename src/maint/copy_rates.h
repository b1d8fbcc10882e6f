#pragma once
// The rates of the copy with price adjustment: one rate for the whole job,
// typed as a percentage or derived from a target direct construction cost,
// or one rate per breakdown line spread into the prices behind it.
//
// A rate r stands for the factor 1 + r / 100, kept as the exact decimal
// (1.05 for 5 %), and a target amount A for the exact quotient A / D: a
// price the factor makes whole is stored whole (4,500 at 5 % is 4,725).
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/decimal/decimal.h"
#include "platform/vb/single.h"
#include "store/job_files.h"

namespace maint {

// The factor 1 + r / 100 of rate r (percent), exact.
dec::Decimal FactorOfRate(const dec::Decimal& rate);
// The same of a rate typed in the rate box (as its decimal text).
dec::Decimal FactorOfRate(double rate);

// What a change of the rate box or of the amount box leaves.
struct RateChange {
    bool beep = false;
    bool accepted = false;        // false: the boxes and the factor stay as they were
    double rate = 0;              // what the rate box shows
    double amount = 0;            // what the amount box shows
    dec::Decimal factor = dec::Decimal::fromInt(1);
};

// The rate box (増減率): |rate| above 100 is refused with a beep and the
// box goes back to the rate in use (the refused value is never shown as if
// it were used); otherwise the amount (rate + 100) × D / 100 and the factor.
// D is the source job's current direct construction cost.
RateChange RateEntered(double rate, double directCost);
// The amount box (金　額): D = 0 gives rate 0 and factor 1; 0 <= A < 2 × D the
// factor A / D (the decimal quotient) and the percentage rounded to one
// decimal; anything else beeps, with rate 0 and factor 1.
RateChange AmountEntered(double amount, double directCost);

// ---- rates per breakdown line -------------------------------------------------

inline constexpr int32_t kMaxRateRows = 999;
inline constexpr int32_t kMaxSheetLines = 300;
inline constexpr int kMaxSheetLevels = 9;

// A copy that cannot be made as asked, refused with `message` before
// anything is written.
class CopyRefused : public std::runtime_error {
public:
    explicit CopyRefused(const std::string& message) : std::runtime_error(message) {}
};

// One grid row: its line in the source's .UCH and the rate typed (0 none).
struct RowRate {
    int32_t lineRecord = 0;
    double rate = 0;
};

// The rates reached from the rows, in percent (0 or absent: none), kept as
// the Singles the grid gives; each enters its factor as the decimal it shows.
struct SpreadRates {
    std::vector<vb::Single> rowRates;                // element i for grid row i (element 0 unused)
    std::map<int32_t, vb::Single> jobPriceRates;     // by record of the source job's .RDM
    std::map<int32_t, vb::Single> masterPriceRates;  // by record of nM-DATA.mas

    // The factors of the copy with rates per line (1 where no rate reached).
    dec::Decimal jobPriceFactor(int32_t record) const;
    dec::Decimal rowFactor(int32_t row) const;
    dec::Decimal masterFactor(int32_t record) const;
};

// Spreads the rows' rates over the job of `files` (the copy's source): a row's job price takes its rate (a later row replaces it);
// a composed one passes it on to the plain job prices and master prices of
// its sheet and of the sheets below it, each keeping the rate of the first
// row that reached it. A master price used directly by a line takes the
// row's rate when it is converted. A sheet walk deeper than 9 levels, a sheet
// of more than 300 lines, a sheet that contains itself or more than 999 rows
// raises CopyRefused.
SpreadRates CollectRowRates(const store::JobFiles& files, const std::vector<RowRate>& rows);

}  // namespace maint
