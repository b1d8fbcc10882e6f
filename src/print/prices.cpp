/*
 * Finds the unit price behind a printed line and turns it into the figures that line shows. A
 * lookup fills a LinePrice with either the job's or the basic record and marks which one it holds;
 * the accessors and the amount functions then choose by that mark. Job files and district come
 * from the print request, so results follow the request in force at each call.
 */
#include "print/prices.h"

#include "job/state.h"
#include "print/request.h"
#include "store/line_contribution.h"
#include "store/price_lookup.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace print {

namespace {

int district() { return requestedDistrict(); }

}  // namespace

// Anything but a job price reads `basic`, so a price not found answers from the empty basic
// record.
bool LinePrice::composed() const { return (isJob() ? job.MeisaiMark : basic.MeisaiMark) == "+"; }
bool LinePrice::shobunFlag() const { return (isJob() ? job.PriceKind : basic.PriceKind) == "1"; }
bool LinePrice::kanzaiFlag() const { return (isJob() ? job.KanzaiFlag : basic.KanzaiFlag) == "1"; }
double LinePrice::price() const { return isJob() ? job.Price[1] : basic.Price[district()]; }
// A basic price keeps no separate initial figure, so this equals price() for it.
double LinePrice::initialPrice() const { return isJob() ? job.Price[0] : basic.Price[district()]; }
double LinePrice::niji() const { return isJob() ? job.NijiPrice[1] : basic.NijiPrice[district()]; }
double LinePrice::shobunPart() const { return isJob() ? job.ShobunAmount[1] : basic.ShobunAmount; }
double LinePrice::kanzaiPart() const { return isJob() ? job.KanzaiAmount[1] : basic.KanzaiAmount; }
const std::string& LinePrice::name() const { return isJob() ? job.Name : basic.Name; }
const std::string& LinePrice::spec() const { return isJob() ? job.Spec : basic.Spec; }
const std::string& LinePrice::unit() const { return isJob() ? job.Unit : basic.Unit; }

store::TankaRecordB ReadJobPrice(int32_t r) { return store::GetTankaB(requestedJobFiles(), r); }

store::TankaRecordA ReadBasicPrice(int32_t r) { return store::GetTankaA(r); }

LinePrice FindLinePrice(int32_t code) {
    const store::ResolvedPrice found = store::ResolvePrice(requestedJobFiles(), code);
    LinePrice p;
    if (found.isJob()) {
        p.source = LinePrice::Source::Job;
        p.record = found.record;
        p.job = found.job();
    } else if (found.isBasic()) {
        p.source = LinePrice::Source::Basic;
        // The lookup gives basic records as negative numbers: -12 is kept here as 12.
        p.record = -found.record;
        p.basic = found.basic();
    }
    return p;
}

LinePrice BasicLinePrice(int32_t r) {
    LinePrice p;
    if (r < 1) return p;
    p.source = LinePrice::Source::Basic;
    p.record = r;
    p.basic = ReadBasicPrice(r);
    return p;
}

LineAmounts AmountsOf(const LinePrice& p, double q, double q0) {
    const store::JobComponent c = p.isJob() ? store::ComponentOf(p.job) : store::ComponentOf(p.basic, district());
    const store::LineContribution<double> r = store::ContributionOf(c, q);
    // Filled by position, so the order must match the fields of LineAmounts; only the initial
    // amount uses q0.
    return {r.amount, r.niji, store::InitialAmountOf(c, q0), r.shobun, r.kanzai};
}

ExtraPrice ExtraUnitPrice(const LinePrice& p) {
    switch (job::state().ExtraAmountKind) {
    case 0: return {p.niji(), 1};
    case 2:
        if (!p.composed() && p.shobunFlag()) return {p.price(), 2};
        // A composed basic price gets no extra price: with kind 2, a job part of 300 gives {300,
        // 2}, a basic one falls through to {0, -1}.
        if (p.composed() && p.isJob()) return {p.shobunPart(), 2};
        break;
    case 3:
        if (!p.composed() && p.kanzaiFlag()) return {p.price(), 2};
        if (p.composed() && p.isJob()) return {p.kanzaiPart(), 2};
        break;
    default: break;
    }
    return {};
}

}  // namespace print
