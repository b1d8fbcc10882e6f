#pragma once
// The one rule for what a priced line gives: its amount and its secondary
// (Niji), budget (Jikko), disposal (Shobun) and pipe-material (Kanzai) parts,
// from a basic or a job unit price. The sheet engine, the breakdown totals
// and the row views of the breakdown and the sheet all price lines here.
//
// A component is a unit price as a line uses it, for one value (V = double:
// a job price, or a basic price in the current district) or for the 28
// districts of a basic price at once (V = DistrictValues).
#include <array>
#include <cstddef>

#include "store/sheet_amounts.h"

namespace store {

struct TankaRecordA;
struct TankaRecordB;

inline constexpr int kDistrictCount = 28;
using DistrictValues = std::array<double, kDistrictCount>;  // index 0 = district 1

template <class V>
struct PricedComponent {
    V price{};                // current price
    V niji{};                 // secondary-product price
    double initialPrice = 0;  // initial (当初) price: element 0 of a job price; a basic price serves for both
    double budget = 0;        // budget (実行予算) price
    double shobun = 0;        // disposal amount held by a composed price
    double kanzai = 0;        // pipe-material amount held by a composed price
    bool composed = false;
    char priceKind = ' ';   // '1' = disposal cost
    char kanzaiFlag = ' ';  // '1' = pipe material
};
using JobComponent = PricedComponent<double>;
using BasicComponent = PricedComponent<DistrictValues>;

template <class V>
struct LineContribution {
    V amount{};
    V niji{};
    double budget = 0;
    double shobun = 0;
    double kanzai = 0;
};

// floor(q × v) for one value or for every district.
inline double FloorEach(double q, double v) { return FloorProduct(q, v); }
inline DistrictValues FloorEach(double q, const DistrictValues& v) {
    DistrictValues out{};
    FloorProducts(q, v.data(), out.data(), v.size());
    return out;
}
inline double ValueAt(double v, int) { return v; }
inline double ValueAt(const DistrictValues& v, int index) { return v[static_cast<std::size_t>(index)]; }

// The contribution of a line at quantity q. Amount, secondary and budget are
// floor(q × price). Disposal: a composed price gives floor(q × its disposal
// part); a plain price of kind '1' gives its amount when that is positive.
// Pipe material: a composed price gives floor(q × its pipe part); a plain
// price flagged '1' gives its amount. For all districts, disposal and pipe
// material come from the amount of district index `current` (0-based).
template <class V>
LineContribution<V> ContributionOf(const PricedComponent<V>& c, double q, int current = 0) {
    LineContribution<V> r;
    r.amount = FloorEach(q, c.price);
    r.niji = FloorEach(q, c.niji);
    r.budget = FloorProduct(q, c.budget);
    const double amount = ValueAt(r.amount, current);
    if (c.composed) {
        r.shobun = FloorProduct(q, c.shobun);
        r.kanzai = FloorProduct(q, c.kanzai);
    } else {
        if (c.priceKind == '1' && amount > 0) r.shobun = amount;
        if (c.kanzaiFlag == '1') r.kanzai = amount;
    }
    return r;
}

// The initial (当初) amount of a line: its initial quantity at the initial price.
template <class V>
double InitialAmountOf(const PricedComponent<V>& c, double initialQuantity) {
    return FloorProduct(initialQuantity, c.initialPrice);
}

// A job unit price: its current (element 1) and initial (element 0) prices.
JobComponent ComponentOf(const TankaRecordB& price);
// A basic unit price in one district (1..28), serving as current and initial price.
JobComponent ComponentOf(const TankaRecordA& price, int district);
// A basic unit price in all 28 districts.
BasicComponent DistrictComponentOf(const TankaRecordA& price);
// A basic unit price's component in one district (1..28; 9 when outside),
// serving as current and initial price.
JobComponent ComponentAt(const BasicComponent& price, int district);

}  // namespace store
