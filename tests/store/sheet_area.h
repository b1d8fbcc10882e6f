#pragma once
// A scratch data area with basic and job unit prices and their detail sheets,
// built through the stores, for the tests of the sheet recomputations and the
// recalculation runs. Prices are the same in every district unless a test
// sets them; the current district is 2.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/record_file.h"
#include "support/area_job.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "shell/paths.h"
#include "store/job_files.h"
#include "store/recalc_progress.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/store_fixture.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace storetest {

// Records what a run shows in its stop dialog.
class RecordingProgress : public store::RecalcProgress {
public:
    std::vector<std::string> captions{std::vector<std::string>(10)};
    std::vector<std::pair<int, std::string>> finished;  // level and caption when painted white
    std::string notices;
    // Called whenever a level label gets its first caption (a level starts).
    std::function<void(int)> onLevelStart;

    void setLevelCaption(int level, const std::string& caption) override {
        const bool starting = captions[level].empty() || caption.find(captions[level]) != 0;
        captions[level] = caption;
        if (starting && onLevelStart) onLevelStart(level);
    }
    void setLevelColour(int level, int colour) override {
        if (colour == 15) finished.emplace_back(level, captions[level]);
    }
    void appendNotice(const std::string& text) override { notices += text; }

    // Levels in the order their sheets were written.
    std::vector<int> finishOrder() const {
        std::vector<int> out;
        for (const auto& f : finished) out.push_back(f.first);
        return out;
    }
    // How many times the sheet with this code was written.
    int timesWritten(int32_t code) const {
        const std::string key = "( " + std::to_string(code) + " )";
        int n = 0;
        for (const auto& f : finished) n += f.second.find(key) != std::string::npos;
        return n;
    }
};

class SheetArea : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        shell::state().CurrentDistrict = 2;
    }

    // The job the tests price: job 1 of the area.
    static store::JobFiles openJob() { return testsupport::areaJob("n0000001"); }

    // ---- basic master ------------------------------------------------------
    int32_t basic(int32_t code, double price, const std::function<void(store::TankaRecordA&)>& more = {}) {
        store::ClearTankaRecordA();
        store::TankaRecordA& t = store::state().TankaBufferA;
        t.Code = code;
        for (int d = 1; d <= 28; ++d) t.Price[d] = price;
        if (more) more(t);
        return store::AppendTankaA();
    }
    int32_t basicSheet(int32_t code, const std::function<void(store::TankaRecordA&)>& more = {}) {
        return basic(code, 0, [&](store::TankaRecordA& t) {
            t.MeisaiMark = "+";
            if (more) more(t);
        });
    }
    int32_t basicLine(int32_t owner, int32_t component, double qty, bool base1 = false, bool base2 = false) {
        store::MeiLineRecordA line;
        line.ComponentCode = component;
        line.OwnerCode = owner;
        line.Quantity = qty;
        line.Base1Flag = base1 ? "1" : " ";
        line.Base2Flag = base2 ? "1" : " ";
        const int32_t r = store::recordCount<store::MeiLineRecordA>(shell::dataFile(store::files::kMeiLinesA)) + 1;
        store::state().MeiLineBufferA = line;
        store::WriteMeiLineA(r);
        return r;
    }
    store::TankaRecordA basicRecord(int32_t r) const {
        return store::readRecord<store::TankaRecordA>(shell::dataFile(store::files::kTankaData), r);
    }
    std::string basicBytes(int32_t r) const {
        return vb::RecordFile(shell::dataFile(store::files::kTankaData), store::TankaRecordA::kLength).get(r);
    }

    // ---- the job's own prices ------------------------------------------------
    int32_t job(int32_t code, double price, const std::function<void(store::TankaRecordB&)>& more = {}) {
        store::ClearTankaRecordB();
        store::TankaRecordB& t = store::state().TankaBufferB;
        t.Code = code;
        t.Price = {price, price};
        if (more) more(t);
        return store::AppendTankaB(openJob());
    }
    int32_t jobSheet(int32_t code, const std::function<void(store::TankaRecordB&)>& more = {}) {
        return job(code, 0, [&](store::TankaRecordB& t) {
            t.MeisaiMark = "+";
            if (more) more(t);
        });
    }
    int32_t jobLine(int32_t owner, int32_t component, double qty, bool base1 = false, bool base2 = false,
                    double initialQty = -1) {
        store::MeiLineRecord line;
        line.ComponentCode = component;
        line.OwnerCode = owner;
        line.Quantity = {initialQty < 0 ? qty : initialQty, qty};
        line.Base1Flag = base1 ? "1" : " ";
        line.Base2Flag = base2 ? "1" : " ";
        const int32_t r =
            store::recordCount<store::MeiLineRecord>(openJob().path(store::files::kJobMeiLines)) + 1;
        store::state().MeiLineBuffer = line;
        store::WriteMeiLine(openJob(), r);
        return r;
    }
    store::TankaRecordB jobRecord(int32_t r) const {
        return store::readRecord<store::TankaRecordB>(openJob().path(store::files::kJobTankaData), r);
    }
    std::string jobBytes(int32_t r) const {
        return vb::RecordFile(openJob().path(store::files::kJobTankaData), store::TankaRecordB::kLength)
            .get(r);
    }
};

}  // namespace storetest
