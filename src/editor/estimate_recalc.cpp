#include "editor/estimate_recalc.h"

#include <array>

#include "platform/vb/interaction.h"
#include "platform/vb/pacer.h"
#include "platform/vb/record_file.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/recalc_progress.h"
#include "store/recalc_runs.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

// A code the breakdown or the job record names that no price registers:
// listed (and shown unless the run is quiet), without the beep of a sheet's.
void notice(store::RecalcRun& run, const std::string& where, int32_t code) {
    const std::string entry = UnregisteredEntry(where, code);
    run.unregistered.push_back(entry);
    if (run.shown()) run.progress->appendNotice(entry);
}

// Recomputes the price of record r (above 0 the job's .RDM, below 0 minus an
// nM-DATA.mas record) when a detail sheet composes it; other prices stay.
void recalcComposedPrice(store::RecalcRun& run, int32_t r) {
    const store::JobFiles& files = run.job;
    int32_t code = 0;
    bool composed = false;
    if (r > 0) {
        const store::TankaRecordB b = store::GetTankaB(files, r);
        code = b.Code;
        composed = b.MeisaiMark == "+";
    } else {
        const store::TankaRecordA a = store::GetTankaA(store::Area{files.folder}, -r);
        code = a.Code;
        composed = a.MeisaiMark == "+";
    }
    if (composed) store::RecalcJobTopSheet(run, r, code);
}

void recalcItem(store::RecalcRun& run, const std::string& where, int32_t code) {
    if (const int32_t r = store::LookupTankaB(run.job, code).record; r > 0) recalcComposedPrice(run, r);
    else notice(run, where, code);
}

}  // namespace

bool ConfirmEstimateRecalc() {
    return vb::MsgBox("実行していいですか？", vb::vbYesNo | vb::vbExclamation, std::string(kRecalcTitle)) == vb::vbYes;
}

std::string UnregisteredEntry(const std::string& where, int32_t code) {
    return where + " No " + shell::FormatAligned(code, "#####", 0) + "が未登録です\r";
}

std::string UnregisteredListText(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& e : entries) list += e;
    return list;
}

EstimateRecalcResult RunEstimateRecalc(UchiLines& lines, const job::KojiRecord& rec,
                                       const store::RecalcRunOptions& options,
                                       const std::function<void(const std::string&)>& caption) {
    const vb::FileRun files;  // each file looked at once in the whole run
    const store::RecalcRunCodes codes;  // each sheet line's code resolved once in the whole run
    store::RecalcRun run = store::StartJobRecalc(lines.Files, shell::state().CurrentDistrict, options);
    EstimateRecalcResult result;
    const int32_t n = lines.count();
    // The caption and pending events a few times a second, not on every line.
    vb::Pacer pacer;
    for (int32_t i = 1; i <= n; ++i) {
        if (pacer.due() || i == n) {
            if (caption)
                caption(std::string(kRecalcTitle) + "  [ " + std::to_string(n) + " : " + std::to_string(i) + " ]");
            vb::DoEvents();
        }
        if (run.stopRequested()) break;
        if (lines.recordOf(i) <= 0) continue;
        const int32_t code = store::GetUchiLine(lines.Files, lines.recordOf(i)).line.Code;
        if (code <= 0) continue;
        lines.LineCode = code;
        const store::ResolvedRecord price = store::ResolveRunCode(run, code);
        lines.LineTankaRec = price.record;
        if (price.record == 0)
            notice(run, "内訳表で", code);
        else if (price.composed)
            store::RecalcJobTopSheet(run, price.record, code);
    }

    for (int32_t code : rec.TsumiageCodeCur)
        if (code > 0) recalcItem(run, "積上経費で", code);
    const std::array<int32_t, 5> extra = {rec.TsuikaCode[1], rec.TaishoExclCode[1], rec.MushoCode[1],
                                          rec.ShikyuCode[1], rec.GenbaTsumiageCode[1]};
    for (int32_t code : extra)
        if (code >= 1 && code <= 99999) recalcItem(run, "追加項目で", code);
    result.unregistered = std::move(run.unregistered);
    result.stopped = run.stopRequested();
    return result;
}

bool AskPrintUnregisteredList() {
    return vb::MsgBox("リストを印刷しますか", vb::vbYesNo | vb::vbCritical, std::string("未登録データがあります")) != vb::vbNo;
}

}  // namespace editor
