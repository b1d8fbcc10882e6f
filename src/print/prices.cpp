#include "print/prices.h"

#include "job/state.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/paths.h"
#include "store/record_io.h"
#include "store/sheet_amounts.h"
#include "store/slot_index.h"
#include "store/state.h"

namespace print {

namespace {

int district() {
    const int d = shell::state().CurrentDistrict;
    return d >= 1 && d <= 28 ? d : 1;
}

std::string jobFile(std::string_view ext) { return store::jobPath(store::state().JobFileBase, ext); }

}  // namespace

bool LinePrice::composed() const { return (isJob() ? job.MeisaiMark : basic.MeisaiMark) == "+"; }
bool LinePrice::shobunFlag() const { return (isJob() ? job.PriceKind : basic.PriceKind) == "1"; }
bool LinePrice::kanzaiFlag() const { return (isJob() ? job.KanzaiFlag : basic.KanzaiFlag) == "1"; }
double LinePrice::price() const { return isJob() ? job.Price[1] : basic.Price[district()]; }
double LinePrice::initialPrice() const { return isJob() ? job.Price[0] : basic.Price[district()]; }
double LinePrice::niji() const { return isJob() ? job.NijiPrice[1] : basic.NijiPrice[district()]; }
double LinePrice::shobunPart() const { return isJob() ? job.ShobunAmount[1] : basic.ShobunAmount; }
double LinePrice::kanzaiPart() const { return isJob() ? job.KanzaiAmount[1] : basic.KanzaiAmount; }
const std::string& LinePrice::name() const { return isJob() ? job.Name : basic.Name; }
const std::string& LinePrice::spec() const { return isJob() ? job.Spec : basic.Spec; }
const std::string& LinePrice::unit() const { return isJob() ? job.Unit : basic.Unit; }

store::TankaRecordB ReadJobPrice(int32_t r) {
    return store::readRecord<store::TankaRecordB>(jobFile(store::files::kJobTankaData), r);
}

store::TankaRecordA ReadBasicPrice(int32_t r) {
    return store::readRecord<store::TankaRecordA>(shell::dataFile(store::files::kTankaData), r);
}

LinePrice FindLinePrice(int32_t code) {
    LinePrice p;
    if (code < 1) return p;
    const std::string key = store::codeSlotText(code);
    if (const int32_t b = store::SlotIndex(jobFile(store::files::kJobCodeIndex), store::kCodeSlots).findFirst(key);
        b > 0) {
        p.source = LinePrice::Source::Job;
        p.record = b;
        p.job = ReadJobPrice(b);
        return p;
    }
    const int32_t a =
        store::SlotIndex(shell::dataFile(store::files::kTankaCodeIndex), store::kCodeSlots).findFirst(key);
    return BasicLinePrice(a);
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
    LineAmounts a;
    a.amount = store::FloorProduct(q, p.price());
    a.niji = store::FloorProduct(q, p.niji());
    a.initial = store::FloorProduct(q0, p.initialPrice());
    if (!p.composed() && p.shobunFlag())
        a.shobun = a.amount > 0 ? a.amount : 0;
    else if (p.composed())
        a.shobun = store::FloorProduct(q, p.shobunPart());
    if (!p.composed() && p.kanzaiFlag())
        a.kanzai = a.amount;
    else if (p.composed())
        a.kanzai = store::FloorProduct(q, p.kanzaiPart());
    return a;
}

ExtraPrice ExtraUnitPrice(const LinePrice& p) {
    switch (job::state().ExtraAmountKind) {
    case 0: return {p.niji(), 1};
    case 2:
        if (!p.composed() && p.shobunFlag()) return {p.price(), 2};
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
