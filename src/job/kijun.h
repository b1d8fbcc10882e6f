#pragma once
// Low-bid threshold rules (低入札調査基準価格 and 最低制限価格): kijun.mas in
// the shared folder adata, 99 records of 210 bytes, record r holding rule r.
// Every data area sees the same rules; a whole work keeps only the number of
// its rule (ZentaiKijunNo).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/single.h"
#include "shell/value_range.h"
#include "store/record_codec.h"

namespace job {

inline constexpr int kKijunRuleCount = 99;

struct KijunRecord : store::Record<KijunRecord> {
    static constexpr int kLength = 210;

    int16_t KijunNo = 0;         // equals the record number when in use, 0 when free
    std::string KijunName;       // 摘要 (60)
    int16_t ChosaRateChoku = 0;  // investigation threshold: whole percent of 直接工事費
    int16_t ChosaRateKyotu = 0;  // ... of 共通仮設費
    int16_t ChosaRateGenba = 0;  // ... of 現場管理費
    int16_t ChosaRateIppan = 0;  // ... of 一般管理費
    vb::Single ChosaUpper = 0;   // setting range in tenths of the work price (9.2 = 92 %)
    int16_t ChosaUpperDenom = 0;
    int16_t SaiteiRateChoku = 0;   // minimum limit: the same four percentages
    int16_t SaiteiRateKyotu = 0;
    int16_t SaiteiRateGenba = 0;
    int16_t SaiteiRateIppan = 0;
    vb::Single ChosaLower = 0;  // stored after the minimum-limit percentages
    int16_t ChosaLowerDenom = 0;
    vb::Single SaiteiUpper = 0;
    int16_t SaiteiUpperDenom = 0;
    vb::Single SaiteiLower = 0;
    int16_t SaiteiLowerDenom = 0;
    store::Bytes<108> KijunFiller{};  // NUL in a cleared record, else carried along

    KijunRecord();  // a cleared record
    static const store::codec::Table<KijunRecord>& fields();
    bool operator==(const KijunRecord&) const = default;
    bool inUse(int r) const { return KijunNo == r; }
};

void ClearKijunRecord(KijunRecord& r);

// root & "adata/kijun.mas".
std::string kijunFilePath();

// The rule file for one operation: opening creates a missing file and pads a
// short one with cleared records up to record 99 (records already there are
// left as they are). File errors reach the caller.
class KijunFile {
public:
    KijunFile();
    KijunRecord read(int r) const;
    void write(int r, const KijunRecord& rec);

private:
    std::string path_;
};

// One loaded rule; element 0 = investigation threshold, 1 = minimum limit.
// Limits: element 0 upper, 1 lower, in tenths of the work price. All 0 for no
// rule or a free record.
struct KijunRule {
    std::array<int16_t, 2> RateChoku{}, RateKyotu{}, RateGenba{}, RateIppan{};
    std::array<vb::Single, 2> ChosaLimits{}, SaiteiLimits{};
    bool operator==(const KijunRule&) const = default;
};

// The percentages a rule can hold and its limits in tenths of the work price.
inline constexpr int16_t kMaxKijunPercent = 100;
inline constexpr float kMaxKijunLimit = 10;

// True when record r holds what no rule can: a number that is neither 0 (a
// free record) nor r, or in a rule a percentage outside 0..100 or a limit
// outside 0..10 tenths (not a number included).
bool KijunRecordCannotBe(const KijunRecord& rec, int r);

// The rule `no` read afresh from the file; a number below 1 reads nothing. A
// damaged record (above) is reported and reads as no rule; so is a file of
// another length (padded as every opening pads it).
KijunRule LoadKijunRule(int no);

// A rule in use as the rule list shows it: Format(no, "00") & ":" & name.
struct KijunListEntry {
    int No = 0;
    std::string Text;
};
// Damaged records are reported and left out.
std::vector<KijunListEntry> ListKijunRules();

// --- the rule editor's entry rules ---------------------------------------
// The rule number typed into the number box, rounded half to even (99.4 →
// 99, 1.5 → 2); 0 (ignored) below 1 or when it rounds past 99.
int KijunEditNoFromText(std::string_view text);
// What a rule's percentages and its range limits may be, in percent: a
// threshold is a share of each cost and of the planned price.
inline constexpr shell::ValueRange kKijunPercentRange{0, 100};
// A typed percentage: its numeric value rounded half to even (96.5 → 96,
// 97.5 → 98); an empty cell gives 0. Outside kKijunPercentRange: false.
bool KijunPercentFromText(std::string_view text, int16_t& out);
// A typed limit in percent stored as tenths (92 → 9.2f). Outside
// kKijunPercentRange: false.
bool KijunLimitFromText(std::string_view text, float& out);
// A stored limit as its cell shows it, in percent: 9.2 is 92 again.
std::string KijunLimitText(vb::Single limit);
// The limit a cell's `text` stores in place of `stored`: `stored` itself,
// its bytes kept, while the cell holds the figure KijunLimitText shows for
// it (7.8333335 shows as 78.33333, which read back would be 7.833333);
// else the typed limit. Outside kKijunPercentRange: false.
bool KijunLimitOfCell(std::string_view text, vb::Single stored, vb::Single& out);

}  // namespace job
