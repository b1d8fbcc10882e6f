#pragma once
// A job for the quantity totals and the work-type rows: the basic and job
// prices and sheets of storetest::SheetArea, plus the job's record (job 123
// "道路改良", record 1), its breakdown lines and a table of package items
// that stands in for the package records.
#include <map>
#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "lists/pack_items.h"
#include "store/sheet_area.h"
#include "store/uchi_store.h"

namespace liststest {

struct BreakdownLine {
    int32_t code;
    double qty = 0;
    std::string heading = "";
    double amount = 0;
};

class QtyJob : public storetest::SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        shell::state().CurrentDistrict = 1;
        job::ClearJobRecord();
        auto& k = job::state().JobRecordBuffer;
        k.JobNo = 123;
        k.JobName1 = "道路改良";
        job::WriteKojiRecord(1);
        job::state().CurrentJobRecord = 1;
        job::state().CurrentJobNo = 123;
        previous_ = lists::SetPackItemSource([this](int32_t r) {
            const auto it = packs_.find(r);
            return it == packs_.end() ? std::vector<lists::PackItem>{} : it->second;
        });
    }
    void TearDown() override {
        lists::SetPackItemSource(previous_);
        SheetArea::TearDown();
    }

    // A composed job price with its sheet quantity, multiplier and
    // conversion value.
    int32_t jobSheetOf(int32_t code, int16_t sheetQty = 1, float multiplier = 1.0f, double unitBase = 1.0) {
        return jobSheet(code, [&](store::TankaRecordB& t) {
            t.SheetQty = sheetQty;
            t.Multiplier = multiplier;
            t.UnitBase = unitBase;
        });
    }
    // A package price (not composed) whose items are `items`.
    int32_t packPrice(int32_t code, std::vector<lists::PackItem> items) {
        const int32_t r = job(code, 1000, [](store::TankaRecordB& t) { t.PackWorkType = 1; });
        packs_[r] = std::move(items);
        return r;
    }
    // Breakdown lines 1.. of the job (headings with their name and amount).
    static void breakdown(const std::vector<BreakdownLine>& lines) {
        int32_t n = 0;
        for (const BreakdownLine& l : lines) {
            store::UchiLine u;
            u.line.Code = l.code;
            u.line.Quantity = {0, l.qty};
            u.line.Amount = {0, l.amount};
            if (!l.heading.empty()) u.line.HeadingName = l.heading;
            store::WriteUchiLine(++n, u);
        }
    }
    static job::KojiRecord& jobRecordBuffer() { return job::state().JobRecordBuffer; }

    std::map<int32_t, std::vector<lists::PackItem>> packs_;
    lists::PackItemSource previous_;
};

}  // namespace liststest
