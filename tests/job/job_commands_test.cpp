/*
 * Checks the commands that choose the shown job (entering a number, proposing a new one, stepping
 * to a neighbour, going back to the last saved job) and the one that counts up a design change.
 * They work on the job file, its index of number slots and the shared state(), whose current
 * number, record and buffer the tests set and read back. A record with job number 0 is free:
 * stepping skips it and a new job takes it. Tests that damage or remove the index file call
 * SlotIndex::forgetAll, so that later lookups go to the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "job/job_commands.h"
#include "support/area_job.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/job_files.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_record_b.h"
#include "store/uchi_record.h"

namespace job_commands_test {

using namespace job;

const std::string kIndexRepaired = "工事データの索引が壊れていたため、工事データから作り直しました。";
using jobtest::JobFolders;

class Jobs : public JobFolders {
protected:
    void SetUp() override {
        JobFolders::SetUp();
    }
    void TearDown() override {
        JobFolders::TearDown();
    }
    // Stores job no in record r of the job file and in the same slot of the index, so the two
    // agree; number 0 makes the record free. It works through the shared JobRecordBuffer, cleared
    // first so that nothing of the job before goes along, and leaves the stored job in it.
    void put(int32_t r, int32_t no, int16_t district = 1) {
        ClearJobRecord();
        state().JobRecordBuffer.JobNo = no;
        state().JobRecordBuffer.District = district;
        WriteKojiRecord(r);
        WriteKojiIndexSlot(r, state().JobRecordBuffer.JobNo);
    }
    // Sets the record but zeroes the number, so a right number after a step can only come from the
    // record the command loaded.
    void on(int16_t record) {
        state().CurrentJobRecord = record;
        state().CurrentJobNo = 0;
    }
};

TEST_F(Jobs, NumberEntryOpensAStoredJobOrStartsOneInTheFirstFreeRecord) {
    // The district equals the record number, so district 5 after opening job 12 proves that record
    // 5 was read.
    for (int r = 1; r <= 10; ++r) put(r, r == 5 ? 12 : 100 + r, static_cast<int16_t>(r));
    put(3, 0);  // deleted
    // Neither outcome leaves 7 behind: opening sets 0, creating sets 1.
    int16_t pending = 7;

    EXPECT_EQ(EnterJobNumber("12", pending), JobEntry::Opened);
    EXPECT_EQ(state().CurrentJobRecord, 5);
    EXPECT_EQ(state().JobRecordBuffer.JobNo, 12);
    EXPECT_EQ(shell::state().CurrentDistrict, 5);
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(ShownJobFiles().base, "n0000012");

    // Leading zeros do not count. Record 3 is free and comes before the end of the file. The
    // buffer stays blank, with number 0; only the state carries 42.
    EXPECT_EQ(EnterJobNumber("0042", pending), JobEntry::Created);
    EXPECT_EQ(state().CurrentJobNo, 42);
    EXPECT_EQ(state().CurrentJobRecord, 3);
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(state().JobRecordBuffer.JobNo, 0);
    EXPECT_EQ(ShownJobFiles().base, "n0000042");

    // A number has at most seven digits, so 10000000 is refused, as are 0, an empty text and text
    // with letters.
    for (const char* bad : {"", "0000000", "10000000", "12a", "abc"}) {
        EXPECT_EQ(EnterJobNumber(bad, pending), JobEntry::Refused) << bad;
        EXPECT_EQ(state().CurrentJobNo, 42) << bad << ": the shown job keeps its number";
    }
    EXPECT_FALSE(exists("area/Kno.INI"));
    EXPECT_EQ(KojiRecordCount(), 10) << "nothing written";

    // An index pointing past the end of the job file is repaired from the
    // job file (with a word to the user); the number is then a new job.
    ClearJobRecord();
    state().JobRecordBuffer.JobNo = 77;
    // The job file has 10 records, so slot 20 points at nothing.
    WriteKojiIndexSlot(20, state().JobRecordBuffer.JobNo);
    EXPECT_EQ(EnterJobNumber("12", pending), JobEntry::Opened);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(EnterJobNumber("77", pending), JobEntry::Created);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kIndexRepaired});
    EXPECT_EQ(state().CurrentJobRecord, 3);
    // 0 means not found: the rebuilt index follows the job file, where 77 was never stored.
    EXPECT_EQ(store::SlotIndex(jobIndexPath(), kJobSlots).findFirst("0000077"), 0);
}

// A number entry that fails on a file error leaves the shown job, its
// buffer, its file base, the district and the pending flag as they were.
TEST_F(Jobs, NumberEntryFailingOnAFileErrorLeavesTheShownJob) {
    for (int r = 1; r <= 6; ++r) put(r, r == 5 ? 12 : 100 + r, static_cast<int16_t>(r));
    int16_t pending = 0;
    ASSERT_EQ(EnterJobNumber("12", pending), JobEntry::Opened);
    // Opening set the flag to 0; with 1 in it, a reset made before the failure would show.
    pending = 1;
    const KojiRecord shown = state().JobRecordBuffer;

    const std::string index = jobIndexPath();
    std::filesystem::remove(index);
    // A directory in the index's place exists under the right name but cannot be read as a file,
    // which makes the lookup fail. forgetAll then keeps remembered slots from answering instead.
    std::filesystem::create_directory(index);
    store::SlotIndex::forgetAll();
    EXPECT_THROW(EnterJobNumber("42", pending), vb::PlatformError);

    EXPECT_EQ(state().CurrentJobNo, 12);
    EXPECT_EQ(state().CurrentJobRecord, 5);
    EXPECT_EQ(state().JobRecordBuffer, shown);
    EXPECT_EQ(ShownJobFiles().base, "n0000012");
    EXPECT_EQ(shell::state().CurrentDistrict, 5);
    EXPECT_EQ(pending, 1);
}

// A job index that lost, cut or scrambled its slots never makes a typed or a
// proposed number a second record of a stored job, and never gives a new job
// the record of a stored one: the job file itself is checked and the index
// rebuilt from it.
TEST_F(Jobs, ADamagedJobIndexIsRepairedBeforeANumberGetsARecord) {
    struct Case {
        const char* name;
        std::function<void(const std::string& index)> damage;
    } cases[] = {
        {"emptied", [](const std::string& p) { std::filesystem::resize_file(p, 0); }},
        {"all slots blank", [](const std::string& p) { vb::BinaryFile::writeAll(p, std::string(600, '0')); }},
        {"cut in its first block", [](const std::string& p) { std::filesystem::resize_file(p, 100); }},
        {"random bytes", [](const std::string& p) {
             std::string bytes(600, '\0');
             // A fixed pattern, 11, 48, 85 and so on, so each run meets the same bytes.
             for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 37 + 11) % 256);
             vb::BinaryFile::writeAll(p, bytes);
         }},
        {"slots swapped", [](const std::string& p) {
             std::string bytes = vb::BinaryFile::readAll(p);
             // Slots are seven digits wide, one per record. Record 1 holds job 51 but its slot now
             // says 52, so an index taken at its word would open record 2 for 51.
             bytes.replace(0, 7, "0000052");
             bytes.replace(7, 7, "0000051");
             vb::BinaryFile::writeAll(p, bytes);
         }},
        {"missing", [](const std::string& p) { std::filesystem::remove(p); }},
    };
    for (const auto& c : cases) {
        remove("area/N_KOJI.RDM");
        remove("area/N_K-IXO.RDM");
        store::SlotIndex::forgetAll();
        root.writeText("area/Kno.INI", "50\r\n");
        put(1, 51);
        put(2, 52);
        put(3, 0);  // deleted: the first free record
        put(4, 53);
        c.damage(jobIndexPath());
        // put has used the index by now; without this the damage on disk could go unread.
        store::SlotIndex::forgetAll();

        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        int16_t pending = 0;
        EXPECT_EQ(EnterJobNumber("51", pending), JobEntry::Opened) << c.name;
        EXPECT_EQ(state().CurrentJobRecord, 1) << c.name;
        EXPECT_EQ(pending, 0) << c.name;
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kIndexRepaired}) << c.name;
        // Repaired once: the index now matches and nothing more is said.
        EXPECT_EQ(EnterJobNumber("52", pending), JobEntry::Opened) << c.name;
        EXPECT_EQ(state().CurrentJobRecord, 2) << c.name;
        EXPECT_EQ(EnterJobNumber("60", pending), JobEntry::Created) << c.name;
        EXPECT_EQ(state().CurrentJobRecord, 3) << c.name << ": the free record, not a stored job's";
        // Counting on from 50 meets 51, 52 and 53, all stored, and stops at 54. Job 60, entered
        // but not saved, wrote nothing, so record 3 is still free.
        ASSERT_TRUE(AssignNewJobNumber()) << c.name;
        EXPECT_EQ(state().CurrentJobNo, 54) << c.name << ": 51 to 53 are taken";
        EXPECT_EQ(state().CurrentJobRecord, 3) << c.name;
        EXPECT_EQ(dialogs.messages().size(), 1u) << c.name;
        EXPECT_EQ(KojiRecordCount(), 4) << c.name << ": nothing written to the job file";
    }
}

TEST_F(Jobs, NewJobNumbersSkipTakenOnesAndWrap) {
    struct Case {
        const char* kno;  // nullptr: no Kno.INI
        std::vector<int32_t> taken;
        int32_t proposed;
    };
    // The search starts one after the number in Kno.INI: 15 leads to 16 and 17, both taken, then
    // 18. After 9999999 it goes on at 1, so 9999998 passes 9999999, 1 and 2 to reach 3. No file,
    // "x" and -5 all start at 1.
    const Case cases[] = {
        {nullptr, {}, 1},
        {"15\r\n", {16, 17}, 18},
        {"9999999\r\n", {}, 1},
        {"9999998\r\n", {9999999, 1, 2}, 3},
        {"x\r\n", {1}, 2},
        {"-5\r\n", {1}, 2},
    };
    for (const auto& c : cases) {
        remove("area/N_KOJI.RDM");
        remove("area/N_K-IXO.RDM");
        remove("area/Kno.INI");
        store::SlotIndex::forgetAll();
        if (c.kno) root.writeText("area/Kno.INI", c.kno);
        // After the loop r is the first free record: with 16 and 17 taken, records 1 and 2 are
        // used, 3 is blank and 4 holds 999. Job 999 keeps the blank inside the file, so the new
        // job must fill the gap and not go to the end.
        int r = 1;
        for (int32_t no : c.taken) put(r++, no);
        put(r, 0);  // a blank record before the end
        put(r + 1, 999);
        ASSERT_TRUE(AssignNewJobNumber());
        EXPECT_EQ(state().CurrentJobNo, c.proposed) << (c.kno ? c.kno : "none");
        EXPECT_EQ(state().CurrentJobRecord, r) << "first blank record";
        // Unlike a number typed in, a proposed one goes into the buffer at once.
        EXPECT_EQ(state().JobRecordBuffer.JobNo, c.proposed);
        // Abandoned: Kno.INI unchanged, so the same number comes again.
        ASSERT_TRUE(AssignNewJobNumber());
        EXPECT_EQ(state().CurrentJobNo, c.proposed);
    }
}

TEST_F(Jobs, PreviousAndNextStepOverBlankRecords) {
    put(1, 11);
    put(2, 0);
    put(3, 33);
    put(4, 44);
    struct Case {
        const char* what;
        JobStep (*step)();
        int16_t from;
        JobStep result;
        int16_t record;
        int32_t jobNo;
    };
    // Restored means there was no job further that way and the current record was loaded again, so
    // its number comes back from 0. With no job, previous starts at the last and next at the
    // first. Record 5 is just past the end: next leaves it alone, previous reaches 4.
    const Case cases[] = {
        {"prev from 3", ShowPreviousJob, 3, JobStep::Shown, 1, 11},
        {"prev from 1", ShowPreviousJob, 1, JobStep::Restored, 1, 11},
        {"next from 1", ShowNextJob, 1, JobStep::Shown, 3, 33},
        {"next from 4", ShowNextJob, 4, JobStep::Restored, 4, 44},
        {"prev with no job", ShowPreviousJob, 0, JobStep::Shown, 4, 44},
        {"next with no job", ShowNextJob, 0, JobStep::Shown, 1, 11},
        {"next from a new record", ShowNextJob, 5, JobStep::Unchanged, 5, 0},
        {"prev from a new record", ShowPreviousJob, 5, JobStep::Shown, 4, 44},
    };
    for (const auto& c : cases) {
        on(c.from);
        EXPECT_EQ(c.step(), c.result) << c.what;
        EXPECT_EQ(state().CurrentJobRecord, c.record) << c.what;
        EXPECT_EQ(state().CurrentJobNo, c.jobNo) << c.what;
    }
}

TEST_F(Jobs, SteppingInAnEmptyJobFileLeavesNoJob) {
    for (auto step : {ShowPreviousJob, ShowNextJob}) {
        on(0);
        EXPECT_EQ(step(), JobStep::NoJob);
        EXPECT_EQ(state().CurrentJobRecord, 0);
    }
}

TEST_F(Jobs, LastSavedJob) {
    put(1, 11, 4);
    put(2, 22, 9);
    on(1);
    EXPECT_EQ(ShowLastSavedJob(), JobStep::Unchanged) << "no N_kno.rdm";
    EXPECT_EQ(state().CurrentJobRecord, 1);

    // The file holds a record number, not a job number: 2 leads to job 22.
    root.writeText("area/N_kno.rdm", "2\r\n");
    EXPECT_EQ(ShowLastSavedJob(), JobStep::Shown);
    EXPECT_EQ(state().CurrentJobNo, 22);
    EXPECT_EQ(shell::state().CurrentDistrict, 9);

    // The saved record is now blank, so the command falls back on the current record 1; with no
    // current record there is nothing to fall back on.
    put(2, 0);  // deleted since
    on(1);
    EXPECT_EQ(ShowLastSavedJob(), JobStep::Restored);
    EXPECT_EQ(state().CurrentJobNo, 11);
    on(0);
    EXPECT_EQ(ShowLastSavedJob(), JobStep::NoJob);

    root.writeText("area/N_kno.rdm", "40\r\n");  // past the end of the file
    on(1);
    EXPECT_EQ(ShowLastSavedJob(), JobStep::Restored);
    EXPECT_EQ(state().CurrentJobRecord, 1);
}

class DesignChange : public Jobs {
protected:
    std::string path(std::string_view ext) { return testsupport::areaJob("n0000007").path(ext); }
};

TEST_F(DesignChange, CopiesElementOneIntoElementZeroThroughoutTheJob) {
    namespace f = store::files;
    put(1, 7);
    state().JobRecordBuffer.DirectCost = {5, 8};
    state().JobRecordBuffer.ChangeCount = 2;
    WriteKojiRecord(1);
    state().CurrentJobNo = 7;
    state().CurrentJobRecord = 1;

    store::UchiRecord line;
    line.Code = 100;
    // Elements 0 and 1 differ in this and the other pairs, so the checks show which way the copy
    // went.
    line.Quantity = {5, 8};
    store::UchiRecord heading;
    heading.Code = -1;
    heading.Amount = {1000, 2500};
    heading.NijiAmount = {1, 2};
    heading.BudgetAmount = {3, 4};
    heading.ShobunAmount = 77;
    store::UchiExtRecord ext;
    ext.KanzaiAmount = {10, 20};
    store::writeRecord(path(f::kJobUchi), 1, line);
    store::writeRecord(path(f::kJobUchi), 2, heading);
    // Record 1 is blank so that the heading's extension sits at 2, the heading's own record
    // number.
    store::writeRecord(path(f::kJobUchiExt), 1, store::UchiExtRecord());
    store::writeRecord(path(f::kJobUchiExt), 2, ext);
    store::MeiLineRecord sheetLine;
    sheetLine.ComponentCode = 200;
    sheetLine.OwnerCode = 300;
    sheetLine.Quantity = {1.5, 2.5};
    store::writeRecord(path(f::kJobMeiLines), 1, sheetLine);
    store::TankaRecordB price;
    price.Code = 300;
    price.Price = {100, 120};
    price.NijiPrice = {1, 2};
    price.BudgetPrice = {90, 95};
    price.ShobunAmount = {100, 200};
    price.KanzaiAmount = {5, 6};
    store::writeRecord(path(f::kJobTankaData), 1, price);
    root.writeText("area/n0000007.RX", "index untouched");

    // Returns the number the coming change will have, 2 + 1; after ApplyDesignChange the buffer
    // holds it too.
    EXPECT_EQ(PrepareDesignChange(false), 3) << "第3回目の変更";
    ASSERT_TRUE(ApplyDesignChange(job::ShownJobFiles()));
    EXPECT_EQ(state().JobRecordBuffer.ChangeCount, 3);
    EXPECT_EQ(state().JobRecordBuffer.DirectCost[0], 8);

    const auto l = store::readRecord<store::UchiRecord>(path(f::kJobUchi), 1);
    EXPECT_EQ(l.Quantity, (store::Pair{8, 8}));
    const auto h = store::readRecord<store::UchiRecord>(path(f::kJobUchi), 2);
    EXPECT_EQ(h.Amount, (store::Pair{2500, 2500}));
    EXPECT_EQ(h.NijiAmount, (store::Pair{2, 2}));
    EXPECT_EQ(h.BudgetAmount, (store::Pair{4, 4}));
    EXPECT_EQ(h.ShobunAmount, 77);
    EXPECT_EQ(store::readRecord<store::UchiExtRecord>(path(f::kJobUchiExt), 2).KanzaiAmount, (store::Pair{20, 20}));
    EXPECT_EQ(store::readRecord<store::MeiLineRecord>(path(f::kJobMeiLines), 1).Quantity, (store::Pair{2.5, 2.5}));
    const auto p = store::readRecord<store::TankaRecordB>(path(f::kJobTankaData), 1);
    EXPECT_EQ(p.Price, (store::Pair{120, 120}));
    EXPECT_EQ(p.NijiPrice, (store::Pair{2, 2}));
    EXPECT_EQ(p.BudgetPrice, (store::Pair{95, 95}));
    // In the price record only the three prices are copied. KanzaiAmount is copied in the
    // heading's extension, from {10, 20} to {20, 20}, but not here.
    EXPECT_EQ(p.ShobunAmount, (store::Pair{100, 200})) << "not copied";
    EXPECT_EQ(p.KanzaiAmount, (store::Pair{5, 6})) << "not copied";
    EXPECT_EQ(root.readText("area/n0000007.RX"), "index untouched");
}

TEST_F(DesignChange, AJobWithoutFilesAndTheLastCountableChange) {
    // Only the job file and its index are written, so the change has to succeed with no heading,
    // sheet or price file to copy.
    put(1, 7);
    state().CurrentJobNo = 7;
    state().CurrentJobRecord = 1;
    PrepareDesignChange(false);
    ASSERT_TRUE(ApplyDesignChange(job::ShownJobFiles()));
    EXPECT_EQ(state().JobRecordBuffer.ChangeCount, 1);

    // 32767 is the largest signed 16-bit number, so one more cannot be counted. The line {1, 2}
    // would read {2, 2} had the copy begun before that check.
    state().JobRecordBuffer.ChangeCount = 32767;
    store::MeiLineRecord line;
    line.Quantity = {1, 2};
    store::writeRecord(path(store::files::kJobMeiLines), 1, line);
    EXPECT_FALSE(ApplyDesignChange(job::ShownJobFiles()));
    EXPECT_EQ(store::readRecord<store::MeiLineRecord>(path(store::files::kJobMeiLines), 1).Quantity,
              (store::Pair{1, 2}))
        << "nothing written";

    // A new job not yet stored starts blank: its first change is number 1.
    state().JobRecordBuffer.ChangeCount = 4;
    ClearJobRecord();
    EXPECT_EQ(PrepareDesignChange(true), 1);
}

}  // namespace
