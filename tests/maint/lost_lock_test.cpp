// A program whose area lock was lost (its lock file removed or renamed over
// while it held the area, another program now holding the file at the name
// and building a copy there) starts a writer into its area: each writer is
// refused at once, told that this program lost its lock, naming the lock
// file; nothing of the area changes, and the other's copy under way is
// neither finished nor put back, nor called one that was interrupted.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "job_copy_fixture.h"
#include "maint/master_archive.h"
#include "maint/other_masters_copy.h"
#include "shell/area_lock.h"

namespace lost_lock_test {

using namespace copytest;

class LostLock : public TwoAreas {
protected:
    void SetUp() override {
        TwoAreas::SetUp();
        sourceRecord = addJob(source(), 5);
        targetRecord = addJob(target(), 9);
        {
            const testsupport::OpenedArea in(target());
            store::AppendTankaA(masterPrice(30, 5));
        }
        fs::create_directories(archives);
        ASSERT_EQ(maint::compressMasters(archives.string() + "/", target()), maint::MasterArchiveOutcome::Done);
        vb::closeOpenFiles();
        dialogs.onUnexpected = [](const std::string&) {};
    }
    void TearDown() override {
        shell::ReleaseDataArea();
        TwoAreas::TearDown();
    }

    const fs::path archives = root.path() / "archives";
    int32_t sourceRecord = 0, targetRecord = 0;
};

TEST_F(LostLock, AWriterIntoTheAreaIsToldThisProgramLostItsLockAndChangesNothing) {
    const std::string lost = source() +
                             " の VARNEL.LCK が削除されたか置き換えられたため、このデータ領域のロックが保てません。"
                             "このデータ領域には書き込めません。";
    struct Writer {
        const char* name;
        std::function<void()> run;
    };
    const Writer writers[] = {
        {"master copy", [&] { CopyPricesTo(target(), source()); }},
        {"class copy", [&] { CopyClassesTo(target(), source()); }},
        {"copy of the other masters",
         [&] {
             std::array<bool, maint::kOtherMasterGroups> ticked{};
             ticked.fill(true);
             maint::copyOtherMasters(ticked, target(), source());
         }},
        {"job copy", [&] { CopyJobTo(target(), source(), targetRecord, 12); }},
        {"price-adjusted job copy", [&] { CopyJobWithRatesTo(sourceRecord, 12); }},
        {"restore", [&] { maint::restoreMasters(archives.string() + "/", source(), false, false); }},
    };
    const std::vector<std::pair<std::string, std::function<void()>>> fates = {
        {"removed", [&] { fs::remove(area.path() / "VARNEL.LCK"); }},
        {"renamed over",
         [&] {
             std::ofstream(area.path() / "other", std::ios::binary) << "/srv/other\nhost\n1\n";
             fs::rename(area.path() / "other", area.path() / "VARNEL.LCK");
         }},
    };
    for (const auto& [fate, apply] : fates)
        for (const Writer& w : writers) {
            SCOPED_TRACE(std::string(w.name) + ", the lock file " + fate);
            ASSERT_TRUE(shell::HoldDataArea(source()));
            apply();
            // The other program's copy of masters, under way in the area.
            fs::create_directories(area.path() / "MASCOPY.TMP");
            std::ofstream(area.path() / "MASCOPY.TMP" / "nM-DATA.mas", std::ios::binary) << "the other's copy";
            const Tree before = readTree(area.path());
            dialogs.clear();
            w.run();
            vb::closeOpenFiles();
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{lost});
            EXPECT_EQ(differing(readTree(area.path()), before), "");
            shell::ReleaseDataArea();
            fs::remove_all(area.path() / "MASCOPY.TMP");
        }
}

}  // namespace lost_lock_test
