#pragma once
// The sample area with its job and the low-bid threshold rules, whose Singles
// and Doubles hold figures that their shown text does not give back: 1/3,
// 12,345.678, 15,234.125, 1,234.5678, 123,456.78 and a calculation group's
// quotient, in the sheet headers of both books, the sheet lines, the
// breakdown, the job, the whole work, the correction tables, the work-type
// master and the low-bid rules.
// Every figure worked from them (the sheets' prices, the breakdown's totals,
// the indirect costs) is worked by the program's own runs afterwards, so
// the area is as the program leaves it: a window that only shows it has
// nothing to write.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/estimate_recalc.h"
#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"
#include "job/file_names.h"
#include "job/hosei_tables.h"
#include "job/keihi_compute.h"
#include "job/kijun.h"
#include "job/koji_store.h"
#include "job/koshu_record.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "job/zentai_store.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/cost_item_names.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/recalc_runs.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "tools/sample_area.h"
#include "tools/kept_program_state.h"
#include "tools/sample_job.h"

namespace oddfigures {

// Figures whose 7 (Single) or 15 (Double) shown digits read back as another
// figure of their field.
inline constexpr float kThird = 1.0f / 3.0f;      // 3eaaaaab, shown 0.3333333
inline constexpr float kWorkQty = 12345.678f;     // 4640e6b6, shown 12345.68
inline constexpr float kEighths = 15234.125f;     // exact, shown 15234.13
inline constexpr float kMultiplier = 1234.5678f;  // 449a522b, shown 1234.568
inline constexpr float kBasicWorkQty = 123456.78f;  // 47f12064, shown 123456.8
// A work quantity as a calculation group divides it in Single: 1,000 per 7.
inline constexpr float kGroupQuotient = 1000.0f / 7.0f;  // 430edb6e, shown 142.8571
inline constexpr double kThirdDouble = 1.0 / 3.0;    // shown 0.333333333333333
// A correction factor, 1 and a third.
inline constexpr float kFactor = 1.0f + 1.0f / 3.0f;  // 3faaaaab, shown 1.333333
// A rule's lower limit in tenths of the work price, 7.5 and a third.
inline constexpr float kLowerTenths = 7.5f + 1.0f / 3.0f;  // 40faaaab, shown 7.833333

// The composed prices whose sheets carry them.
inline constexpr int32_t kBasicSheet = 5001;
inline constexpr int32_t kJobSheet = 2011;
inline constexpr int32_t kOtherJobSheet = 2012;

namespace detail {

inline store::JobFiles job() { return job::JobFilesOf(sample::kSampleJobNo); }

inline void editTankaA(int32_t code, const std::function<void(store::TankaRecordA&)>& edit) {
    const int32_t r = store::FindTankaRecordA(code);
    store::TankaRecordA a = store::GetTankaA(r);
    edit(a);
    store::WriteTankaA(r, a);
}

inline void editTankaB(int32_t code, const std::function<void(store::TankaRecordB&)>& edit) {
    const auto found = store::LookupTankaB(job(), code);
    store::TankaRecordB b = found.value;
    edit(b);
    store::WriteTankaB(job(), found.record, b);
}

inline void placeFigures() {
    // The basic master: a sheet's header, a line's quantity, a price.
    editTankaA(kBasicSheet, [](store::TankaRecordA& a) {
        a.SekouQty = kBasicWorkQty;
        a.Multiplier = kThird;
        a.QtyFactor = kThird;
        a.UnitBase = 12345.678;
    });
    for (int32_t r = 1; r <= store::MeiLineCountA(); ++r) {
        store::MeiLineRecordA line = store::GetMeiLineA(r);
        if (line.OwnerCode == 5101 && line.ComponentCode == kBasicSheet) {
            line.Quantity = kThirdDouble;
            store::WriteMeiLineA(r, line);
        }
    }
    editTankaA(241, [](store::TankaRecordA& a) {
        for (int d = 1; d <= 28; ++d) a.Price[d] = 1000.0 / 3.0;
        a.BudgetPrice = 123456.78;
    });

    // The job's sheets: headers, a line, the calculated price's quantity.
    editTankaB(kJobSheet, [](store::TankaRecordB& b) {
        b.SekouQty = kWorkQty;
        b.Multiplier = kThird;
    });
    editTankaB(kOtherJobSheet, [](store::TankaRecordB& b) {
        b.SekouQty = kEighths;
        b.Multiplier = kMultiplier;
        b.UnitBase = kThirdDouble;
    });
    editTankaB(sample::kCalculatedPrice, [](store::TankaRecordB& b) { b.SekouQty = kGroupQuotient; });
    editTankaB(2001, [](store::TankaRecordB& b) {
        b.QtyFactor = kThird;
        b.Price = {123456.78, 123456.78};
    });
    for (int32_t r = 1; r <= store::MeiLineCount(job()); ++r) {
        store::MeiLineRecord line = store::GetMeiLine(job(), r);
        if (line.OwnerCode == kJobSheet && line.ComponentCode == 211) {
            line.Quantity = {kThirdDouble, kThirdDouble};
            store::WriteMeiLine(job(), r, line);
        }
    }

    // The breakdown: a line's quantity.
    for (int32_t r : store::ListUchiLines(job())) {
        store::UchiLine line = store::GetUchiLine(job(), r);
        if (line.line.Code == 5102) {
            line.line.Quantity = {kThirdDouble, kThirdDouble};
            store::WriteUchiLine(job(), r, line);
        }
        if (line.line.Code == 2001) {
            line.line.Quantity = {12345.678, 12345.678};
            store::WriteUchiLine(job(), r, line);
        }
    }

    // The correction tables, as the program writes them: seven digits of
    // each Single in the text file.
    job::HoseiParameters hosei = job::DefaultHoseiParameters();
    hosei.HoseiKyotuFactors[0][1] = kFactor;
    hosei.KankyoHoseiFactors[2] = kThird;
    hosei.IppanKanriRateTable[1].A = kMultiplier;
    job::SaveHoseiTables(hosei);

    // The work-type master: the job's own work type and another.
    for (int n : {1, 4}) {
        job::KoshuRecord k = job::ReadKoshuRecord(n);
        k.KyotuLowRate = n == 4 ? 12.53f : kThird;
        k.KyotuA = n == 4 ? kMultiplier : kWorkQty;
        k.GenbaHighRate = n == 4 ? 17.77f : kThird;
        k.GenbaB = n == 4 ? -0.1853f : -kThird;
        job::WriteKoshuRecord(n, k);
    }
}

// The figures worked from them, as the program's runs work them: every
// composed basic price, the job's sheets and breakdown, the whole work and
// the job's indirect costs.
inline void workFigures() {
    {
        store::RecalcRun run = store::StartBasicRecalc();
        std::vector<int32_t> records;
        for (int32_t r = 1; r <= store::TankaRecordCountA(); ++r) records.push_back(r);
        store::RecalcBasicCandidates(run, records);
    }
    job::State& s = job::state();
    s.CurrentJobNo = sample::kSampleJobNo;
    job::FindJobSlot(sample::kSampleJobNo);
    job::ReadKojiRecord(s.CurrentJobRecord);
    editor::UchiLines lines = editor::LoadUchiLines(job());
    editor::RunEstimateRecalc(lines, s.JobRecordBuffer, store::RecalcRunOptions{.quiet = true});
    editor::ComputeUchiTotals(lines);

    job::LoadHoseiTables();
    job::ReadKojiRecord(s.CurrentJobRecord);
    s.JobRecordBuffer.KyotuFactor[1] = kFactor;
    s.JobRecordBuffer.GenbaFactor[1] = kThird;
    s.JobRecordBuffer.ImageUpRate[1] = kThird;
    job::WriteKojiRecord(s.CurrentJobRecord);
    const int32_t wr = job::FindZentaiRecord(sample::kSampleWholeWorkNo);
    job::ZentaiRecord w = job::ReadZentaiRecord(wr);
    w.ZentaiHoseiKyotu = kThird;
    w.ZentaiHoseiGenba = kFactor;
    w.ZentaiHoseiKankyo = kThird;
    w.ZentaiChokko = s.JobRecordBuffer.DirectCost[1];
    w.ZentaiKanzai = s.JobRecordBuffer.PipeMaterialCost[1];
    job::TakePiledUpIntoZentai(w, job::PiledUpOf(job(), s.JobRecordBuffer));
    job::StoreZentai(wr, job::CalcZentaiKeihi(w).Record, false);
    job::RecalcKojiKeihi(s.JobRecordBuffer, s.CurrentJobRecord, job::PiledUpOf(job(), s.JobRecordBuffer));
}

}  // namespace detail

// Writes the area into `root`/area with its shared folder `root`/adata
// (the program folder `root`/prog), the shared state put back afterwards.
inline void writeOddFiguresArea(const std::filesystem::path& root) {
    const std::string area = (root / "area").string();
    sample::writeSampleArea(area);
    sample::writeSampleJob(area);
    sample::writeSampleKijunRules((root / "adata").string());
    {
        vb::RecordFile f((root / "adata" / "kijun.mas").string(), job::KijunRecord::kLength);
        job::KijunRecord k = job::KijunRecord::decode(f.get(sample::kSampleKijunRule));
        k.ChosaLower = kLowerTenths;
        f.put(sample::kSampleKijunRule, k.encode());
    }

    const sample::KeptProgramState kept;
    std::filesystem::create_directories(root / "prog");
    vb::setProgramFolder((root / "prog").string());
    shell::state().DataFolderPath = area + "/";
    shell::state().CurrentDistrict = sample::kSampleJobDistrict;
    store::SlotIndex::forgetAll();
    store::LoadCostItemNames();
    detail::placeFigures();
    detail::workFigures();
}

}  // namespace oddfigures
