#pragma once
// The scratch data area of tests/support/data_area.h with one job (record 1
// of N_KOJI.RDM, job files "n0000001"), helpers to register unit prices and to
// write breakdown lines, and the shared state of the stores, the job and the
// editor reset around each test as well.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/uchi_lines.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "shell/state.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/data_area.h"

namespace editortest {

// A unit price as the tests describe it.
struct Price {
    int32_t code;
    double main, niji, budget;
    std::string kind = " ";     // "1" disposal
    std::string pipe = " ";     // "1" pipe material
    bool composed = false;
    double shobunPart = 0, kanzaiPart = 0;
};

struct Line {
    int32_t code;
    double qty = 0;
    bool dewater = false;
    std::string heading = "";
};

class EditorTest : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        shell::state().CurrentDistrict = 1;
        job::ClearJobRecord();
        job::state().JobRecordBuffer.JobNo = 1;
        job::WriteKojiRecord(1);
        job::state().CurrentJobRecord = 1;
        job::state().CurrentJobNo = 1;
    }
    // A basic unit price; its district-1 price is `p.main`, district d's is
    // p.main + d - 1 (so a wrong district shows).
    static void basicPrice(const Price& p) {
        store::ClearTankaRecordA();
        auto& a = store::state().TankaBufferA;
        a.Code = p.code;
        a.Name = "基本" + std::to_string(p.code);
        for (int d = 1; d <= 28; ++d) {
            a.Price[d] = p.main + (p.main != 0 ? d - 1 : 0);
            a.NijiPrice[d] = p.niji;
        }
        a.BudgetPrice = p.budget;
        a.PriceKind = p.kind;
        a.KanzaiFlag = p.pipe;
        a.MeisaiMark = p.composed ? "+" : " ";
        a.ShobunAmount = p.shobunPart;
        a.KanzaiAmount = p.kanzaiPart;
        store::AppendTankaA();
    }
    static void jobPrice(const Price& p) {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = p.code;
        b.Name = "工事" + std::to_string(p.code);
        b.Price = {p.main / 2, p.main};  // element 0 differs: only element 1 counts
        b.NijiPrice = {0, p.niji};
        b.BudgetPrice = {0, p.budget};
        b.PriceKind = p.kind;
        b.KanzaiFlag = p.pipe;
        b.MeisaiMark = p.composed ? "+" : " ";
        b.ShobunAmount = {0, p.shobunPart};
        b.KanzaiAmount = {0, p.kanzaiPart};
        store::AppendTankaB(job::ShownJobFiles());
    }
    // Writes the lines as records 1.. of the breakdown and returns the row map.
    static editor::UchiLines writeLines(const std::vector<Line>& ls) {
        int32_t n = 0;
        for (const Line& l : ls) {
            store::ClearUchiRecord();
            auto& u = store::state().UchiLineBuffer;
            u.Code = l.code;
            u.Quantity = {0, l.qty};
            u.DewaterMark = l.dewater ? "1" : " ";
            if (!l.heading.empty()) u.HeadingName = l.heading;
            store::WriteUchiLine(job::ShownJobFiles(), ++n);
        }
        return editor::LoadUchiLines(job::ShownJobFiles());
    }
    static store::UchiRecord lineRecord(int32_t rec) {
        store::ClearUchiRecord();
        store::ReadUchiLine(job::ShownJobFiles(), rec);
        return store::state().UchiLineBuffer;
    }
    static store::UchiExtRecord extRecord(int32_t rec) {
        store::ClearUchiRecord();
        store::ReadUchiLine(job::ShownJobFiles(), rec);
        return store::state().UchiExtBuffer;
    }
    static job::KojiRecord jobRecord() {
        job::ReadKojiRecord(1);
        return job::state().JobRecordBuffer;
    }
    static void updateJob(const std::function<void(job::KojiRecord&)>& change) {
        job::ReadKojiRecord(1);
        change(job::state().JobRecordBuffer);
        job::WriteKojiRecord(1);
    }
};

}  // namespace editortest
