#include "print/output_recalc.h"

#include <algorithm>
#include <utility>

#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "job/zentai_store.h"
#include "platform/ui/dialogs.h"
#include "print/request.h"
#include "shell/state.h"
#include "store/kept_sums.h"
#include "store/mei_store.h"
#include "store/recalc_runs.h"
#include "store/price_lookup.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace print {

OutputSheet RecalcSheetForOutput(const store::JobFiles& files, int32_t sheetRecord) {
    OutputSheet out;
    out.SheetRecord = sheetRecord;
    const store::TankaRecordB before = store::GetTankaB(files, sheetRecord);
    out.PriceBefore = before.Price[1];
    out.lineRecs = store::SheetLinesOf(files, before.Code);
    out.result = store::RecalcJobSheetRecord(
        files, shell::state().CurrentDistrict, sheetRecord, out.lineRecs,
        [&files](int32_t code) { return store::ResolvePrice(files, code).record; }, true, &out.header);
    return out;
}

shell::PrintRequest SheetRequestOf(const OutputSheet& sheet, const shell::PrintRequest& base) {
    shell::PrintRequest request = base;
    request.UseTankaB = 1;
    request.PrintSheetRecord = sheet.SheetRecord;
    request.PrintRecordList.assign(1, 0);
    request.PrintRecordList.insert(request.PrintRecordList.end(), sheet.lineRecs.begin(), sheet.lineRecs.end());
    const store::JobSheetResult& r = sheet.result;
    request.setRateBases({r.base1Price, r.base1Niji, r.base1Initial}, {r.base2Price, r.base2Niji, r.base2Initial});
    request.Residual = {r.residualPrice, r.residualInitial, r.residualRow};
    return request;
}

PriceChangeRow ChangeRowOf(const OutputSheet& sheet) {
    PriceChangeRow row;
    row.code = sheet.header.Code;
    row.name = sheet.header.Name;
    row.spec = sheet.header.Spec;
    row.unit = sheet.header.Unit;
    row.before = sheet.PriceBefore;
    row.after = sheet.header.Price[1];
    return row;
}

std::vector<int32_t> JobPriceRecordsByCode(const store::JobFiles& files,
                                           const std::function<bool(const store::TankaRecordB&)>& listed,
                                           int32_t lastRecord) {
    std::vector<std::pair<int32_t, int32_t>> found;  // code, record
    const int32_t n = std::min(store::TankaRecordCountB(files), lastRecord);
    for (int32_t r = 1; r <= n; ++r) {
        const store::TankaRecordB t = store::GetTankaB(files, r);
        if (listed(t)) found.emplace_back(t.Code, r);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> records;
    records.reserve(found.size());
    for (const auto& f : found) records.push_back(f.second);
    return records;
}

std::optional<std::vector<OutputSheet>> BringJobInStepForOutput(
    const std::string& title, bool withSheets, const std::function<bool(const OutputSheet&)>& changed) {
    const store::JobFiles files = requestedJobFiles();
    // The breakdown's headings and the job's totals from the lines as they
    // price now; the job shown takes the record as written. Run before the
    // sheets (a job whose sums cannot be stored has nothing recomputed) and
    // again after them when one moved.
    job::State& js = job::state();
    // The run writes the record of the job shown: a request for another job
    // has its note read as it stands.
    const bool shown = files == job::ShownJobFiles();
    const auto inStep = [&files, &js, &title, shown] {
        if (shown) {
            editor::UchiLines lines = editor::LoadUchiLines(files);
            const editor::UchiTotals totals = editor::ComputeUchiTotals(lines);
            if (!totals.Kept) job::FollowRewrittenJob(js.CurrentJobRecord, totals.Job);
        }
        if (!RefusedForKeptSums(files, title)) return true;
        printStop().requestStop();
        return false;
    };
    if (!inStep()) return std::nullopt;
    std::vector<OutputSheet> sheets;
    bool anyMoved = false;
    if (withSheets) {
        const std::vector<int32_t> records = PrintedSheetRecords(files);
        std::vector<double> before;
        // A sheet that holds another sheet of a higher code was priced with
        // that sheet's price as it stood: a pass that changed a price is
        // followed by another, until the prices stand (nesting is at most
        // kRecalcLevels deep).
        for (int pass = 0; pass <= store::kRecalcLevels; ++pass) {
            bool moved = false;
            std::vector<OutputSheet> now;
            for (const int32_t record : records) {
                // A stop asked meanwhile ends the output where it ended it
                // before: at the breakdown's lines or the next sheet.
                ui::doEvents();
                OutputSheet out = RecalcSheetForOutput(files, record);
                moved = moved || out.priceChanged();
                if (pass == 0) before.push_back(out.PriceBefore);
                out.PriceBefore = before[now.size()];
                now.push_back(std::move(out));
            }
            sheets = std::move(now);
            anyMoved = anyMoved || moved;
            if (!moved) break;
        }
    }
    if (anyMoved && !inStep()) return std::nullopt;
    for (const OutputSheet& out : sheets)
        if (out.priceChanged() && changed && changed(out)) {
            printStop().requestStop();
            return std::nullopt;
        }
    return sheets;
}

bool RefusedForKeptSums(const store::JobFiles& files, const std::string& title) {
    const std::string words = store::KeptSumsRefusal(files);
    if (words.empty()) return false;
    ui::beep();
    ui::msgBox(words, ui::vbOKOnly | ui::vbExclamation, title);
    return true;
}

std::vector<int32_t> PrintedSheetRecords(const store::JobFiles& files) {
    return JobPriceRecordsByCode(
        files, [](const store::TankaRecordB& t) { return t.Code > 0 && t.MeisaiMark == "+" && t.NoPrint != "1"; });
}

OutputRecalc RecalcIndirectCostsForOutput() {
    job::State& js = job::state();
    const job::KojiRecord& rec = js.JobRecordBuffer;
    OutputRecalc out;
    out.Amounts = job::PiledUpOf(job::ShownJobFiles(), rec);
    job::RequireReadableKeihiFields(rec, js.CurrentJobRecord);
    const auto take = [&js, &out](const job::PricedJob& priced, OutputKeihi how) {
        // A stored recomputation rewrote the job shown on disk: the window
        // shows it as written. One priced for the output alone is the
        // output's own and leaves the job shown as it was.
        if (how == OutputKeihi::Stored) job::FollowRewrittenJob(js.CurrentJobRecord, priced.Record);
        out.Record = priced.Record;
        out.Keihi = priced.Keihi.Keihi;
        out.How = how;
        return out;
    };
    if (rec.ContractMode >= 1 && rec.ZentaiNo >= 1 && !job::GetZentaiByNumber(rec.ZentaiNo)) {
        ui::beep();
        if (ui::msgBox("合算経費用の全体工事(No" + std::to_string(rec.ZentaiNo) + "がありません。印刷を中止しますか？",
                       ui::vbYesNo + ui::vbEscapeStops, "間接工事費印刷") == ui::vbYes) {
            printStop().requestStop();
            out.How = OutputKeihi::Stopped;
            return out;
        }
        return take(job::CalcKojiKeihi(rec, js.CurrentJobRecord, out.Amounts, job::KeihiStore::BufferOnly),
                    OutputKeihi::Unstored);
    }
    return take(job::RecalcKojiKeihi(rec, js.CurrentJobRecord, out.Amounts), OutputKeihi::Stored);
}

}  // namespace print
