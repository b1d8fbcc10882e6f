// A copy's folder that a stopped copy left (JOBCOPY.TMP, MASCOPY.TMP) is
// looked at by the start and then removed; a link to a folder outside the
// area exchanged with it (renameat2 with RENAME_EXCHANGE) at each step of
// that removal in turn, after the start's own look and after the door's own
// look at each name, removes nothing outside, and the copy's folder is never
// followed. Without the exchange the start removes the folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "area_check/unfinished_work.h"
#include "maint/area_work.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/door.h"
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
        vb::door::setBeforeUseForTest(nullptr);
        vb::door::setAtUseForTest(nullptr);
        shell::ReleaseDataArea();
        testsupport::DataArea::TearDown();
    }
    ui::ScriptedDialogs dialogs;
};

// A step of the removal: which of the door's hooks, and how many calls of
// that hook at the copy's folder or below it came before.
struct Step {
    bool atUse;  // between the door's own look and its use (else before the door's look)
    int call;
};

TEST_F(CopyFolderSwap, ALinkExchangedWithAStoppedCopysFolderAtEachStepOfTheStartsRemovalRemovesNothingOutside) {
    const fs::path outside = root.path() / "outside";
    fs::create_directories(outside);
    // The outside folder holds the names the copy's folder holds.
    for (int k = 0; k < 5; ++k) {
        std::ofstream(outside / ("price" + std::to_string(k) + ".mas")) << "kept " << k;
        std::ofstream(outside / ("n000000" + std::to_string(k) + ".UCH")) << "another job " << k;
    }
    const auto before = testsupport::treeOf(outside);
    const std::string folder = area.path().string() + "/";
    ASSERT_TRUE(shell::HoldDataArea(folder));
    for (const char* name : {area_check::kJobCopyFolder, area_check::kMasterCopyFolder}) {
        SCOPED_TRACE(name);
        const fs::path copy = area.path() / name, bait = area.path() / "~bait";
        const std::string copyPath = copy.string();
        const auto atOrBelowCopy = [&](const std::string& path) {
            return path.starts_with(copyPath) && (path.size() == copyPath.size() || path[copyPath.size()] == '/');
        };
        // What a copy stopped before its plan leaves: its folder of files.
        const auto leaveStoppedCopy = [&] {
            fs::remove_all(copy);
            fs::remove_all(bait);
            fs::create_directory(copy);
            for (int k = 0; k < 5; ++k) std::ofstream(copy / ("n000000" + std::to_string(k) + ".UCH")) << "copied";
            fs::create_directory_symlink(outside, bait);
        };
        // Each hook counts its calls at the copy's folder and below it, and
        // `at` (when given) exchanges the folder with the link at that call.
        int calls[2] = {0, 0};
        const Step* at = nullptr;
        bool exchanged = false;
        const auto hook = [&](bool atUse) {
            return [&, atUse](vb::door::Touch, const std::string& path) {
                if (!atOrBelowCopy(path)) return;
                const int call = calls[atUse ? 1 : 0]++;
                if (at == nullptr || exchanged || at->atUse != atUse || at->call != call) return;
                exchanged = ::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, bait.c_str(), RENAME_EXCHANGE) == 0;
            };
        };
        vb::door::setBeforeUseForTest(hook(false));
        vb::door::setAtUseForTest(hook(true));
        const auto finish = [&] {
            calls[0] = calls[1] = 0;
            exchanged = false;
            maint::FinishInterruptedWork(folder);
            vb::closeOpenFiles();
        };

        // Without an exchange the folder is removed, every file in it.
        leaveStoppedCopy();
        finish();
        EXPECT_FALSE(fs::exists(fs::symlink_status(copy)));
        std::vector<Step> steps;
        for (int c = 0; c < calls[0]; ++c) steps.push_back({false, c});
        for (int c = 0; c < calls[1]; ++c) steps.push_back({true, c});
        // The start went through the door for each of the five files and
        // for the folder.
        ASSERT_GE(calls[0], 6);

        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.atUse ? "after the door's look, call " : "before the door's look, call ") +
                         std::to_string(step.call));
            leaveStoppedCopy();
            at = &step;
            finish();
            at = nullptr;
            EXPECT_TRUE(exchanged);
            EXPECT_EQ(testsupport::treeOf(outside), before);
            // The test's link stays where the exchange put it, or went as a
            // name; nothing the start removed was reached through it.
            EXPECT_TRUE(!fs::exists(fs::symlink_status(copy)) || fs::is_symlink(fs::symlink_status(copy)));
        }
        vb::door::setBeforeUseForTest(nullptr);
        vb::door::setAtUseForTest(nullptr);
        fs::remove_all(copy);
        fs::remove_all(bait);
    }
}

}  // namespace copy_folder_swap_test
