// Every writer of a record that holds figures keeps them within their
// bounds: a price, a line's or a heading's amount and a job's direct cost
// within 10^14, every other number of those records within 10^15. A figure
// past its bound is refused in the words of an input's refusal, as a refusal
// by name, and nothing of the record is written; at the bound it is stored;
// a figure the file already holds (an older build's record written back
// with another field changed) is written back as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_store.h"
#include "job_fixture.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/mei_store.h"
#include "store/record_io.h"
#include "store/sheet_recompute.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/folder_files.h"

namespace figure_bound_writers_test {

// Both bounds are whole numbers far below 2^53, so a double holds them and each bound + 2 exactly.
// A case that adds 2 is therefore truly past the limit and not rounded back onto it.
constexpr double kAmount = 100000000000000;   // 10^14, written out
constexpr double kFigure = 1000000000000000;  // 10^15
// The part of a refusal after the figure's name, with the limits in plain digits. The cases
// compare whole texts, so a limit shown as 1E+14 would fail them.
const std::string kAmountRange = "は -100000000000000～100000000000000 の範囲で設定してください";
const std::string kFigureRange = "は -1000000000000000～1000000000000000 の範囲で設定してください";

// Stores a record of each kind the cases write, so a refused write has something it could have
// damaged. The job number and record are set before files() is first called, because the price,
// heading and sheet files belong to the shown job. The sheet line ties two records together:
// component 101 is the basic price's code, owner 2001 the job price's.
class FigureBoundWriters : public jobtest::JobFolders {
protected:
    void SetUp() override {
        JobFolders::SetUp();
        job::KojiRecord rec;
        rec.JobNo = 7;
        rec.JobName1 = "工事";
        job::StoreKojiRecordWithSlot(1, rec);
        job::state().CurrentJobNo = 7;
        job::state().CurrentJobRecord = 1;
        store::TankaRecordB b;
        b.Code = 2001;
        store::WriteTankaB(files(), 1, b);
        store::TankaRecordA a;
        a.Code = 101;
        store::WriteTankaA(1, a);
        store::WriteUchiLine(files(), 1, store::UchiLine{});
        store::MeiLineRecord l;
        l.ComponentCode = 101;
        l.OwnerCode = 2001;
        l.Quantity = {1, 1};
        store::AppendMeiLine(files(), l);
        job::ZentaiRecord w;
        w.ZentaiNo = 1;
        job::WriteZentaiRecord(1, w);
    }
    static store::JobFiles files() { return job::ShownJobFiles(); }
    // The name of one of the job's files.
    static std::string nameOf(std::string_view file) { return shell::FileNamePart(files().path(file)); }
};

// An empty refusal also turns off the comparison of the folder, since a stored figure may change a
// file.
struct Case {
    const char* name;
    std::function<void()> write;
    std::string refusal;  // empty: stored
};

TEST_F(FigureBoundWriters, AFigurePastItsBoundIsRefusedNamingTheLimitAndNothingWritten) {
    // Each of these four helpers makes a write that reads record 1, changes it through set and
    // puts it back. The returned lambda captures set by copy, because the parameter is gone once
    // the helper has returned.
    const auto jobPrice = [](std::function<void(store::TankaRecordB&)> set) {
        return [set] {
            store::TankaRecordB b = store::GetTankaB(files(), 1);
            set(b);
            store::WriteTankaB(files(), 1, b);
        };
    };
    const auto basicPrice = [](std::function<void(store::TankaRecordA&)> set) {
        return [set] {
            store::TankaRecordA a = store::GetTankaA(1);
            set(a);
            store::WriteTankaA(1, a);
        };
    };
    const auto line = [](std::function<void(store::UchiLine&)> set) {
        return [set] {
            store::UchiLine u = store::GetUchiLine(files(), 1);
            set(u);
            store::WriteUchiLine(files(), 1, u);
        };
    };
    const auto jobRecord = [](std::function<void(job::KojiRecord&)> set) {
        return [set] {
            job::KojiRecord r = job::GetKojiRecord(1);
            set(r);
            job::PutKojiRecord(1, r);
        };
    };
    // The cases run in order on the same records, so a figure accepted at its bound stays in the
    // file for the cases after it. Price[1] is still 10^14 when BudgetPrice[1] is set to 2e14, and
    // the refusal must name the budget price.
    const Case cases[] = {
        {"job price at the bound", jobPrice([](auto& b) { b.Price[1] = kAmount; }), ""},
        {"job price past it", jobPrice([](auto& b) { b.Price[1] = kAmount + 2; }), "単価" + kAmountRange},
        {"job price negative past it", jobPrice([](auto& b) { b.Price[0] = -kAmount - 2; }), "単価" + kAmountRange},
        {"job budget price", jobPrice([](auto& b) { b.BudgetPrice[1] = 2e14; }), "実行予算単価" + kAmountRange},
        {"job price's pipe part", jobPrice([](auto& b) { b.KanzaiAmount[1] = 2e14; }), "管材費" + kAmountRange},
        {"job price's multiplier past what a read takes", jobPrice([](auto& b) { b.Multiplier = 1e16f; }),
         nameOf(store::files::kJobTankaData) + " の数値" + kFigureRange},
        {"basic price of district 28 at the bound", basicPrice([](auto& a) { a.Price[28] = -kAmount; }), ""},
        {"basic price of district 28 past it", basicPrice([](auto& a) { a.Price[28] = -kAmount - 2; }),
         "単価" + kAmountRange},
        {"basic secondary price", basicPrice([](auto& a) { a.NijiPrice[3] = 5e14; }), "二次製品単価" + kAmountRange},
        {"heading sum at the bound", line([](auto& u) { u.line.Amount[1] = kAmount; }), ""},
        {"heading sum past it", line([](auto& u) { u.line.Amount[1] = kAmount + 2; }), "金額" + kAmountRange},
        {"heading's pipe part", line([](auto& u) { u.ext.KanzaiAmount[1] = 3e14; }), "管材費" + kAmountRange},
        {"line quantity not a number", line([](auto& u) { u.line.Quantity[1] = std::nan(""); }),
         nameOf(store::files::kJobUchi) + " の数値" + kFigureRange},
        {"direct cost at the bound", jobRecord([](auto& r) { r.DirectCost[1] = kAmount; }), ""},
        {"direct cost past it", jobRecord([](auto& r) { r.DirectCost[1] = kAmount + 2; }), "直接工事費" + kAmountRange},
        {"work price at what a read takes", jobRecord([](auto& r) { r.ContractPrice[1] = kFigure; }), ""},
        {"work price past it", jobRecord([](auto& r) { r.ContractPrice[1] = kFigure + 2; }), "工事費計" + kFigureRange},
        {"direct cost with its slot",
         [] {
             job::KojiRecord r = job::GetKojiRecord(1);
             // 10^15 would pass as a work price, so the refusal shows that this writer too holds
             // the direct cost to the tighter 10^14.
             r.DirectCost[0] = 1e15;
             job::StoreKojiRecordWithSlot(1, r);
         },
         "直接工事費" + kAmountRange},
        {"whole work's sum past what a read takes",
         [] {
             job::ZentaiRecord w = job::ReadZentaiRecord(1);
             w.ZentaiKojihi = 2e15;
             job::WriteZentaiRecord(1, w);
         },
         "ZKOJI.RDM の数値" + kFigureRange},
        {"sheet line quantity infinite",
         [] {
             store::MeiLineRecord l;
             l.ComponentCode = 101;
             l.OwnerCode = 2001;
             // Element 0 is in range, so only the infinite element 1 can cause the refusal. An
             // append that had started would leave a changed file, which the folder comparison
             // reports.
             l.Quantity = {0, std::numeric_limits<double>::infinity()};
             store::AppendMeiLine(files(), l);
         },
         "数量" + kFigureRange},
        {"a record written through a reader",
         [] {
             store::TankaRecordB b = store::GetTankaB(files(), 1);
             b.NijiPrice[1] = 7e14;
             // Writes without WriteTankaB, so the bound has to hold in the reader's own write as
             // well.
             store::RecordReader<store::TankaRecordB>(files().path(store::files::kJobTankaData)).write(1, b);
         },
         "二次製品単価" + kAmountRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because accepted cases before it have changed the files.
        const testsupport::FolderFiles before = testsupport::readFolderFiles(area.path());
        std::string refused;
        try {
            c.write();
        } catch (const vb::PlatformError& e) {
            EXPECT_TRUE(vb::refusedByName(e));
            EXPECT_TRUE(store::IsPastBoundRefusal(e));
            refused = e.text();
        }
        // A write that should have been refused but was not leaves refused empty and fails here,
        // as does a refusal of a figure at its bound.
        EXPECT_EQ(refused, c.refusal);
        if (!c.refusal.empty()) {
            EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(area.path())), "");
        }
    }
}

