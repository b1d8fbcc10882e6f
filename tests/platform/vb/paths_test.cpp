#include "platform/vb/paths.h"

#include <filesystem>
#include <gtest/gtest.h>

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
    // Nothing matches: the path comes back as given.
    EXPECT_EQ(vb::resolveExisting(root + "/data/none.mas"), root + "/data/none.mas");
    EXPECT_EQ(vb::resolveExisting(""), "");
}

TEST(Paths, WildcardPatterns) {
    const struct {
        const char *name, *pattern;
        bool match;
    } cases[] = {
        {"lineW32.ini", "*.ini", true},  {"LINEW32.INI", "*.ini", true}, {"a.ini.bak", "*.ini", false},
        {"A.RX1", "*.RX?", true},         {"A.RX", "*.RX?", true},        {"A.RXA1", "*.RX?", false},
        {"nM-DATA.mas", "*.MAS", true},   {"README", "*.*", true},        {"x.uch", "*.UC2", false},
        {"ab", "a?b", false},             {"a.b", "a?.b", true},          {"", "*", true},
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

}  // namespace
