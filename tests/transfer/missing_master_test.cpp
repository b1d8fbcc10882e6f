// A look for a master that an area lacks makes nothing there: the transfer's
// look at the target's unit prices, its choice of another area, the saving
// and the merge of the user's records, and the check of an area's files by
// content. Each runs on an area in use with one master taken away; every
// file and folder of the area is then as it was, but for what the look is
// to write (the work copies of a merge).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "area_check/area_files.h"
#include "area_check/damaged_files.h"
#include "area_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "store/slot_index.h"
#include "support/archive_damage.h"
#include "support/scratch.h"
#include "transfer/merge.h"
#include "transfer/transfer_run.h"

namespace fs = std::filesystem;
using namespace transfertest;

namespace missing_master_test {

constexpr const char* kOtherAreaQuestion =
    "他のﾃﾞｰﾀ領域に追加作成したﾕｰｻﾞｰ登録基本単価ﾃﾞｰﾀ(ｺｰﾄﾞ 9999 以下)を合成しますか？作成していない場合は　"
    "いいえ(N)　をｸﾘｯｸしてください。";

struct Look {
    std::string what;
    std::string missing;  // the master taken from the area
    // The look on the area (ending in "/"); `other` is a folder of its own
    // beside it, for a look that writes elsewhere.
    std::function<void(const std::string& area, const std::string& other, ui::ScriptedDialogs&)> run;
    std::set<std::string> made = {};  // what the look is to write into the area
};

transfer::TransferState stateOn(const std::string& area) {
    transfer::TransferState state;
    state.settings = {"t", "1", "2019b6"};
    state.targetPath = area;
    state.userDataPath = area;
    return state;
}

std::vector<Look> looks() {
    std::vector<Look> all = {
        {"the transfer's look at the target's prices", "nM-DATA.mas",
         [](const std::string& area, const std::string&, ui::ScriptedDialogs& dialogs) {
             // A target without prices is asked about another area's.
             transfer::TransferState state = stateOn(area);
             transfer::Progress progress;
             dialogs.answer(vb::vbNo);
             EXPECT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::Unpack);
             EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kOtherAreaQuestion});
             EXPECT_EQ(state.userDataState, 0);
         }},
        {"the transfer's choice of another area", "nM-DATA.mas",
         [](const std::string& area, const std::string& other, ui::ScriptedDialogs& dialogs) {
             transfer::TransferState state = stateOn(other);
             transfer::Progress progress;
             dialogs.answer(vb::vbNo).answer(vb::vbOK);
             EXPECT_FALSE(transfer::chooseUserArea(state, area, progress));
             EXPECT_EQ(dialogs.last().prompt, "ﾕｰｻﾞｰﾃﾞｰﾀがありません。");
         }},
        {"the saving of the user's records",
         "nMEI.mas",
         [](const std::string& area, const std::string&, ui::ScriptedDialogs& dialogs) {
             transfer::TransferState state = stateOn(area);
             transfer::Progress progress;
             dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo);
             EXPECT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::Unpack);
             EXPECT_EQ(state.userDataState, 1);
             EXPECT_EQ(readBytes(fs::path(area) / "uMEI.mas"), "") << "a sheet line of none";
         },
         {"uM-DATA.mas", "uMEI.mas", "ubun1.mas", "ubun2.mas", "ubun3.mas"}},
    };
    // The merge straight from another area (the merge-only run) reads that
    // area's masters, each of which may be missing.
    for (const char* missing : {"nM-DATA.mas", "nMEI.mas", "bun1.mas", "bun2.mas", "bun3.mas"})
        all.push_back({"the merge from another area", missing,
                       [](const std::string& area, const std::string& other, ui::ScriptedDialogs&) {
                           transfer::Progress progress;
                           EXPECT_TRUE(transfer::mergeUserData({other, area, true, false}, progress));
                       }});
    // The check by content that the transfer and every writer into an area
    // make, asked about every master and the job list.
    for (const char* missing :
         {"nM-DATA.mas", "nM-IXO.mas", "nMEI.mas", "bun1.mas", "bun2.mas", "bunIX2.MAS", "bun3.mas"})
        all.push_back({"the check of an area's files", missing,
                       [](const std::string& area, const std::string&, ui::ScriptedDialogs&) {
                           std::vector<std::string_view> names;
                           for (const area_check::IndexedMaster& m : area_check::kIndexedMasters)
                               names.push_back(m.name);
                           for (std::string_view name : area_check::JobListFiles()) names.push_back(name);
                           (void)area_check::CheckAreaFiles(area, names, area_check::JobListUse{{1, 2}, {1}});
                       }});
    return all;
}

TEST(MissingMaster, ALookForAMasterTheAreaLacksMakesNothing) {
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.what + ", without " + look.missing);
        testsupport::ScratchDir dir;
        const fs::path area = dir.path() / "est" / "AREA1";
        const fs::path other = dir.path() / "est" / "OTHER";
        writeOldArea(area);
        fs::create_directories(other);
        ASSERT_TRUE(fs::remove(area / look.missing));
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        const auto before = testsupport::folderSnapshot(area);

        ui::ScriptedDialogs dialogs;
        look.run(area.string() + "/", other.string() + "/", dialogs);
        vb::closeOpenFiles();

        auto after = testsupport::folderSnapshot(area);
        std::set<std::string> made;
        for (const auto& [name, bytes] : after)
            if (!before.contains(name)) made.insert(name);
        EXPECT_EQ(made, look.made);
        EXPECT_FALSE(fs::exists(area / look.missing));
        for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
    }
}

}  // namespace missing_master_test
