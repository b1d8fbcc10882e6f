/*
 * Judges whether the values of a record can be real, and stops the command when they cannot. Small
 * predicates for amounts, ranges and pairs are joined into one verdict per record by the CannotBe
 * functions, which only answer and report nothing. The Require functions act on that answer
 * through raiseDamage, which notes the record, shows the notes and raises, so a caller that gets
 * control back may go on with the record.
 */
#include "job/record_checks.h"

#include <cmath>
#include <initializer_list>

#include "job/field_ranges.h"
#include "job/file_names.h"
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

// The ranges of the rates and factors are those of job/field_ranges.h, the
// ones the boxes that write the fields take.
const shell::ValueRange& rangeOf(std::string_view file, std::string_view field) {
    // The result is used without a test, so file and field must be a pair FieldRangeOf knows; the
    // compiler cannot check these names.
    return *FieldRangeOf(file, field);
}
const shell::ValueRange& jobRange(std::string_view field) { return rangeOf(files::kJobs, field); }
const shell::ValueRange& zentaiRange(std::string_view field) { return rangeOf(files::kZentai, field); }
const shell::ValueRange& koshuRange(std::string_view field) { return rangeOf(files::kKoshu, field); }

bool amount(double v) { return !store::UnreadableNumber(v); }
// The amount test comes first so that an unreadable number never reaches the range comparison.
bool within(double v, const shell::ValueRange& r) { return amount(v) && StoredWithin(v, r); }
// A stored Single is checked as the float it holds.
bool amount(vb::Single v) { return vb::IsFinite(v) && amount(vb::ShownValue(v)); }
bool within(vb::Single v, const shell::ValueRange& r) { return amount(v) && StoredWithin(v, r); }
// Any int16_t is a number, so the range alone decides.
bool within(int16_t v, const shell::ValueRange& r) { return r.contains(v); }
template <class T>
bool inRange(T v, long lo, long hi) {
    // Both bounds are allowed values.
    return v >= lo && v <= hi;
}
// A Single put in this list would widen to double and pass by the Single overload of amount, so
// Singles are tested one by one instead.
bool amounts(std::initializer_list<double> vs) {
    for (double v : vs)
        if (!amount(v)) return false;
    return true;
}
template <class P>
bool pair(const P& p, std::string_view field) {
    // Both elements must lie in the one range registered for the field.
    return within(p[0], jobRange(field)) && within(p[1], jobRange(field));
}
template <class P>
bool amountPair(const P& p) {
    return amount(p[0]) && amount(p[1]);
}

}  // namespace

bool KeihiFieldsCannotBe(const KojiRecord& r) {
    // Factors, added rates and the tax rate must lie in their field ranges, but amounts and the
    // rates stored beside them need only be readable numbers.
    const bool ok =
        inRange(r.WorkType, 0, kKoshuCount) && inRange(r.ZuijiWorkType, 0, kKoshuCount) &&
        inRange(r.ContractMode, 0, 2) && inRange(r.ZentaiNo, 0, kMaxJobNo) &&
        pair(r.JobTaxRate, "JobTaxRate") && pair(r.KyotuFactor, "KyotuFactor") && pair(r.GenbaFactor, "GenbaFactor") &&
        pair(r.ImageUpRate, "ImageUpRate") && pair(r.IppanAddRate, "IppanAddRate") &&
        pair(r.GenbaAddRate, "GenbaAddRate") && pair(r.KyotuAddRate, "KyotuAddRate") && amountPair(r.TaxAmount) && amountPair(r.DirectCost) &&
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
    // Once ok is false it stays false, whatever the later items hold.
    for (double v : w.ZentaiTsumiage) ok = ok && amount(v);
    return !ok;
}

bool ZentaiRecordCannotBe(const ZentaiRecord& w) {
    const bool ok = inRange(w.ZentaiNo, 0, kMaxJobNo) && inRange(w.ZentaiKoshu, 0, kKoshuCount) &&
                    within(w.ZentaiZeiRate, zentaiRange("ZentaiZeiRate")) && inRange(w.ZentaiKijunNo, 0, 99) &&
                    within(w.ZentaiHoseiKyotu, zentaiRange("ZentaiHoseiKyotu")) &&
                    within(w.ZentaiHoseiGenba, zentaiRange("ZentaiHoseiGenba")) &&
                    within(w.ZentaiHoseiKankyo, zentaiRange("ZentaiHoseiKankyo"));
    // Either kind of fault condemns the record: a ZentaiKijunNo of 100 is enough even when all
    // amounts can be read.
    return !ok || ZentaiAmountsCannotBe(w);
}

bool KoshuRecordCannotBe(const KoshuRecord& k) {
    // Generic, so each field goes to the overload of within for its own type.
    const auto in = [](auto v, std::string_view field) { return within(v, koshuRange(field)); };
    const auto limit = [](int16_t v) { return kKoshuLimitRange.contains(v); };
    // Equal limits pass, but a low of 5 with a high of 3 is refused although each could be valid
    // alone.
    return !(limit(k.KyotuLow) && limit(k.KyotuHigh) && k.KyotuHigh >= k.KyotuLow &&
             in(k.KyotuLowRate, "KyotuLowRate") && in(k.KyotuA, "KyotuA") && in(k.KyotuB, "KyotuB") &&
             in(k.KyotuHighRate, "KyotuHighRate") && limit(k.GenbaLow) && limit(k.GenbaHigh) &&
             k.GenbaHigh >= k.GenbaLow && in(k.GenbaLowRate, "GenbaLowRate") && in(k.GenbaA, "GenbaA") &&
             in(k.GenbaB, "GenbaB") && in(k.GenbaHighRate, "GenbaHighRate"));
}

void ShowDamageNotes(const char* title, int64_t since) {
    // The default of -1 skips this test. With since 5 and the count still 5, it returns before
    // taking the message, so earlier notes are left for a later call.
    if (since >= 0 && store::DamageNoteCount() == since) return;
    const std::string message = store::TakeDamageMessage();
    if (!message.empty()) vb::MsgBox(message, vb::vbExclamation, title);
}

namespace {
[[noreturn]] void raiseDamage(const std::string& path, int32_t record, const char* title) {
    // Noted before showing, because the message is made from the notes; raising comes last since
    // nothing after it runs.
    store::NoteUnreadableRecord(path, record);
    ShowDamageNotes(title);
    vb::raise(vb::err::InputPastEnd);
}
}  // namespace

// Adds no note of its own, as only the Damaged flag arrives here, not the file or record; it shows
// what is still waiting and raises even if no message is left.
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

// The caller names the file here, where the two checks above each have a fixed one.
void RequireReadableKoshuRecord(const KoshuRecord& k, const std::string& path, int32_t record) {
    if (KoshuRecordCannotBe(k)) raiseDamage(path, record, kKeihiTitle);
}

}  // namespace job
