#include "maint/job_copy_report.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "maint/copied_job_recalc.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/price_lookup.h"
#include "store/recalc_runs.h"
#include "store/record_codec.h"
#include "store/record_io.h"
#include "store/stored_records.h"
#include "store/uchi_record.h"

namespace maint {

std::vector<LackingPrice> PricesTheCopyLacks(const store::JobFiles& source, const store::JobFiles& copy) {
    // The codes the copy cannot price, where each is used first.
    std::vector<LackingPrice> unpriced;
    {
        const vb::FileRun run;
        // The copy's code indexes answer for every code: reading each price
        // to find the few missing ones cost several times the copy itself.
        const store::PriceIndexes priced(copy);
        // Codes met so far: a flag per five-digit code, a set for the rest.
        std::vector<bool> seenCode(100000, false);
        std::unordered_set<int32_t> seenLarger;
        const auto firstTime = [&](int32_t code) {
            if (code >= static_cast<int32_t>(seenCode.size())) return seenLarger.insert(code).second;
            if (seenCode[static_cast<std::size_t>(code)]) return false;
            seenCode[static_cast<std::size_t>(code)] = true;
            return true;
        };
        const auto look = [&](int32_t code, int32_t sheet) {
            if (code > 0 && firstTime(code) && !priced.registered(code)) unpriced.push_back({code, sheet});
        };
        // Only read: a file the copy did not make is not made here.
        const std::string uchi = copy.path(store::files::kJobUchi);
        if (vb::fileExists(uchi))
            store::ForEachStoredRecord<store::UchiRecord>(
                uchi, [&](std::string_view bytes) { look(store::UchiRecord::decode(bytes).Code, 0); });
        const std::string sheets = copy.path(store::files::kJobMeiLines);
        if (vb::fileExists(sheets))
            store::ForEachStoredRecord<store::MeiLineRecord>(sheets, [&](std::string_view bytes) {
                // Only the line's two codes are wanted, read where they are stored.
                static const int componentAt = store::MeiLineRecord::offset("ComponentCode");
                static const int ownerAt = store::MeiLineRecord::offset("OwnerCode");
                if (bytes.size() != static_cast<std::size_t>(store::MeiLineRecord::kLength))
                    vb::raise(vb::err::BadRecordLength);
                look(store::codec::storedNumber<int32_t>(bytes.data() + componentAt),
                     store::codec::storedNumber<int32_t>(bytes.data() + ownerAt));
            });
    }
    // Of those, the ones the source priced: an unregistered code of the
    // source stays one in the copy and is not the copy's doing.
    // A copy into an area without the source's masters lacks thousands.
    std::vector<LackingPrice> lacking;
    const vb::FileRun run;
    const store::PriceIndexes sourcePriced(source);
    for (const LackingPrice& p : unpriced)
        if (sourcePriced.registered(p.code)) lacking.push_back(p);
    return lacking;
}

std::string JobCopiedText(int32_t sourceNo, int32_t targetNo, const std::string& otherArea,
                          const std::vector<LackingPrice>& lacking) {
    std::string text = "工事No " + std::to_string(sourceNo) + " を" +
                       (otherArea.empty() ? "" : " " + otherArea + " の") + "工事No " + std::to_string(targetNo) +
                       " にコピーしました。";
    if (lacking.empty()) return text;
    text += "\n\nコピー先にない単価があります。コピーした工事では未登録となり、金額に入りません。";
    for (std::size_t i = 0; i < lacking.size() && i < kLackingListed; ++i) {
        const LackingPrice& p = lacking[i];
        std::string line =
            p.sheet == 0 ? UnregisteredCodeMessage("内訳表", p.code) : store::UnregisteredNotice(p.sheet, p.code);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += "\n" + line;
    }
    if (lacking.size() > kLackingListed) text += "\nほか " + std::to_string(lacking.size() - kLackingListed) + " 件";
    return text;
}

}  // namespace maint
