#include "maint/copied_job_recalc.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "job/koji_store.h"
#include "platform/vb/interaction.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "shell/format.h"
#include "shell/rounding.h"
#include "shell/state.h"
#include "store/figure_bound.h"
#include "store/price_lookup.h"
#include "store/recalc_runs.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace maint {

std::string UnregisteredCodeMessage(const std::string& place, int32_t code) {
    return place + "で No " + shell::FormatAligned(code, "#####", 0) + "が未登録です";
}

namespace {

// The five amounts of a line: unit price, secondary product, execution
// budget, disposal cost, pipe material.
using Amounts = std::array<double, 5>;

Amounts amountsOf(double q, const store::TankaRecordB& p) {
    Amounts a{};
    a[0] = store::AmountOf(q, p.Price[1]);
    a[1] = store::AmountOf(q, p.NijiPrice[1]);
    a[2] = store::AmountOf(q, p.BudgetPrice[1]);
    if (p.MeisaiMark == "+") {
        a[3] = store::AmountOf(q, p.ShobunAmount[1]);
        a[4] = store::AmountOf(q, p.KanzaiAmount[1]);
    } else {
        if (p.PriceKind == "1" && a[0] > 0) a[3] = a[0];
        if (p.KanzaiFlag == "1") a[4] = a[0];
    }
    return a;
}

// A composed job price recomputed from its sheet (nested sheets first), in
// the run over the job being rechecked.
void recompute(store::RecalcRun& run, int32_t record, const store::TankaRecordB& price) {
    if (price.MeisaiMark == "+") store::RecalcJobTopSheet(run, record, price.Code);
}

void checkJobCode(store::RecalcRun& run, int32_t code, const char* place) {
    if (code <= 0) return;
    const store::Found<store::TankaRecordB> found = store::LookupTankaB(run.job, code);
    if (found) {
        recompute(run, found.record, found.value);
        return;
    }
    vb::MsgBox(UnregisteredCodeMessage(place, code), vb::vbOKOnly);
}

struct Level {
    int32_t row = 0;  // the open heading row, 0 none
    Amounts sums{};
};

// A heading row and the sums its level closed with.
struct Closed {
    int32_t row = 0;
    Amounts sums{};
};

void closeLevel(std::vector<Closed>& closed, Level& level) {
    if (level.row > 0) closed.push_back({level.row, level.sums});
    level.sums = {};
}

bool within(const Amounts& a) {
    for (double v : a)
        if (!(std::fabs(v) <= store::kAmountBound)) return false;
    return true;
}

// Refuses the copy, before anything of its sums is written, where a line's
// amounts, a heading's sums or the job's totals pass the amount bound (the
// adjusted prices made them): said in the words of the figure.
[[noreturn]] void refuse(const std::string& what) { store::RefusePastBound(store::AmountBoundRefusal("コピー先の" + what)); }

}  // namespace

job::KojiRecord RecalcCopiedJob(const store::JobFiles& files, const job::KojiRecord& rec, int32_t record) {
    // One run over the copy's files: each is looked at once, not at every line.
    const vb::FileRun fileRun;
    // A run of its own, which nothing stops (a stop would leave the nested
    // sheets as copied) and which shows nothing, basic prices at those of
    // the job's district.
    store::RecalcRun run = store::StartJobRecalc(files, rec.District, {.quiet = true});

    // Check pass.
    store::OpenUchiFiles(files);
    const int32_t count = store::UchiLineCount(files);
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t code = store::GetUchiLine(files, i).line.Code;
        if (code <= 0) continue;
        const store::ResolvedPrice p = store::ResolvePrice(files, code);
        if (p.isJob())
            recompute(run, p.record, p.job());
        else if (p.isBasic())
            vb::Beep();
        else
            vb::MsgBox(UnregisteredCodeMessage("内訳表", code), vb::vbOKOnly);
    }
    const std::array<int32_t, 9> piled = rec.TsumiageCodeCur;
    const int32_t extra = rec.TsuikaCode[1];
    for (int32_t code : piled) checkJobCode(run, code, "積上経費");
    checkJobCode(run, extra, "追加項目");

    // Totals pass: every sum added up and held to the amount bound first,
    // then the heading rows written.
    Amounts totals{};
    std::array<Level, 3> levels{};
    std::vector<Closed> closed;
    const int32_t lines = store::UchiLineCount(files);
    for (int32_t i = 1; i <= lines; ++i) {
        const store::UchiLine l = store::GetUchiLine(files, i);
        const int32_t code = l.line.Code;
        if (code > 0) {
            const store::ResolvedPrice p = store::ResolvePrice(files, code);
            if (!p.isJob() || p.job().Code <= 0) continue;
            const Amounts a = amountsOf(l.line.Quantity[1], p.job());
            if (!within(a)) refuse("内訳表の行の金額");
            for (std::size_t k = 0; k < a.size(); ++k) {
                totals[k] += a[k];
                for (Level& level : levels)
                    if (level.row > 0) level.sums[k] += a[k];
            }
        } else if (code >= -3 && code <= -1) {
            // A heading closes its own level and every level below it; only
            // its own level opens again, at this row.
            const auto own = static_cast<std::size_t>(-code - 1);
            for (std::size_t k = own; k < levels.size(); ++k) {
                closeLevel(closed, levels[k]);
                levels[k].row = 0;
            }
            levels[own].row = i;
        }
    }
    for (Level& level : levels) closeLevel(closed, level);
    for (const Closed& c : closed)
        if (!within(c.sums))
            refuse("内訳表の見出し「" + text::rtrimBlanks(store::GetUchiLine(files, c.row).line.HeadingName) + "」の計");
    if (!within(totals)) refuse("直接工事費");
    for (const Closed& c : closed) {
        store::UchiLine l = store::GetUchiLine(files, c.row);
        l.line.Amount[1] = c.sums[0];
        l.line.NijiAmount[1] = c.sums[1];
        l.line.BudgetAmount[1] = c.sums[2];
        l.line.ShobunAmount = c.sums[3];
        l.ext.KanzaiAmount[1] = c.sums[4];
        store::WriteUchiLine(files, c.row, l);
    }

    job::KojiRecord out = record > 0 ? job::GetKojiRecord(record) : rec;
    // cut: the direct cost, a sum of whole-yen amounts, cut by the shared rule
    out.DirectCost[1] = shell::RoundAmountBySetting(totals[0], out.DirectRounding);
    out.DirectCostNiji[1] = totals[1];
    out.DirectCostJikko[1] = totals[2];
    out.DisposalInDirect[1] = totals[3];
    out.PipeMaterialCost[1] = totals[4];
    if (record > 0) job::PutKojiRecord(record, out);
    return out;
}

}  // namespace maint
