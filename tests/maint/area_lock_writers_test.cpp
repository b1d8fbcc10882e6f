// Every writer into a data area holds the area's lock while it writes: an
// area that another program has open (its lock held through another open
// file) is refused with the message naming the holder, and not one file of
// it changes. The area this program has open itself is written as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "job_copy_fixture.h"
#include "maint/class_copy.h"
#include "maint/job_copy_runs.h"
#include "maint/master_archive.h"
#include "maint/master_copy.h"
#include "maint/other_masters_copy.h"
#include "platform/sys/folder_lock.h"
#include "shell/area_lock.h"

namespace area_lock_writers_test {

using namespace copytest;

class AreaLockWriters : public TwoAreas {
protected:
    void SetUp() override {
        TwoAreas::SetUp();
        sourceRecord = addJob(source(), 5);
        addJob(source(), 6);
        store::AppendTankaA(masterPrice(800, 1000));
        inJob(source(), 5, [] {
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(100, 500));
            store::WriteUchiLine(job::ShownJobFiles(), 1, uchiLine(100, 2));
        });
        addJob(target(), 9);
        other.writeText("bun1.mas", std::string(30, ' '));
        other.writeText("vxdata.lzh", "an archive");
    }
    void TearDown() override {
        shell::ReleaseDataArea();
        TwoAreas::TearDown();
    }
    int32_t sourceRecord = 0;
};

TEST_F(AreaLockWriters, AnAreaAnotherProgramHoldsIsRefusedNamingTheHolderAndLeftAsItWas) {
    struct Writer {
        const char* name;
        bool targetIsCurrent;  // the writer writes into the current area
        std::function<bool(const std::string& folder)> run;  // true when it went on
    };
    const Writer writers[] = {
        {"job copy", false,
         [this](const std::string& folder) { return CopyJobTo(source(), folder, sourceRecord, 12); }},
        {"job copy with rates", true,
         [this](const std::string&) { return CopyJobWithRatesTo(sourceRecord, 12); }},
        {"master copy", false,
         [](const std::string& folder) {
             return CopyPricesTo(shell::state().DataFolderPath, folder) != maint::MasterCopyEnd::Left;
         }},
        {"class copy", false,
         [](const std::string& folder) {
             return CopyClassesTo(shell::state().DataFolderPath, folder) != maint::ClassCopyEnd::Stay;
         }},
        {"other masters copy", false,
         [](const std::string& folder) {
             std::array<bool, maint::kOtherMasterGroups> ticked{};
             ticked.fill(true);
             return maint::copyOtherMasters(ticked, shell::state().DataFolderPath, folder) != maint::OtherCopyEnd::Stopped;
         }},
        {"master restore", false,
         [](const std::string& folder) {
             return maint::restoreMasters(folder, folder, false, false) != maint::MasterArchiveOutcome::Declined;
         }},
    };
    for (const Writer& w : writers) {
        const std::string folder = w.targetIsCurrent ? source() : target();
        const fs::path path = w.targetIsCurrent ? area.path() : other.path();
        sys::FolderLock holder;
        ASSERT_EQ(holder.take(folder, "VARNEL.LCK", "/srv/other/prog"), sys::FolderLock::Result::Taken);
        const testsupport::FolderFiles before = testsupport::readFolderFiles(path);
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        EXPECT_FALSE(w.run(folder)) << w.name;
        EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(path)), "") << w.name;
        ASSERT_EQ(dialogs.calls().size(), 1u) << w.name;
        const auto& said = dialogs.calls()[0];
        EXPECT_EQ(said.title, "データ領域使用中") << w.name;
        for (const std::string& part : {std::string("このデータ領域は他のプログラムが使用中です。"), folder,
                                        std::string("プログラム：/srv/other/prog")})
            EXPECT_NE(said.prompt.find(part), std::string::npos) << w.name << ": " << said.prompt;
        // Let go, the same writer goes on.
        holder.release();
    }
}

TEST_F(AreaLockWriters, TheAreaThisProgramHoldsIsWrittenAndAnotherProgramCannotOpenItMeanwhile) {
    ASSERT_TRUE(shell::HoldDataArea(source()));
    maint::RateJobCopy c;
    c.sourceRecord = sourceRecord;
    c.targetNo = 12;
    EXPECT_TRUE(maint::CopyJobWithRates(c));
    EXPECT_GT(maint::FindJobInArea(source(), 12), 0);
    // While a writer holds another area, a second program is refused there.
    const shell::AreaWriteLock writing(target());
    ASSERT_TRUE(writing.taken());
    sys::FolderLock second;
    EXPECT_EQ(second.take(target(), "VARNEL.LCK", "/second"), sys::FolderLock::Result::HeldByOther);
}

}  // namespace
