// Every product of a price or an amount in yen with a rate, factor, ratio or
// limit held as a Single, cut or rounded afterwards, with percentages and
// factors that make the figure whole or a half: the program's figure against
// the figure worked out by hand in decimals. A Single taken at its binary
// value (1.05 is 1.0499999523…, 9.2 is 9.1999998…) would give each of the
// marked ones a yen, ten yen or a thousand yen low. And first, at compile
// time: every such field of a record or of shared state is a vb::Single,
// which no product with a double takes as it is.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "calc/calculation.h"
#include "calc/groups/group07_engine.h"
#include "calc/store_result.h"
#include "job/header_labels.h"
#include "job/hosei_tables.h"
#include "job/job_header.h"
#include "job/keihi_rates.h"
#include "job/keihi_results.h"
#include "job/kijun.h"
#include "job/kijun_sheet.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/zentai_keihi.h"
#include "job/zentai_record.h"
#include "lists/pack_items.h"
#include "lists/qty_totals.h"
#include "maint/copy_rates.h"
#include "maint/job_copy.h"
#include "master/tanka_correction.h"
#include "pricedb/pack_calc.h"
#include "pricedb/pack_db.h"
#include "pricedb/pack_edit.h"
#include "pricedb/pack_rules.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "store/basic_sheet_header.h"
#include "store/breakdown_figures.h"
#include "store/pack_record.h"
#include "store/price_book.h"
#include "store/sheet_amounts.h"
#include "store/sheet_compute.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/uchi_store.h"

