/*
 * Checks what was typed into the job form's boxes and moves a job's header between those texts and
 * its record. HeaderFromRecord fills the boxes from a stored job and NewJobHeader from defaults.
 * On the way back, CheckHeader names the first field it refuses, then storeJobForm copies the
 * boxes over a record, writes it and only then makes it the job shown. StoreJobForm starts from
 * the record already shown, SaveJob from a blank one when the job is new. The job number and
 * record number come from state(), so both must be set before a store.
 */
#include "job/job_header.h"

#include <cmath>
#include <functional>
#include <utility>

#include "job/field_ranges.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job/tax_file.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/dates.h"
#include "platform/vb/door.h"
#include "platform/vb/math.h"
#include "shell/settings.h"
#include "shell/state.h"

namespace job {

namespace {

// An empty text passes, so callers that need a value test for emptiness themselves.
bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Value of a code box: its digits as a number, 0 when empty.
int32_t codeValue(std::string_view s) {
    // Reading stops at the first character that is not a digit, so "12a" gives 12. Callers that
    // must refuse such a text call allDigits first.
    int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        // Stopping past 9999999 keeps the sum far below the int32_t limit however long the text
        // is.
        if (v > 9999999) break;
    }
    return v;
}

// The class fields of the record take one character; an empty box stays an empty string.
std::string firstChar(const std::string& s) { return s.empty() ? std::string() : s.substr(0, 1); }

// Plain text of a number: its digits, a minus sign when negative.
std::string plain(int32_t v) { return std::to_string(v); }

// A stored date that is blank or zero shows as an empty box, which CheckHeader accepts again when
// the job is saved.
std::string shownDate(const std::string& stored) {
    return vb::Val(stored) > 0 ? text::rtrimBlanks(stored) : std::string();
}

// Lowest and highest value, both included, that Enter accepts in one code box.
struct Range {
    HeaderField field;
    int low, high;
};
// A low of 0 also lets an empty box through, as EnterAccepted refuses empty text only where low is
// above 0. Boxes not listed here are not checked on Enter.
constexpr Range kEnterRanges[] = {
    {kFieldWorkType, 1, 25}, {kFieldDistrict, 1, 28}, {kFieldAdvance, 1, 5},   {kFieldGuarantee, 1, 3},
    {kFieldCorrection, 1, 6}, {kFieldEnv, 0, 2},       {kFieldLevee, 0, 1},
};

}  // namespace

// Boxes without a case of their own, the factor boxes among them, get the full text width of the
// record.
int BoxLimit(HeaderField field) {
    switch (field) {
    case kFieldJobNo: return 7;
    case kFieldWorkType: case kFieldDistrict: case kFieldOrdererCode: case kFieldRouteCode: return 2;
    case kFieldAdvance: case kFieldEnv: case kFieldCorrection: case kFieldGuarantee: case kFieldLevee: return 1;
    case kFieldHonorific: return 4;
    case kFieldCaption: return 8;
    case kFieldSubmitDate: case kFieldPeriodFrom: case kFieldPeriodTo: return 8;
    default: return KojiRecord::kTextWidth;
    }
}

// Characters that are not digits are dropped without using up the limit: "1a23" in the two-digit
// work type box becomes "12".
std::string FilterCodeText(HeaderField field, std::string_view typed) {
    std::string out;
    const std::size_t limit = static_cast<std::size_t>(BoxLimit(field));
    for (char c : typed)
        if (c >= '0' && c <= '9' && out.size() < limit) out += c;
    return out;
}

std::string FitBoxText(HeaderField field, std::string_view typed) { return text::cutToWidth(typed, BoxLimit(field)); }

// The length and digit tests come first because std::stoi would throw on other text. Years below
// 100 are refused, so "00990101" fails although its month and day exist.
bool IsValidYmd(std::string_view t) {
    if (t.size() != 8 || !allDigits(t)) return false;
    const int y = std::stoi(std::string(t.substr(0, 4)));
    const int m = std::stoi(std::string(t.substr(4, 2)));
    const int d = std::stoi(std::string(t.substr(6, 2)));
    return y >= 100 && vb::isValidDate(y, m, d);
}

