// The job prices as MEITANB and TANKA_DB change them: storing from the
// dialog's boxes, renumbering with every reference of the job, deleting, the
// reassignment's checks, and a failure part-way leaving every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "job/koji_store.h"
#include "job/state.h"
#include "master/job_price_store.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "shell/state.h"
#include "store/index_check.h"
#include "store/mei_store.h"
#include "store/pack_record.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/store_fixture.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "store/write_step.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/small_disk.h"
#include "support/write_failures.h"

namespace job_price_store_test {

using namespace master;

// Runs the price operations of the job dialogs on the files of one job, named n0000001 with
// different extensions, and reads the results back through the stores and as raw bytes. SetUp
// writes job 1 and makes it the job shown, since the store calls work on ShownJobFiles. One
// operation changes several files, so some tests let a chosen write fail and compare the files
// with a copy taken before. RenumberTest adds prices that sheets, breakdown lines and the job
// record refer to, and checks all those references together.
class JobPriceStoreTest : public storetest::StoreTest {
protected:
    // The count of writes before a forced failure outlives a single test, so it is switched off
    // with -1 here; otherwise a count left armed could make the writes of the next test fail.
    void resetShared() override {
        StoreTest::resetShared();
        store::WriteStep::failAfterWritesForTest(-1);
    }
    // The job record has to be in the file as well as in the buffer, because renumbering and its
    // checks read record 1 back from the file.
    void SetUp() override {
        StoreTest::SetUp();
        job::state().CurrentJobNo = 1;
        job::ClearJobRecord();
        job::state().JobRecordBuffer.JobNo = 1;
        job::WriteKojiRecord(1);
        job::state().CurrentJobRecord = 1;
    }

    // Appends straight through the store and not through SaveJobPrice, so the code counter and the
    // package records stay untouched. A composed price is marked with "+".
    int32_t price(int32_t code, bool composed = false, const std::string& name = "") {
        store::TankaRecordB p;
        p.Code = code;
        p.Name = name;
        p.MeisaiMark = composed ? "+" : "";
        return store::AppendTankaB(job::ShownJobFiles(), p);
    }
    int32_t line(int32_t owner, int32_t component) {
        store::MeiLineRecord l;
        l.OwnerCode = owner;
        l.ComponentCode = component;
        return store::AppendMeiLine(job::ShownJobFiles(), l);
    }
    void uchiLine(int32_t n, int32_t code) {
        store::UchiLine u;
        u.line.Code = code;
        store::WriteUchiLine(job::ShownJobFiles(), n, u);
    }
    // A missing file gives "(none)" and an empty one gives an empty text, so a comparison notices
    // a file that was created or removed as well as one that was changed.
    std::string file(const std::string& ext) {
        const auto p = area.path() / ("n0000001" + ext);
        return std::filesystem::exists(p) ? area.readText("n0000001" + ext) : std::string("(none)");
    }
    // Every file a job price change may touch, to show what was not written.
    std::string snapshot() {
        // Each content stands behind its extension, so a difference in the joined text shows which
        // file it belongs to. The job record file carries no job number in its name and is added
        // at the end.
        std::string all;
        for (const char* ext : {".RDM", ".RX", ".RX2", ".RX3", ".COD", ".RD2", ".REI", ".REO", ".REM", ".UCH", ".UC2"})
            all += std::string(ext) + "|" + file(ext) + "|";
        return all + "KOJI|" + area.readText("N_KOJI.RDM");
    }
    // Reads the slot from the .RX file itself, so that a slot out of step with its price record is
    // noticed.
    std::string codeSlot(int32_t r) {
        return store::SlotIndex(area.file("n0000001.RX"), store::kCodeSlots).readSlot(r);
    }
    // Builds what the dialog's boxes hold. A price without a value stands for an empty box, which
    // is not the same input as a typed 0.
    TankaFormEntry entry(int kind = 0, std::optional<double> p = std::nullopt) {
        TankaFormEntry e;
        e.name1 = "名前";
        e.kindOption = kind;
        e.price = p;
        return e;
    }
    // Year and month as one number: month 7 of the year 2000 gives 200007.
    static int thisMonth() {
        const vb::Ymd t = vb::today();
        return t.year * 100 + t.month;
    }
};

TEST_F(JobPriceStoreTest, ANewPriceIsAppendedWithItsSlotsCounterAndPackageRecord) {
    // Twelve earlier prices without package records make the new price record 13, so the package
    // file has to be filled up before its record can be written.
    for (int i = 1; i <= 12; ++i) price(2000 + i);
    // Record 0 asks for a new price; the result is the record number it was given.
    const int32_t r = SaveJobPrice(job::ShownJobFiles(), {0, 2040, entry(), {}, 0, {}});
    EXPECT_EQ(r, 13);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), 13).Code, 2040);
    EXPECT_EQ(codeSlot(13), "02040");
    // The counter in memory and the one in the .COD file both take over the new code.
    EXPECT_EQ(shell::state().NextTempCode, 2040);
    EXPECT_EQ(std::stoi(file(".COD")), 2040);
    EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), 13), store::ClearedPackRecord());
    // Thirteen records, although one price was saved: records 1 to 12 were padded so that package
    // record 13 belongs to price record 13.
    EXPECT_EQ(std::filesystem::file_size(area.path() / "n0000001.RD2"), 13u * store::kPackRecordLength);
    // The plain price's record is the same bytes the padding writes.
    EXPECT_EQ(file(".RD2").substr(12u * store::kPackRecordLength), store::ClearedPackRecord().encode());
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), 13).RegYearMonth, static_cast<float>(thisMonth()));

    // A package price keeps its calculation at the same record number.
    store::PackRecord pack = store::ClearedPackRecord();
    pack.WorkTypeId = 57;
    const int32_t p = SaveJobPrice(job::ShownJobFiles(), {0, 2041, entry(), {}, 57, pack});
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), p).PackWorkType, 57);
    // The calculation is found under the number of its price; any other position would give it to
    // a different price.
    EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), p), pack);
}

