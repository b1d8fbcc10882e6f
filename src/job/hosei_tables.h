#pragma once
// The correction and rate parameters of the indirect costs (31ritu1.MAS of
// the data area, 63 numbers one per line) and the option texts of the job
// header's classes. Indexes follow the stored tables: options from 1, the
// first index of a correction table 0 = work types 1..22, 1 = work types 23
// and above, its second index the correction class 0..6.
#include <array>
#include <cstdint>
#include <string>

#include "platform/decimal/currency.h"
#include "platform/vb/single.h"

namespace job {

struct IppanKanriRates {           // general administrative cost of one work-type class
    vb::Single LowRate = 0;   // rate at or below the low limit
    vb::Single HighRate = 0;  // rate above the high limit
    vb::Single A = 0, B = 0;
    dec::Currency LowLimit, HighLimit;  // yen
};

struct KankyoRates {               // site environment of one kind (地方部, 市街地)
    vb::Single OutRate = 0;        // rate outside the range
    vb::Single A = 0, b = 0;
};

struct HoseiParameters {
    int16_t MaeOptionCount = 0;
    std::array<std::string, 6> MaeHoseiTexts;     // 1..5
    std::array<vb::Single, 6> MaeHoseiFactors{};  // 1..5
    int16_t HoshoOptionCount = 0;
    std::array<std::string, 4> HoshoTexts;      // 1..3
    std::array<vb::Single, 4> HoshoAddRates{};  // 1..3, percentage points
    int16_t HoseiOptionCount = 0;
    std::array<std::array<std::string, 7>, 2> HoseiKubunTexts;
    std::array<std::array<vb::Single, 7>, 2> HoseiKyotuFactors{};
    std::array<std::array<vb::Single, 7>, 2> HoseiGenbaFactors{};
    std::array<vb::Single, 2> HoseiSpecialFactors{};       // common temporary, site management
    std::array<IppanKanriRates, 3> IppanKanriRateTable{};  // 1..2
    vb::Single KankyoZeroRate = 0;                         // object amount 0 or less
    std::array<KankyoRates, 2> KankyoRateTable{};          // kind "1", kind "2"
    dec::Currency KankyoLimit;
    std::array<vb::Single, 5> KankyoHoseiFactors{};       // 1..4
    std::array<vb::Single, 5> SuidoKankyoHoseiFactors{};  // 1..4
    vb::Single SuidoHighRate = 0;                         // not stored; 0.69 with the defaults
    vb::Single SuidoA = 0, SuidoB = 0;
    dec::Currency SuidoLimit;
};

// Number of values in 31ritu1.MAS.
inline constexpr int kHoseiValueCount = 63;

// Sets the option texts and reads 31ritu1.MAS into state().Hosei. Any problem
// reading it (missing, short, a value that is not a number, or one the
// settings form refuses when typed: a factor outside 0..9.9, a rate outside
// 0..100 %, a limit below 0) puts the built-in defaults in place of every
// value; a file that is there but cannot be read
// is reported (a damage note shown). It never fails.
void LoadHoseiTables();
// Whether the file at `path` holds the 63 values as the loader reads them,
// each one the settings form takes.
bool HoseiParametersReadWhole(const std::string& path);

// Writes the 63 values of `p` to 31ritu1.MAS in the order they are read.
// The file is written whole into a temporary file and renamed into place, so
// a failed write (raised as the platform error) leaves the previous file as
// it was; the loader would otherwise put the defaults in place of a short
// file's values.
void SaveHoseiTables(const HoseiParameters& p);

// The limits of the settings form: shown in 万円 or 億円, stored in yen.
inline constexpr double kManYen = 10000;
inline constexpr double kOkuYen = 100000000;
inline dec::Currency LimitFromShown(double shown, double unit) { return dec::Currency::fromDouble(shown * unit); }
inline double ShownLimit(dec::Currency yen, double unit) { return yen.toDouble() / unit; }

// What the values of the settings form may be: the correction and
// advance-payment factors 0..9.9 (no higher than the job's factor boxes go),
// the rates and add-ons in percent 0..100, a limit from 0 to the largest
// whole number of its unit that a Currency holds in yen.
inline constexpr double kHoseiFactorMax = 9.9;
inline constexpr double kHoseiRateMax = 100;
inline constexpr double kCurrencyMaxYen = 922337203685477.0;
// cut: the largest whole amount a limit may show, not a figure cut
inline double ShownLimitMax(double unit) { return static_cast<double>(static_cast<int64_t>(kCurrencyMaxYen / unit)); }

// The parameters with every value at its built-in default (texts included).
HoseiParameters DefaultHoseiParameters();

}  // namespace job