// The digit test must precede codeValue, which would read "1a" as 1. For the district, "28" passes
// while "29", "0" and an empty box fail.
bool EnterAccepted(HeaderField field, std::string_view text) {
    for (const Range& r : kEnterRanges) {
        if (r.field != field) continue;
        if (!allDigits(text)) return false;
        if (text.empty() && r.low > 0) return false;
        const int32_t v = codeValue(text);
        return v >= r.low && v <= r.high;
    }
    return true;
}

// Leading zeros are accepted: "0000012" gives 12, while "0000000" is refused as below 1.
std::optional<int32_t> ParseJobNumber(std::string_view text) {
    if (text.empty() || text.size() > 7 || !allDigits(text)) return std::nullopt;
    const int32_t v = codeValue(text);
    if (v < 1 || v > kMaxJobNo) return std::nullopt;
    return v;
}

// Both texts are validated before the lambda cuts them up, so its conversions cannot fail. The
// added 1 counts the first day too: 20240228 to 20240301 is a difference of 2 and a period of 3
// days.
std::optional<int32_t> PeriodDays(std::string_view from, std::string_view to) {
    if (!IsValidYmd(from) || !IsValidYmd(to)) return std::nullopt;
    auto serial = [](std::string_view t) {
        return vb::dateSerial(std::stoi(std::string(t.substr(0, 4))), std::stoi(std::string(t.substr(4, 2))),
                              std::stoi(std::string(t.substr(6, 2))));
    };
    return serial(to) - serial(from) + 1;
}

JobHeader NewJobHeader() {
    JobHeader h;
    h.SubmitDate = vb::todayText();
    // This replaces LastDistrict in the shared state, so it has to run before the next line uses
    // it; an unreadable file gives district 1.
    ReadLastDistrict();
    h.District = plain(state().LastDistrict);
    h.GuaranteeClass = "1";
    h.Honorific = std::string(kDefaultHonorific);
    for (std::size_t i = 0; i < h.CoverLabels.size(); ++i) h.CoverLabels[i] = std::string(kDefaultCoverLabels[i]);
    return h;
}

// For fields kept as a pair, only element 1 is shown. ApplyDesignChange copies that element into
// element 0, which has no box here.
JobHeader HeaderFromRecord(const KojiRecord& r) {
    JobHeader h;
    h.SubmitDate = shownDate(r.SubmitDate);
    h.JobName1 = text::rtrimBlanks(r.JobName1);
    h.JobName2 = text::rtrimBlanks(r.JobName2);
    h.WorkType = plain(r.WorkType);
    h.District = plain(r.District);
    // A class stored blank shows as an empty box (code boxes hold digits only).
    h.AdvanceClass = text::rtrimBlanks(r.AdvanceClass[1]);
    h.GuaranteeClass = text::rtrimBlanks(r.GuaranteeClass[1]);
    h.EnvClass = text::rtrimBlanks(r.EnvClass[1]);
    h.CorrectionClass = text::rtrimBlanks(r.CorrectionClass[1]);
    h.LeveeHeightClass = text::rtrimBlanks(r.LeveeHeightClass);
    h.KyotuFactor = r.KyotuFactor[1];
    h.GenbaFactor = r.GenbaFactor[1];
    h.ImageUpRate = r.ImageUpRate[1];
    // Code 0 is "none": the box left empty at registration shows empty again.
    h.OrdererCode = r.OrdererCode ? plain(r.OrdererCode) : std::string();
    h.OrdererName = text::rtrimBlanks(r.OrdererName);
    h.RouteCode = r.RouteCode ? plain(r.RouteCode) : std::string();
    h.RouteName = text::rtrimBlanks(r.RouteName);
    h.PeriodFrom = shownDate(r.PeriodFrom);
    h.PeriodTo = shownDate(r.PeriodTo);
    h.Place = text::rtrimBlanks(r.Place);
    h.PaymentTerms = text::rtrimBlanks(r.PaymentTerms);
    h.ValidUntil = text::rtrimBlanks(r.ValidUntil);
    h.OtherText = text::rtrimBlanks(r.OtherText);
    h.Honorific = text::rtrimBlanks(r.Honorific);
    // Unlike the other texts, the captions keep their trailing blanks.
    h.CoverLabels = r.CoverLabels;
    return h;
}