// The first price of a job, which has no price indexes yet, from the price
// form and as a new sheet: a failure at any write leaves the area as it was
// (no index file left behind), and done again it is stored once with its
// three slots.
TEST_F(JobPriceStoreTest, TheFirstPriceOfAJobIsAllOrNothing) {
    struct Case {
        const char* what;
        int32_t code;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"price form", 2050, [this] { EXPECT_EQ(SaveJobPrice(job::ShownJobFiles(), {0, 2050, entry(), {}, 0, {}}), 1); }},
        {"new sheet", 2060, [] { EXPECT_EQ(store::AppendSheetPriceB(job::ShownJobFiles(), 2060), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases must start without these files, so what the first case stored is removed
        // before the second runs.
        for (const char* ext : {".RDM", ".RX", ".RX2", ".RX3", ".COD", ".RD2"})
            std::filesystem::remove(area.path() / ("n0000001" + std::string(ext)));
        // The job's price file as the count of its prices leaves it: made, empty.
        EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), 0);
        store::SlotIndex::forgetAll();
        // The store action is repeated with a failure at one write after another until it gets
        // through, and the report names whatever a failed attempt left changed.
        const auto run = testsupport::failEachWrite(area.path(), c.store);
        EXPECT_EQ(run.report, "");
        // Three index files, one record and three slots are seven writes, and each of them must
        // have failed once.
        EXPECT_GE(run.failures, 7) << "three index files, the record, three slots";
        EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), 1);
        EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), c.code).record, 1);
        // An empty description means that the indexes agree with the records.
        EXPECT_EQ(store::CheckJobIndexes(job::ShownJobFiles()).describe(), "");
    }
}

