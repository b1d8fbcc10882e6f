/*
 * Keeps the 99 low-bid threshold rules in their fixed-length file and turns what the user types in
 * the rule editor into values a rule can hold. KijunFile stores only the path, so each read and
 * write opens the file anew, while its constructor first brings a missing or short file up to full
 * length. The loader and the lister both read through it and pass records through the same
 * plausibility check before using them. Both also take the damage-note count before opening the
 * file and hand it to ShowDamageNotes after reading.
 */
#include "job/kijun.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "job/record_checks.h"
#include "platform/decimal/decimal.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/error.h"
#include "shell/paths.h"
#include "store/damage.h"

namespace job {

namespace c = store::codec;
using R = KijunRecord;

namespace {
constexpr const char* kKijunTitle = "基準価格";
}  // namespace

// The offsets follow one another without gaps: the name starts at 2 and takes 60 bytes, so the
// next field is at 62, and the 108 filler bytes from 102 end at 210, the record length. A changed
// width or order would make existing files read wrongly.
const c::Table<R>& KijunRecord::fields() {
    static const c::Table<R> table{
        c::number<&R::KijunNo>("KijunNo", 0),
        c::text<&R::KijunName>("KijunName", 2, 60),
        c::number<&R::ChosaRateChoku>("ChosaRateChoku", 62),
        c::number<&R::ChosaRateKyotu>("ChosaRateKyotu", 64),
        c::number<&R::ChosaRateGenba>("ChosaRateGenba", 66),
        c::number<&R::ChosaRateIppan>("ChosaRateIppan", 68),
        c::number<&R::ChosaUpper>("ChosaUpper", 70),
        c::number<&R::ChosaUpperDenom>("ChosaUpperDenom", 74),
        c::number<&R::SaiteiRateChoku>("SaiteiRateChoku", 76),
        c::number<&R::SaiteiRateKyotu>("SaiteiRateKyotu", 78),
        c::number<&R::SaiteiRateGenba>("SaiteiRateGenba", 80),
        c::number<&R::SaiteiRateIppan>("SaiteiRateIppan", 82),
        c::number<&R::ChosaLower>("ChosaLower", 84),
        c::number<&R::ChosaLowerDenom>("ChosaLowerDenom", 88),
        c::number<&R::SaiteiUpper>("SaiteiUpper", 90),
        c::number<&R::SaiteiUpperDenom>("SaiteiUpperDenom", 94),
        c::number<&R::SaiteiLower>("SaiteiLower", 96),
        c::number<&R::SaiteiLowerDenom>("SaiteiLowerDenom", 100),
        c::raw<&R::KijunFiller>("KijunFiller", 102),
    };
    return table;
}

KijunRecord::KijunRecord() { c::blankTexts(fields(), *this); }

void ClearKijunRecord(KijunRecord& r) { r = KijunRecord(); }

std::string kijunFilePath() { return shell::sharedFile("kijun.mas"); }

KijunFile::KijunFile() : path_(kijunFilePath()) {
    std::error_code ec;
    // Asked before the RecordFile is opened, because opening creates a missing file; asked
    // afterwards, a first start would be reported as a file of wrong length. The error code keeps
    // this test from throwing.
    const bool existed = std::filesystem::exists(vb::resolveExisting(path_), ec);
    vb::RecordFile f(path_, KijunRecord::kLength);
    if (existed && f.length() != static_cast<int64_t>(kKijunRuleCount) * KijunRecord::kLength)
        store::NoteDamage(shell::FileNamePart(path_) + " の長さが正しくありません。無い基準は未登録とします。");
    const std::string blank = KijunRecord().encode();
    // Starts behind the last record present, so a file of 50 whole records gets 51 to 99 and a
    // complete one is not written to.
    for (int r = f.recordCount() + 1; r <= kKijunRuleCount; ++r) f.put(r, blank);
}

KijunRecord KijunFile::read(int r) const {
    return KijunRecord::decode(vb::RecordFile(path_, KijunRecord::kLength).get(r));
}

void KijunFile::write(int r, const KijunRecord& rec) {
    vb::RecordFile(path_, KijunRecord::kLength).put(r, rec.encode());
}

bool KijunRecordCannotBe(const KijunRecord& rec, int r) {
    // Must come before the inUse test, which is false for a free record too and would make every
    // free record count as damaged.
    if (rec.KijunNo == 0) return false;  // a free record
    if (!rec.inUse(r)) return true;
    const auto percent = [](int16_t v) { return v >= 0 && v <= kMaxKijunPercent; };
    const auto limit = [](vb::Single v) { return vb::IsFinite(v) && v >= 0 && v <= kMaxKijunLimit; };
    for (int16_t v : {rec.ChosaRateChoku, rec.ChosaRateKyotu, rec.ChosaRateGenba, rec.ChosaRateIppan,
                      rec.SaiteiRateChoku, rec.SaiteiRateKyotu, rec.SaiteiRateGenba, rec.SaiteiRateIppan})
        if (!percent(v)) return true;
    for (vb::Single v : {rec.ChosaUpper, rec.ChosaLower, rec.SaiteiUpper, rec.SaiteiLower})
        if (!limit(v)) return true;
    return false;
}

KijunRule LoadKijunRule(int no) {
    KijunRule k;
    // Returns before the file is touched, so a whole work without a rule neither creates nor pads
    // it.
    if (no <= 0 || no > kKijunRuleCount) return k;
    // Taken before KijunFile is constructed, since the constructor may itself note a wrong length
    // and that note belongs to this load.
    const int64_t before = store::DamageNoteCount();
    const KijunRecord rec = KijunFile().read(no);
    if (KijunRecordCannotBe(rec, no)) {
        // A damaged rule is never applied: reported, and no rule meanwhile.
        store::NoteUnreadableRecord(kijunFilePath(), no);
        ShowDamageNotes(kKijunTitle, before);
        return k;
    }
    ShowDamageNotes(kKijunTitle, before);
    // A free record is plausible and gets this far without a report; it leaves the rule all zero.
    if (!rec.inUse(no)) return k;
    k.RateChoku = {rec.ChosaRateChoku, rec.SaiteiRateChoku};
    k.RateKyotu = {rec.ChosaRateKyotu, rec.SaiteiRateKyotu};
    k.RateGenba = {rec.ChosaRateGenba, rec.SaiteiRateGenba};
    k.RateIppan = {rec.ChosaRateIppan, rec.SaiteiRateIppan};
    k.ChosaLimits = {rec.ChosaUpper, rec.ChosaLower};
    k.SaiteiLimits = {rec.SaiteiUpper, rec.SaiteiLower};
    return k;
}

std::vector<KijunListEntry> ListKijunRules() {
    std::vector<KijunListEntry> out;
    const int64_t before = store::DamageNoteCount();
    const KijunFile f;
    for (int r = 1; r <= kKijunRuleCount; ++r) {
        const KijunRecord rec = f.read(r);
        if (KijunRecordCannotBe(rec, r)) store::NoteUnreadableRecord(kijunFilePath(), r);
        // Two kinds of record drop out here: free ones, which are silent, and damaged ones, noted
        // just above. A damaged record can still carry its own number, so inUse alone would let it
        // into the list.
        if (!rec.inUse(r) || KijunRecordCannotBe(rec, r)) continue;
        const std::string name = text::rtrimBlanks(rec.KijunName);
        out.push_back({r, (r < 10 ? "0" : "") + std::to_string(r) + ":" + name});
    }
    ShowDamageNotes(kKijunTitle, before);
    return out;
}

int KijunEditNoFromText(std::string_view text) {
    const double v = vb::Val(text);
    // Tested before the conversion, so a huge figure never reaches CInt. 0.9 is refused although
    // it would round to 1, while 99.6 passes here, rounds to 100 and is turned into 0 below.
    if (v < 1 || v >= kKijunRuleCount + 1) return 0;
    const int n = vb::CInt(v);  // cut: a typed rule number, a whole number
    return n <= kKijunRuleCount ? n : 0;
}

bool KijunPercentFromText(std::string_view text, int16_t& out) {
    const double v = vb::Val(text);
    // The range applies to the figure as typed, before rounding: 100.4 is refused and not taken as
    // 100. On refusal `out` keeps its old value.
    if (!kKijunPercentRange.contains(v)) return false;
    out = vb::CInt(v);  // cut: a percentage typed in whole percent
    return true;
}

bool KijunLimitFromText(std::string_view text, float& out) {
    const double v = vb::Val(text);
    if (!kKijunPercentRange.contains(v)) return false;
    out = static_cast<float>(v / 10);  // cut: a typed limit for its Single field
    return true;
}

std::string KijunLimitText(vb::Single limit) {
    // Multiplied as a decimal, because the Single nearest 9.2 lies slightly below it and a binary
    // product would show as 91.99999...
    return (dec::Decimal::fromSingle(limit) * dec::Decimal::fromInt(10)).toString();
}

bool KijunLimitOfCell(std::string_view text, vb::Single stored, vb::Single& out) {
    float typed = 0;
    if (!KijunLimitFromText(text, typed)) return false;
    // Both sides go through Val, so the comparison is between numbers and not spellings: 92 and
    // 92.0 both keep the stored limit.
    out = vb::Val(text) == vb::Val(KijunLimitText(stored)) ? stored : vb::Single(typed);
    return true;
}

}  // namespace job