// Checks run in a fixed order and the first failure wins, so the caller gets one field to point
// at. Of the codes, only work type and district have their range tested here; the others need only
// be digits.
int16_t CheckHeader(const JobHeader& h) {
    const std::pair<HeaderField, const std::string*> codes[] = {
        {kFieldWorkType, &h.WorkType},       {kFieldDistrict, &h.District},     {kFieldAdvance, &h.AdvanceClass},
        {kFieldEnv, &h.EnvClass},            {kFieldCorrection, &h.CorrectionClass},
        {kFieldOrdererCode, &h.OrdererCode}, {kFieldRouteCode, &h.RouteCode},   {kFieldGuarantee, &h.GuaranteeClass},
        {kFieldLevee, &h.LeveeHeightClass},
    };
    // Done before the range checks because codeValue ignores whatever follows the leading digits.
    for (const auto& [field, text] : codes)
        if (!allDigits(*text)) return field;
    // An empty work type reads as 0 and is refused, unlike an empty district.
    const int32_t workType = codeValue(h.WorkType);
    if (workType < 1 || workType > 25) return kFieldWorkType;
    const int32_t district = codeValue(h.District);
    if (district > 28) return kFieldDistrict;  // 0 (empty) stores as 1
    const std::pair<HeaderField, const std::string*> dates[] = {
        {kFieldSubmitDate, &h.SubmitDate}, {kFieldPeriodFrom, &h.PeriodFrom}, {kFieldPeriodTo, &h.PeriodTo}};
    for (const auto& [field, text] : dates)
        if (!text->empty() && !IsValidYmd(*text)) return field;
    const std::pair<HeaderField, vb::Single> factors[] = {
        {kFieldKyotuFactor, h.KyotuFactor}, {kFieldGenbaFactor, h.GenbaFactor}, {kFieldImageUp, h.ImageUpRate}};
    for (const auto& [field, v] : factors)
        if (!StoredWithin(v, kFactorRange)) return field;
    // 0 is also the number of kFieldCaption, but no check above returns that field, so 0 can only
    // mean accepted.
    return 0;
}

