/*
 * Checks the folder list and the drive list: which paths and drive texts they accept, which error
 * number a refusal raises, and when the change callback runs. The folders are real ones in a
 * scratch directory, and the drives are either given as a table of names and folders or taken from
 * the drive roots of the path service. errorOf runs a call and gives its error number, 0 when it
 * succeeded. In the two-drive test the drive list's callback sets the folder list's path, as a
 * window would connect them.
 */
#include "platform/ui/drive_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>

#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "support/scratch.h"
#include "support/error_of.h"

namespace drive_folder_test {

namespace fs = std::filesystem;

using testsupport::errorOf;

TEST(FolderList, SettingThePathRaisesChangeAndRefusesMissingFolders) {
    testsupport::ScratchDir dir;
    fs::create_directories(dir.path() / "Data" / "2019b6");
    fs::create_directories(dir.path() / "Data" / "backup");
    const std::string root = dir.path().string();
    ui::FolderList list;
    std::vector<std::string> changes;
    // Reads the path inside the callback, so the log also shows that the new path is already set
    // when the change is raised.
    list.onChange = [&] { changes.push_back(list.path()); };

    // The steps share one list, so their order matters: a refused step is expected to leave the
    // path of the step before it.
    struct Step {
        std::string set;
        int error;
        std::string path;  // the path afterwards
    } steps[] = {
        {root + "/Data/", 0, root + "/Data"},           // no closing "/" but at a root
        {root + "/Data", 0, root + "/Data"},            // the same folder: no Change
        {root + "\\data\\2019B6", 0, root + "/Data/2019b6"},  // "\" and another case
        {root + "/Data/missing", 76, root + "/Data/2019b6"},  // left as it was
        {root + "/Data/2019b6/../backup", 0, root + "/Data/backup"},
        {"", 76, root + "/Data/backup"},
        {"/", 0, "/"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(errorOf([&] { list.setPath(s.set); }), s.error) << s.set;
        EXPECT_EQ(list.path(), s.path) << s.set;
    }
    // Seven steps give four changes: the repeated folder and the two refusals with error 76 raise
    // none.
    EXPECT_EQ(changes, (std::vector<std::string>{root + "/Data", root + "/Data/2019b6", root + "/Data/backup", "/"}));
}

TEST(FolderList, ListsTheFoldersAboveAndBelow) {
    testsupport::ScratchDir dir;
    fs::create_directories(dir.path() / "A" / "b");
    fs::create_directories(dir.path() / "A" / "C");
    ui::FolderList list;
    list.setPath(dir.path().string() + "/A");
    std::vector<std::string> shown;
    for (int i = 0; i < list.count(); ++i) shown.push_back(list.item(i)->text().trimmed().toStdString());
    // Root, A, b and C make at least four entries, which also keeps the end() - 3 below within the
    // list. b comes before C there, so case does not decide the order.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.front(), "/");
    EXPECT_EQ((std::vector<std::string>(shown.end() - 3, shown.end())), (std::vector<std::string>{"A", "b", "C"}));
}

TEST(DriveList, OneRootHidesTheListAndEveryDriveTextMeansIt) {
    ui::DriveList drives;
    int changes = 0;
    drives.onChange = [&] { ++changes; };
    ASSERT_EQ(drives.drives().size(), 1u);
    EXPECT_FALSE(drives.isVisibleTo(nullptr));
    // With a single root the text still means "/", which is already the drive, so no change is
    // raised.
    drives.setDrive("/h");  // the first two characters of a folder path
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(drives.drive(), "/");
}

TEST(DriveList, SeveralDrivesAndABareDriveShowsItsCurrentFolder) {
    testsupport::ScratchDir dir;
    fs::create_directories(dir.path() / "c" / "work");
    fs::create_directories(dir.path() / "d" / "data");
    const std::string c = dir.path().string() + "/c";
    const std::string d = dir.path().string() + "/d";
    const std::vector<ui::DriveRoot> table{{"C:", c}, {"D:", d}};
    ui::DriveList drives;
    drives.setDrives(table);
    ui::FolderList folders;
    folders.setDrives(table);
    // The drive list's change handler moves the folder list, as the forms do.
    std::vector<std::string> log;
    drives.onChange = [&] {
        log.push_back("drive " + drives.drive());
        // Runs inside the drive change, so each "drive" entry in the log is followed directly by
        // the "folder" entry it caused.
        folders.setPath(drives.drive());
    };
    folders.onChange = [&] { log.push_back("folder " + folders.path()); };

    const QString saved = QDir::currentPath();
    // The bare "D:" set by the callback leads to the current folder when that lies on the drive,
    // here d/data; for C: it does not, so its root is shown.
    QDir::setCurrent(QString::fromStdString(d + "/data"));
    drives.setDrive("d:\\data\\");
    // The line before already chose D: from the start of a longer path, so this adds nothing to
    // the log.
    drives.setDrive("D:");
    drives.setDrive("C:");
    // The current folder belongs to the whole process, so it is put back before the checks.
    QDir::setCurrent(saved);
    EXPECT_EQ(log, (std::vector<std::string>{"drive D:", "folder " + d + "/data", "drive C:", "folder " + c}));
    // An unknown drive raises 68 and leaves the chosen drive as it was.
    EXPECT_EQ(errorOf([&] { drives.setDrive("Q:"); }), 68);
    EXPECT_EQ(drives.drive(), "C:");
}

}  // namespace

namespace drive_folder_test {

TEST(DriveList, DriveLettersOfThePathServiceAreTheDrives) {
    testsupport::ScratchDir dir;
    fs::create_directories(dir.path() / "c" / "vx");
    fs::create_directories(dir.path() / "d");
    const std::string c = dir.path().string() + "/c";
    const std::string d = dir.path().string() + "/d";
    struct Roots {
        // The roots are shared by the whole program. They must be set before the DriveList is
        // created, which finds its two drives without a call to setDrives, and as roots is
        // declared after dir, they are reset before dir ends.
        Roots(const std::string& c, const std::string& d) {
            vb::setDriveRoot('C', c);
            vb::setDriveRoot('D', d);
        }
        ~Roots() {
            vb::setDriveRoot('C', "");
            vb::setDriveRoot('D', "");
        }
    } roots(c, d);
    ui::DriveList drives;
    ui::FolderList folders;
    ASSERT_EQ(drives.drives().size(), 2u);
    EXPECT_EQ(drives.drives()[0].name, "C:");
    EXPECT_FALSE(drives.isHidden()) << "two drives: the list shows";
    drives.setDrive("D:\\");
    EXPECT_EQ(drives.drive(), "D:");
    folders.setDrives(drives.drives());
    // C: is replaced by its root, and VX finds the folder vx although the case differs.
    folders.setPath("C:\\VX");  // a stored Windows path onto its folder
    EXPECT_EQ(folders.path(), c + "/vx");
    folders.setPath("D:");      // a bare drive: its root, the current folder being elsewhere
    EXPECT_EQ(folders.path(), d);
}

}  // namespace
