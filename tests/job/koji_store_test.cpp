/*
 * Checks how job records are kept in a file of fixed-length records, beside an index file of
 * seven-digit slots that leads from a job number to its record. The tests write through the job
 * functions, then look at the raw bytes of both files or at the shared job::state(). Record r goes
 * with slot r, so a job is stored when both files carry it. Some calls pass a record as a value
 * and have to leave the shared buffer alone; others decide which job is shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "job/koji_record.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job_fixture.h"
#include "platform/vb/error.h"
#include "store/slot_index.h"
#include "store/state.h"

namespace koji_store_test {

using jobtest::JobFolders;

// Both helpers work through job::state(): put replaces the job in the buffer, and find moves the
// current record number, to 0 when no slot holds the number. Set either one again before a check
// that depends on it.
class JobStore : public JobFolders {
protected:
    void SetUp() override {
        JobFolders::SetUp();
    }
    void TearDown() override {
        JobFolders::TearDown();
    }
    // Stores job `no` at record r through the buffer, record and slot.
    void put(int32_t r, int32_t no, const std::string& name = "") {
        // Without the clear, texts of the job stored before would go into this record too.
        job::ClearJobRecord();
        auto& b = job::state().JobRecordBuffer;
        b.JobNo = no;
        b.JobName1 = name.empty() ? "工事" + std::to_string(no) : name;
        job::WriteKojiRecord(r);
        job::WriteKojiIndexSlot(r, no);
    }
    int16_t find(int32_t no) {
        job::FindJobSlot(no);
        return job::state().CurrentJobRecord;
    }
    std::string index() const { return root.readText("area/N_K-IXO.RDM"); }
};

TEST_F(JobStore, SlotsFollowTheRecordsAndLookupsHitOnlySlotStarts) {
    put(1, 12);
    put(2, 1234567);
    put(43, 99);  // second index record, created as "0" characters
    const std::string ix = index();
    // A block is 300 bytes: 42 slots of 7 make 294, and 6 filler characters follow. Slot 43
    // therefore starts at 300, not at 294, and two blocks give 600.
    ASSERT_EQ(ix.size(), 600u);
    EXPECT_EQ(ix.substr(0, 14), "00000121234567");
    EXPECT_EQ(ix.substr(14, 286), std::string(286, '0'));
    EXPECT_EQ(ix.substr(300, 7), "0000099");
    EXPECT_EQ(ix.substr(307), std::string(293, '0'));

    struct Case {
        int32_t number;
        int16_t record;
    };
    // A free slot holds seven zeros, so looking up 0 finds the first free one, here 3; 13 is in no
    // slot and gives 0.
    const Case cases[] = {{12, 1}, {1234567, 2}, {99, 43}, {0, 3}, {13, 0}};
    for (const auto& c : cases) EXPECT_EQ(find(c.number), c.record) << c.number;

    // "2345670" appears inside slots 2 and 3 of a crafted block but starts at
    // no slot: not found.
    put(3, 12345);
    EXPECT_NE(index().find("234567"), std::string::npos);
    // The text now runs 0000012 1234567 0012345, so the digits 2345670 start at offset 8. Slots
    // start at multiples of 7, so a plain text search would give a false hit here.
    EXPECT_EQ(find(2345670), 0);
    // A duplicate number: the lower record wins.
    put(5, 12);
    EXPECT_EQ(find(12), 1);
}

// A record read as a value leaves the job shown in the buffer as it is; a
// record that is not there raises as the buffer's read does.
TEST_F(JobStore, ARecordReadAsAValueLeavesTheShownJob) {
    put(1, 12);
    put(2, 34, "隣の工事");
    job::ReadKojiRecord(1);
    job::state().JobRecordBuffer.JobName2 = "入力中";
    // The unsaved JobName2 makes the buffer differ from record 1 on disk, so a call that refilled
    // the buffer from the file would be caught as well.
    const job::KojiRecord shown = job::state().JobRecordBuffer;

    const job::KojiRecord other = job::GetKojiRecord(2);
    EXPECT_EQ(other.JobNo, 34);
    EXPECT_EQ(other.JobName1.substr(0, std::string("隣の工事").size()), "隣の工事");
    EXPECT_EQ(job::state().JobRecordBuffer, shown);

    struct Case {
        int32_t record;
        int error;
    };
    // Record 0 is no valid record number (63); record 3 lies past the end of a file of two records
    // (62).
    for (const Case c : {Case{0, 63}, Case{3, 62}}) {
        try {
            job::GetKojiRecord(c.record);
            ADD_FAILURE() << c.record << " read";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), c.error) << c.record;
        }
        EXPECT_EQ(job::state().JobRecordBuffer, shown) << c.record;
    }
}

TEST_F(JobStore, NewJobRecordIsTheFirstFreeSlotElseAppended) {
    EXPECT_EQ(job::RecordForNewJob(), 1) << "empty file and index";
    // 42 records fill the first block, so the next job opens a second one. The 6 filler zeros that
    // end the block must not be taken for a free slot.
    for (int r = 1; r <= 42; ++r) put(r, r + 100);
    EXPECT_EQ(job::RecordForNewJob(), 43) << "every slot of the only block in use";
    put(4, 0);  // deleted job
    EXPECT_EQ(job::RecordForNewJob(), 4);
}

TEST_F(JobStore, StoredJobReadsBackWithItsTexts) {
    put(2, 777, "護岸工事");
    job::ClearJobRecord();
    job::state().JobRecordBuffer.JobName2 = "stale";
    job::ReadKojiRecord(2);
    EXPECT_EQ(job::state().JobRecordBuffer.JobNo, 777);
    EXPECT_EQ(job::state().JobRecordBuffer.JobName1.substr(0, 12), "護岸工事");
    EXPECT_EQ(job::state().JobRecordBuffer.JobName2, std::string(50, ' '));
    EXPECT_THROW(job::ReadKojiRecord(3), vb::PlatformError) << "past the end";
}

TEST_F(JobStore, RebuiltIndexFindsEveryLiveJobAndNothingElse) {
    put(1, 10);
    put(2, 20);
    put(3, 0);  // blank
    put(4, 40);
    put(50, 5000);  // records 5..49 never written: zero bytes, job number 0
    root.writeText("area/N_K-IXO.RDM", std::string(300, '9'));  // damaged index
    // The index was overwritten without going through the store, so what SlotIndex remembers has
    // to be dropped first.
    store::SlotIndex::forgetAll();

    // Record 4 is current while the buffer is blank, so finding number 40 in the buffer further
    // down shows that the record was read back.
    job::state().CurrentJobRecord = 4;
    job::ClearJobRecord();
    std::vector<int32_t> countdown;
    job::RebuildKojiIndex([&](int32_t left) { countdown.push_back(left); });
    ASSERT_EQ(countdown.size(), 50u);
    EXPECT_EQ(countdown.front(), 49);
    EXPECT_EQ(countdown.back(), 0);
    EXPECT_EQ(index().size(), 600u);

    const std::pair<int32_t, int16_t> live[] = {{10, 1}, {20, 2}, {40, 4}, {5000, 50}, {0, 3}, {9999999, 0}};
    for (const auto& [no, rec] : live) EXPECT_EQ(find(no), rec) << no;
    // Slots 5 to 42 of the first block: 38 slots from offset 28, all free because their records
    // hold job number 0.
    EXPECT_EQ(index().substr(7 * 4, 7 * 38), std::string(7 * 38, '0'));

    job::state().CurrentJobRecord = 4;  // the job on the form is back in the buffer
    EXPECT_EQ(job::state().JobRecordBuffer.JobNo, 40);

    std::filesystem::remove(root.path() / "area/N_KOJI.RDM");
    std::filesystem::create_directories(root.path() / "area/N_KOJI.RDM");  // unreadable job file
    job::state().CurrentJobRecord = 0;
    const std::string before = index();
    EXPECT_THROW(job::RebuildKojiIndex(), vb::PlatformError);
    EXPECT_EQ(index(), before) << "a failed rebuild leaves the old index";
}

TEST_F(JobStore, RebuildOverAnEmptyJobFileLeavesAnEmptyIndex) {
    root.writeText("area/N_KOJI.RDM", "");
    root.writeText("area/N_K-IXO.RDM", std::string(300, '1'));
    job::RebuildKojiIndex();
    EXPECT_EQ(index(), "");
}

TEST_F(JobStore, DeleteRemovesEveryFileOfTheJobAndFreesItsSlot) {
    put(1, 122);
    put(2, 123);
    put(3, 1230);
    const char* own[] = {".RDM", ".RX", ".RX2", ".RX3", ".COD", ".UCH", ".UC2", ".REI", ".REO", ".REM", ".RD2", ".xyz"};
    for (const char* ext : own) root.writeText(std::string("area/n0000123") + ext, "x");
    root.writeText("area/N0000123.old", "upper-case base");
    // Near misses that must stay: another number, one digit more, no extension, and a letter in
    // front.
    const char* others[] = {"area/n0000122.RDM", "area/n00001230.RDM", "area/n0000123", "area/xn0000123.RDM"};
    for (const char* f : others) root.writeText(f, "keep");

    job::state().CurrentJobNo = 123;
    job::state().CurrentJobRecord = 2;
    const auto left = job::DeleteJob();
    EXPECT_TRUE(left.empty());
    for (const char* ext : own) EXPECT_FALSE(exists(std::string("area/n0000123") + ext)) << ext;
    EXPECT_FALSE(exists("area/N0000123.old"));
    for (const char* f : others) EXPECT_TRUE(exists(f)) << f;

    EXPECT_EQ(job::state().CurrentJobNo, 0);
    EXPECT_EQ(job::state().CurrentJobRecord, 0);
    EXPECT_EQ(job::KojiRecordCount(), 3);
    // Records are 931 bytes long, so record 2 starts at offset 931. It is blanked in place; taking
    // it out would shift record 3 away from its slot.
    EXPECT_EQ(root.readText("area/N_KOJI.RDM").substr(931, 931), job::KojiRecord().encode());
    EXPECT_EQ(find(123), 0);
    EXPECT_EQ(find(0), 2) << "the freed slot takes the next new job";
}

TEST_F(JobStore, DeleteThatCannotBlankTheRecordTouchesNoFile) {
    put(1, 123);
    root.writeText("area/n0000123.UCH", "lines");
    std::filesystem::remove(root.path() / "area/N_KOJI.RDM");
    std::filesystem::create_directories(root.path() / "area/N_KOJI.RDM");  // cannot be written
    job::state().CurrentJobNo = 123;
    job::state().CurrentJobRecord = 1;
    // The record has to be blanked before any file is removed, so a failure there leaves the job's
    // files and its slot in place.
    EXPECT_THROW(job::DeleteJob(), vb::PlatformError);
    EXPECT_TRUE(exists("area/n0000123.UCH"));
    EXPECT_EQ(find(123), 1);
}

TEST(FileBaseOf, IsTheLetterNAndSevenDigits) {
    EXPECT_EQ(job::FileBaseOf(123), "n0000123");
    EXPECT_EQ(job::FileBaseOf(9999999), "n9999999");
    EXPECT_EQ(job::JobNumberText(12), "0000012");
}

}  // namespace

namespace koji_store_test {

// A record with a number and a name, as a value.
job::KojiRecord jobRecord(int32_t no, const std::string& name) {
    job::KojiRecord r;
    r.JobNo = no;
    r.JobName1 = name;
    // Encoding pads the texts to their stored width; an unpadded name would not equal the same
    // record read back.
    return job::KojiRecord::decode(r.encode());  // texts as stored
}

// The value writes store the record they are given; the job shown (another
// job here) is left as it was.
TEST_F(JobStore, AStoredRecordIsTheOneGivenAndTheJobShownStaysAsItWas) {
    put(1, 10, "表示中");
    job::ReadKojiRecord(1);
    const job::KojiRecord shown = job::state().JobRecordBuffer;

    const job::KojiRecord other = jobRecord(20, "別の工事");
    job::StoreKojiRecordWithSlot(2, other);
    EXPECT_EQ(job::GetKojiRecord(2), other);
    EXPECT_EQ(find(20), 2);
    job::WriteKojiIndexSlot(2, 0);  // the slot freed
    // Record 2 still holds number 20, but the lookup goes by the slot alone.
    EXPECT_EQ(find(20), 0);
    EXPECT_EQ(job::state().JobRecordBuffer, shown);
}

// A stored record becomes the job shown as a whole (record, number, record
// number), or not at all when it cannot be read.
TEST_F(JobStore, AStoredJobIsShownWholeOrNotAtAll) {
    put(1, 10, "一件目");
    put(2, 20, "二件目");
    job::ReadKojiRecord(1);
    job::state().CurrentJobRecord = 1;
    job::state().CurrentJobNo = 10;

    EXPECT_EQ(job::ShowStoredJob(2).JobNo, 20);
    EXPECT_EQ(job::state().CurrentJobRecord, 2);
    EXPECT_EQ(job::state().CurrentJobNo, 20);
    EXPECT_EQ(job::state().JobRecordBuffer, job::GetKojiRecord(2));

    const job::KojiRecord shown = job::state().JobRecordBuffer;
    EXPECT_THROW(job::ShowStoredJob(3), vb::PlatformError) << "past the end";
    EXPECT_EQ(job::state().CurrentJobRecord, 2);
    EXPECT_EQ(job::state().CurrentJobNo, 20);
    EXPECT_EQ(job::state().JobRecordBuffer, shown) << "a failed read leaves the job shown whole";
}

// A record another command rewrote is taken by the job shown only when it is
// that job's record and number.
TEST_F(JobStore, TheJobShownFollowsOnlyItsOwnRewrittenRecord) {
    struct Case {
        const char* what;
        int32_t record;
        int32_t jobNo;
        bool followed;
    };
    // Record and number must both match. In the third case record 1 has come to hold job 11, and
    // taking it would swap the job under the user.
    const Case cases[] = {
        {"its own record", 1, 10, true},
        {"another record", 2, 10, false},
        {"its record holding another job", 1, 11, false},
    };
    for (const Case& c : cases) {
        job::state().JobRecordBuffer = jobRecord(10, "表示中");
        job::state().CurrentJobRecord = 1;
        const job::KojiRecord before = job::state().JobRecordBuffer;
        const job::KojiRecord rewritten = jobRecord(c.jobNo, "書換後");
        job::FollowRewrittenJob(c.record, rewritten);
        EXPECT_EQ(job::state().JobRecordBuffer, c.followed ? rewritten : before) << c.what;
    }
}

}  // namespace koji_store_test
