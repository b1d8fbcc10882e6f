#include "platform/vb/paths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/vb/folder_listings.h"

#include "support/scratch.h"

namespace paths_test {

TEST(Paths, ExistingNamesAreFoundWithoutRegardToCase) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "Data" / "Sub");
    dir.writeText("Data/Sub/K-NAME.MAS", "x");
    const std::string root = dir.path().string();

    EXPECT_EQ(vb::resolveExisting(root + "/Data/Sub/K-NAME.MAS"), root + "/Data/Sub/K-NAME.MAS");
    EXPECT_EQ(vb::resolveExisting(root + "/data/sub/k-name.mas"), root + "/Data/Sub/K-NAME.MAS");
    EXPECT_EQ(vb::resolveExisting(root + "/DATA/Sub/"), root + "/Data/Sub/");
    // A name missing as spelt from a folder that is there as spelt.
    EXPECT_EQ(vb::resolveExisting(root + "/Data/Sub/k-Name.mas"), root + "/Data/Sub/K-NAME.MAS");
    EXPECT_EQ(vb::resolveExisting(root + "/Data//Sub/k-name.mas"), root + "/Data/Sub/K-NAME.MAS");
    // Nothing matches: the path comes back as given.
    EXPECT_EQ(vb::resolveExisting(root + "/data/none.mas"), root + "/data/none.mas");
    EXPECT_EQ(vb::resolveExisting(root + "/Data/Sub/none.mas"), root + "/Data/Sub/none.mas");
    EXPECT_EQ(vb::resolveExisting(""), "");
}

TEST(Paths, WildcardPatterns) {
    const struct {
        const char *name, *pattern;
        bool match;
    } cases[] = {
        {"lineW32.ini", "*.ini", true}, {"LINEW32.INI", "*.ini", true}, {"a.ini.bak", "*.ini", false},
        {"A.RX1", "*.RX?", true},       {"A.RX", "*.RX?", true},        {"A.RXA1", "*.RX?", false},
        {"nM-DATA.mas", "*.MAS", true}, {"README", "*.*", true},        {"x.uch", "*.UC2", false},
        {"ab", "a?b", false},           {"a.b", "a?.b", true},          {"", "*", true},
    };
    for (auto c : cases) EXPECT_EQ(vb::matchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(Paths, HostPathAndJoin) {
    EXPECT_EQ(vb::hostPath("C:\\Sekisan\\adata\\"), "C:/Sekisan/adata/");
    EXPECT_EQ(vb::hostPath("/already/host"), "/already/host");
    EXPECT_EQ(vb::joinPath("/a/b", "c.ini"), "/a/b/c.ini");
    EXPECT_EQ(vb::joinPath("/a/b/", "/c.ini"), "/a/b/c.ini");
    EXPECT_EQ(vb::joinPath("/", "c"), "/c");
}

TEST(Paths, DriveLettersMapOntoTheirFolders) {
    EXPECT_EQ(vb::hostPath("D:\\data\\"), "D:/data/");  // no folder set: as written
    vb::setDriveRoot('d', "/srv/dos-d");
    EXPECT_EQ(vb::hostPath("D:\\data\\"), "/srv/dos-d/data/");
    EXPECT_EQ(vb::hostPath("d:"), "/srv/dos-d/");
    EXPECT_EQ(vb::hostPath("\\\\server\\share"), "//server/share");
    vb::setDriveRoot('D', "");
    EXPECT_EQ(vb::hostPath("D:\\x"), "D:/x");
}

TEST(Paths, ProgramFolderCanBeSetForTests) {
    std::string real = vb::programFolder();
    EXPECT_FALSE(real.empty());
    EXPECT_NE(real.back(), '/');
    vb::setProgramFolder("/tmp/prog/");
    EXPECT_EQ(vb::programFolder(), "/tmp/prog");
    vb::setProgramFolder("");
    EXPECT_EQ(vb::programFolder(), real);
}

// The listings kept for the look-ups without regard to case follow every
// change of the folder, whoever makes it: the shell commands below run in
// processes of their own. Both ways of keeping them current are run: the
// watches of a local file system and the folder's time alone.
class PathListings : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { vb::setFolderWatches(GetParam()); }
    void TearDown() override { vb::setFolderWatches(true); }

    static void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }
    std::string resolved(const std::string& name) const { return vb::resolveExisting(root + "/" + name); }

    testsupport::ScratchDir dir;
    const std::string root = dir.path().string();
};

