#pragma once
// The header of one job as the boxes of the job form hold it, and the rules
// that move it between the boxes and the job record: the new-job defaults,
// the entry checks of the boxes, the check before a store, and the store
// itself. Nothing here touches a window; the form reads its boxes into a
// JobHeader and writes one back.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "job/koji_record.h"
#include "platform/vb/single.h"

namespace job {

// Numbers of the header boxes (the job form's focusedBoxNo() while a box has the
// focus; the cover captions count as 0).
enum HeaderField : int16_t {
    kFieldCaption = 0, kFieldJobNo = 1, kFieldSubmitDate = 2, kFieldJobName1 = 3, kFieldJobName2 = 4,
    kFieldWorkType = 5, kFieldDistrict = 6, kFieldAdvance = 7, kFieldEnv = 8, kFieldCorrection = 9,
    kFieldKyotuFactor = 10, kFieldGenbaFactor = 11, kFieldImageUp = 12, kFieldOrdererCode = 13,
    kFieldOrdererName = 14, kFieldRouteCode = 15, kFieldRouteName = 16, kFieldPeriodFrom = 17,
    kFieldPeriodTo = 18, kFieldPlace = 19, kFieldPaymentTerms = 20, kFieldValidUntil = 21,
    kFieldOtherText = 22, kFieldHonorific = 23, kFieldGuarantee = 24, kFieldLevee = 25,
};

inline constexpr std::array<std::string_view, 6> kDefaultCoverLabels = {
    "工 事 名", "工事期間", "工事場所", "支払条件", "有効期限", "そ の 他"};
inline constexpr std::string_view kDefaultHonorific = "御中";

// What the header boxes hold. Code boxes hold their digits as typed; date
// boxes "yyyymmdd" or "" when empty; number boxes their value (0 when empty).
struct JobHeader {
    std::string SubmitDate;
    std::string JobName1, JobName2;
    std::string WorkType, District;
    std::string AdvanceClass, GuaranteeClass, EnvClass, CorrectionClass, LeveeHeightClass;
    vb::Single KyotuFactor = 0, GenbaFactor = 0, ImageUpRate = 0;  // Singles, as the record keeps them
    std::string OrdererCode, OrdererName, RouteCode, RouteName;
    std::string PeriodFrom, PeriodTo;
    std::string Place, PaymentTerms, ValidUntil, OtherText;
    std::string Honorific;
    std::array<std::string, 6> CoverLabels;

    bool operator==(const JobHeader&) const = default;
};

// --- entry rules of the boxes ---------------------------------------------

// Limits of the boxes: the digits of a code box, the CP932 bytes of a text box
// (the width of its record field).
int BoxLimit(HeaderField field);
// What a code box keeps of typed text: its digits only, at most its limit.
std::string FilterCodeText(HeaderField field, std::string_view typed);
// What a text box keeps: cut to its limit in CP932 bytes at a character
// boundary.
std::string FitBoxText(HeaderField field, std::string_view typed);
// "yyyymmdd" of a real calendar day (20240229 yes, 20240230 no).
bool IsValidYmd(std::string_view text);
// The check Enter makes in a code box (other boxes always pass): work type
// 1..25, district 1..28, advance payment 1..5, guarantee 1..3, correction class
// 1..6, site environment 0..2 and levee height 0..1 (empty passes as 0). A
// text holding anything but digits fails.
bool EnterAccepted(HeaderField field, std::string_view text);
// The job number typed into the number box: digits only, 1..9999999.
std::optional<int32_t> ParseJobNumber(std::string_view text);
// Inclusive days of the work period (2020-04-01 to 2020-04-30 is 30; an end
// before the start gives zero or less); nothing when either date is not a
// valid "yyyymmdd".
std::optional<int32_t> PeriodDays(std::string_view from, std::string_view to);

// --- moving a job between the record and the boxes ---------------------------

// The boxes of a new job: today's submission date, the district saved last
// (lastciku.INI, read here), guarantee class "1", the honorific and the cover
// captions; everything else empty.
JobHeader NewJobHeader();
// The boxes showing a record: texts without trailing blanks, codes as plain
// numbers, a date only when its text starts with a number above 0, the cover
// captions as stored.
JobHeader HeaderFromRecord(const KojiRecord& r);
// The header field that a store refuses, or 0 when it may be stored: the
// work type must be 1..25 and the district 1..28 (an empty district stores
// as 1), every code box digits only, every date empty or a real day, every
// factor within the range of its field (job/field_ranges.h).
int16_t CheckHeader(const JobHeader& h);

// Copies the boxes into the job shown (only the header fields; totals and
// everything without a box stay), writes it at CurrentJobRecord with its
// index slot and remembers the district (lastciku.INI); the job shown is then
// the record as written. In an area opened for reading only, a record and
// slot that already hold what would be written are not written again. Returns
// the refused field (CheckHeader) without writing anything, else 0.
int16_t StoreJobForm(const JobHeader& h);

// The save of 登録, 見積作成 and 設計変更: for a new job (newJobPending 1)
// the record starts cleared with the tax rate of the data area and -1 in the
// current codes of piled-up items 7 and 8; then StoreJobForm; a new job's
// number is remembered (Kno.INI) and newJobPending becomes 0; the record
// number goes to N_kno.rdm (but in an area opened for reading only) and the
// district becomes the current one (NOWKUBU3.INI). Returns the refused field without writing anything, else 0.
int16_t SaveJob(const JobHeader& h, int16_t& newJobPending);

}  // namespace job