// A record an older build left with a direct cost past the bound (written
// over its bytes) is written back when another field changes; a change of
// that figure is refused.
TEST_F(FigureBoundWriters, AFigureTheFileHoldsAlreadyIsWrittenBackAsItIs) {
    job::KojiRecord older = job::GetKojiRecord(1);
    older.DirectCost[1] = 5e14;
    // Puts the encoded bytes straight into the job file, past PutKojiRecord, which would refuse a
    // new 5e14 as above 10^14.
    vb::RecordFile(job::jobFilePath(), job::KojiRecord::kLength).put(1, older.encode());

    // Read back from the file, so the direct cost written with the new name is the one already
    // stored.
    job::KojiRecord renamed = job::GetKojiRecord(1);
    renamed.JobName1 = "改名した工事";
    job::PutKojiRecord(1, renamed);
    EXPECT_EQ(job::GetKojiRecord(1).JobName1.rfind("改名した工事", 0), 0u);
    EXPECT_EQ(job::GetKojiRecord(1).DirectCost[1], 5e14);

    job::KojiRecord changed = renamed;
    // The old figure gives no leave to store another one past the bound: 500000000001000 differs
    // from the stored 500000000000000 and is refused.
    changed.DirectCost[1] = 5e14 + 1000;
    try {
        job::PutKojiRecord(1, changed);
        ADD_FAILURE() << "stored";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.text(), "直接工事費" + kAmountRange);
    }
    EXPECT_EQ(job::GetKojiRecord(1).DirectCost[1], 5e14);
}

}  // namespace figure_bound_writers_test
