// A step puts every file back as it was, whichever of its writes fails and
// whatever mix it made: records rewritten inside a file's old length,
// records appended past it (many to one file, put back by the file's old
// length noted once), a file the step made, a file set aside and made anew
// inside the step, and index slots.
#include <gtest/gtest.h>

#include <string>

#include "platform/vb/record_file.h"
#include "store/slot_index.h"
#include "store/write_step.h"
#include "support/scratch.h"
#include "support/write_failures.h"

namespace write_step_test {

TEST(WriteStep, AFailureAtAnyWriteLeavesEveryFileAsBefore) {
    testsupport::ScratchDir dir;
    const std::string data = dir.file("data.rdm");
    const std::string made = dir.file("made.rdm");
    const std::string aside = dir.file("aside.rdm");
    const std::string index = dir.file("data.rx");
    dir.writeText("data.rdm", "AAAABBBBCCCC");
    dir.writeText("aside.rdm", "OLD1OLD2");
    {
        store::WriteStep step;
        for (int32_t r = 1; r <= 12; ++r) step.writeSlot(store::SlotIndex(index, store::kCodeSlots), r, "000" + std::to_string(10 + r));
        step.done();
    }
    const auto run = testsupport::failEachWrite(dir.path(), [&] {
        store::WriteStep step;
        step.put(data, 4, 5, "EEEE");  // past the end: the gap and the record go
        step.put(data, 4, 2, "bbbb");  // inside: its old bytes come back
        for (int32_t r = 6; r <= 30; ++r) step.put(data, 4, r, "R" + std::to_string(100 + r));
        step.put(data, 4, 4, "dddd");  // the first record appended, rewritten
        step.put(data, 4, 1, "aaaa");
        for (int32_t r = 1; r <= 20; ++r) step.put(made, 4, r, "M" + std::to_string(100 + r));
        step.writeSlot(store::SlotIndex(index, store::kCodeSlots), 3, "99999");
        step.writeSlot(store::SlotIndex(index, store::kCodeSlots), 400, "88888");
        step.other([&] { vb::renameFile(aside, aside + ".del"); }, [&] { vb::renameFile(aside + ".del", aside); });
        for (int32_t r = 1; r <= 5; ++r) step.put(aside, 4, r, "N" + std::to_string(100 + r));
        step.put(data, 4, 40, "LAST");
        step.done();
        vb::kill(aside + ".del");
    });
    EXPECT_EQ(run.report, "");
    EXPECT_EQ(run.failures, 58);  // one failure at each write
    // The run that went through wrote everything.
    const std::string written = dir.readText("data.rdm");
    EXPECT_EQ(written.substr(0, 20), "aaaabbbbCCCCddddEEEE");
    EXPECT_EQ(written.size(), 160u);
    EXPECT_EQ(dir.readText("made.rdm").size(), 80u);
    EXPECT_EQ(dir.readText("aside.rdm"), "N101N102N103N104N105");
    EXPECT_EQ(store::SlotIndex(index, store::kCodeSlots).findFirst("99999"), 3);
    EXPECT_EQ(store::SlotIndex(index, store::kCodeSlots).findFirst("88888"), 400);
}

// A run of records written at once counts as that many writes: a failure
// at any of them leaves every file as before, and a run that is not whole
// records is refused before anything is written.
TEST(WriteStep, ARunOfRecordsFailsAtEachOfItsRecordsAndLeavesEveryFileAsBefore) {
    testsupport::ScratchDir dir;
    const std::string data = dir.file("data.rdm");
    const std::string made = dir.file("made.rdm");
    dir.writeText("data.rdm", "AAAABBBBCCCC");
    const auto run = testsupport::failEachWrite(dir.path(), [&] {
        store::WriteStep step;
        step.putMany(data, 4, 2, "bbbbccccDDDDEEEE");  // two inside the old length, two past it
        step.putMany(made, 4, 1, "M001M002M003");
        step.put(data, 4, 6, "FFFF");
        step.done();
    });
    EXPECT_EQ(run.report, "");
    EXPECT_EQ(run.failures, 8);
    EXPECT_EQ(dir.readText("data.rdm"), "AAAAbbbbccccDDDDEEEEFFFF");
    EXPECT_EQ(dir.readText("made.rdm"), "M001M002M003");

    store::WriteStep step;
    try {
        step.putMany(data, 4, 1, "xxxxyy");
        ADD_FAILURE() << "a part of a record was written";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), vb::err::BadRecordLength);
    }
    EXPECT_EQ(dir.readText("data.rdm"), "AAAAbbbbccccDDDDEEEEFFFF");
}

}  // namespace