namespace {

// `job` with the boxes copied into its header fields and stored at
// CurrentJobRecord with its slot; the job shown becomes the record as stored
// (a failed store leaves it as it was).
int16_t storeJobForm(const JobHeader& h, KojiRecord r, const std::function<void()>& afterRecord) {
    // Repeated here because StoreJobForm arrives without a check of its own. Nothing has been
    // changed at this point.
    if (const int16_t bad = CheckHeader(h)) return bad;
    State& s = state();
    // The number comes from the state and not from the record, since the blank record SaveJob
    // passes for a new job has none yet.
    r.JobNo = s.CurrentJobNo;
    r.SubmitDate = h.SubmitDate;
    r.JobName1 = h.JobName1;
    r.JobName2 = h.JobName2;
    r.WorkType = static_cast<int16_t>(codeValue(h.WorkType));
    const int32_t district = codeValue(h.District);
    // An empty box and a typed "0" both store as district 1.
    r.District = static_cast<int16_t>(district == 0 ? 1 : district);
    // Only element 1 of each pair is written; element 0 keeps what the incoming record held.
    r.AdvanceClass[1] = firstChar(h.AdvanceClass);
    r.EnvClass[1] = firstChar(h.EnvClass);
    r.CorrectionClass[1] = firstChar(h.CorrectionClass);
    r.KyotuFactor[1] = h.KyotuFactor;
    r.GenbaFactor[1] = h.GenbaFactor;
    r.ImageUpRate[1] = h.ImageUpRate;
    r.OrdererCode = static_cast<int16_t>(codeValue(h.OrdererCode));
    r.OrdererName = h.OrdererName;
    r.RouteCode = static_cast<int16_t>(codeValue(h.RouteCode));
    r.RouteName = h.RouteName;
    r.PeriodFrom = h.PeriodFrom;
    r.PeriodTo = h.PeriodTo;
    r.Place = h.Place;
    r.PaymentTerms = h.PaymentTerms;
    r.ValidUntil = h.ValidUntil;
    r.OtherText = h.OtherText;
    r.Honorific = h.Honorific;
    r.GuaranteeClass[1] = firstChar(h.GuaranteeClass);
    r.LeveeHeightClass = firstChar(h.LeveeHeightClass);
    r.CoverLabels = h.CoverLabels;
    // Set on every store, whatever the record held before.
    r.EstimateKind = "1";
    r.Reserved8.clear();
    // Both elements of each rate pair are checked: 100 and -100 stay, 100.5 becomes 0.
    for (auto* pair : {&r.IppanAddRate, &r.GenbaAddRate, &r.KyotuAddRate})
        for (vb::Single& v : *pair)
            if (v > 100 || v < -100) v = 0;
    // The record holds the texts as stored: cut and padded to their widths.
    r = KojiRecord::decode(r.encode());

    // In an area opened for reading only, a job saved as it is stored (the
    // breakdown opened on a job looked at) is left as it is; a change is
    // written, and so refused.
    if (!vb::door::inReadOnlyArea(jobFilePath()) || afterRecord || !KojiRecordStoredAs(s.CurrentJobRecord, r))
        StoreKojiRecordWithSlot(s.CurrentJobRecord, r, afterRecord);
    // Reached only when the store raised no error, so a failed one leaves both LastDistrict and
    // the job shown untouched.
    s.LastDistrict = r.District;
    s.JobRecordBuffer = std::move(r);
    WriteLastDistrict();
    return 0;
}

}  // namespace

// The buffer is passed by value, so fields without a box carry over from the job shown while the
// buffer itself stays intact until the store succeeds. With no callback, an unchanged record in a
// read-only area need not be written.
int16_t StoreJobForm(const JobHeader& h) { return storeJobForm(h, state().JobRecordBuffer, {}); }

// Saves the job and then updates what is remembered from it, each step relying on the state the
// previous one left.
int16_t SaveJob(const JobHeader& h, int16_t& newJobPending) {
    if (const int16_t bad = CheckHeader(h)) return bad;
    State& s = state();
    // A new job's counter is written with its record and slot: when it
    // cannot be, the record and slot are taken back and the job stays new.
    if (newJobPending == 1) {
        // Starts from a fresh record instead of the buffer, so no values of a job shown earlier
        // slip into the new one.
        KojiRecord job;
        OpenTaxRate();
        job.JobTaxRate[1] = s.TaxRate;
        job.TsumiageCodeCur[6] = -1;  // item 7
        job.TsumiageCodeCur[7] = -1;  // item 8
        CloseTaxFile();
        // Passing a callback also forces the write in storeJobForm, even in a read-only area. The
        // returned field is ignored because the same header has just passed CheckHeader.
        storeJobForm(h, std::move(job), [] { SaveLastJobNumber(); });
    } else {
        StoreJobForm(h);
    }
    // Cleared only after the store; if that raises, the flag is still 1 and the next save treats
    // the job as new again.
    newJobPending = 0;
    // The job saved last is remembered where the area can be written.
    if (!vb::door::inReadOnlyArea(jobFilePath())) WriteLastJobRecord();
    shell::state().CurrentDistrict = s.LastDistrict;  // the district just stored
    shell::SaveCurrentDistrict();
    return 0;
}

}  // namespace job
