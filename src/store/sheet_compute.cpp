/*
 * Prices one detail sheet from its lines and settings, for all districts at once or for a single
 * value. Priced lines are summed first and gather the two percentage bases; rate lines then add
 * their share of a finished base, after which the totals go through miscellaneous-cost rounding,
 * scaling, division by the sheet quantity and the marker's rounding. The settings are shared by
 * these steps and corrected on the way, so their order matters. The basic-sheet and job-sheet
 * entry points pick options for the one template engine and copy its totals into their own result
 * types.
 */
#include "store/sheet_compute.h"

#include <cstdlib>

#include "shell/rounding.h"
#include "store/sheet_amounts.h"

namespace store {

// The base 2 test leaves a gap at -4, which belongs to base 1, and stops at -199, where the second
// base 1 range begins at -200.
LineKind ClassifyLine(int32_t code) {
    if (code == 0) return LineKind::Empty;
    if (code == -4 || (code <= -200 && code >= -210)) return LineKind::RateBase1;
    if (code == -2 || code == -3 || (code <= -5 && code >= -199)) return LineKind::RateBase2;
    return LineKind::Priced;
}

bool IsRateLine(int32_t code) {
    const LineKind k = ClassifyLine(code);
    return k == LineKind::RateBase1 || k == LineKind::RateBase2;
}

// Codes outside the three tests, such as -4 or -200, leave the marker alone. With -194 in row 3,
// -5 in row 4 and -2 in row 5, the marker is Rounding at row 3, stays so past row 4, and ends as
// Ordinary at row 5.
void RowMarker::see(int32_t code, int32_t lineRow) {
    if (code == -2) {
        kind = Kind::Ordinary;
        row = lineRow;
    } else if (code == -3 || (code <= -5 && code >= -193)) {
        if (kind == Kind::None || kind == Kind::Weak) {
            kind = Kind::Weak;
            row = lineRow;
        }
    } else if (code <= -194 && code >= -197) {
        kind = Kind::Rounding;
        row = lineRow;
    }
}

namespace {

bool HasSozappi(const SheetSettings& s) { return s.zappiMode == '1' || s.zappiMode == '2'; }

// Multiplier first, then the conversion value, as every sheet does it.
double Scale(SheetSettings& s, double v) { return DivideByUnitBase(s, ApplyMultiplier(s, v)); }

// Ordinary markers survive only a conversion value and a multiplier of 1.
void DropMarkerUnlessPlain(RowMarker& marker, const SheetSettings& s) {
    // Compares with exactly 1, so UnitBase and Multiplier must already be normalized; a stored 0
    // that stands for 1 would otherwise drop the marker.
    if (!marker.rounding() && !(s.UnitBase == 1.0 && s.Multiplier == 1.0f)) marker.clear();
}

// Each element of one value or of the districts.
template <class F>
void Each(double& v, F f) {
    // A single value reports index 0, which matches the default current index, so the comparison
    // with the current district also holds for job sheets.
    f(v, 0);
}
template <class F>
void Each(DistrictValues& v, F f) {
    for (int d = 0; d < kDistrictCount; ++d) f(v[static_cast<std::size_t>(d)], d);
}

template <class V>
void Add(V& sum, const V& v) {
    Each(sum, [&](double& x, int d) { x += ValueAt(v, d); });
}

// A rate line's percentage of its base, added element by element.
template <class V>
void AddPercent(V& sum, double percent, const V& base) {
    // Each rate line is floored on its own: 5 percent of 1,234 is 12.34 × 5 = 61.7, adding 61, so
    // two such lines add 122 where one line of 10 percent adds 123.
    Each(sum, [&](double& x, int d) { x += FloorProduct(percent, ValueAt(base, d) / 100); });
}
// The same for the districts, the percentage's decimal form taken once.
template <>
void AddPercent(DistrictValues& sum, double percent, const DistrictValues& base) {
    DistrictValues part{}, floored{};
    for (std::size_t d = 0; d < part.size(); ++d) part[d] = base[d] / 100;
    FloorProducts(percent, part.data(), floored.data(), part.size());
    for (std::size_t d = 0; d < part.size(); ++d) sum[d] += floored[d];
}

}  // namespace

template <class V>
SheetTotals<V> ComputeSheet(SheetSettings& s, const std::vector<SheetLine<V>>& lines, const SheetOptions& o) {
    const int c = o.current;
    V price{}, niji{}, afterPrice{};
    double budget = 0, initial = 0, shobun = 0, kanzai = 0;
    double afterBudget = 0, afterInitial = 0;
    RowMarker marker;
    SheetTotals<V> r;

    // First pass: markers, and what the priced lines give.
    for (const SheetLine<V>& line : lines) {
        // The marker must see the line before the skip below, because rate lines carry no
        // component and are the ones that set it.
        marker.see(line.code, line.row);
        if (line.component == nullptr || ClassifyLine(line.code) != LineKind::Priced) continue;
        const LineContribution<V> k = ContributionOf(*line.component, line.quantity, c);
        const double i = o.withInitial ? InitialAmountOf(*line.component, line.initialQuantity) : 0;
        Add(price, k.amount);
        Add(niji, k.niji);
        budget += k.budget;
        initial += i;
        // These sums are kept beside the full totals, not instead of them. They take in priced
        // lines alone, so percentages and miscellaneous cost stay in the part that is rounded up.
        if (o.exactAfterRoundingMarker && marker.rounding()) {
            Add(afterPrice, k.amount);
            afterBudget += k.budget;
            afterInitial += i;
        }
        shobun += k.shobun;
        kanzai += k.kanzai;
        if (line.base1) {
            Add(r.base1, k.amount);
            Add(r.base1Niji, k.niji);
            r.base1Budget += k.budget;
            r.base1Initial += i;
        }
        if (line.base2) {
            Add(r.base2, k.amount);
            Add(r.base2Niji, k.niji);
            r.base2Budget += k.budget;
            r.base2Initial += i;
        }
    }

    // Second pass: rate lines add their percentage of their base.
    for (const SheetLine<V>& line : lines) {
        // A separate pass lets a rate line stand above the lines it is based on. Its amount goes
        // into the totals but not into a base, so rate lines never compound.
        const LineKind kind = ClassifyLine(line.code);
        if (kind != LineKind::RateBase1 && kind != LineKind::RateBase2) continue;
        const bool one = kind == LineKind::RateBase1;
        (one ? r.rateFlag1 : r.rateFlag2) = true;
        AddPercent(price, line.quantity, one ? r.base1 : r.base2);
        AddPercent(niji, line.quantity, one ? r.base1Niji : r.base2Niji);
        budget += FloorProduct(line.quantity, (one ? r.base1Budget : r.base2Budget) / 100);
        if (o.withInitial) {
            initial += FloorProduct(line.initialQuantity, (one ? r.base1Initial : r.base2Initial) / 100);
        }
    }

    // 諸雑費 on the prices, the budget and the initial price.
    r.beforeSozappi = ValueAt(price, c);
    if (HasSozappi(s)) {
        const int16_t three = s.zappiMode != '1' ? 1 : 0;
        Each(price, [&](double& t, int d) {
            // May raise a sheet quantity of 0 to 1, so this has to run before the quantity is
            // tested and divided by below. With four digits a total of 12,345 gains 5, with three
            // it gains 55.
            const double z = SozappiRounding(s, t, three);
            if (d == c) r.sozappi = z;
            t += z;
        });
        budget += SozappiRounding(s, budget, three);
        if (o.withInitial) initial += SozappiRounding(s, initial, three);
    }

    // Without this a conversion value of 0 would turn every scaled amount into 0.
    s.UnitBase = NormalizedUnitBase(s.UnitBase);
    s.Multiplier = NormalizedMultiplier(s.Multiplier);
    // Rounding markers work with a sheet quantity of 1 alone. Clearing the marker here, before the
    // scaling is placed, sends other sheets down the ordinary path.
    if (marker.rounding() && s.SheetQty != 1) marker.clear();

    // With a rounding marker the multiplier and conversion come after the
    // rounding (below); otherwise they come first.
    auto scaleAll = [&](bool parts) {
        // Both steps floor: 1,001 with multiplier 1.5 and conversion value 10 becomes 1,501, then
        // 150.
        Each(price, [&](double& v, int) { v = Scale(s, v); });
        Each(niji, [&](double& v, int) { v = Scale(s, v); });
        budget = Scale(s, budget);
        if (o.withInitial) initial = Scale(s, initial);
        if (parts) {
            shobun = Scale(s, shobun);
            kanzai = Scale(s, kanzai);
        }
    };
    // Exactly one of the two scaling calls runs, since nothing between them changes whether the
    // marker is a rounding one.
    if (!marker.rounding()) scaleAll(true);
    DropMarkerUnlessPlain(marker, s);

    const int16_t q = s.SheetQty;
    // Kept from before the division, as the residual is measured against the whole sheet amount.
    const V undividedPrice = price;
    const double undividedBudget = budget, undividedInitial = initial;
    Each(price, [&](double& v, int) { v = DivideBySheetQty(s, v); });
    Each(niji, [&](double& v, int) { v = DivideBySheetQty(s, v); });
    budget = DivideBySheetQty(s, budget);
    if (o.withInitial) initial = DivideBySheetQty(s, initial);
    shobun = DivideBySheetQty(s, shobun);
    kanzai = DivideBySheetQty(s, kanzai);

    // The sig4Off setting suppresses the four-digit cut together with its residual, but not a
    // rounding marker. A quantity of 0 has already made the prices 0 and is passed over here.
    if (marker.any() && q >= 1 && (marker.rounding() || !s.sig4Off)) {
        // A rounding marker rounds up to 100 or 500 (keeping exact what the
        // options keep exact); an ordinary one cuts to four digits.
        auto roundPrice = [&](double v, double after) {
            if (!marker.rounding()) return shell::TruncTo4Digits(v);  // cut: a price per unit of whole yen
            if (!o.exactAfterRoundingMarker) return shell::RoundUpTo100Or500(v);  // cut: a price per unit of whole yen
            // The sums after the marker are for the whole sheet, yet can be subtracted from a
            // per-unit price because the quantity is 1 here. Of 12,345 with 2,000 after the
            // marker, 10,345 is rounded up and 2,000 added back.
            return after + shell::RoundUpTo100Or500(v - after);  // cut: a price per unit of whole yen
        };
        Each(price, [&](double& v, int d) { v = roundPrice(v, ValueAt(afterPrice, d)); });
        // What the cut price fails to cover: 100,000 over 3 units gives 33,333, cut to 33,330,
        // leaving 10. Rounding up makes the residual zero or negative.
        r.residualPrice = ValueAt(undividedPrice, c) - q * ValueAt(price, c);
        r.residualRow = marker.row;
        budget = roundPrice(budget, afterBudget);
        r.residualBudget = undividedBudget - q * budget;
        if (o.withInitial) {
            initial = roundPrice(initial, afterInitial);
            r.residualInitial = undividedInitial - q * initial;
        }
    }

    // The residuals above were taken before this scaling and are not scaled with the prices.
    if (marker.rounding()) scaleAll(o.deferredScalesParts);

    r.price = price;
    r.niji = niji;
    r.budget = budget;
    r.initial = initial;
    r.shobun = shobun;
    r.kanzai = kanzai;
    return r;
}

// The template body is visible in this source alone, so a further value type needs its own
// instantiation here and an extern declaration in the header.
template SheetTotals<double> ComputeSheet(SheetSettings&, const std::vector<SheetLine<double>>&, const SheetOptions&);
template SheetTotals<DistrictValues> ComputeSheet(SheetSettings&, const std::vector<SheetLine<DistrictValues>>&,
                                                  const SheetOptions&);

BasicSheetResult ComputeBasicSheet(SheetSettings& s, const std::vector<BasicSheetLine>& lines, int currentDistrict,
                                   DeferredScaling deferred) {
    SheetOptions o;
    // Districts count from 1 and the values from 0; a number outside the range, such as 0, falls
    // back to the first district.
    o.current = (currentDistrict >= 1 && currentDistrict <= kDistrictCount) ? currentDistrict - 1 : 0;
    o.deferredScalesParts = deferred == DeferredScaling::AllValues;
    const SheetTotals<DistrictValues> t = ComputeSheet(s, lines, o);
    BasicSheetResult r;
    r.price = t.price;
    r.niji = t.niji;
    r.budget = t.budget;
    r.kanzai = t.kanzai;
    r.shobun = t.shobun;
    r.rateFlag1 = t.rateFlag1;
    r.rateFlag2 = t.rateFlag2;
    r.residualPrice = t.residualPrice;
    r.residualBudget = t.residualBudget;
    r.residualRow = t.residualRow;
    r.percentBase1Price = t.base1[static_cast<std::size_t>(o.current)];
    r.percentBase1Niji = t.base1Niji[static_cast<std::size_t>(o.current)];
    r.percentBase2Price = t.base2[static_cast<std::size_t>(o.current)];
    r.percentBase2Niji = t.base2Niji[static_cast<std::size_t>(o.current)];
    r.percentBase1Budget = t.base1Budget;
    r.percentBase2Budget = t.base2Budget;
    r.beforeSozappi = t.beforeSozappi;
    r.sozappi = t.sozappi;
    return r;
}

// The current index keeps its default of 0, the one value there is. Without withInitial the
// initial price, its bases and its residual all stay 0.
JobSheetResult ComputeJobSheet(SheetSettings& s, const std::vector<JobSheetLine>& lines, bool withInitial) {
    SheetOptions o;
    o.withInitial = withInitial;
    o.exactAfterRoundingMarker = true;
    o.deferredScalesParts = false;
    const SheetTotals<double> t = ComputeSheet(s, lines, o);
    JobSheetResult r;
    r.price = t.price;
    r.niji = t.niji;
    r.budget = t.budget;
    r.shobun = t.shobun;
    r.kanzai = t.kanzai;
    r.initial = t.initial;
    r.beforeSozappi = t.beforeSozappi;
    r.sozappi = t.sozappi;
    r.rateFlag1 = t.rateFlag1;
    r.rateFlag2 = t.rateFlag2;
    r.residualPrice = t.residualPrice;
    r.residualInitial = t.residualInitial;
    r.residualBudget = t.residualBudget;
    r.residualRow = t.residualRow;
    r.base1Price = t.base1;
    r.base1Niji = t.base1Niji;
    r.base1Budget = t.base1Budget;
    r.base1Initial = t.base1Initial;
    r.base2Price = t.base2;
    r.base2Niji = t.base2Niji;
    r.base2Budget = t.base2Budget;
    r.base2Initial = t.base2Initial;
    return r;
}

}  // namespace store