// The first price of a job on a full disk: refused with error 61 and the
// area as it was, whether its index files, its record or its slots found no
// room; with room again it is stored once.
TEST_F(JobPriceStoreTest, TheFirstPriceOfAJobOnAFullDiskIsStoredWholeOrNotAtAll) {
    // The disk is filled in a separate process, and its output is shown when the test there does
    // not pass.
    const auto run = testsupport::runTestInChild("JobPriceStoreInChild.FirstPriceOnAFullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

// Run in a child process by the test above.
class JobPriceStoreInChild : public JobPriceStoreTest {};

TEST_F(JobPriceStoreInChild, FirstPriceOnAFullDisk) {
    VARNEL_CHILD_ONLY();
    testsupport::SmallDisk disk(area.path());
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), 0);
    std::string report;
    int refusals = 0;
    // The free room grows by 4096 bytes a round, so the disk runs full at a later point of the
    // operation each time. The first round that succeeds ends the loop.
    for (const std::size_t room : {0, 4096, 8192, 12288, 16384}) {
        const auto before = testsupport::readFolderFiles(area.path());
        disk.fill();
        disk.allow(room);
        try {
            SaveJobPrice(job::ShownJobFiles(), {0, 2050, entry(), {}, 0, {}});
            disk.free();
            break;
        } catch (const vb::PlatformError& e) {
            // Room is made before the files are compared, and the slots are forgotten so that the
            // later checks read the files again.
            disk.free();
            ++refusals;
            if (e.number() != vb::err::DiskFull) report += "error " + std::to_string(e.number()) + "; ";
            store::SlotIndex::forgetAll();
            // A refused save must leave the folder as it was; the name of a file that changed
            // would end up in the report.
            report += testsupport::filesChanged(before, testsupport::readFolderFiles(area.path()));
        }
    }
    // A run without a refusal counts as a failure only on a Tmpfs disk; on another kind it is
    // accepted.
    if (disk.kind() == testsupport::SmallDisk::Kind::Tmpfs && refusals == 0) report += "never refused; ";
    // Five refusals mean that no round stored the price, so it is saved now with the disk free
    // again. After fewer refusals one round has already stored it.
    if (refusals == 5) {
        EXPECT_EQ(SaveJobPrice(job::ShownJobFiles(), {0, 2050, entry(), {}, 0, {}}), 1);
    }
    store::SlotIndex::forgetAll();
    if (store::TankaRecordCountB(job::ShownJobFiles()) != 1 || store::LookupTankaB(job::ShownJobFiles(), 2050).record != 1) report += "not stored once; ";
    report += store::CheckJobIndexes(job::ShownJobFiles()).describe();
    EXPECT_EQ(report, "");
}

TEST_F(JobPriceStoreTest, TheBoxesStoreKindPartsAndTheirOwnFields) {
    struct Case {
        int kind;
        bool pipe;
        std::optional<double> typed;
        const char* storedKind;
        double price, shobun, kanzai;
    } cases[] = {
        {1, false, 1500, "1", 1500, 1500, 0}, {0, false, 1500, "", 1500, 0, 0}, {5, false, 10, "5", 10, 0, 0},
        {6, false, 10, "9", 10, 0, 0},        {0, true, 800, "", 800, 0, 800},  {0, false, std::nullopt, "", 0, 0, 0},
    };
    // All cases save into the same record, so each must also clear what the one before left: the
    // 1500 in ShobunAmount from the first case has to be 0 after the second.
    const int32_t r = price(2001);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedKind);
        TankaFormEntry e = entry(c.kind, c.typed);
        e.pipeMaterial = c.pipe;
        SaveJobPrice(job::ShownJobFiles(), {r, 2001, e, {}, 0, {}});
        const store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), r);
        EXPECT_EQ(text::rtrimBlanks(p.PriceKind), c.storedKind);
        // Element 1 is the current price. Kind 1 repeats it in ShobunAmount and the pipe mark in
        // KanzaiAmount; option 6 is stored as kind "9".
        EXPECT_EQ(p.Price[1], c.price);
        EXPECT_EQ(p.ShobunAmount[1], c.shobun);
        EXPECT_EQ(p.KanzaiAmount[1], c.kanzai);
        EXPECT_EQ(text::rtrimBlanks(p.KanzaiFlag), c.pipe ? "1" : "");
        EXPECT_EQ(p.Price[0], 0);  // the initial estimate is not the dialog's
    }
    // A stored price keeps what the dialog does not show.
    store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), r);
    // These two fields have no box in the dialog. They are set through the store and must outlast
    // the next save from the boxes.
    p.SheetQty = 7;
    p.NoPrint = "1";
    store::WriteTankaB(job::ShownJobFiles(), r, p);
    SaveJobPrice(job::ShownJobFiles(), {r, 2001, entry(), {}, 0, {}});
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r).SheetQty, 7);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r).NoPrint, "1");
    EXPECT_EQ(file(".COD"), "(none)");  // only a new price moves the counter
}

