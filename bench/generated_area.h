#pragma once
// The generated data area the benchmarks share, written through the stores
// into the data folder set in shell::state(): at full size 100,000 basic
// unit prices of which 10,000 are composed, nested three levels deep (2,000
// top sheets over 3,000 middle sheets over 5,000 leaf sheets, every district
// priced), and a job (job 1 of the area, GeneratedJob) of 1,000 composed job prices each
// over two middle sheets. A divisor gives the same shape at 1/divisor of
// every count (the codes spread over 1/divisor of the range).
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "shell/paths.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/job_files.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace bench {

struct AreaShape {
    int32_t divisor = 1;
    int32_t codeSpan() const { return 100000 / divisor; }
    int32_t basicCount() const { return 100000 / divisor; }
    int32_t topSheets() const { return 2000 / divisor; }     // two middle sheets, two plain prices, a rate line
    int32_t middleSheets() const { return 3000 / divisor; }  // two leaf sheets, a plain price, a rate line
    int32_t leafSheets() const { return 5000 / divisor; }    // five plain prices and a rate line
    int32_t jobSheets() const { return 1000 / divisor; }     // two middle sheets, two plain prices, a rate line
    int32_t topBase() const { return codeSpan() * 8 / 10 + 1; }
    int32_t middleBase() const { return codeSpan() * 85 / 100 + 1; }
    int32_t leafBase() const { return codeSpan() * 9 / 10 + 1; }
    bool isSheetCode(int32_t code) const {
        return (code >= topBase() && code < topBase() + topSheets()) ||
               (code >= middleBase() && code < middleBase() + middleSheets()) ||
               (code >= leafBase() && code < leafBase() + leafSheets());
    }
};

inline void AddBasicLine(int32_t owner, int32_t component, double qty, bool base2) {
    store::MeiLineRecordA line;
    line.ComponentCode = component;
    line.OwnerCode = owner;
    line.Quantity = qty;
    line.Base1Flag = " ";
    line.Base2Flag = base2 ? "1" : " ";
    store::state().MeiLineBufferA = line;
    store::WriteMeiLineA(store::recordCount<store::MeiLineRecordA>(shell::dataFile(store::files::kMeiLinesA)) + 1);
}

// The job the area holds.
inline store::JobFiles GeneratedJob() { return {shell::state().DataFolderPath, "n0000001"}; }

inline void AddJobLine(int32_t owner, int32_t component, double qty, bool base2) {
    store::MeiLineRecord line;
    line.ComponentCode = component;
    line.OwnerCode = owner;
    line.Quantity = {qty, qty};
    line.Base1Flag = " ";
    line.Base2Flag = base2 ? "1" : " ";
    store::state().MeiLineBuffer = line;
    store::WriteMeiLine(GeneratedJob(),
                        store::recordCount<store::MeiLineRecord>(GeneratedJob().path(store::files::kJobMeiLines)) + 1);
}

inline int32_t AddSheetA(int32_t code, const char* zappiMode, int16_t sheetQty) {
    store::ClearTankaRecordA();
    store::TankaRecordA& t = store::state().TankaBufferA;
    t.Code = code;
    t.MeisaiMark = "+";
    t.ZappiMode = zappiMode;
    t.SheetQty = sheetQty;
    return store::AppendTankaA();
}

// Plain prices get the codes that no sheet has, in record order; deleted
// records (blank, code 0) follow, as a master collects them; the composed
// sheets come last. The job's composed prices: their .RDM record and code.
inline std::vector<std::pair<int32_t, int32_t>> WriteGeneratedArea(const AreaShape& s) {
    const int32_t span = s.codeSpan();
    int32_t written = 0;
    for (int32_t code = 1; code <= span - 1; ++code) {
        if (s.isSheetCode(code)) continue;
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
    for (; written < s.basicCount() - s.topSheets() - s.middleSheets() - s.leafSheets(); ++written) {
        store::ClearTankaRecordA();
        store::AppendTankaA();
    }
    for (int32_t k = 0; k < s.leafSheets(); ++k) {
        const int32_t code = s.leafBase() + k;
        AddSheetA(code, "1", 0);
        for (int i = 0; i < 5; ++i) AddBasicLine(code, 1 + (k * 37 + i * 11) % (span * 7 / 10), 0.5 + i, true);
        AddBasicLine(code, -2, 3, false);
    }
    for (int32_t k = 0; k < s.middleSheets(); ++k) {
        const int32_t code = s.middleBase() + k;
        AddSheetA(code, "2", 10);
        AddBasicLine(code, s.leafBase() + k % s.leafSheets(), 2, true);
        AddBasicLine(code, s.leafBase() + (k * 3 + 1) % s.leafSheets(), 1.5, true);
        AddBasicLine(code, 1 + k * 13, 4, false);
        AddBasicLine(code, -3, 5, false);
    }
    for (int32_t k = 0; k < s.topSheets(); ++k) {
        const int32_t code = s.topBase() + k;
        AddSheetA(code, "1", 0);
        AddBasicLine(code, s.middleBase() + k % s.middleSheets(), 1, true);
        AddBasicLine(code, s.middleBase() + (k * 7 + 3) % s.middleSheets(), 0.25, true);
        AddBasicLine(code, 5 + k, 3, false);
        AddBasicLine(code, span * 6 / 10 + k, 1.5, true);
        AddBasicLine(code, -2, 2, false);
    }
    std::vector<std::pair<int32_t, int32_t>> jobSheets;
    for (int32_t k = 0; k < s.jobSheets(); ++k) {
        const int32_t code = 2000 + k;
        store::ClearTankaRecordB();
        store::state().TankaBufferB.Code = code;
        store::state().TankaBufferB.MeisaiMark = "+";
        const int32_t rec = store::AppendTankaB(GeneratedJob());
        jobSheets.emplace_back(rec, code);
        AddJobLine(code, s.middleBase() + k % s.middleSheets(), 1, true);
        AddJobLine(code, s.middleBase() + (k * 7 + 3) % s.middleSheets(), 0.25, true);
        AddJobLine(code, 5 + k, 3, false);
        AddJobLine(code, span * 6 / 10 + k, 1.5, true);
        AddJobLine(code, -2, 2, false);
    }
    return jobSheets;
}

}  // namespace bench
