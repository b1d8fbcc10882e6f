#include "store/sheet_copies.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/vb/interaction.h"
#include "shell/state.h"
#include "store/line_contribution.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/other_job_sheet.h"
#include "store/price_lookup.h"
#include "store/sheet_compute.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace store {

int32_t CopyBasicSheetToJob(const JobFiles& job, int district, int32_t basicRecord, int32_t code) {
    const TankaRecordA a = GetTankaA(Area{job.folder}, basicRecord);
    const int d = DistrictOr1(district);
    TankaRecordB b;
    CopyBasicSettings(a, b);
    b.Code = code;
    b.Price[1] = a.Price[d];
    b.NijiPrice[1] = a.NijiPrice[d];
    b.BudgetPrice[1] = a.BudgetPrice;
    b.ShobunAmount[1] = a.ShobunAmount;
    b.KanzaiAmount[1] = a.KanzaiAmount;
    b.MeisaiMark = "+";
    b.PackWorkType = 0;
    const int32_t rec = AppendTankaB(job, b);  // with its .RX, .RX2 and .RX3 slots
    CopyBasicSheetLinesToJob(job, a.Code, code);
    return rec;
}

namespace {

// The sheet `h` with the lines `lineRecs` of `from` appended to `job` under
// `code` (the header's code set, the lines owned by it); its new record.
int32_t appendSheet(const JobFiles& job, const JobFiles& from, TankaRecordB h, const std::vector<int32_t>& lineRecs,
                    int32_t code) {
    shell::state().NextTempCode = code;
    std::vector<MeiLineRecord> lines;
    for (const int32_t r : lineRecs)
        if (r >= 1) lines.push_back(GetMeiLine(from, r));
    h.Code = code;
    const int32_t n = AppendTankaB(job, h);  // with its code, code 2 and code 3 slots
    for (MeiLineRecord line : lines) {
        line.OwnerCode = code;
        WriteMeiLine(job, NewMeiLine(job), line);
    }
    return n;
}

}  // namespace

int32_t CopyJobSheet(const JobFiles& job, int32_t headerRecord, const std::vector<int32_t>& lineRecs, int32_t code,
                     CopiedCodes codes) {
    TankaRecordB h = GetTankaB(job, headerRecord);
    if (codes == CopiedCodes::Blank) {
        h.Code2 = " ";
        h.Code3 = " ";
    }
    h.MeisaiMark = "+";
    return appendSheet(job, job, std::move(h), lineRecs, code);
}

bool DeleteJobSheet(const JobFiles& job, int32_t headerRecord, int32_t sheetCode, const std::vector<int32_t>& lineRecs) {
    // Lines and breakdown rows that use the code would be left naming a
    // price that is gone: the user decides first.
    if (CheckCodeInUse(job, sheetCode).keep) return false;
    const int answer =
        vb::MsgBox("本明細書を削除します。", vb::vbCritical + vb::vbYesNo + vb::vbDefaultButton2, std::string());
    if (answer != vb::vbYes) return false;
    for (const int32_t rec : lineRecs) {
        if (rec <= 0) continue;
        const int32_t owner = GetMeiLine(job, rec).OwnerCode;
        if (owner != sheetCode && owner != 0) continue;
        WriteMeiLine(job, rec, MeiLineRecord{});
    }
    WriteTankaB(job, headerRecord, TankaRecordB{});
    return true;
}

int32_t CopyOtherJobSheet(const JobFiles& job, const JobFiles& other, int32_t otherRecord,
                          const std::vector<int32_t>& lineRecs, int32_t code) {
    return appendSheet(job, other, GetTankaB(other, otherRecord), lineRecs, code);
}

std::vector<int32_t> CodesPricedOtherwise(const JobFiles& job, const JobFiles& other, int district,
                                          const std::vector<int32_t>& otherLineRecs) {
    const int d = DistrictOr1(district);
    // The current price a code resolves to in one of the jobs: a job price
    // or the basic price of the district; nullopt for none.
    auto priceIn = [d](const JobFiles& in, int32_t code) -> std::optional<std::pair<bool, double>> {
        const ResolvedPrice p = ResolvePrice(in, code);
        if (p.isJob()) return std::pair{true, p.job().Price[1]};
        if (p.isBasic()) return std::pair{false, p.basic().Price[d]};
        return std::nullopt;
    };
    std::vector<int32_t> out;
    for (const int32_t r : otherLineRecs) {
        if (r < 1) continue;
        const int32_t code = GetMeiLine(other, r).ComponentCode;
        if (ClassifyLine(code) != LineKind::Priced) continue;
        if (std::find(out.begin(), out.end(), code) != out.end()) continue;
        const auto there = priceIn(other, code);
        const auto here = priceIn(job, code);
        if (!here || here != there) out.push_back(code);
    }
    return out;
}

}  // namespace store
