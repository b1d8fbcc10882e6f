#include "job/record_checks.h"

#include <cmath>
#include <initializer_list>

#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/koshu_record.h"
#include "job/state.h"
#include "job/zentai_store.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "store/damage.h"

namespace job {

namespace {

// The bounds of the boxes that write these fields: correction factors and the
// image-up add-on -9.9..9.9, added rates -99.999..99.999 (points), a tax rate
// 0..100 %. The float's own rounding of 9.9 is let through.
constexpr double kFactorLimit = 9.9 + 1e-5;
constexpr double kAddRateLimit = 99.999 + 1e-4;
constexpr int kTaxRateLimit = 100;

bool amount(double v) { return !store::UnreadableNumber(v); }
bool within(double v, double limit) { return amount(v) && std::fabs(v) <= limit; }
// A stored Single is checked as the float it holds.
bool amount(vb::Single v) { return vb::IsFinite(v) && amount(vb::ShownValue(v)); }
bool within(vb::Single v, double limit) { return amount(v) && within(vb::ShownValue(v), limit); }
template <class T>
bool inRange(T v, long lo, long hi) {
    return v >= lo && v <= hi;
}
bool amounts(std::initializer_list<double> vs) {
    for (double v : vs)
        if (!amount(v)) return false;
    return true;
}
template <class P>
bool pair(const P& p, double limit) {
    return within(p[0], limit) && within(p[1], limit);
}
template <class P>
bool amountPair(const P& p) {
    return amount(p[0]) && amount(p[1]);
}

}  // namespace

bool KeihiFieldsCannotBe(const KojiRecord& r) {
    const bool ok =
        inRange(r.WorkType, 0, kKoshuCount) && inRange(r.ZuijiWorkType, 0, kKoshuCount) &&
        inRange(r.ContractMode, 0, 2) && inRange(r.ZentaiNo, 0, kMaxJobNo) &&
        inRange(r.JobTaxRate[0], 0, kTaxRateLimit) && inRange(r.JobTaxRate[1], 0, kTaxRateLimit) &&
        pair(r.KyotuFactor, kFactorLimit) && pair(r.GenbaFactor, kFactorLimit) && pair(r.ImageUpRate, kFactorLimit) &&
        pair(r.IppanAddRate, kAddRateLimit) && pair(r.GenbaAddRate, kAddRateLimit) &&
        pair(r.KyotuAddRate, kAddRateLimit) && amountPair(r.TaxAmount) && amountPair(r.DirectCost) &&
        amountPair(r.DirectCostNiji) && amountPair(r.DirectCostJikko) && amountPair(r.ContractPrice) &&
        amountPair(r.KyotuAmount) && amountPair(r.KyotuRate) && amountPair(r.GenbaAmount) &&
        amountPair(r.GenbaRate) && amountPair(r.IppanAmount) && amountPair(r.IppanRate) &&
        amountPair(r.KankyoAmount) && amountPair(r.KankyoRate) && amountPair(r.PipeMaterialCost) &&
        amountPair(r.DisposalInDirect) && amountPair(r.DisposalInJunbi);
    return !ok;
}

bool ZentaiAmountsCannotBe(const ZentaiRecord& w) {
    bool ok = amount(w.ZentaiKyotuRate) && amount(w.ZentaiGenbaRate) && amount(w.ZentaiIppanRate) &&
              amount(w.ZentaiKankyoRate) &&
              amounts({w.ZentaiChokko, w.ZentaiKanzai, w.ZentaiKojihi, w.ZentaiKyotuAmount, w.ZentaiGenbaAmount,
                       w.ZentaiIppanAmount, w.ZentaiKankyoAmount, w.ZentaiShikyu, w.ZentaiMusho, w.ZentaiTaishogaiKG,
                       w.ZentaiZeiAmount, w.ZentaiGenbaTsumiage, w.ZentaiTsuika});
    for (double v : w.ZentaiTsumiage) ok = ok && amount(v);
    return !ok;
}

bool ZentaiRecordCannotBe(const ZentaiRecord& w) {
    const bool ok = inRange(w.ZentaiNo, 0, kMaxJobNo) && inRange(w.ZentaiKoshu, 0, kKoshuCount) &&
                    inRange(w.ZentaiZeiRate, 0, kTaxRateLimit) && inRange(w.ZentaiKijunNo, 0, 99) &&
                    within(w.ZentaiHoseiKyotu, kFactorLimit) && within(w.ZentaiHoseiGenba, kFactorLimit) &&
                    within(w.ZentaiHoseiKankyo, kFactorLimit);
    return !ok || ZentaiAmountsCannotBe(w);
}

bool KoshuRecordCannotBe(const KoshuRecord& k) {
    const auto rate = [](vb::Single v) { return vb::IsFinite(v) && v >= 0 && v <= 100; };
    const auto half = [&rate](int16_t low, int16_t high, vb::Single lowRate, vb::Single a, vb::Single b,
                              vb::Single highRate) {
        return low >= 0 && high >= low && rate(lowRate) && rate(highRate) && vb::IsFinite(a) &&
               a >= 0 && a <= 100000 && vb::IsFinite(b) && b >= -1 && b <= 1;
    };
    return !half(k.KyotuLow, k.KyotuHigh, k.KyotuLowRate, k.KyotuA, k.KyotuB, k.KyotuHighRate) ||
           !half(k.GenbaLow, k.GenbaHigh, k.GenbaLowRate, k.GenbaA, k.GenbaB, k.GenbaHighRate);
}

void ShowDamageNotes(const char* title, int64_t since) {
    if (since >= 0 && store::DamageNoteCount() == since) return;
    const std::string message = store::TakeDamageMessage();
    if (!message.empty()) vb::MsgBox(message, vb::vbExclamation, title);
}

namespace {
[[noreturn]] void raiseDamage(const std::string& path, int32_t record, const char* title) {
    store::NoteUnreadableRecord(path, record);
    ShowDamageNotes(title);
    vb::raise(vb::err::InputPastEnd);
}
}  // namespace

void RequirePiledUpAmountsRead(const PiledUp& piled) {
    if (!piled.Damaged) return;
    ShowDamageNotes(kKeihiTitle);
    vb::raise(vb::err::InputPastEnd);
}

void RequireReadableKeihiFields(const KojiRecord& r, int32_t record) {
    if (KeihiFieldsCannotBe(r)) raiseDamage(jobFilePath(), record, kKeihiTitle);
}

void RequireReadableZentaiRecord(const ZentaiRecord& w, int32_t record) {
    if (ZentaiRecordCannotBe(w)) raiseDamage(zentaiFilePath(), record, kKeihiTitle);
}

void RequireReadableKoshuRecord(const KoshuRecord& k, const std::string& path, int32_t record) {
    if (KoshuRecordCannotBe(k)) raiseDamage(path, record, kKeihiTitle);
}

}  // namespace job
