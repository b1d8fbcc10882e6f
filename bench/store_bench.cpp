// Benchmarks of the record stores and the sheet recomputations on a generated
// data area: 100,000 basic unit prices, composed basic sheets nested two deep
// below 1,000 composed job prices (three levels in all).
//
//   bench_store_bench [--benchmark_filter=...]
//
// The area is written once into a temporary folder through the stores.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/paths.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "shell/paths.h"
#include "store/paths.h"
#include "store/recalc_runs.h"
#include "store/record_io.h"
#include "store/sheet_recompute.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace {

constexpr int32_t kBasicCount = 100000;
constexpr int32_t kLeafSheets = 200;    // level 3: plain prices only
constexpr int32_t kMiddleSheets = 200;  // level 2: two leaf sheets, a plain price, a rate line
constexpr int32_t kJobSheets = 1000;    // level 1: two middle sheets, two plain prices, a rate line
constexpr int32_t kLeafBase = 90001;    // codes of the leaf sheets
constexpr int32_t kMiddleBase = 80001;  // codes of the middle sheets

struct Area {
    std::filesystem::path folder;
    std::vector<std::pair<int32_t, int32_t>> jobSheets;  // .RDM record, code
    int32_t middleRecord = 0;                            // one middle sheet, for the basic recomputation
};

void AddBasicLine(int32_t owner, int32_t component, double qty, bool base2) {
    store::MeiLineRecordA line;
    line.ComponentCode = component;
    line.OwnerCode = owner;
    line.Quantity = qty;
    line.Base1Flag = " ";
    line.Base2Flag = base2 ? "1" : " ";
    store::state().MeiLineBufferA = line;
    store::WriteMeiLineA(store::recordCount<store::MeiLineRecordA>(shell::dataFile(store::files::kMeiLinesA)) + 1);
}

void AddJobLine(int32_t owner, int32_t component, double qty, bool base2) {
    store::MeiLineRecord line;
    line.ComponentCode = component;
    line.OwnerCode = owner;
    line.Quantity = {qty, qty};
    line.Base1Flag = " ";
    line.Base2Flag = base2 ? "1" : " ";
    store::state().MeiLineBuffer = line;
    store::WriteMeiLine(
        store::recordCount<store::MeiLineRecord>(store::jobPath(store::state().JobFileBase, store::files::kJobMeiLines)) + 1);
}

// Plain prices get codes 1..99999 in record order, except the codes of the
// composed sheets, which are appended after them with the job's prices.
Area& TheArea() {
    static Area area = [] {
        Area a;
        a.folder = std::filesystem::temp_directory_path() / "varnel_store_bench";
        std::filesystem::remove_all(a.folder);
        std::filesystem::create_directories(a.folder);
        shell::state().reset();
        store::state().reset();
        store::SlotIndex::forgetAll();
        shell::state().DataFolderPath = a.folder.string() + "/";
        shell::state().CurrentDistrict = 5;
        vb::setProgramFolder(a.folder.string());
        store::state().JobFileBase = "n0000001";

        std::fprintf(stderr, "writing the bench area in %s ...\n", a.folder.string().c_str());
        // Codes end at 99999: the records beyond the plain prices and the
        // sheets are deleted ones (blank, code 0), as a master collects them.
        int32_t written = 0;
        for (int32_t code = 1; code <= 99999; ++code) {
            if (code >= kMiddleBase && code < kLeafBase + kLeafSheets) continue;
            store::ClearTankaRecordA();
            store::TankaRecordA& t = store::state().TankaBufferA;
            t.Code = code;
            for (int d = 1; d <= 28; ++d) {
                t.Price[d] = 100 + (code * 7 + d * 13) % 5000;
                t.NijiPrice[d] = (code + d) % 50;
            }
            t.BudgetPrice = 90 + code % 4000;
            store::AppendTankaA();
            ++written;
        }
        for (; written < kBasicCount - kLeafSheets - kMiddleSheets; ++written) {
            store::ClearTankaRecordA();
            store::AppendTankaA();
        }
        for (int32_t k = 0; k < kLeafSheets; ++k) {
            const int32_t code = kLeafBase + k;
            store::ClearTankaRecordA();
            store::state().TankaBufferA.Code = code;
            store::state().TankaBufferA.MeisaiMark = "+";
            store::state().TankaBufferA.ZappiMode = "1";
            store::AppendTankaA();
            for (int i = 0; i < 5; ++i) AddBasicLine(code, 1 + (k * 37 + i * 11) % 70000, 0.5 + i, true);
            AddBasicLine(code, -2, 3, false);
        }
        for (int32_t k = 0; k < kMiddleSheets; ++k) {
            const int32_t code = kMiddleBase + k;
            store::ClearTankaRecordA();
            store::state().TankaBufferA.Code = code;
            store::state().TankaBufferA.MeisaiMark = "+";
            store::state().TankaBufferA.ZappiMode = "2";
            store::state().TankaBufferA.SheetQty = 10;
            a.middleRecord = store::AppendTankaA();
            AddBasicLine(code, kLeafBase + k, 2, true);
            AddBasicLine(code, kLeafBase + (k + 1) % kLeafSheets, 1.5, true);
            AddBasicLine(code, 1 + k * 13, 4, false);
            AddBasicLine(code, -3, 5, false);
        }
        for (int32_t k = 0; k < kJobSheets; ++k) {
            const int32_t code = 2000 + k;
            store::ClearTankaRecordB();
            store::state().TankaBufferB.Code = code;
            store::state().TankaBufferB.MeisaiMark = "+";
            const int32_t rec = store::AppendTankaB();
            a.jobSheets.emplace_back(rec, code);
            AddJobLine(code, kMiddleBase + k % kMiddleSheets, 1, true);
            AddJobLine(code, kMiddleBase + (k * 7 + 3) % kMiddleSheets, 0.25, true);
            AddJobLine(code, 5 + k, 3, false);
            AddJobLine(code, 60000 + k, 1.5, true);
            AddJobLine(code, -2, 2, false);
        }
        std::fprintf(stderr, "done\n");
        return a;
    }();
    return area;
}

void BM_FindBasicByCode(benchmark::State& bs) {
    TheArea();
    int32_t code = 99990;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(store::FindTankaByCodeA(code));
        code = code == 99990 ? 12345 : 99990;
    }
}
BENCHMARK(BM_FindBasicByCode)->Unit(benchmark::kMicrosecond);

void BM_RecalcBasicSheetAllDistricts(benchmark::State& bs) {
    Area& a = TheArea();
    for (auto _ : bs) {
        store::ReadTankaA(a.middleRecord);
        store::ListSheetLinesA();
        store::state().CurrentSheetRecordA = a.middleRecord;
        store::RecalcBasicSheet();
    }
}
BENCHMARK(BM_RecalcBasicSheetAllDistricts)->Unit(benchmark::kMicrosecond);

void BM_JobRecalcThousandLines(benchmark::State& bs) {
    Area& a = TheArea();
    for (auto _ : bs) {
        store::BeginJobRecalc();
        store::RecalcJobTopSheets(a.jobSheets);
    }
}
BENCHMARK(BM_JobRecalcThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