TEST_F(JobPriceStoreTest, AComposedPriceTakesATypedBudgetOnlyOnceStoredAsHandEntered) {
    const int32_t r = price(2500, true);
    store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), r);
    p.BudgetPrice[1] = 1200;  // computed by its sheet
    store::WriteTankaB(job::ShownJobFiles(), r, p);
    TankaFormEntry e = entry();
    e.composed = true;
    e.budgetManual = true;
    e.budget = 5000;
    // The first save finds a record not yet marked as hand-entered, so it sets the mark and keeps
    // the computed 1200.
    SaveJobPrice(job::ShownJobFiles(), {r, 2500, e, {}, 0, {}});
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r).BudgetPrice[1], 1200);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r).BudgetManual, "1");
    // The same entry again finds the mark stored and now replaces 1200 by the typed 5000.
    SaveJobPrice(job::ShownJobFiles(), {r, 2500, e, {}, 0, {}});
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r).BudgetPrice[1], 5000);
}

// A calculation whose result the boxes took is stored with the price, new
// or stored; without one a stored price keeps the calculation it holds.
TEST_F(JobPriceStoreTest, TheCalculationTheBoxesTookIsStoredWithThePrice) {
    // Group 3, item 5 and two condition codes; the other places of the array are 0.
    const PriceCalculation made{3, 5, {2, 250}};
    store::TankaRecordB old;
    old.Code = 2601;
    old.CalcGroup = 1;
    old.CalcItem = 3;
    old.CondCodes = {1, 2, 1, 2, 1, 9};
    const int32_t stored = store::AppendTankaB(job::ShownJobFiles(), old);
    // The order of the cases matters: the first two use the same record, and the second replaces
    // the calculation that the first must have kept.
    struct Case {
        const char* what;
        int32_t record, code;
        bool withCalculation;
        int16_t group, item;
        std::array<int16_t, 14> codes;
    } cases[] = {
        {"stored, no calculation", stored, 2601, false, 1, 3, old.CondCodes},
        {"stored, calculated", stored, 2601, true, 3, 5, made.codes},
        {"new, calculated", 0, 2602, true, 3, 5, made.codes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TankaFormEntry e = entry();
        // Without this the entry carries no calculation at all, which leaves the stored one alone
        // instead of clearing it.
        if (c.withCalculation) e.calculation = made;
        const int32_t r = SaveJobPrice(job::ShownJobFiles(), {c.record, c.code, e, {}, 0, {}});
        const store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), r);
        EXPECT_EQ(p.CalcGroup, c.group);
        EXPECT_EQ(p.CalcItem, c.item);
        EXPECT_EQ(p.CondCodes, c.codes);
    }
}

// Prices 2001..2003 used everywhere a job refers to a price.
class RenumberTest : public JobPriceStoreTest {
protected:
    // The base set-up comes first because prices, lines and the job record need job 1. The counter
    // and the package file are written too, so that a renumbering can be shown to leave their
    // bytes alone.
    void SetUp() override {
        JobPriceStoreTest::SetUp();
        price(2001, true);
        price(2002);
        price(2003);
        line(2001, 2002);  // sheet 2001 uses 2002
        line(2001, 2003);
        line(2001, -2);     // a rate line
        line(2003, 2001);  // (a sheet of a plain price, as a damaged job may hold)
        uchiLine(1, 2001);
        uchiLine(2, -3);
        uchiLine(3, 2002);
        auto& k = job::state().JobRecordBuffer;
        k.TsumiageCodeCur[2] = 2001;    // No3 current
        k.TsumiageCodeCur[7] = -1;      // No8 current: a marker, no price
        k.GenbaTsumiageCode[0] = 2001;  // No13 initial
        k.TsuikaCode[1] = 2003;         // No14 current
        job::WriteKojiRecord(1);
        shell::state().NextTempCode = 2003;
        store::SaveNextTankaCodeB(job::ShownJobFiles());
        store::PadPackRecords(job::ShownJobFiles());
    }
    // The expected codes at each place that names a price: the price records, the sheet lines as
    // owner and component, the breakdown lines and three entries of the job record.
    struct Expect {
        int32_t codes[3];          // records 1..3
        int32_t lines[4][2];       // owner, component
        int32_t uchi[3];
        int32_t no3, no13, no14;
    };
    void check(const Expect& e) {
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r).Code, e.codes[r - 1]) << "record " << r;
            // The slot must follow its record, or a look-up by the new code would miss the price.
            EXPECT_EQ(codeSlot(r), store::codeSlotText(e.codes[r - 1]));
        }
        const store::SlotIndex owners(area.file("n0000001.REM"), store::kCodeSlots);
        const store::SlotIndex comps(area.file("n0000001.REO"), store::kCodeSlots);
        for (int k = 1; k <= 4; ++k) {
            const store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), k);
            EXPECT_EQ(l.OwnerCode, e.lines[k - 1][0]) << "line " << k;
            EXPECT_EQ(l.ComponentCode, e.lines[k - 1][1]) << "line " << k;
            // The .REM slots follow the owner of each line and the .REO slots its component; a
            // negative component has a free slot.
            EXPECT_EQ(owners.readSlot(k), store::codeSlotText(l.OwnerCode));
            EXPECT_EQ(comps.readSlot(k), store::codeSlotText(l.ComponentCode));
        }
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(store::GetUchiLine(job::ShownJobFiles(), n).line.Code, e.uchi[n - 1]) << "uchi " << n;
        // Reads the job record from the file into the shared buffer, so the stored codes are
        // checked and not those still in memory. The job shown is replaced by this.
        job::ReadKojiRecord(1);
        const auto& k = job::state().JobRecordBuffer;
        EXPECT_EQ(k.TsumiageCodeCur[2], e.no3);
        // Negative entries are markers and must pass through a renumbering unchanged.
        EXPECT_EQ(k.TsumiageCodeCur[7], -1);
        EXPECT_EQ(k.GenbaTsumiageCode[0], e.no13);
        EXPECT_EQ(k.TsuikaCode[1], e.no14);
    }
};

