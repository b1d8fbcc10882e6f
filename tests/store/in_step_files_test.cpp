// The files found in step stay so through write steps that write records
// with their slots, and only through them: any other change brings the
// check back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/in_step_files.h"
#include "store/tanka_store_a.h"
#include "store/slot_index.h"
#include "store_fixture.h"

namespace in_step_files_test {

using namespace store;
using storetest::StoreTest;

// Writes twenty prices, notes their data file and six index files as being in step, makes a change
// and asks whether the note still holds. Writes through AppendTankaA and WriteTankaA must carry
// the note forward, while direct writes to a record, a slot or a whole file must end it. The notes
// outlive a single test, so they are dropped both before and after each one.
class InStepFilesTest : public StoreTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since the appends below write into its data area.
        StoreTest::SetUp();
        ForgetFilesInStep();
        for (int32_t code = 1; code <= 20; ++code) {
            TankaRecordA t;
            t.Code = code;
            AppendTankaA(t);
        }
        // The order matters: the cases take group[0] as the data file and group[1] as the code
        // index.
        for (std::string_view name : {files::kTankaData, files::kTankaCodeIndex, files::kTankaClassIndex,
                                      files::kTankaCode2Index, files::kTankaCode3Index, files::kTankaCode12Index,
                                      files::kTankaCodeBIndex})
            group.push_back(shell::dataFile(name));
    }
    void TearDown() override {
        ForgetFilesInStep();
        StoreTest::TearDown();
    }
    // Changing Code and Code2 together makes the step touch more than one index file besides the
    // data file.
    static void writePrice(int32_t r, int32_t code) {
        TankaRecordA t = GetTankaA(r);
        t.Code = code;
        t.Code2 = "C" + std::to_string(code);
        WriteTankaA(r, t);
    }
    std::vector<std::string> group;
};

TEST_F(InStepFilesTest, OnlyWriteStepsFromTheNotedStateKeepTheFilesInStep) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool stillInStep;
    };
    const Case cases[] = {
        {"nothing written", [] {}, true},
        {"a price and its slots rewritten", [] { writePrice(5, 77); }, true},
        {"a price appended with its slots",
         [] {
             TankaRecordA t;
             t.Code = 500;
             AppendTankaA(t);
         },
         true},
        {"several steps one after the other",
         [] {
             writePrice(1, 71);
             writePrice(19, 72);
         },
         true},
        // Changes that change a file's size, so that they show within one tick of the clock.
        {"a record written outside a step",
         [this] {
             // Record 40 lies past the 21 written so far, so the data file grows, and no index
             // slot is written with it.
             vb::RecordFile(group[0], TankaRecordA::kLength).put(40, TankaRecordA{}.encode());
         },
         false},
        {"an index written outside a step", [this] { area.writeText("nM-IXO2.mas", ""); }, false},
        {"an index changed before a step",
         [this] {
             // With 180 slots to a block, slot 400 falls in the third block, so the index grows.
             // The proper write step that follows must not renew the note, because the files it
             // started from were no longer the noted ones.
             SlotIndex(group[1], kCodeSlots).writeSlot(400, "00099");
             writePrice(5, 77);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one area and build on each other's files, so each takes a fresh note;
        // otherwise an earlier change would decide a later result.
        NoteFilesInStep(group);
        c.change();
        EXPECT_EQ(FilesStillInStep(group), c.stillInStep);
    }
}

TEST_F(InStepFilesTest, AGroupNeverNotedIsNotInStep) {
    // Files written only through proper steps still do not count as in step until they have been
    // noted.
    EXPECT_FALSE(FilesStillInStep(group));
    NoteFilesInStep(group);
    // A note covers the group as a whole: two of its files asked about alone do not match it.
    EXPECT_FALSE(FilesStillInStep({group[0], group[1]}));
    ForgetFilesInStep();
    EXPECT_FALSE(FilesStillInStep(group));
}

}  // namespace
