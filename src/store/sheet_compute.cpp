#include "store/sheet_compute.h"

#include <cstdlib>

#include "shell/rounding.h"
#include "store/sheet_amounts.h"

namespace store {

LineKind ClassifyLine(int32_t code) {
    if (code == 0) return LineKind::Empty;
    if (code == -4 || (code <= -200 && code >= -210)) return LineKind::RateBase1;
    if (code == -2 || code == -3 || (code <= -5 && code >= -199)) return LineKind::RateBase2;
    return LineKind::Priced;
}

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

bool HasZappi(const SheetSettings& s) { return s.zappiMode == '1' || s.zappiMode == '2'; }

// Multiplier first, then the conversion value, as every sheet does it.
double Scale(SheetSettings& s, double v) {
    return DivideAmount(ApplyMultiplierTo(s.multiplier, v), s.unitBase);
}

// Ordinary markers survive only a conversion value and a multiplier of 1.
void DropMarkerUnlessPlain(RowMarker& marker, const SheetSettings& s) {
    if (!marker.rounding() && !(s.unitBase == 1.0 && s.multiplier == 1.0f)) marker.clear();
}

}  // namespace

BasicSheetResult ComputeBasicSheet(SheetSettings& s, const std::vector<BasicSheetLine>& lines,
                                   int currentDistrict, DeferredScaling deferred) {
    const int c = (currentDistrict >= 1 && currentDistrict <= kDistrictCount) ? currentDistrict - 1 : 0;
    DistrictValues total{}, sec{}, base1{}, base1Sec{}, base2{}, base2Sec{};
    double budget = 0, base1Budget = 0, base2Budget = 0, pipe = 0, disposal = 0;
    RowMarker marker;
    BasicSheetResult r;

    // First pass: markers, and the amounts of the priced lines per district.
    for (const BasicSheetLine& line : lines) {
        marker.see(line.code, line.row);
        if (line.component == nullptr || ClassifyLine(line.code) != LineKind::Priced) continue;
        const BasicComponent& comp = *line.component;
        const double q = line.quantity;
        for (int d = 0; d < kDistrictCount; ++d) {
            const double p = FloorProduct(q, comp.price[d]);
            const double n = FloorProduct(q, comp.niji[d]);
            total[d] += p;
            sec[d] += n;
            if (line.base1) {
                base1[d] += p;
                base1Sec[d] += n;
            }
            if (line.base2) {
                base2[d] += p;
                base2Sec[d] += n;
            }
        }
        const double a = FloorProduct(q, comp.budget);
        budget += a;
        if (comp.composed) {
            disposal += FloorProduct(q, comp.shobun);
        } else if (comp.priceKind == '1') {
            const double v = FloorProduct(q, comp.price[c]);
            if (v > 0) disposal += v;
        }
        if (comp.composed) {
            pipe += FloorProduct(q, comp.kanzai);
        } else if (comp.kanzaiFlag == '1') {
            pipe += FloorProduct(q, comp.price[c]);
        }
        if (line.base1) base1Budget += a;
        if (line.base2) base2Budget += a;
    }

    // Second pass: rate lines add their percentage of their base.
    for (const BasicSheetLine& line : lines) {
        const LineKind kind = ClassifyLine(line.code);
        if (kind != LineKind::RateBase1 && kind != LineKind::RateBase2) continue;
        const bool one = kind == LineKind::RateBase1;
        (one ? r.rateFlag1 : r.rateFlag2) = true;
        const DistrictValues& bp = one ? base1 : base2;
        const DistrictValues& bs = one ? base1Sec : base2Sec;
        for (int d = 0; d < kDistrictCount; ++d) {
            total[d] += FloorProduct(line.quantity, bp[d] / 100);
            sec[d] += FloorProduct(line.quantity, bs[d] / 100);
        }
        budget += FloorProduct(line.quantity, (one ? base1Budget : base2Budget) / 100);
    }

    // 諸雑費 on the prices and the budget only.
    if (HasZappi(s)) {
        const bool three = s.zappiMode != '1';
        for (double& t : total) t += SozappiAmount(t, three, s.sheetQty);
        budget += SozappiAmount(budget, three, s.sheetQty);
    }

    s.unitBase = NormalizedUnitBase(s.unitBase);
    s.multiplier = NormalizedMultiplier(s.multiplier);
    if (marker.rounding() && s.sheetQty != 1) marker.clear();

    // With a rounding marker the multiplier and conversion come after the
    // rounding (step below); otherwise they come first.
    if (!marker.rounding()) {
        for (double& v : total) v = Scale(s, v);
        for (double& v : sec) v = Scale(s, v);
        budget = Scale(s, budget);
        pipe = Scale(s, pipe);
        disposal = Scale(s, disposal);
    }
    DropMarkerUnlessPlain(marker, s);

    const int16_t q = s.sheetQty;
    const bool rounds = marker.any() && q >= 1;
    for (int d = 0; d < kDistrictCount; ++d) {
        const double t0 = total[d];
        total[d] = DivideAmount(total[d], q);
        sec[d] = DivideAmount(sec[d], q);
        if (!rounds) continue;
        if (marker.rounding()) {
            total[d] = shell::RoundUpTo100Or500(total[d]);
        } else if (!s.sig4Off) {
            total[d] = shell::TruncTo4Digits(total[d]);
        } else {
            continue;
        }
        if (d == c) {
            r.residualPrice = t0 - q * total[d];
            r.residualRow = marker.row;
        }
    }

    const double b0 = budget;
    budget = DivideAmount(budget, q);
    pipe = DivideAmount(pipe, q);
    disposal = DivideAmount(disposal, q);
    if (rounds) {
        if (marker.rounding()) {
            budget = shell::RoundUpTo100Or500(budget);
            r.residualBudget = b0 - q * budget;
        } else if (!s.sig4Off) {
            budget = shell::TruncTo4Digits(budget);
            r.residualBudget = b0 - q * budget;
        }
    }

    if (marker.rounding()) {
        for (double& v : total) v = Scale(s, v);
        for (double& v : sec) v = Scale(s, v);
        budget = Scale(s, budget);
        if (deferred == DeferredScaling::AllValues) {
            pipe = Scale(s, pipe);
            disposal = Scale(s, disposal);
        }
    }

    r.price = total;
    r.niji = sec;
    r.budget = budget;
    r.pipe = pipe;
    r.disposal = disposal;
    r.percentBase1Price = base1[c];
    r.percentBase1Secondary = base1Sec[c];
    r.percentBase2Price = base2[c];
    r.percentBase2Secondary = base2Sec[c];
    return r;
}

