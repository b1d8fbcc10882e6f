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

int32_t CopyBasicSheetToJob(int32_t basicRecord, int32_t code) {
    const TankaRecordA a = GetTankaA(basicRecord);
    const int d = std::clamp<int>(shell::state().CurrentDistrict, 1, kDistrictCount);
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
    const int32_t rec = AppendTankaB(b);  // with its .RX, .RX2 and .RX3 slots
    CopyBasicSheetLinesToJob(a.Code, code);
    return rec;
}

int32_t CopyJobSheet(int32_t headerRecord, const std::vector<int32_t>& lineRecs, int32_t code, CopiedCodes codes) {
    shell::state().NextTempCode = code;
    std::vector<MeiLineRecord> lines;
    for (const int32_t r : lineRecs)
        if (r >= 1) lines.push_back(GetMeiLine(r));
    TankaRecordB h = GetTankaB(headerRecord);
    h.Code = code;
    if (codes == CopiedCodes::Blank) {
        h.Code2 = " ";
        h.Code3 = " ";
    }
    h.MeisaiMark = "+";
    const int32_t n = NewTankaRecordB();
    WriteTankaB(n, h);  // with its code, code 2 and code 3 slots
    for (MeiLineRecord line : lines) {
        line.OwnerCode = code;
        WriteMeiLine(NewMeiLine(), line);
    }
    return n;
}

bool DeleteJobSheet(int32_t headerRecord, int32_t sheetCode, const std::vector<int32_t>& lineRecs) {
    // Lines and breakdown rows that use the code would be left naming a
    // price that is gone: the user decides first.
    if (CheckCodeInUse(sheetCode).keep) return false;
    const int answer =
        vb::MsgBox("本明細書を削除します。", vb::vbCritical + vb::vbYesNo + vb::vbDefaultButton2, std::string());
    if (answer != vb::vbYes) return false;
    for (const int32_t rec : lineRecs) {
        if (rec <= 0) continue;
        const int32_t owner = GetMeiLine(rec).OwnerCode;
        if (owner != sheetCode && owner != 0) continue;
        WriteMeiLine(rec, MeiLineRecord{});
    }
    WriteTankaB(headerRecord, TankaRecordB{});
    return true;
}

int32_t ResolveOtherJobCode(int32_t code) {
    if (const auto own = LookupTankaOther(code)) return own.record;
    const int32_t basic = FindTankaRecordA(code);
    return basic > 0 ? -basic : 0;
}

int32_t CopyOtherJobSheet(int32_t otherRecord, const std::vector<int32_t>& lineRecs, int32_t code) {
    shell::state().NextTempCode = code;
    std::vector<MeiLineRecord> lines;
    for (const int32_t r : lineRecs)
        if (r >= 1) lines.push_back(GetMeiLineOther(r));
    TankaRecordB h = GetTankaOther(otherRecord);
    h.Code = code;
    const int32_t n = AppendTankaB(h);  // with its code, code 2 and code 3 slots
    for (MeiLineRecord line : lines) {
        line.OwnerCode = code;
        WriteMeiLine(NewMeiLine(), line);
    }
    return n;
}

std::vector<int32_t> CodesPricedOtherwise(const std::vector<int32_t>& otherLineRecs) {
    const int d = std::clamp<int>(shell::state().CurrentDistrict, 1, kDistrictCount);
    // The current price a code resolves to: a job price (either job's
    // records) or the basic price of the district; nullopt for none.
    auto priceOf = [d](int32_t rec, bool other) -> std::optional<std::pair<bool, double>> {
        if (rec > 0) return std::pair{true, (other ? GetTankaOther(rec) : GetTankaB(rec)).Price[1]};
        if (rec < 0) return std::pair{false, GetTankaA(-rec).Price[d]};
        return std::nullopt;
    };
    std::vector<int32_t> out;
    for (const int32_t r : otherLineRecs) {
        if (r < 1) continue;
        const int32_t code = GetMeiLineOther(r).ComponentCode;
        if (ClassifyLine(code) != LineKind::Priced) continue;
        if (std::find(out.begin(), out.end(), code) != out.end()) continue;
        const auto there = priceOf(ResolveOtherJobCode(code), true);
        const auto here = priceOf(ResolvePrice(code).record, false);
        if (!here || here != there) out.push_back(code);
    }
    return out;
}

}  // namespace store
