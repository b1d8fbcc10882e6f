// Copy of the other master groups into another data area.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "maint/other_masters_copy.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/file_error.h"
#include "shell/file_names.h"
#include "shell/state.h"
#include "support/data_area.h"

namespace other_masters_copy_test {

namespace fs = std::filesystem;
using maint::OtherCopyEnd;

std::array<bool, maint::kOtherMasterGroups> groups(std::initializer_list<int> numbers) {
    std::array<bool, maint::kOtherMasterGroups> out{};
    for (int n : numbers) out[static_cast<std::size_t>(n - 1)] = true;
    return out;
}

class OtherMastersCopy : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(target.path());
        shell::setProgramEndAction([this] { ++ended; });
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        testsupport::DataArea::TearDown();
    }
    OtherCopyEnd run(std::initializer_list<int> numbers) {
        return maint::copyOtherMasters(groups(numbers), shell::state().DataFolderPath, target.path().string());
    }
    testsupport::Folder target{root.path() / "target"};
    ui::ScriptedDialogs dialogs;
    int ended = 0;
};

TEST_F(OtherMastersCopy, CalculationTablesGoByNameWithSentaku) {
    area.writeText("sentaku.mas", "S");
    area.writeText("DK3_12.MAS", "calc");
    area.writeText("KM20_50.MAS", "last");
    target.writeText("nKI1_1.MAS", "target only");
    EXPECT_EQ(run({1}), OtherCopyEnd::Finished);
    EXPECT_EQ(target.readText("sentaku.mas"), "S");
    EXPECT_EQ(target.readText("DK3_12.MAS"), "calc");
    EXPECT_EQ(target.readText("KM20_50.MAS"), "last");
    EXPECT_EQ(target.readText("nKI1_1.MAS"), "target only");
    EXPECT_TRUE(dialogs.messages().empty());
}

// A file keeps the spelling its name has in the source area (the list names
// "sentaku.mas" and "rosen.MAS"); one of the same name in another case in the
// target is the one replaced, never a second file beside it.
TEST_F(OtherMastersCopy, NamesKeepTheSourcesSpellingAndTheRunReportsWhatItCopied) {
    area.writeText("SENTAKU.mas", "S");
    area.writeText("DK3_12.MAS", "calc");
    area.writeText("ROSEN.MAS", "routes");
    area.writeText("HACHU.MAS", "orderers");
    target.writeText("hachu.mas", "old orderers");
    dialogs.answer(ui::vbYes);  // replace the target's orderers
    maint::OtherCopyReport report;
    maint::OtherCopyHooks hooks;
    hooks.copied = [&](int group, const std::string& file) { report[static_cast<std::size_t>(group)].push_back(file); };
    EXPECT_EQ(maint::copyOtherMasters(groups({1, 4, 5}), shell::state().DataFolderPath, target.path().string(), hooks), OtherCopyEnd::Finished);
    std::vector<std::string> names;
    // The area's lock file, which the copy held while it wrote, is no master.
    for (const auto& e : fs::directory_iterator(target.path()))
        if (e.path().filename() != shell::files::kAreaLock) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DK3_12.MAS", "ROSEN.MAS", "SENTAKU.mas", "hachu.mas"}));
    EXPECT_EQ(target.readText("hachu.mas"), "orderers");
    EXPECT_EQ(maint::otherCopyReportText(report, "/t/"),
              "/t/ にコピーしました。\n\n単価(歩掛)計算  SENTAKU.mas ほか 1 ファイル\n発注者  hachu.mas\n路線名  ROSEN.MAS");
    EXPECT_EQ(maint::otherCopyReportText(maint::OtherCopyReport{}, "/t/"), "コピーしたマスターはありません。");
}

TEST_F(OtherMastersCopy, WorkTypesCopyBothFilesAndQuestionsDecidePerGroup) {
    area.writeText("31KOSHU.MAS", "koshu");
    area.writeText("31ritu1.MAS", "ritu");
    area.writeText("HACHU.MAS", "hachu");
    target.writeText("31ritu1.MAS", "old ritu");
    target.writeText("HACHU.MAS", "old hachu");
    // Group 4 is present at the target: No passes over it only.
    dialogs.answer(vb::vbNo);
    EXPECT_EQ(run({4, 7}), OtherCopyEnd::Finished);
    EXPECT_EQ(target.readText("31KOSHU.MAS"), "koshu");
    EXPECT_EQ(target.readText("31ritu1.MAS"), "ritu");
    EXPECT_EQ(target.readText("HACHU.MAS"), "old hachu");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"コピー先の発注者マスターを削除していいですか？"});

    // Cancel stops the run; No to a missing source stops it too.
    dialogs.clear();
    dialogs.answer(vb::vbCancel);
    EXPECT_EQ(run({4, 7}), OtherCopyEnd::Stopped);
    dialogs.clear();
    area.writeText("KOUMOKUk.MAS", "koumoku");
    dialogs.answer(vb::vbNo);
    EXPECT_EQ(run({5, 6}), OtherCopyEnd::Stopped);
    EXPECT_EQ(dialogs.calls().front().title, "路線名マスターがありません");
    EXPECT_FALSE(fs::exists(target.path() / "KOUMOKUk.MAS"));
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(OtherMastersCopy, TaxRateEndsAsOneTwoByteRecord) {
    area.writeText("zei.mas", std::string("\x0a\x00\x08\x00", 4));
    target.writeText("zei.mas", std::string("\x05\x00\x05\x00\x05\x00", 6));
    dialogs.answer(vb::vbYes);
    EXPECT_EQ(run({3}), OtherCopyEnd::Finished);
    EXPECT_EQ(target.readText("zei.mas"), std::string("\x0a\x00", 2));

    // An empty target gets record 1 without a question.
    fs::remove(target.path() / "zei.mas");
    EXPECT_EQ(run({3}), OtherCopyEnd::Finished);
    EXPECT_EQ(target.readText("zei.mas"), std::string("\x0a\x00", 2));
}

// A folder where a target file belongs is refused by name: said once, in
// its own words, and the copy stops there; the program goes on.
TEST_F(OtherMastersCopy, AFolderAtATargetFileIsSaidByNameAndStopsTheCopy) {
    area.writeText("HACHU.MAS", "hachu");
    area.writeText("rosen.MAS", "rosen");
    fs::create_directories(target.path() / "rosen.MAS");  // a target that cannot be written
    dialogs.onUnexpected = [](const std::string&) {};
    EXPECT_EQ(run({4, 5, 6}), OtherCopyEnd::Stopped);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(target.readText("HACHU.MAS"), "hachu");  // what came before stays
    int naming = 0;
    for (const std::string& m : dialogs.messages()) {
        naming += m.find(" の rosen.MAS は") != std::string::npos ? 1 : 0;
        EXPECT_NE(m.rfind("75:", 0), 0u) << m;
    }
    EXPECT_EQ(naming, 1);
}

}  // namespace
