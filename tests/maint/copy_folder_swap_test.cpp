// A copy's folder that a stopped copy left (JOBCOPY.TMP, MASCOPY.TMP) is
// looked at by the start and then removed; a link to a folder outside the
// area exchanged with it between the look and the removal (renameat2 with
// RENAME_EXCHANGE in a tight loop from another thread, 200 starts for each
// name) removes nothing outside, and the copy's folder is never followed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "area_check/unfinished_work.h"
#include "maint/area_work.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "support/data_area.h"
#include "support/strangers.h"

namespace copy_folder_swap_test {

namespace fs = std::filesystem;

class CopyFolderSwap : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        // A copy's folder the start cannot follow is said; the test looks
        // only at what stays outside.
        dialogs.onUnexpected = [](const std::string&) {};
    }
    void TearDown() override {
        shell::ReleaseDataArea();
        testsupport::DataArea::TearDown();
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(CopyFolderSwap, ALinkExchangedWithAStoppedCopysFolderWhileTheStartRemovesItRemovesNothingOutside) {
    const fs::path outside = root.path() / "outside";
    fs::create_directories(outside);
    for (int k = 0; k < 5; ++k) std::ofstream(outside / ("price" + std::to_string(k) + ".mas")) << "kept " << k;
    const auto before = testsupport::treeOf(outside);
    const std::string folder = area.path().string() + "/";
    ASSERT_TRUE(shell::HoldDataArea(folder));
    for (const char* name : {area_check::kJobCopyFolder, area_check::kMasterCopyFolder}) {
        SCOPED_TRACE(name);
        const fs::path copy = area.path() / name, bait = area.path() / "~bait";
        int removed = 0;
        for (int round = 0; round < 200; ++round) {
            // What a copy stopped before its plan leaves: its folder of files.
            fs::remove_all(copy);
            fs::remove_all(bait);
            fs::create_directory(copy);
            for (int k = 0; k < 5; ++k) std::ofstream(copy / ("n000000" + std::to_string(k) + ".UCH")) << "copied";
            fs::create_directory_symlink(outside, bait);
            std::atomic<bool> going{true};
            std::thread swapper([&] {
                while (going) ::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, bait.c_str(), RENAME_EXCHANGE);
            });
            try {
                maint::FinishInterruptedWork(folder);
            } catch (...) {
                going = false;
                swapper.join();
                throw;
            }
            going = false;
            swapper.join();
            vb::closeOpenFiles();
            removed += fs::exists(fs::symlink_status(copy)) ? 0 : 1;
            ASSERT_EQ(testsupport::treeOf(outside), before) << "round " << round;
        }
        fs::remove_all(copy);
        fs::remove_all(bait);
        // Most rounds remove the copy's folder; whatever a round left, the
        // outside is as it was.
        EXPECT_GT(removed, 0);
    }
}

}  // namespace copy_folder_swap_test