TEST_P(PathListings, ChangesOfAnotherProcessAreSeen) {
    dir.writeText("N0000001.MEI", "x");
    EXPECT_EQ(resolved("n0000001.mei"), root + "/N0000001.MEI");
    EXPECT_EQ(resolved("n0000002.rei"), root + "/n0000002.rei");  // nothing yet: as given

    const struct {
        const char* command;  // run in the folder by another process
        const char *asked, *found;
    } steps[] = {
        {"touch N0000002.REI", "n0000002.rei", "N0000002.REI"},
        {"mv N0000001.MEI Moved.Mei", "moved.MEI", "Moved.Mei"},
        {"true", "n0000001.mei", "n0000001.mei"},  // the old name is gone
        {"rm N0000002.REI", "n0000002.rei", "n0000002.rei"},
        {"mkdir Sub", "SUB", "Sub"},
        {"mv Moved.Mei Sub/", "moved.mei", "moved.mei"},
        {"mv Sub/Moved.Mei mOVED.mEI", "MOVED.MEI", "mOVED.mEI"},
    };
    for (const auto& step : steps) {
        Shell("cd '" + root + "' && " + step.command);
        EXPECT_EQ(resolved(step.asked), root + "/" + step.found) << step.command;
    }
}

TEST_P(PathListings, FilesOfThisProcessAndAReplacedFolderAreSeen) {
    std::filesystem::create_directories(dir.path() / "Area");
    for (int i = 0; i < 20; ++i) {
        const std::string name = "J" + std::to_string(i) + ".UCH";
        EXPECT_EQ(resolved("Area/j" + std::to_string(i) + ".uch"), root + "/Area/j" + std::to_string(i) + ".uch");
        std::ofstream(dir.path() / "Area" / name) << "x";
        EXPECT_EQ(resolved("area/j" + std::to_string(i) + ".uch"), root + "/Area/" + name);
    }
    // Another folder in the place of the first, holding other files.
    Shell("cd '" + root + "' && mv Area Old && mkdir Area && touch Area/Other.DAT");
    EXPECT_EQ(resolved("Area/j1.uch"), root + "/Area/j1.uch");
    EXPECT_EQ(resolved("area/other.dat"), root + "/Area/Other.DAT");
    EXPECT_EQ(resolved("old/j1.uch"), root + "/Old/J1.UCH");
}

// A child made by fork shares its parent's open files: what the child does
// in the folder must still reach the parent's listing.
TEST_P(PathListings, ChangesOfAForkedChildAreSeenByItsParent) {
    dir.writeText("A.DAT", "x");
    EXPECT_EQ(resolved("a.dat"), root + "/A.DAT");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool before = vb::resolveExisting(root + "/b.dat") == root + "/b.dat";
        std::ofstream(dir.path() / "B.DAT") << "x";
        const bool after = vb::resolveExisting(root + "/b.dat") == root + "/B.DAT";
        ::_exit(before && after ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(resolved("b.dat"), root + "/B.DAT");
}

// A folder read ahead on a worker (as a chooser does when an area is
// shown): what another process changes in it while the worker reads is seen
// by the look-ups, whether the watch's reports come before the worker's
// reading is taken (a look-up in another folder reads them) or after, and
// whether or not a look-up in the folder comes first and reads it itself;
// so is what changes after the reading was taken.
TEST_P(PathListings, FoldersReadAheadFollowChangesOfAnotherProcess) {
    const struct {
        const char* what;
        const char* lookedUpWhileRead;  // the folder looked up in before the reading is taken
    } cases[] = {
        {"the reports read before the reading is taken", "Other"},
        {"the reports read after it", nullptr},
        {"a look-up in the folder first", "Area"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.path() / "Area");
        std::filesystem::create_directories(dir.path() / "Area");
        std::filesystem::create_directories(dir.path() / "Other");
        dir.writeText("Area/A.DAT", "x");
        const std::string area = root + "/Area";
        int changed = -1;
        vb::setBeforeTakingReadAheadForTest([&] {
            changed = std::system(("cd '" + area + "' && touch B.DAT && rm A.DAT").c_str());
            if (c.lookedUpWhileRead) (void)resolved(std::string(c.lookedUpWhileRead) + "/x.dat");
            if (changed == 0) changed = std::system(("touch '" + area + "/C.DAT'").c_str());
        });
        vb::readFolderAhead(area);
        vb::waitForFoldersReadAhead();
        vb::setBeforeTakingReadAheadForTest({});
        ASSERT_EQ(changed, 0) << c.what;
        const struct {
            const char* command;  // run in the folder by another process afterwards
            const char *asked, *found;
        } steps[] = {
            {"true", "area/b.dat", "Area/B.DAT"},
            {"true", "area/c.dat", "Area/C.DAT"},
            {"true", "area/a.dat", "area/a.dat"},  // removed while read: as given
            {"touch D.DAT", "area/d.dat", "Area/D.DAT"},
            {"rm B.DAT", "area/b.dat", "area/b.dat"},
        };
        for (const auto& step : steps) {
            Shell("cd '" + area + "' && " + step.command);
            EXPECT_EQ(resolved(step.asked), root + "/" + step.found) << c.what << ": " << step.command;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kept, PathListings, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Watched" : "ByFolderTime"; });

}  // namespace paths_test