TEST_F(RenumberTest, SwapsAndRotationsRewriteEveryReferenceOnce) {
    const std::string counter = file(".COD"), pack = file(".RD2"), ext = file(".UC2");
    // The job record comes back as rewritten, for the windows to follow; the
    // job shown is theirs to replace.
    const job::KojiRecord shown = job::state().JobRecordBuffer;
    const std::optional<job::KojiRecord> rewritten = RenumberJobPrices(job::ShownJobFiles(), {{1, 2001, 2002}, {2, 2002, 2001}});
    // The buffer of the job shown is left alone; the caller gets the changed record as the result.
    EXPECT_EQ(job::state().JobRecordBuffer, shown);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(*rewritten, job::GetKojiRecord(1));
    check({{2002, 2001, 2003},
           {{2002, 2001}, {2002, 2003}, {2002, -2}, {2003, 2002}},
           {2002, -3, 2001},
           2002, 2002, 2003});
    // 2002 → 2003 → 2001 → 2002 on the codes as they are now.
    RenumberJobPrices(job::ShownJobFiles(), {{1, 2002, 2003}, {3, 2003, 2001}, {2, 2001, 2002}});
    // Record 1 went from 2002 to 2003 and record 3 from 2003 to 2001. The first sheet line, 2002
    // with 2001, is now 2003 with 2002.
    check({{2003, 2002, 2001},
           {{2003, 2002}, {2003, 2001}, {2003, -2}, {2001, 2003}},
           {2003, -3, 2002},
           2003, 2003, 2001});
    // Renumbering changes codes and not record numbers, so the package records still belong to
    // their prices, and the counter and the .UC2 file keep their bytes too.
    EXPECT_EQ(file(".COD"), counter);
    EXPECT_EQ(file(".RD2"), pack);
    EXPECT_EQ(file(".UC2"), ext);
}

// A code the job record does not name leaves the record as it was and
// returns none.
TEST_F(RenumberTest, ACodeTheJobRecordDoesNotNameReturnsNoRecord) {
    const job::KojiRecord before = job::GetKojiRecord(1);
    // Price 2002 is used by a sheet and a breakdown line but not by the job record, so there is no
    // rewritten record to return although the price itself gets its new code.
    EXPECT_FALSE(RenumberJobPrices(job::ShownJobFiles(), {{2, 2002, 2009}}));
    EXPECT_EQ(job::GetKojiRecord(1), before);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), 2).Code, 2009);
}

