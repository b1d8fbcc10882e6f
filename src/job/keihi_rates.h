#pragma once
// The rate formulas of the indirect costs and the roundings of their amounts.
// Rates are percentages (7.47 means 7.47 %), amounts whole yen. Each rounding
// keeps the bias its step uses: the formulas are pinned to the published
// tables to the hundredth of a percent and to the yen.
#include <string_view>

#include "job/hosei_tables.h"
#include "job/koshu_record.h"
#include "platform/decimal/currency.h"
#include "platform/decimal/decimal.h"

namespace job {

// Common temporary cost rate of object amount p: the fixed rate at or below
// the lower limit, the fixed rate above the upper limit, else
// floor(A × p^b × 100 + 0.5) / 100.
double CalcKeihiRateA(const KoshuRecord& k, double p);
// Site management cost rate: the same ranges on the second half, the middle
// one with bias 0.5001; flag 1 (levee of 20 m or more, work type 8) adds 2
// points in every range.
double CalcKeihiRateB(const KoshuRecord& k, double p, int flag);
// Site-environment rate of kind "1" (地方部) or "2" (市街地): the zero rate for
// p ≤ 0, the kind's fixed rate below 1 yen or above the limit, else the
// formula with bias 0.5. Any other kind has no rate (0).
double CalcKankyoRate(const HoseiParameters& h, double p, std::string_view kind);
// General administrative rate of work cost c for work-type class 1 or 2:
// floor((A × log10(c) + B) × 100 + 0.5) / 100 between the limits.
double CalcIppanKanriRate(const HoseiParameters& h, double c, int cls);

// p × rate / 100 down to 1,000 yen (to 100 yen below 1,000 yen).
// An amount too large for a currency value shows "計算できません"
// (title "金額が多すぎます") and gives 0.
double CalcRateAmount1000(double p, dec::Currency rate);
// p × rate / 100 down to the yen; the same failure.
double CalcRateAmountYen(double p, dec::Currency rate);

// part / whole as a percentage to hundredths, floor(part / whole × 10,000 +
// bias) / 100, on the exact amounts: 2,032,500 of 10,000,000 is 20.33 (the
// binary quotient, 0.20324999…, would give 20.32). 0 when whole is 0.
vb::Single PercentToHundredths(const dec::Decimal& part, double whole, double bias);
// Half an amount to the yen, floor(amount / 2 + bias): the share of the
// pipe materials that counts.
double HalfToYen(double amount, double bias);

// The tax of a work price, floor(rate × amount / 100 + bias), rate in
// percent.
double TaxToYen(double rate, double amount, double bias);

// Advance-payment factor of options 2..5, else that of option 1.
vb::Single GetMaeHoseiFactor(const HoseiParameters& h, double option);
// Guarantee add-on of options 1 and 2, else 0.
vb::Single GetHoshoAddRate(const HoseiParameters& h, double option);

// floor(rate × 100 + bias) / 100: a corrected rate to hundredths. `rate` is
// worked in decimal from the Single rates and factors as they show (1.05 ×
// 14.9 is 15.645, which rounds to 15.65; the Singles' binary product,
// 15.6449995…, would round a hundredth low and cost the whole amount its
// share of it).
dec::Currency RateToHundredths(const dec::Decimal& rate, double bias);
// The rate a common temporary or site management amount is computed with:
// floor(factor × rate × 100 + 0.5001) / 100 + adjustment when the factor is
// above 0, else adjustment + rate.
dec::Currency CorrectedRate(vb::Single factor, vb::Single rate, vb::Single adjustment);
// The general administrative rate: floor((factor × rate + addOn + adjustment)
// × 100 + bias) / 100 (bias 0.5001 in the job computation, 0.5 where the
// rates of a whole work are applied).
dec::Currency IppanAppliedRate(vb::Single factor, vb::Single rate, vb::Single addOn, vb::Single adjustment,
                               double bias);

// The site-environment amount: floor(base × (addOn + rate) / 100,000 + bias)
// × 1,000, with rate and add-on taken as the decimals they show, so that
// 2.30 % of 100,000,000 is 2,300,000 and not a yen short.
double KankyoAmount(double base, vb::Single addOn, vb::Single rate, double bias);

// The share of the disposal costs that counts in an object amount.
struct DisposalSplit {
    double Object = 0;  // X: the object amount with the share that counts
    double Left = 0;    // Z: disposal costs left out of the object amounts
};
// p: object amount before disposal (d7, contained in the direct cost, is in
// it); d8: disposal in the preparation cost. Up to 30,000,000 yen and 3 % of
// p + d8 every yen counts (p + d8); beyond either limit only 3 % of p + d8,
// at most 30,000,000, counts.
DisposalSplit SplitDisposal(double p, double d7, double d8);

}  // namespace job
