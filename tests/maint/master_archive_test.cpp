/*
 * Checks packing an area's masters into vxdata.lzh and unpacking them again, on real files in a
 * scratch folder with scripted answers to the message boxes. The fixture lays out an area and an
 * archive folder; a test fills the archive, by compressMasters or by writing it directly, changes
 * or blocks the area, then calls restoreMasters and compares the files by content. Answers have to
 * be queued before the call that shows the box, and the boxes shown are checked afterwards, so a
 * missing or an extra question fails too. The last test also holds the area's lock through the
 * restore.
 */
#include "maint/master_archive.h"

#include "platform/lha/lha.h"
#include "platform/sys/folder_lock.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/area_lock.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace master_archive_test {

// Reads in binary, so that archives and lock files compare byte for byte. A file that cannot be
// opened gives an empty string, not an error.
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
        // The masters are dated a day back to leave room on both sides of the archived date:
        // changeArea makes one file older (48 hours) and the other newer (now).
        const auto yesterday = fs::file_time_type::clock::now() - std::chrono::hours(24);
        fs::last_write_time(dir.path() / "area/31KOSHU.MAS", yesterday);
        fs::last_write_time(dir.path() / "area/tanka.mas", yesterday);
        // Both folders end in a slash because the program joins folder and file name as they
        // stand: "/m/" gives "/m/vxdata.lzh".
        area = (dir.path() / "area").string() + "/";
        folder = (dir.path() / "mas").string() + "/";
    }
    // On disk after the archive was made: 31KOSHU.MAS older, tanka.mas newer.
    void changeArea() {
        dir.writeText("area/31KOSHU.MAS", "koshu v0");
        // The date is set after the text is written, since writing sets it to now and would make
        // this file the newer one.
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
    // Without the date check everything is overwritten (-cm). With it alone no switch is given,
    // and -c comes in only when the user is to be asked as well.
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
    // The names keep the case they have on disk, although the command's pattern is written *.mas,
    // and N_KOJI.RDM stays out.
    EXPECT_EQ((*read)[0].name, "31KOSHU.MAS");
    EXPECT_EQ((*read)[1].name, "tanka.mas");

    struct Case {
        bool dateCheck, ask;
        std::vector<int> answers;
        std::string koshu, tanka;
    };
    // The number of answers is also the number of boxes expected. With both boxes ticked only
    // 31KOSHU.MAS is asked about: the area's copy is 48 hours old and the archived one 24, while
    // tanka.mas is newer in the area and is passed over without a question.
    const std::vector<Case> cases = {
        {false, false, {}, "koshu v1", "tanka v1"},         // -cm: everything
        {true, false, {}, "koshu v1", "tanka v2"},          // date check: the newer file is kept
        {true, true, {vb::vbNo}, "koshu v0", "tanka v2"},   // asked for the older one: No
        {true, true, {vb::vbYes}, "koshu v1", "tanka v2"},  // asked: Yes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(maint::restoreSwitches(c.dateCheck, c.ask) + std::to_string(c.answers.size()));
        // Every round starts from the changed area again, as the round before may have put the
        // archived texts back.
        changeArea();
        dialogs.clear();
        for (int a : c.answers) dialogs.answer(a);
        EXPECT_EQ(maint::restoreMasters(folder, area, c.dateCheck, c.ask), maint::MasterArchiveOutcome::Done);
        EXPECT_EQ(dialogs.calls().size(), c.answers.size());
        EXPECT_EQ(dir.readText("area/31KOSHU.MAS"), c.koshu);
        EXPECT_EQ(dir.readText("area/tanka.mas"), c.tanka);
        // The member has to land on the existing file, not beside it under a name in lower case.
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
    // Two boxes come up here: the question about the old archive, then the message that the new
    // one could not be made.
    dialogs.answer(vb::vbYes).answer(vb::vbOK);
    EXPECT_EQ(maint::compressMasters(folder, (dir.path() / "gone").string() + "/"),
              maint::MasterArchiveOutcome::Failed);
    EXPECT_EQ(dialogs.messages().back(), folder + "vxdata.lzh を作成できませんでした。");
    EXPECT_EQ(slurp(dir.path() / "mas/vxdata.lzh"), before);
    // No half-made archive may stay beside the old one after the failure.
    EXPECT_FALSE(fs::exists(dir.path() / "mas/vxdata.lzh.new"));

    // Yes with readable masters replaces the archive.
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    // A third master makes the new archive tell itself from the old: three members instead of two.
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

// A restore onto an area where a file the archive replaces cannot be
// written (a folder in its place, a read-only file) names that file, not
// the sound archive, before anything is unpacked: the area stays as it was,
// and no work folder is left.
TEST_F(MasterArchive, ARestoreOntoAFileThatCannotBeWrittenNamesItAndChangesNothing) {
    ui::ScriptedDialogs dialogs;
    ASSERT_EQ(maint::compressMasters(folder, area), maint::MasterArchiveOutcome::Done);
    // After this both masters differ from their archived texts (v0 and v2 against v1), so a file
    // unpacked in spite of the refusal would show.
    changeArea();
    const struct {
        const char* what;
        std::function<void(const fs::path& area)> make;
        std::string said;
    } cases[] = {
        {"a folder in the place of a master",
         [](const fs::path& a) {
             // The file has to go first: a folder cannot be created under a name that a file still
             // has.
             fs::remove(a / "tanka.mas");
             fs::create_directory(a / "tanka.mas");
         },
         "tanka.mas はファイルではないため、書き込めません。"},
        {"a read-only master",
         [](const fs::path& a) {
             fs::permissions(a / "31KOSHU.MAS", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "31KOSHU.MAS は読み取り専用のため、書き込めません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The position of the case in the table names its own copy of the area ("area-0",
        // "area-1"), so one obstacle does not reach the next case.
        const fs::path there = dir.path() / (std::string("area-") + std::to_string(&c - cases));
        fs::copy(dir.path() / "area", there, fs::copy_options::recursive);
        c.make(there);
        const auto entries = [&] {
            std::map<std::string, std::string> out;
            for (const auto& e : fs::directory_iterator(there))
                out[e.path().filename().string()] = e.is_regular_file() ? slurp(e.path()) : "(folder)";
            // The lock file is left out, so that its appearing or changing during the restore does
            // not count as a change to the area.
            out.erase("VARNEL.LCK");
            return out;
        };
        const auto before = entries();
        dialogs.clear();
        dialogs.answer(vb::vbOK);
        const std::string to = there.string() + "/";
        EXPECT_EQ(maint::restoreMasters(folder, to, false, false), maint::MasterArchiveOutcome::Failed);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{to + " の " + c.said + folder + "vxdata.lzh を解凍できませんでした。"});
        // In each case the other master could still be written. That it too keeps its changed text
        // shows that the check comes before the first file is unpacked.
        EXPECT_EQ(entries(), before);
    }
}

// An archive that carries a name the program keeps for itself in an area
// (the area's lock file, a writer's work folder or marker: as a copy of an
// area's folder packed by hand would) restored into the area the program
// holds: that member is never written, the others are, and the user is
// told which was left out; the area's lock file stays the one the program
// locked, and a second program is still refused.
TEST_F(MasterArchive, AMemberOfANameTheProgramKeepsForItselfIsNeverWrittenAndTheLockStaysTheAreas) {
    const fs::path areaPath = dir.path() / "area";
    // The lock's name stands here in both cases, because a member spelled in lower case has to be
    // refused as well.
    for (const char* own : {"VARNEL.LCK", "varnel.lck", "~tellam.pending", "~tellam.pending.tmp", "JOBCOPY.TMP",
                            "MASCOPY.TMP", "~lha-extract"}) {
        SCOPED_TRACE(own);
        // The ordinary member beside the reserved one shows that only the reserved one is skipped:
        // tanka.mas must read "tanka v9" afterwards.
        ASSERT_TRUE(lha::writeArchive(dir.path() / "mas/vxdata.lzh",
                                      {{"tanka.mas", "tanka v9", 1600000000}, {own, "/srv/packed\nhost\n1\n", 1600000000}}));
        ASSERT_TRUE(shell::HoldDataArea(area));
        struct stat locked {};
        ASSERT_EQ(::stat((areaPath / "VARNEL.LCK").c_str(), &locked), 0);
        const std::string holder = slurp(areaPath / "VARNEL.LCK");
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        EXPECT_EQ(maint::restoreMasters(folder, area, false, false), maint::MasterArchiveOutcome::Done);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{folder + "vxdata.lzh の " + own +
                                           " は、このプログラムがデータ領域で使う名前のため、解凍しませんでした。"});
        EXPECT_EQ(dir.readText("area/tanka.mas"), "tanka v9");
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(areaPath)) names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order. Sorted by bytes, capitals come before small
        // letters, which gives the order expected below.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"31KOSHU.MAS", "N_KOJI.RDM", "VARNEL.LCK", "tanka.mas"}));
        struct stat after {};
        ASSERT_EQ(::stat((areaPath / "VARNEL.LCK").c_str(), &after), 0);
        // The same inode means that the file was not replaced under its name. A new file there
        // would not carry the lock, and a second program could then take it. The text is compared
        // as well, since writing into the same file would keep the inode.
        EXPECT_EQ(after.st_ino, locked.st_ino);
        EXPECT_EQ(slurp(areaPath / "VARNEL.LCK"), holder);
        sys::FolderLock second;
        EXPECT_EQ(second.take(area, "VARNEL.LCK", "/opt/second"), sys::FolderLock::Result::HeldByOther);
        // Let go in each round, so that the next name is tried under a fresh hold.
        shell::ReleaseDataArea();
    }
}

}  // namespace master_archive_test
