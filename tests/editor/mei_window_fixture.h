#pragma once
// The detail-sheet window on the sample data area: a job's breakdown opened
// from the job form, composed job prices with sheet lines written straight
// into the job's files, and the sheet windows of the slots reached by number.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/mei_entry.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/dic_db.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "uchi_window_fixture.h"

namespace editortest {

class MeiWindow : public UchiWindow {
protected:
    void SetUp() override {
        editor::meiBSlots().reset();
        UchiWindow::SetUp();
    }
    void TearDown() override {
        editor::meiBSlots().reset();
        UchiWindow::TearDown();
    }

    // The breakdown of new job `number`, priced for work area 1 in `district`.
    editor::uchi& openBreakdown(const char* number, int16_t district = 1) {
        editor::uchi& u = UchiWindow::openBreakdown(number);
        shell::state().WorkArea = 1;
        shell::state().CurrentDistrict = district;
        return u;
    }

    // A composed job price whose sheet holds these lines (code, current
    // quantity), as stored before any calculation; its .RDM record. `code2`
    // gives the price its second code when not empty.
    static int32_t jobSheet(int32_t code, const std::vector<std::pair<int32_t, double>>& lines,
                            const std::string& code2 = {}) {
        return jobSheetIn(job::ShownJobFiles(), code, lines, code2);
    }
    // The same in the files of another job.
    static int32_t jobSheetIn(const store::JobFiles& files, int32_t code,
                              const std::vector<std::pair<int32_t, double>>& lines, const std::string& code2 = {}) {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = code;
        b.Name = "明細" + std::to_string(code);
        if (!code2.empty()) b.Code2 = code2;
        b.MeisaiMark = "+";
        const int32_t rec = store::AppendTankaB(files);
        for (auto [c, q] : lines) {
            store::ClearMeiLine();
            auto& l = store::state().MeiLineBuffer;
            l.ComponentCode = c;
            l.OwnerCode = code;
            l.Quantity = {0, q};
            store::AppendMeiLine(files);
        }
        return rec;
    }
    // Lines of these codes, each at quantity `qty`.
    static std::vector<std::pair<int32_t, double>> linesOf(const std::vector<int32_t>& codes, double qty) {
        std::vector<std::pair<int32_t, double>> out;
        for (int32_t c : codes) out.emplace_back(c, qty);
        return out;
    }

    static store::TankaRecordB jobPrice(int32_t rec) {
        store::BlankTankaStringsB();
        store::ReadTankaB(job::ShownJobFiles(), rec);
        return store::state().TankaBufferB;
    }
    static double basicPrice(int32_t code) {
        store::FindTankaByCodeA(code);
        return store::state().TankaBufferA.Price[1];
    }

    // Job `job`'s breakdown holding twice the composed job price `code` whose
    // sheet has these lines (priced as stored sheets are), and that sheet
    // opened in slot 1 from the breakdown's first row. `header`, when given,
    // changes the sheet's stored header before the window reads it.
    editor::MEI_b& sheetFromBreakdown(const char* job, int32_t code, const std::vector<std::pair<int32_t, double>>& lines,
                                      const std::function<void(store::TankaRecordB&)>& header = {}) {
        editor::uchi& u = openBreakdown(job);
        const int32_t record = jobSheet(code, lines);
        if (header) {
            store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
            header(h);
            store::WriteTankaB(job::ShownJobFiles(), record, h);
        }
        editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), record);
        editor::RecomputeMeiSheet(sheet);
        typeEnter(u.ss, std::to_string(code).c_str());
        typeEnter(u.ss, "2");
        u.ss.setActiveCell(2, 1);
        EXPECT_NE(editor::OpenMeiSheetB(1, record, u, editor::CommandOf(u, "ss")), nullptr);
        return slot(1);
    }

    // Job 36, written beside the open job (which stays as it was): the plain
    // price 2001 (700) and the sheet 2100 of these lines.
    void referenceJob36(const std::vector<std::pair<int32_t, double>>& sheetLines) {
        job::KojiRecord rec;
        rec.JobNo = 36;
        rec.JobName1 = "参照工事";
        job::StoreKojiRecordWithSlot(job::RecordForNewJob(), rec);
        const store::JobFiles job36 = job::JobFilesOf(36);
        store::TankaRecordB p;
        p.Code = 2001;
        p.Name = "参照単価";
        p.Price = {700, 700};
        store::AppendTankaB(job36, p);
        jobSheetIn(job36, 2100, sheetLines);
    }

    static void doubleClick(ui::Grid& g, int col, int row) {
        g.showCell(col, row);
        const QPoint at = g.cellRect(col, row).center();
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.view()->viewport(), Qt::LeftButton, {}, at);
    }
    // A number shown in a cell or label ("1,234" or blank).
    static double number(const std::string& cell) {
        std::string digits;
        for (char c : cell)
            if (c != ',' && c != ' ') digits += c;
        return std::stod(digits.empty() ? "0" : digits);
    }
    // The job's direct cost as stored in its record.
    static double directCost() {
        job::ReadKojiRecord(job::state().CurrentJobRecord);
        return job::state().JobRecordBuffer.DirectCost[1];
    }
    // The sheet window of slot `s`, made active.
    editor::MEI_b& slot(int16_t s) {
        editor::MEI_b* w = editor::meiBSlots().loaded(s);
        EXPECT_NE(w, nullptr) << "slot " << s;
        activate(*w);
        return *w;
    }
};

}  // namespace editortest
