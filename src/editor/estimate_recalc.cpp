#include "editor/estimate_recalc.h"

#include <array>

#include "platform/vb/interaction.h"
#include "platform/vb/pacer.h"
#include "platform/vb/record_file.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/recalc_progress.h"
#include "store/recalc_runs.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {


void notice(const std::string& where, int32_t code) {
    store::state().UnregisteredFound = 1;
    if (store::RecalcProgress* p = store::state().Progress) p->appendNotice(UnregisteredEntry(where, code));
}

// Recomputes the price of record r (above 0 the job's .RDM, below 0 minus an
// nM-DATA.mas record) when a detail sheet composes it; other prices stay.
void recalcComposedPrice(const store::JobFiles& files, int32_t r) {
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
    if (composed) store::RecalcJobTopSheet(files, shell::state().CurrentDistrict, r, code);
}

void recalcItem(const store::JobFiles& files, const std::string& where, int32_t code) {
    if (const int32_t r = store::LookupTankaB(files, code).record; r > 0) recalcComposedPrice(files, r);
    else notice(where, code);
}

}  // namespace

bool ConfirmEstimateRecalc() {
    return vb::MsgBox("実行していいですか？", vb::vbYesNo | vb::vbExclamation, std::string(kRecalcTitle)) == vb::vbYes;
}

std::string UnregisteredEntry(const std::string& where, int32_t code) {
    return where + " No " + shell::FormatAligned(code, "#####", 0) + "が未登録です\r";
}

void RunEstimateRecalc(UchiLines& lines, const job::KojiRecord& rec, const shell::StopToken& stop,
                       const std::function<void(const std::string&)>& caption) {
    const vb::FileRun run;  // each file looked at once in the whole run
    const store::RecalcRunCodes codes;  // each sheet line's code resolved once in the whole run
    store::BeginJobRecalc({.stop = stop});  // clears UnregisteredFound and the sheets done
    const int32_t n = lines.count();
    // The caption and pending events a few times a second, not on every line.
    vb::Pacer pacer;
    for (int32_t i = 1; i <= n; ++i) {
        if (pacer.due() || i == n) {
            if (caption)
                caption(std::string(kRecalcTitle) + "  [ " + std::to_string(n) + " : " + std::to_string(i) + " ]");
            vb::DoEvents();
        }
        if (stop.stopRequested()) break;
        if (lines.recordOf(i) <= 0) continue;
        const int32_t code = store::GetUchiLine(lines.Files, lines.recordOf(i)).line.Code;
        if (code <= 0) continue;
        lines.LineCode = code;
        ResolveUchiCode(lines);
        if (lines.LineTankaRec != 0) recalcComposedPrice(lines.Files, lines.LineTankaRec);
        else notice("内訳表で", code);
    }

    for (int32_t code : rec.TsumiageCodeCur)
        if (code > 0) recalcItem(lines.Files, "積上経費で", code);
    const std::array<int32_t, 5> extra = {rec.TsuikaCode[1], rec.TaishoExclCode[1], rec.MushoCode[1],
                                          rec.ShikyuCode[1], rec.GenbaTsumiageCode[1]};
    for (int32_t code : extra)
        if (code >= 1 && code <= 99999) recalcItem(lines.Files, "追加項目で", code);
}

bool AskPrintUnregisteredList() {
    return vb::MsgBox("リストを印刷しますか", vb::vbYesNo | vb::vbCritical, std::string("未登録データがあります")) != vb::vbNo;
}

}  // namespace editor
