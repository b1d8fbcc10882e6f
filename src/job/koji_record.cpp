/*
 * Lays down where each field of a job record sits in its stored bytes, names the money fields that
 * have an upper bound, and offers operations on the record as a whole. The field table also serves
 * the constructor, which uses it to blank the texts. Many fields are pairs in which element 0 is
 * the initial contract and element 1 the current one. CopyCurrentToInitial overwrites the first
 * side with the second, and ClearKojiText empties the descriptive texts while leaving the figures
 * alone.
 */
#include "job/koji_record.h"

#include "store/damage.h"

namespace job {

namespace c = store::codec;
using R = KojiRecord;

// The direct cost and its parts are sums of amounts the user makes; the
// indirect costs, the work price and the tax are worked from them with the
// tenfold room above (docs/ARCHITECTURE.md, "Figures within the bound").
const std::vector<store::BoundedField>& KojiRecord::boundedFields() {
    using store::kAmountBound;
    using store::kFigureBound;
    // The first string of each entry is spelled as in fields() below, so a renamed field has to be
    // changed in both places. The list is built on the first call and shared from then on.
    static const std::vector<store::BoundedField> f = {
        {"DirectCost", "直接工事費", kAmountBound},
        {"DirectCostNiji", "直接工事費（二次製品）", kAmountBound},
        {"DirectCostJikko", "直接工事費（実行予算）", kAmountBound},
        {"PipeMaterialCost", "管材費", kAmountBound},
        {"DisposalInDirect", "直接工事費の処分費", kAmountBound},
        {"TaxAmount", "消費税", kFigureBound},
        {"ContractPrice", "工事費計", kFigureBound},
        {"KyotuAmount", "共通仮設費", kFigureBound},
        {"GenbaAmount", "現場管理費", kFigureBound},
        {"IppanAmount", "一般管理費等", kFigureBound},
        {"KankyoAmount", "現場環境改善費", kFigureBound},
        {"DisposalInJunbi", "準備費の処分費", kFigureBound},
    };
    return f;
}

// Fields are packed without alignment gaps: the one-byte EstimateKind at 104 puts WorkType at the
// odd offset 105. A pair takes one entry covering both elements, so DirectCost at 495 fills 16
// bytes up to 511, and the six cover labels of 8 bytes run from 771 to 819. Any change of width or
// order shifts what follows and makes stored records read wrongly.
const c::Table<R>& KojiRecord::fields() {
    static const c::Table<R> table{
        c::number<&R::JobNo>("JobNo", 0),
        c::text<&R::JobName1>("JobName1", 4, 50),
        c::text<&R::JobName2>("JobName2", 54, 50),
        c::text<&R::EstimateKind>("EstimateKind", 104, 1),
        c::number<&R::WorkType>("WorkType", 105),
        c::number<&R::District>("District", 107),
        c::texts<&R::AdvanceClass>("AdvanceClass", 109, 1),
        c::texts<&R::CorrectionClass>("CorrectionClass", 111, 1),
        c::number<&R::KyotuFactor>("KyotuFactor", 113),
        c::number<&R::GenbaFactor>("GenbaFactor", 121),
        c::number<&R::ImageUpRate>("ImageUpRate", 129),
        c::number<&R::OrdererCode>("OrdererCode", 137),
        c::text<&R::OrdererName>("OrdererName", 139, 50),
        c::number<&R::RouteCode>("RouteCode", 189),
        c::text<&R::RouteName>("RouteName", 191, 50),
        c::text<&R::SubmitDate>("SubmitDate", 241, 8),
        c::text<&R::Reserved8>("Reserved8", 249, 8),
        c::text<&R::Place>("Place", 257, 50),
        c::text<&R::PaymentTerms>("PaymentTerms", 307, 50),
        c::text<&R::PeriodFrom>("PeriodFrom", 357, 8),
        c::text<&R::PeriodTo>("PeriodTo", 365, 8),
        c::text<&R::ValidUntil>("ValidUntil", 373, 50),
        c::text<&R::OtherText>("OtherText", 423, 50),
        c::number<&R::ChangeCount>("ChangeCount", 473),
        c::number<&R::JobTaxRate>("JobTaxRate", 475),
        c::number<&R::TaxAmount>("TaxAmount", 479),
        c::number<&R::DirectCost>("DirectCost", 495),
        c::number<&R::DirectCostNiji>("DirectCostNiji", 511),
        c::number<&R::DirectCostJikko>("DirectCostJikko", 527),
        c::number<&R::ContractPrice>("ContractPrice", 543),
        c::number<&R::JobDewateringDays>("JobDewateringDays", 559),
        c::texts<&R::EnvClass>("EnvClass", 563, 1),
        c::number<&R::KyotuAmount>("KyotuAmount", 565),
        c::number<&R::KyotuRate>("KyotuRate", 581),
        c::texts<&R::ReservedPair1>("ReservedPair1", 589, 1),
        c::number<&R::GenbaAmount>("GenbaAmount", 591),
        c::number<&R::GenbaRate>("GenbaRate", 607),
        c::texts<&R::ReservedPair2>("ReservedPair2", 615, 1),
        c::number<&R::IppanAmount>("IppanAmount", 617),
        c::number<&R::IppanRate>("IppanRate", 633),
        c::number<&R::KankyoAmount>("KankyoAmount", 641),
        c::number<&R::KankyoRate>("KankyoRate", 657),
        c::number<&R::ContractMode>("ContractMode", 665),
        c::number<&R::ZentaiNo>("ZentaiNo", 667),
        c::number<&R::ShikyuCode>("ShikyuCode", 671),
        c::number<&R::MushoCode>("MushoCode", 679),
        c::number<&R::TaishoExclCode>("TaishoExclCode", 687),
        c::number<&R::TsumiageCodeOrig>("TsumiageCodeOrig", 695),
        c::number<&R::TsumiageCodeCur>("TsumiageCodeCur", 731),
        c::text<&R::Honorific>("Honorific", 767, 4),
        c::texts<&R::CoverLabels>("CoverLabels", 771, 8),
        c::texts<&R::GuaranteeClass>("GuaranteeClass", 819, 1),
        c::number<&R::IppanAddRate>("IppanAddRate", 821),
        c::number<&R::GenbaAddRate>("GenbaAddRate", 829),
        c::number<&R::GenbaTsumiageCode>("GenbaTsumiageCode", 837),
        c::number<&R::ZuijiWorkType>("ZuijiWorkType", 845),
        c::text<&R::LeveeHeightClass>("LeveeHeightClass", 847, 1),
        c::number<&R::DirectRounding>("DirectRounding", 848),
        c::number<&R::KyotuAddRate>("KyotuAddRate", 850),
        c::raw<&R::Reserved15>("Reserved15", 858),
        c::number<&R::PipeMaterialCost>("PipeMaterialCost", 873),
        c::number<&R::DisposalInDirect>("DisposalInDirect", 889),
        c::number<&R::DisposalInJunbi>("DisposalInJunbi", 905),
        c::number<&R::KojihiRounding>("KojihiRounding", 921),
        c::number<&R::TsuikaCode>("TsuikaCode", 923),
    };
    return table;
}

// Numbers start from their member defaults; the texts need this extra step, since a fixed-width
// field is filled with blanks and not left empty.
KojiRecord::KojiRecord() { c::blankTexts(fields(), *this); }

// Clears the eight long descriptive texts and the cover labels only. Dates, the honorific, the
// class codes, and all numbers and amounts stay as they are, so this does not give a new record; a
// default-constructed one does.
void ClearKojiText(KojiRecord& r) {
    const std::string blank(KojiRecord::kTextWidth, ' ');
    for (std::string* t : {&r.JobName1, &r.JobName2, &r.OrdererName, &r.RouteName, &r.Place, &r.PaymentTerms,
                           &r.ValidUntil, &r.OtherText})
        *t = blank;
    // Eight blanks match the width the field table gives each label.
    for (auto& label : r.CoverLabels) label = std::string(8, ' ');
}

namespace {
// Copies one way, from current to initial, and the former initial value is lost. It accepts only
// arrays of exactly two elements, so passing any other field fails to compile.
template <class T>
void equalise(std::array<T, 2>& pair) {
    pair[0] = pair[1];
}
}  // namespace

// Makes the present state of the job its new starting point: a contract price of 10,000,000
// initial and 12,000,000 current becomes 12,000,000 in both. The current side is never changed, so
// a second call has no further effect. The pairs are listed by hand, and a pair added to the
// record must be added here too, or its initial side would keep an old value beside the new ones.
void CopyCurrentToInitial(KojiRecord& r) {
    equalise(r.AdvanceClass);
    equalise(r.CorrectionClass);
    equalise(r.KyotuFactor);
    equalise(r.GenbaFactor);
    equalise(r.ImageUpRate);
    equalise(r.JobTaxRate);
    equalise(r.TaxAmount);
    equalise(r.DirectCost);
    equalise(r.DirectCostNiji);
    equalise(r.DirectCostJikko);
    equalise(r.ContractPrice);
    equalise(r.JobDewateringDays);
    equalise(r.EnvClass);
    equalise(r.KyotuAmount);
    equalise(r.KyotuRate);
    // The reserved pairs are copied as well, so that the initial side matches the current one in
    // these bytes too.
    equalise(r.ReservedPair1);
    equalise(r.GenbaAmount);
    equalise(r.GenbaRate);
    equalise(r.ReservedPair2);
    equalise(r.IppanAmount);
    equalise(r.IppanRate);
    equalise(r.KankyoAmount);
    equalise(r.KankyoRate);
    // ContractMode and ZentaiNo, which come before this field in the record, hold a single value
    // for the whole job and have no initial side to set.
    equalise(r.ShikyuCode);
    equalise(r.MushoCode);
    equalise(r.TaishoExclCode);
    equalise(r.GuaranteeClass);
    equalise(r.IppanAddRate);
    equalise(r.GenbaAddRate);
    equalise(r.GenbaTsumiageCode);
    equalise(r.KyotuAddRate);
    equalise(r.PipeMaterialCost);
    equalise(r.DisposalInDirect);
    equalise(r.DisposalInJunbi);
    equalise(r.TsuikaCode);
    // These codes are kept as two separate fields of 36 bytes each and not as a pair, so they are
    // assigned directly, in the same direction.
    r.TsumiageCodeOrig = r.TsumiageCodeCur;
}

}  // namespace job