JobSheetResult ComputeJobSheet(SheetSettings& s, const std::vector<JobSheetLine>& lines,
                               bool withInitial) {
    double price = 0, sec = 0, budget = 0, initial = 0, disposal = 0, pipe = 0;
    double afterPrice = 0, afterBudget = 0, afterInitial = 0;
    RowMarker marker;
    JobSheetResult r;

    // First pass: markers, and the amounts of the priced lines.
    for (const JobSheetLine& line : lines) {
        marker.see(line.code, line.row);
        if (line.component == nullptr || ClassifyLine(line.code) != LineKind::Priced) continue;
        const JobComponent& comp = *line.component;
        const double p = FloorProduct(line.quantity, comp.price);
        const double n = FloorProduct(line.quantity, comp.niji);
        const double e = FloorProduct(line.quantity, comp.budget);
        const double i = withInitial ? FloorProduct(line.initialQuantity, comp.initialPrice) : 0;
        price += p;
        sec += n;
        budget += e;
        initial += i;
        if (marker.rounding()) {
            afterPrice += p;
            afterBudget += e;
            afterInitial += i;
        }
        if (comp.composed) {
            disposal += FloorProduct(line.quantity, comp.shobun);
        } else if (comp.priceKind == '1' && p > 0) {
            disposal += p;
        }
        if (comp.composed) {
            pipe += FloorProduct(line.quantity, comp.kanzai);
        } else if (comp.kanzaiFlag == '1') {
            pipe += p;
        }
        if (line.base1) {
            r.base1Price += p;
            r.base1Secondary += n;
            r.base1Budget += e;
            r.base1Initial += i;
        }
        if (line.base2) {
            r.base2Price += p;
            r.base2Secondary += n;
            r.base2Budget += e;
            r.base2Initial += i;
        }
    }

    // Second pass: rate lines add their percentage of their base.
    for (const JobSheetLine& line : lines) {
        const LineKind kind = ClassifyLine(line.code);
        if (kind != LineKind::RateBase1 && kind != LineKind::RateBase2) continue;
        const bool one = kind == LineKind::RateBase1;
        (one ? r.rateFlag1 : r.rateFlag2) = true;
        price += FloorProduct(line.quantity, (one ? r.base1Price : r.base2Price) / 100);
        sec += FloorProduct(line.quantity, (one ? r.base1Secondary : r.base2Secondary) / 100);
        budget += FloorProduct(line.quantity, (one ? r.base1Budget : r.base2Budget) / 100);
        if (withInitial) {
            initial += FloorProduct(line.initialQuantity, (one ? r.base1Initial : r.base2Initial) / 100);
        }
    }

    r.beforeZappi = price;
    if (HasZappi(s)) {
        const bool three = s.zappiMode != '1';
        r.zappi = SozappiAmount(price, three, s.sheetQty);
        price += r.zappi;
        budget += SozappiAmount(budget, three, s.sheetQty);
        if (withInitial) initial += SozappiAmount(initial, three, s.sheetQty);
    }

    s.unitBase = NormalizedUnitBase(s.unitBase);
    s.multiplier = NormalizedMultiplier(s.multiplier);
    if (marker.rounding() && s.sheetQty != 1) marker.clear();

    if (!marker.rounding()) {
        price = Scale(s, price);
        sec = Scale(s, sec);
        budget = Scale(s, budget);
        if (withInitial) initial = Scale(s, initial);
        disposal = Scale(s, disposal);
        pipe = Scale(s, pipe);
    }

    const int16_t q = s.sheetQty;
    const double undividedPrice = price, undividedBudget = budget, undividedInitial = initial;
    price = DivideAmount(price, q);
    sec = DivideAmount(sec, q);
    budget = DivideAmount(budget, q);
    if (withInitial) initial = DivideAmount(initial, q);
    disposal = DivideAmount(disposal, q);
    pipe = DivideAmount(pipe, q);
    DropMarkerUnlessPlain(marker, s);

    if (marker.any() && q >= 1) {
        // A rounding marker keeps the priced lines met after it exact and
        // rounds the rest up; an ordinary one cuts the whole to four digits.
        auto round = [&](double v, double after) {
            if (marker.rounding()) return after + shell::RoundUpTo100Or500(v - after);
            return shell::TruncTo4Digits(v);
        };
        if (marker.rounding() || !s.sig4Off) {
            price = round(price, afterPrice);
            r.residualPrice = undividedPrice - q * price;
            r.residualRow = marker.row;
            budget = round(budget, afterBudget);
            r.residualBudget = undividedBudget - q * budget;
            if (withInitial) {
                initial = round(initial, afterInitial);
                r.residualInitial = undividedInitial - q * initial;
            }
        }
    }

    if (marker.rounding()) {
        price = Scale(s, price);
        sec = Scale(s, sec);
        budget = Scale(s, budget);
        if (withInitial) initial = Scale(s, initial);
    }

    r.price = price;
    r.niji = sec;
    r.budget = budget;
    r.disposal = disposal;
    r.pipe = pipe;
    r.initial = initial;
    return r;
}

}  // namespace store