TEST_F(RenumberTest, AFailureAtAnyWriteLeavesEveryJobFileAsItWas) {
    const std::string before = snapshot();
    int failures = 0;
    // Each round allows one more write than the round before, until the renumbering finishes
    // without an error. A failed round must leave the starting state, since the next one begins
    // from it.
    for (int n = 0;; ++n) {
        // The failure has to be armed again in each round; it applies to the writes that follow.
        store::WriteStep::failAfterWritesForTest(n);
        try {
            // Record 3 takes the code 2001 that record 1 gives up in the same call, so the old and
            // the new meaning of 2001 must be kept apart.
            RenumberJobPrices(job::ShownJobFiles(), {{1, 2001, 2005}, {3, 2003, 2001}});
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), 61);
            EXPECT_EQ(snapshot(), before) << "failure at write " << n;
            ++failures;
            continue;
        }
        break;  // the run got past its last write
    }
    EXPECT_GE(failures, 10);  // prices, slots, lines, breakdown and job record all failed in turn
    // The last sheet line had 2003 as owner and 2001 as component. Both are replaced in one pass,
    // which gives 2001 and 2005.
    check({{2005, 2002, 2001},
           {{2005, 2002}, {2005, 2001}, {2005, -2}, {2001, 2005}},
           {2005, -3, 2002},
           2005, 2005, 2001});
}

TEST_F(RenumberTest, StoreAndDeleteAreAllOrNothingToo) {
    const std::string before = snapshot();
    // The first six writes of a save and of a delete are made to fail in turn, so both operations
    // need more than five writes for the expected error to come each time.
    for (int n = 0; n < 6; ++n) {
        store::WriteStep::failAfterWritesForTest(n);
        EXPECT_THROW(SaveJobPrice(job::ShownJobFiles(), {0, 2050, entry(), {}, 0, {}}), vb::PlatformError);
        EXPECT_EQ(snapshot(), before) << "store, failure at write " << n;
        ui::ScriptedDialogs dialogs;
        // One Yes for the delete itself and one for each use of price 2001: in a sheet, in the
        // breakdown and in the job record. With a No the delete would stop before it writes.
        dialogs.answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbYes);
        store::WriteStep::failAfterWritesForTest(n);
        EXPECT_THROW(DeleteJobPrice(job::ShownJobFiles(), 1), vb::PlatformError);
        EXPECT_EQ(snapshot(), before) << "delete, failure at write " << n;
    }
}

TEST_F(RenumberTest, ChangingOneCodeAsksAndRenumbersTheWholeJob) {
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        // The typed text, the present code and the record number. Code 2002 belongs to record 2,
        // so the change is refused; the typed text stays in the box and the present code stays
        // 2001.
        JobCodeChangeState st{"2002", 2001, 1};
        EXPECT_FALSE(ChangeTankaCodeB(job::ShownJobFiles(), st));
        EXPECT_EQ(dialogs.last().title, "No:2002コード１が重複しています。");
        EXPECT_EQ(st.CurCode, 2001);
        EXPECT_EQ(st.codeBox, "2002");
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        // A No to the question puts the old code back into the box, unlike the refusal of a
        // duplicate.
        JobCodeChangeState st{"2005", 2001, 1};
        EXPECT_FALSE(ChangeTankaCodeB(job::ShownJobFiles(), st));
        EXPECT_EQ(dialogs.last().prompt, "コードをつけかえていいですか？");
        EXPECT_EQ(dialogs.last().title, "2001→2005");
        EXPECT_EQ(st.codeBox, "2001");
    }
    {
        ui::ScriptedDialogs dialogs;  // an unchanged code asks nothing
        JobCodeChangeState st{"2001", 2001, 1};
        EXPECT_TRUE(ChangeTankaCodeB(job::ShownJobFiles(), st));
        EXPECT_TRUE(dialogs.calls().empty());
    }
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes);
    // Code 2005 is free, so one Yes is enough, and the present code is updated along with the
    // references.
    JobCodeChangeState st{"2005", 2001, 1};
    EXPECT_TRUE(ChangeTankaCodeB(job::ShownJobFiles(), st));
    EXPECT_EQ(st.CurCode, 2005);
    check({{2005, 2002, 2003},
           {{2005, 2002}, {2005, 2003}, {2005, -2}, {2003, 2005}},
           {2005, -3, 2002},
           2005, 2005, 2003});
}

