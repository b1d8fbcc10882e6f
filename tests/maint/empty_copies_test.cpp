// A copy into another data area that copies nothing (its report says so)
// leaves the target byte for byte, and the source too: no file padded,
// made empty, emptied or added, in any copy of masters.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "maint/class_copy.h"
#include "maint/master_copy.h"
#include "maint/other_masters_copy.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/file_error.h"
#include "shell/state.h"
#include "store/class_master.h"
#include "store/tanka_store_a.h"
#include "support/class_records.h"
#include "support/data_area.h"
#include "support/folder_files.h"
#include "support/opened_area.h"

namespace empty_copies_test {

namespace fs = std::filesystem;
using testsupport::large;
using testsupport::middle;
using testsupport::small;

store::TankaRecordA price(int32_t code) {
    store::TankaRecordA p;
    p.Code = code;
    p.Name = "Mat" + std::to_string(code);
    p.Unit = "m";
    p.Price[1] = code * 10.0;
    return p;
}

// Every entry of a folder, files with their bytes and folders by name; the
// area's lock file, which every writer leaves for the next, is no data.
testsupport::FolderFiles entries(const fs::path& folder) {
    testsupport::FolderFiles out = testsupport::readFolderFiles(folder);
    out.erase("VARNEL.LCK");
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_directory()) out[e.path().filename().string() + "/"] = "";
    return out;
}

class EmptyCopies : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(target.path());
        shell::setProgramEndAction([] {});
        // The source: large classes 1 and 3 with a middle and a small class
        // of large class 1; prices 5 and 7.
        store::PutBunrui1(1, large(1, "L1"));
        store::PutBunrui1(3, large(3, "L3"));
        store::PutBunrui2(1, middle(1, 1, "M1-1"));
        store::PutBunrui3(1, small(1, 1, 1, "S1-1-1"));
        for (int32_t c : {5, 7}) store::AppendTankaA(price(c));
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        testsupport::DataArea::TearDown();
    }
    // The target holds six large classes (180 bytes of bun1.mas), the
    // source's middle and small class, and the source's prices.
    void targetWithClassesAndPrices() {
        testsupport::OpenedArea in(target.path().string() + "/");
        for (int n = 1; n <= 6; ++n) store::PutBunrui1(n, large(n, "T" + std::to_string(n)));
        store::PutBunrui2(1, middle(1, 1, "M1-1"));
        store::PutBunrui3(1, small(1, 1, 1, "S1-1-1"));
        for (int32_t c : {5, 7}) store::AppendTankaA(price(c));
    }
    maint::ClassCopyJob classes(int mode, bool only29to32, bool only1to32) const {
        return {shell::state().DataFolderPath, target.path().string(), mode, only29to32, only1to32};
    }
    maint::MasterCopyJob prices(int mode, maint::CodeRange range) const {
        maint::MasterCopyJob job;
        job.sourceFolder = shell::state().DataFolderPath;
        job.targetFolder = target.path().string();
        job.mode = mode;
        job.range = range;
        job.fields.names = true;
        return job;
    }

    testsupport::Folder target{root.path() / "target"};
    ui::ScriptedDialogs dialogs;
};

TEST_F(EmptyCopies, LeaveTheTargetAndTheSourceByteForByte) {
    const maint::CodeRange none{90000, 99999, false};  // no price of the source
    const struct Case {
        const char* what;
        bool targetHolds;  // the target holds classes and prices
        std::vector<int> answers;
        std::function<bool()> copy;  // true when the copy ended as finished
    } cases[] = {
        {"classes mode 1, large classes 29-32 (none in the source)", true, {},
         [this] { return maint::runClassCopy(classes(1, true, false)) == maint::ClassCopyEnd::Finished; }},
        {"classes mode 1, large classes 1-32 (all in the target)", true, {},
         [this] { return maint::runClassCopy(classes(1, false, true)) == maint::ClassCopyEnd::Finished; }},
        {"classes mode 2, large classes 29-32", true, {},
         [this] { return maint::runClassCopy(classes(2, true, false)) == maint::ClassCopyEnd::Finished; }},
        {"classes mode 2 into an area without classes", false, {},
         [this] { return maint::runClassCopy(classes(2, true, false)) == maint::ClassCopyEnd::Finished; }},
        {"prices mode 1, every code in the target", true, {},
         [this] {
             return maint::runMasterCopy(prices(1, {1, 99999, false})) == maint::MasterCopyEnd::Finished;
         }},
        {"prices mode 2 of no code into an area without prices", false, {},
         [&, this] { return maint::runMasterCopy(prices(2, none)) == maint::MasterCopyEnd::Finished; }},
        {"prices mode 2 of no code, the target's prices to be deleted", true, {vb::vbYes},
         [&, this] { return maint::runMasterCopy(prices(2, none)) == maint::MasterCopyEnd::Finished; }},
        {"prices mode 3 of no code", true, {},
         [&, this] { return maint::runMasterCopy(prices(3, none)) == maint::MasterCopyEnd::Finished; }},
        {"the tax rate the source lacks, going on", true, {vb::vbYes},
         [this] {
             std::array<bool, maint::kOtherMasterGroups> ticked{};
             ticked[maint::kTaxGroup] = true;
             return maint::copyOtherMasters(ticked, shell::state().DataFolderPath, target.path().string()) ==
                    maint::OtherCopyEnd::Finished;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target.path());
        fs::create_directories(target.path());
        if (c.targetHolds) targetWithClassesAndPrices();
        const auto targetBefore = entries(target.path());
        const auto sourceBefore = entries(area.path());
        if (c.targetHolds) {
            ASSERT_EQ(targetBefore.at("bun1.mas").size(), 180u);
        }
        dialogs.clear();
        for (int a : c.answers) dialogs.answer(a);
        EXPECT_TRUE(c.copy());
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(testsupport::filesChanged(targetBefore, entries(target.path())), "");
        EXPECT_EQ(testsupport::filesChanged(sourceBefore, entries(area.path())), "");
    }
}

}  // namespace empty_copies_test
