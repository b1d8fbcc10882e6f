#pragma once
// A job for the quantity totals and the work-type rows: the basic and job
// prices and sheets of storetest::SheetArea, plus the job's record (job 123
// "道路改良", record 1), its breakdown lines and package prices with their
// package records.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "lists/pack_items.h"
#include "platform/vb/record_file.h"
#include "store/pack_record.h"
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
    // A package price (not composed) whose package record in ".RD2" holds
    // `items` in its machine slots, then its labour slots.
    int32_t packPrice(int32_t code, const std::vector<lists::PackItem>& items) {
        const int32_t r = job(code, 1000, [](store::TankaRecordB& t) { t.PackWorkType = 1; });
        store::PackRecord pack;
        pack.WorkTypeId = 1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto& codes = i < 3 ? pack.KCode : pack.RCode;
            auto& quantities = i < 3 ? pack.KEstQty : pack.REstQty;
            const std::size_t at = i < 3 ? i : i - 3;
            codes[at] = items[i].code;
            quantities[at + 1] = items[i].quantity;
        }
        store::PadPackRecords(openJob());
        vb::RecordFile(store::PackFilePath(openJob()), store::kPackRecordLength).put(r, pack.encode());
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
            store::WriteUchiLine(openJob(), ++n, u);
        }
    }
    static job::KojiRecord& jobRecordBuffer() { return job::state().JobRecordBuffer; }

    // The area emptied and set up again, for the next case of a table.
    void freshArea() {
        TearDown();
        std::filesystem::remove_all(area.path());
        SetUp();
    }
    // Price 900 (100 yen) reached through price 500 on breakdown line 1 of
    // quantity `lineQty`: as a line of quantity `itemQty` of 500's sheet, or
    // as an item of the package price 500.
    void throughOnePrice(double lineQty, bool package, double itemQty, int16_t sheetQty = 1, float multiplier = 1.0f,
                         double unitBase = 1.0) {
        job(900, 100);
        if (package) {
            packPrice(500, {{900, static_cast<float>(itemQty)}});
        } else {
            jobSheetOf(500, sheetQty, multiplier, unitBase);
            jobLine(500, 900, itemQty);
        }
        breakdown({{500, lineQty}});
    }

};

}  // namespace liststest