TEST_F(RenumberTest, DeletingAsksForEveryUseAndFreesTheSheetsOwnLines) {
    {
        ui::ScriptedDialogs dialogs;
        // Yes to the delete and to the use in a sheet, then No at the breakdown. The No ends the
        // questions, so the use in the job record is not asked about.
        dialogs.answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbNo);
        EXPECT_EQ(DeleteJobPrice(job::ShownJobFiles(), 1), JobDeleteOutcome::Declined);
        ASSERT_EQ(dialogs.calls().size(), 3u);
        EXPECT_EQ(dialogs.calls()[1].title, "2001は明細No2003 に使用中です");
        EXPECT_EQ(dialogs.calls()[2].title, "2001は内訳表に使用中です");
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbYes);
        EXPECT_EQ(DeleteJobPrice(job::ShownJobFiles(), 1), JobDeleteOutcome::Deleted);
        EXPECT_EQ(dialogs.calls()[3].title, "2001は積上項目に使用中です");
    }
    // The record stays in place with code 0, so the records after it keep their numbers and their
    // package records.
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), 1).Code, 0);
    EXPECT_EQ(codeSlot(1), "00000");
    EXPECT_EQ(store::ReadPackRecord(job::ShownJobFiles(), 1), store::ClearedPackRecord());
    // The three lines owned by 2001 are freed, the rate line with -2 among them.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).OwnerCode, 0) << "line " << k;
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).ComponentCode, 0) << "line " << k;
    }
    EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), 4).ComponentCode, 2001);  // another sheet's line stays
    // A later price under the same code starts without the old sheet.
    EXPECT_EQ(SaveJobPrice(job::ShownJobFiles(), {0, 2001, entry(), {}, 0, {}}), 4);
    // If the old lines still named 2001 as owner, the new price with that code would take over the
    // deleted sheet.
    EXPECT_TRUE(store::SheetLinesOf(job::ShownJobFiles(), 2001).empty());
}

TEST_F(JobPriceStoreTest, ReassignmentEntriesAreCheckedTogetherBeforeAnythingIsWritten) {
    struct Case {
        std::vector<std::string> typed;  // rows 2001, 2002, 2003
        const char* message;             // "" = accepted
        std::vector<CodeMove> moves;
    } cases[] = {
        {{"2002", "2001", ""}, "", {{1, 2001, 2002}, {2, 2002, 2001}}},
        {{"-5", "2050", ""}, "", {{2, 2002, 2050}}},
        {{"", "", ""}, "", {}},
        {{"2001", "0", "abc"}, "", {}},
        {{"2003", "", ""}, "No.2003", {}},                // the empty row keeps 2003
        {{"-5", "2001", ""}, "No.2001", {}},              // the negative row keeps 2001
        {{"2001.5", "", ""}, "コード１は 1 から 99999 までです", {}},
        {{"2010", "2011", "100000"}, "コード１は 1 から 99999 までです", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed[0] + "," + c.typed[1] + "," + c.typed[2]);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        // Each row holds the record, its present code and the typed text. An empty text, a
        // negative number, 0 or text that is no number gives no move, and neither does the row's
        // own code.
        std::vector<ReassignRow> rows{{1, 2001, c.typed[0]}, {2, 2002, c.typed[1]}, {3, 2003, c.typed[2]}};
        // Duplicates are judged on the codes after all moves: 2001 and 2002 may change places, but
        // 2003 is refused as long as the third row keeps it.
        const auto moves = PlanReassignment(rows);
        if (std::string(c.message).empty()) {
            ASSERT_TRUE(moves.has_value());
            ASSERT_EQ(moves->size(), c.moves.size());
            for (std::size_t i = 0; i < c.moves.size(); ++i) {
                EXPECT_EQ((*moves)[i].record, c.moves[i].record);
                EXPECT_EQ((*moves)[i].newCode, c.moves[i].newCode);
            }
            EXPECT_TRUE(dialogs.calls().empty());
        } else {
            // One bad row refuses the whole plan: 100000 in the third row also stops the valid
            // 2010 and 2011.
            EXPECT_FALSE(moves.has_value());
            // A refusal shows one box and beeps once, and the accepted plans show none.
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.last().prompt, c.message);
            EXPECT_EQ(dialogs.beeps(), 1);
        }
    }
}

}  // namespace
