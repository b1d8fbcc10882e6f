#include "maint/master_archive.h"

#include "platform/lha/lha.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace master_archive_test {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class MasterArchive : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "area");
        fs::create_directories(dir.path() / "mas");
        dir.writeText("area/31KOSHU.MAS", "koshu v1");
        dir.writeText("area/tanka.mas", "tanka v1");
        dir.writeText("area/N_KOJI.RDM", "not a master");
        const auto yesterday = fs::file_time_type::clock::now() - std::chrono::hours(24);
        fs::last_write_time(dir.path() / "area/31KOSHU.MAS", yesterday);
        fs::last_write_time(dir.path() / "area/tanka.mas", yesterday);
        area = (dir.path() / "area").string() + "/";
        folder = (dir.path() / "mas").string() + "/";
    }
    // On disk after the archive was made: 31KOSHU.MAS older, tanka.mas newer.
    void changeArea() {
        dir.writeText("area/31KOSHU.MAS", "koshu v0");
        fs::last_write_time(dir.path() / "area/31KOSHU.MAS", fs::file_time_type::clock::now() - std::chrono::hours(48));
        dir.writeText("area/tanka.mas", "tanka v2");
    }
    testsupport::ScratchDir dir;
    std::string area;
    std::string folder;
};

TEST(MasterArchiveCommands, SwitchesFollowTheBoxes) {
    EXPECT_EQ(maint::compressMastersCommand("/media/mas/", "/srv/est/AREA1/"),
              "a -x1 -r2 /media/mas/vxdata.lzh /srv/est/AREA1/*.mas");
    struct Case {
        bool dateCheck, ask;
        std::string line;
    };
    for (const Case& c : {Case{false, false, "e -cm /m/vxdata.lzh /a/"}, Case{true, false, "e /m/vxdata.lzh /a/"},
                          Case{true, true, "e -c /m/vxdata.lzh /a/"}})
        EXPECT_EQ(maint::restoreMastersCommand("/m/", "/a/", c.dateCheck, c.ask), c.line);
}

TEST_F(MasterArchive, CompressThenRestoreByTheSwitches) {
    ui::ScriptedDialogs dialogs;
    ASSERT_EQ(maint::compressMasters(folder, area), maint::MasterArchiveOutcome::Done);
    EXPECT_TRUE(dialogs.calls().empty()) << "no question without an old archive";
    auto read = lha::readArchive(dir.path() / "mas/vxdata.lzh");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].name, "31KOSHU.MAS");
    EXPECT_EQ((*read)[1].name, "tanka.mas");

    struct Case {
        bool dateCheck, ask;
        std::vector<int> answers;
        std::string koshu, tanka;
    };
    const std::vector<Case> cases = {
        {false, false, {}, "koshu v1", "tanka v1"},         // -cm: everything
        {true, false, {}, "koshu v1", "tanka v2"},          // date check: the newer file is kept
        {true, true, {vb::vbNo}, "koshu v0", "tanka v2"},   // asked for the older one: No
        {true, true, {vb::vbYes}, "koshu v1", "tanka v2"},  // asked: Yes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(maint::restoreSwitches(c.dateCheck, c.ask) + std::to_string(c.answers.size()));
        changeArea();
        dialogs.clear();
        for (int a : c.answers) dialogs.answer(a);
        EXPECT_EQ(maint::restoreMasters(folder, area, c.dateCheck, c.ask), maint::MasterArchiveOutcome::Done);
        EXPECT_EQ(dialogs.calls().size(), c.answers.size());
        EXPECT_EQ(dir.readText("area/31KOSHU.MAS"), c.koshu);
        EXPECT_EQ(dir.readText("area/tanka.mas"), c.tanka);
        EXPECT_FALSE(fs::exists(dir.path() / "area/31koshu.mas"));
    }
}

TEST_F(MasterArchive, ExistingArchiveAskedAndKeptWhenTheNewOneFails) {
    ui::ScriptedDialogs dialogs;
    ASSERT_EQ(maint::compressMasters(folder, area), maint::MasterArchiveOutcome::Done);
    const std::string before = slurp(dir.path() / "mas/vxdata.lzh");

    dialogs.answer(vb::vbNo);
    EXPECT_EQ(maint::compressMasters(folder, area), maint::MasterArchiveOutcome::Declined);
    EXPECT_EQ(dialogs.last().title, "以前の圧縮データがあります。");

    // Yes, but the masters cannot be read: the old archive stays byte-identical.
    dialogs.clear();
    dialogs.answer(vb::vbYes).answer(vb::vbOK);
    EXPECT_EQ(maint::compressMasters(folder, (dir.path() / "gone").string() + "/"),
              maint::MasterArchiveOutcome::Failed);
    EXPECT_EQ(dialogs.messages().back(), folder + "vxdata.lzh を作成できませんでした。");
    EXPECT_EQ(slurp(dir.path() / "mas/vxdata.lzh"), before);
    EXPECT_FALSE(fs::exists(dir.path() / "mas/vxdata.lzh.new"));

    // Yes with readable masters replaces the archive.
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    dir.writeText("area/new.mas", "new");
    EXPECT_EQ(maint::compressMasters(folder, area), maint::MasterArchiveOutcome::Done);
    EXPECT_EQ(lha::readArchive(dir.path() / "mas/vxdata.lzh")->size(), 3u);
}

TEST_F(MasterArchive, RestoreWithoutArchiveSaysSo) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(maint::restoreMasters(folder, area, false, false), maint::MasterArchiveOutcome::Missing);
    EXPECT_EQ(dialogs.last().prompt, "圧縮データがありません");
    EXPECT_EQ(dir.readText("area/31KOSHU.MAS"), "koshu v1");
}

}  // namespace master_archive_test