namespace money_factors_test {

// ---- the fields: a product cannot take them as they are -------------------------

// The number a field holds (through arrays, vectors, maps and optionals).
template <class T>
struct Held {
    using type = T;
};
template <class T, std::size_t N>
struct Held<std::array<T, N>> : Held<T> {};
template <class T>
struct Held<std::vector<T>> : Held<T> {};
template <class K, class T>
struct Held<std::map<K, T>> : Held<T> {};
template <class T>
struct Held<std::optional<T>> : Held<T> {};

// A field whose number is a stored Single that no product, quotient, sum or
// difference with a double takes as it is.
// clang-format off
template <class F, class N = typename Held<F>::type>
concept Guarded = std::is_same_v<N, vb::Single> &&
                  !requires(N s, double d) { s * d; } && !requires(N s, double d) { d * s; } &&
                  !requires(N s, double d) { s / d; } && !requires(N s, double d) { d / s; } &&
                  !requires(N s, double d) { s + d; } && !requires(N s, double d) { s - d; } &&
                  !requires(N s, double& d) { d *= s; };
// clang-format on

// Every Single of a record or of shared state that is a rate, factor, ratio,
// share, limit or multiplier, or enters a money product.
static_assert(Guarded<decltype(store::TankaRecordA::Multiplier)> && Guarded<decltype(store::TankaRecordA::QtyFactor)>);
static_assert(Guarded<decltype(store::TankaRecordB::Multiplier)> && Guarded<decltype(store::TankaRecordB::QtyFactor)>);
static_assert(Guarded<decltype(store::SheetHeader::Multiplier)> && Guarded<decltype(store::SheetSettings::Multiplier)>);
static_assert(Guarded<decltype(store::BasicSheetHeader::multiplier)> && Guarded<decltype(calc::MadeSheet::multiplier)>);
static_assert(Guarded<decltype(store::PackRecord::KRatio)> && Guarded<decltype(store::PackRecord::RRatio)> &&
              Guarded<decltype(store::PackRecord::ZRatio)> && Guarded<decltype(store::PackRecord::SRatio)>);
static_assert(Guarded<decltype(store::PackRecord::KFactor)> && Guarded<decltype(store::PackRecord::RFactor)> &&
              Guarded<decltype(store::PackRecord::ZQty)> && Guarded<decltype(store::PackRecord::SQty)>);
static_assert(Guarded<decltype(store::PackRecord::KEstQty)> && Guarded<decltype(store::PackRecord::REstQty)> &&
              Guarded<decltype(store::PackRecord::ZEstQty)> && Guarded<decltype(store::PackRecord::SEstQty)>);
static_assert(Guarded<decltype(pricedb::CompositionRow::k)> && Guarded<decltype(pricedb::CompositionRow::s)> &&
              Guarded<decltype(pricedb::CompositionRow::baseValue)> && Guarded<pricedb::WeekFactors>);
static_assert(Guarded<decltype(store::BreakdownFigures::LineRatios)> &&
              Guarded<decltype(store::BreakdownFigures::CostRatios)> &&
              Guarded<decltype(store::BreakdownFigures::CostRatioTotal)>);
static_assert(Guarded<decltype(shell::PrintHandover::PrintLineRatios)> &&
              Guarded<decltype(shell::PrintHandover::PrintCostRatios)> &&
              Guarded<decltype(shell::PrintHandover::PrintCostRatioTotal)> &&
              Guarded<decltype(shell::State::WorkWeekFactors)> && Guarded<job::WorkWeekFactors>);
static_assert(Guarded<decltype(job::KojiRecord::KyotuFactor)> && Guarded<decltype(job::KojiRecord::GenbaFactor)> &&
              Guarded<decltype(job::KojiRecord::ImageUpRate)> && Guarded<decltype(job::KojiRecord::KyotuRate)> &&
              Guarded<decltype(job::KojiRecord::GenbaRate)> && Guarded<decltype(job::KojiRecord::IppanRate)> &&
              Guarded<decltype(job::KojiRecord::KankyoRate)> && Guarded<decltype(job::KojiRecord::IppanAddRate)> &&
              Guarded<decltype(job::KojiRecord::GenbaAddRate)> && Guarded<decltype(job::KojiRecord::KyotuAddRate)>);
static_assert(Guarded<decltype(job::JobHeader::KyotuFactor)> && Guarded<decltype(job::JobHeader::GenbaFactor)> &&
              Guarded<decltype(job::JobHeader::ImageUpRate)>);
static_assert(Guarded<decltype(job::ZentaiRecord::ZentaiHoseiKyotu)> &&
              Guarded<decltype(job::ZentaiRecord::ZentaiHoseiGenba)> &&
              Guarded<decltype(job::ZentaiRecord::ZentaiHoseiKankyo)> &&
              Guarded<decltype(job::ZentaiRecord::ZentaiKyotuRate)> &&
              Guarded<decltype(job::ZentaiRecord::ZentaiGenbaRate)> &&
              Guarded<decltype(job::ZentaiRecord::ZentaiIppanRate)> &&
              Guarded<decltype(job::ZentaiRecord::ZentaiKankyoRate)>);
static_assert(Guarded<decltype(job::KeihiResults::KyotuRate)> && Guarded<decltype(job::KeihiResults::KankyoRate)> &&
              Guarded<decltype(job::KeihiResults::GenbaRate)> && Guarded<decltype(job::KeihiResults::IppanRate)> &&
              Guarded<decltype(job::KeihiResults::MaeFactor)> && Guarded<decltype(job::KeihiResults::HoshoRate)> &&
              Guarded<decltype(job::KeihiResults::Ratio)>);
static_assert(Guarded<decltype(job::ZentaiKeihiResults::KyotuRate)> &&
              Guarded<decltype(job::ZentaiKeihiResults::KankyoRate)> &&
              Guarded<decltype(job::ZentaiKeihiResults::GenbaRate)> &&
              Guarded<decltype(job::ZentaiKeihiResults::IppanRate)> &&
              Guarded<decltype(job::ZentaiKeihiResults::MaeFactor)> &&
              Guarded<decltype(job::ZentaiKeihiResults::HoshoAdd)> &&
              Guarded<decltype(job::ZentaiKeihiResults::Ratio)>);
static_assert(Guarded<decltype(job::KoshuRecord::KyotuLowRate)> && Guarded<decltype(job::KoshuRecord::KyotuA)> &&
              Guarded<decltype(job::KoshuRecord::KyotuB)> && Guarded<decltype(job::KoshuRecord::KyotuHighRate)> &&
              Guarded<decltype(job::KoshuRecord::GenbaLowRate)> && Guarded<decltype(job::KoshuRecord::GenbaA)> &&
              Guarded<decltype(job::KoshuRecord::GenbaB)> && Guarded<decltype(job::KoshuRecord::GenbaHighRate)>);
static_assert(Guarded<decltype(job::HoseiParameters::MaeHoseiFactors)> &&
              Guarded<decltype(job::HoseiParameters::HoshoAddRates)> &&
              Guarded<decltype(job::HoseiParameters::HoseiKyotuFactors)> &&
              Guarded<decltype(job::HoseiParameters::HoseiGenbaFactors)> &&
              Guarded<decltype(job::HoseiParameters::HoseiSpecialFactors)> &&
              Guarded<decltype(job::HoseiParameters::KankyoZeroRate)> &&
              Guarded<decltype(job::HoseiParameters::KankyoHoseiFactors)> &&
              Guarded<decltype(job::HoseiParameters::SuidoKankyoHoseiFactors)> &&
              Guarded<decltype(job::HoseiParameters::SuidoHighRate)> &&
              Guarded<decltype(job::HoseiParameters::SuidoA)> && Guarded<decltype(job::HoseiParameters::SuidoB)>);
static_assert(Guarded<decltype(job::IppanKanriRates::LowRate)> && Guarded<decltype(job::IppanKanriRates::HighRate)> &&
              Guarded<decltype(job::IppanKanriRates::A)> && Guarded<decltype(job::IppanKanriRates::B)> &&
              Guarded<decltype(job::KankyoRates::OutRate)> && Guarded<decltype(job::KankyoRates::A)> &&
              Guarded<decltype(job::KankyoRates::b)>);
static_assert(Guarded<decltype(job::HoseiTables::Kyotu)> && Guarded<decltype(job::HoseiTables::SpecialGenba)> &&
              Guarded<decltype(job::HoseiFactors::Kyotu)> && Guarded<decltype(job::ClassFactors::Genba)>);
static_assert(Guarded<decltype(job::KijunRecord::ChosaUpper)> && Guarded<decltype(job::KijunRecord::ChosaLower)> &&
              Guarded<decltype(job::KijunRecord::SaiteiUpper)> && Guarded<decltype(job::KijunRecord::SaiteiLower)> &&
              Guarded<decltype(job::KijunRule::ChosaLimits)> && Guarded<decltype(job::KijunRule::SaiteiLimits)>);
static_assert(Guarded<decltype(maint::SpreadRates::rowRates)> && Guarded<decltype(maint::SpreadRates::jobPriceRates)> &&
              Guarded<decltype(maint::SpreadRates::masterPriceRates)>);
static_assert(Guarded<decltype(master::MemoFactor::n)> && Guarded<decltype(lists::QtyWork::factor)> &&
              Guarded<decltype(lists::QtyPrice::factor)> && Guarded<decltype(lists::PackItem::quantity)>);
static_assert(Guarded<decltype(calc::CalcInput::marketAddRate)> && Guarded<decltype(calc::CalcResult::marketFactorK)> &&
              Guarded<decltype(calc::CalcResult::marketAddRate)>);
// The check itself: a float field would pass every product.
static_assert(!Guarded<float> && !Guarded<std::array<float, 2>>);

// ---- the program's figures ----------------------------------------------------

// A job price of `price` (its secondary-product price `niji`) copied with
// the factor of `rate` percent typed in the rate box; which element.
double copiedAtRate(double price, double niji, double rate, bool secondary = false) {
    store::TankaRecordB p;
    p.Code = 1;
    p.Price = {price, price};
    p.NijiPrice = {niji, niji};
    maint::RescaleCurrentPrices(p, maint::FactorOfRate(rate), false);
    return secondary ? p.NijiPrice[1] : p.Price[1];
}

// A price copied with the factor of a target direct cost typed as an amount.
double copiedToAmount(double price, double amount, double directCost) {
    return maint::RescaledPrice(maint::AmountEntered(amount, directCost).factor, price);
}

// A price copied with a rate typed in a grid row (a Single), reaching a job
// price, a master price used by the row's line, or a master price in a sheet.
enum class Reached { JobPrice, LineMaster, SheetMaster };
double copiedAtRowRate(double price, float rate, Reached by) {
    maint::SpreadRates rates;
    rates.rowRates = {0.0f, rate};
    rates.jobPriceRates[1] = rate;
    rates.masterPriceRates[1] = rate;
    switch (by) {
        case Reached::JobPrice:
            return maint::RescaledPrice(rates.jobPriceFactor(1), price);
        case Reached::LineMaster:
            return maint::RescaledPrice(rates.rowFactor(1), price);
        case Reached::SheetMaster:
            return maint::RescaledPrice(rates.masterFactor(1), price);
    }
    return 0;
}

// The low-bid limits of a work price: the investigation range (upper,
// lower) and the minimum-limit range (upper, lower) in tenths of the price.
job::KijunAmounts limitsOf(double workPrice, float chosaUpper, float chosaLower, float saiteiUpper, float saiteiLower) {
    job::KijunRule rule;
    rule.ChosaLimits = {chosaUpper, chosaLower};
    rule.SaiteiLimits = {saiteiUpper, saiteiLower};
    job::ZentaiKeihiResults z;
    z.KojihiKei = workPrice;
    return job::ComputeKijunAmounts(rule, job::ZentaiRecord{}, z);
}

// One row of the correction grid of a basic price P with the reference
// prices K (経済) and G (単価G) and a memo with a conversion prefix.
master::CorrectionRow correctionRow(double p, double k, double g, const std::string& memo) {
    store::TankaRecordA t;
    t.Code = 1;
    for (int d = 1; d <= 28; ++d) t.Price[d] = p;
    t.KeizaiPrice = k;
    t.GPrice = g;
    t.Memo = memo;
    return master::MakeCorrectionRow(t, 1);
}
double cell(const master::CorrectionRow& row, int col) { return row.number[col].value_or(-999999); }

// A package priced from its standard price with one machine item whose
// area price is `areaPrice` against the standard `stdItemPrice`, the
// machine share and the item's ratio both `ratio` percent.
double packagePrice(double stdPrice, float ratio, double stdItemPrice, double areaPrice) {
    pricedb::PackCalcState s;
    s.StdPrice = stdPrice;
    s.KRatio = {ratio, ratio, 0, 0, 0};
    store::cell(s.KPrice, 1, 0) = dec::Currency::fromDouble(stdItemPrice);
    store::cell(s.KUnitPrice, 1, 1) = dec::Currency::fromDouble(areaPrice);
    pricedb::ComputePackPrice(s, pricedb::kAreaSquareMetre, pricedb::kRoundingChoice);
    return s.RoundedPrice;
}

// A market price of `price` yen corrected by item 9's three factors (read
// from its first table), as a breakdown row prices it.
double marketPrice(double price, float k1, float k2, float k3) {
    calc::CalcInput in;
    in.group = 7;
    in.item = 9;
    in.answers = {1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    in.tabA1.resize(2, 3, 1);
    in.tabA1.at(2, 1, 1) = k1;
    in.tabA1.at(2, 2, 1) = k2;
    in.tabA1.at(2, 3, 1) = k3;
    const calc::CalcResult r = calc::CalcGroup7(in);
    return store::AmountOf(r.value, price);
}

// ---- the table ----------------------------------------------------------------------

struct Case {
    const char* place;
    std::function<double()> program;
    double expected;  // by hand, in decimals
};

TEST(MoneyFactors, APercentageThatMakesAFigureWholeGivesItWhole) {
    using R = Reached;
    const std::vector<Case> cases{
        // The copy with price adjustment: whole yen, above 9,999 whole tens.
        {"copy +5 %, 4,500 × 1.05", [] { return copiedAtRate(4500, 0, 5); }, 4725},
        {"copy +5 %, 3,600 × 1.05", [] { return copiedAtRate(3600, 0, 5); }, 3780},
        {"copy +5 %, 4,600 × 1.05", [] { return copiedAtRate(4600, 0, 5); }, 4830},
        {"copy +5 %, 960 × 1.05", [] { return copiedAtRate(960, 0, 5); }, 1008},
        {"copy +5 %, 27,800 × 1.05", [] { return copiedAtRate(27800, 0, 5); }, 29190},
        {"copy +5 %, 237,600 × 1.05", [] { return copiedAtRate(237600, 0, 5); }, 249480},
        {"copy +5 %, 10,200 × 1.05", [] { return copiedAtRate(10200, 0, 5); }, 10710},
        {"copy +5 %, secondary 2,000 × 1.05", [] { return copiedAtRate(4500, 2000, 5, true); }, 2100},
        {"copy +3 %, 100,000 × 1.03", [] { return copiedAtRate(100000, 0, 3); }, 103000},
        {"copy +8 %, 2,500 × 1.08", [] { return copiedAtRate(2500, 0, 8); }, 2700},
        {"copy +10 %, 4,510 × 1.1", [] { return copiedAtRate(4510, 0, 10); }, 4961},
        {"copy −3 %, 100,000 × 0.97", [] { return copiedAtRate(100000, 0, -3); }, 97000},
        {"copy −5 %, 3,300 × 0.95", [] { return copiedAtRate(3300, 0, -5); }, 3135},
        {"copy −5 %, 1,200 × 0.95", [] { return copiedAtRate(1200, 0, -5); }, 1140},
        {"copy 75 %, 4,000 × 0.75", [] { return copiedAtRate(4000, 0, -25); }, 3000},
        // The amount box: the factor is A / D.
        {"copy to 1,050,000 of 1,000,000, 4,500", [] { return copiedToAmount(4500, 1050000, 1000000); }, 4725},
        {"copy to 1,030,000 of 1,000,000, 100,000", [] { return copiedToAmount(100000, 1030000, 1000000); }, 103000},
        {"copy to 1,080,000 of 1,000,000, 2,500", [] { return copiedToAmount(2500, 1080000, 1000000); }, 2700},
        // Rates typed in the grid rows (Singles).
        {"row rate 5 on a job price 4,500", [=] { return copiedAtRowRate(4500, 5.0f, R::JobPrice); }, 4725},
        {"row rate −5 on the line's master price 1,200", [=] { return copiedAtRowRate(1200, -5.0f, R::LineMaster); },
         1140},
        {"row rate 8 on a master price in a sheet 2,500", [=] { return copiedAtRowRate(2500, 8.0f, R::SheetMaster); },
         2700},
        {"row rate −3 on a job price 100,000", [=] { return copiedAtRowRate(100000, -3.0f, R::JobPrice); }, 97000},
        // Rates the Single holds a little low (2.3 is 2.2999999…, 7.7 is
        // 7.6999998…, 33.3 is 33.299999…, 0.7 is 0.69999998…), on prices where
        // that comes to more than the cut's bias of 0.00001 yen.
        {"row rate 2.3 on a job price 100,000", [=] { return copiedAtRowRate(100000, 2.3f, R::JobPrice); }, 102300},
        {"row rate 7.7 on the line's master price 10,000", [=] { return copiedAtRowRate(10000, 7.7f, R::LineMaster); },
         10770},
        {"row rate 33.3 on a master price in a sheet 3,000",
         [=] { return copiedAtRowRate(3000, 33.3f, R::SheetMaster); }, 3999},
        {"row rate 0.7 on a job price 100,000", [=] { return copiedAtRowRate(100000, 0.7f, R::JobPrice); }, 100700},
        // The low-bid limits: Int(L × price / 10 + 0.001), cut to thousands.
        {"limit 92 % of 140,000,000", [] { return limitsOf(140000000, 9.2f, 7.5f, 0, 0).Upper[0]; }, 128800000},
        {"limit 92 % of 140,000,000, cut", [] { return limitsOf(140000000, 9.2f, 7.5f, 0, 0).UpperCut[0]; }, 128800000},
        {"limit 75 % of 140,000,000", [] { return limitsOf(140000000, 9.2f, 7.5f, 0, 0).Lower[0]; }, 105000000},
        {"limit 92 % of 19,592,000", [] { return limitsOf(19592000, 9.2f, 0, 0, 0).Upper[0]; }, 18024640},
        {"minimum limit 77 % of 140,000,000", [] { return limitsOf(140000000, 0, 0, 9.2f, 7.7f).Lower[1]; }, 107800000},
        {"minimum limit 82 % of 50,000,000, cut", [] { return limitsOf(50000000, 0, 0, 8.2f, 0).UpperCut[1]; },
         41000000},
        // The site-environment amount: Int(base × (add-on + rate) / 100,000 + bias) × 1,000.
        {"site environment 1.15 % + 0.05 of 500,000,000",
         [] { return job::KankyoAmount(500000000, 0.05f, 1.15f, 0.00001); }, 6000000},
        // A sheet's multiplier (倍).
        {"sheet multiplier 1.05 on 4,500", [] { return store::FloorProductSingle(4500, 1.05f); }, 4725},
        // Package premiums: Int(u × f + 0.5001), a half rounded up.
        {"package premium 1.05 on 4,510", [] { return pricedb::PremiumPrice(4510, 1.05f); }, 4736},
        {"package premium 1.15 on 1,230", [] { return pricedb::PremiumPrice(1230, 1.15f); }, 1415},
        // A package of standard price 3,000 whose machine share 33.3 % costs
        // twice its standard: factor 0.333 × 2 + 0.667 = 1.333.
        {"package factor 1.333 on 3,000", [] { return packagePrice(3000, 33.3f, 1000, 2000); }, 3999},
        // The correction grid's memo factor: a reference price it converts
        // to the price itself shows no difference.
        {"memo *1.2*, 単価G 1,000 against 1,200",
         [] { return cell(correctionRow(1200, 0, 1000, "*1.2*"), master::tcol::GDiff); }, 0},
        {"memo /0.7/, 単価G 700 against 1,000",
         [] { return cell(correctionRow(1000, 0, 700, "/0.7/"), master::tcol::GDiff); }, 0},
        {"memo /0.7/, 経済 700 against 1,000",
         [] { return cell(correctionRow(1000, 700, 0, "/0.7/"), master::tcol::KeizaiDiff); }, 0},
        {"memo /0.7/, 経済 alone: 単価差額",
         [] { return cell(correctionRow(1000, 700, 0, "/0.7/"), master::tcol::AverageDiff); }, 0},
        {"memo /0.7/, 経済 alone: 平均",
         [] { return cell(correctionRow(1000, 700, 0, "/0.7/"), master::tcol::Average); }, 1000},
        // The indirect costs' corrected rates, rounded to hundredths (half
        // up) before they price the amount: 14.9 × 1.05 = 15.645 → 15.65,
        // 8.7 × 1.05 = 9.135 → 9.14 (bias 0.5), 12.5 × 1.05 = 13.125 → 13.13.
        {"common temporary 14.9 % corrected by 1.05 on 100,000,000",
         [] { return job::CalcRateAmount1000(100000000, job::CorrectedRate(1.05f, 14.9f, 0)); }, 15650000},
        {"common temporary 6.25 % corrected by 1.2 on 40,000,000",
         [] { return job::CalcRateAmount1000(40000000, job::CorrectedRate(1.2f, 6.25f, 0)); }, 3000000},
        {"general administrative 8.7 % × 1.05 (bias 0.5) on 100,000,000",
         [] { return job::CalcRateAmount1000(100000000, job::IppanAppliedRate(1.05f, 8.7f, 0, 0, 0.5)); }, 9140000},
        {"whole work's site management 12.5 % × week factor 1.05 on 100,000,000",
         [] {
             job::WorkWeekFactors weeks{};
             weeks[1][4] = 1.05f;
             return job::CalcRateAmount1000(100000000, job::ZentaiCorrectedRate(0, 12.5f, "1", 4, weeks));
         },
         13130000},
        // A market price with three correction factors of 1.05: 1.157625,
        // rounded half up to 1.15763, times 100,000.
        {"market price 100,000 × 1.05³", [] { return marketPrice(100000, 1.05f, 1.05f, 1.05f); }, 115763},
        {"market price 100,000 × 1.2 × 0.95 × 1.1", [] { return marketPrice(100000, 1.2f, 0.95f, 1.1f); }, 125400},
    };
    // Compared as their full decimal texts, so a failure names the yen.
    const auto text = [](double v) { return ::testing::Message() << std::setprecision(15) << v; };
    for (const Case& c : cases) EXPECT_EQ(text(c.program()).GetString(), text(c.expected).GetString()) << c.place;
}

}  // namespace money_factors_test
