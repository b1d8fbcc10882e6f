// The area's lock file: a link, another name's file or a FIFO at its name is
// refused by name, with nothing written into what it leads to and no wait on
// the FIFO, also where it would be opened for reading only; on a plain file
// the lock is taken, and while it is held the folder is the door's area.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sys/folder_lock.h"
#include "platform/vb/door.h"
#include "support/file_attributes.h"
#include "support/scratch.h"
#include "support/strangers.h"

namespace folder_lock_strangers_test {

namespace fs = std::filesystem;
using namespace testsupport;

TEST(FolderLockStrangers, AStrangerAtTheLockFilesNameIsRefusedByNameAndNothingIsWrittenThroughIt) {
    ScratchDir root;
    const fs::path area = root.path() / "area", outside = root.path() / "outside";
    fs::create_directories(area);
    fs::create_directories(outside / "sub");
    std::ofstream(outside / "letter.txt", std::ios::binary) << std::string(4096, 'x');
    const std::string lockFile = (area / "VARNEL.LCK").string();
    for (Stranger s : kStrangers) {
        SCOPED_TRACE(nameOf(s));
        putStranger(s, area / "VARNEL.LCK", outside / "letter.txt", outside / "sub");
        const auto before = treeOf(outside);
        sys::FolderLock lock;
        EXPECT_EQ(lock.take(area.string(), "VARNEL.LCK", "program"), sys::FolderLock::Result::Refused);
        EXPECT_NE(lock.refusal().find(" の VARNEL.LCK は"), std::string::npos) << lock.refusal();
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(vb::door::insideArea(lockFile));
        EXPECT_EQ(treeOf(outside), before);
        fs::remove(area / "VARNEL.LCK");
    }
    // The same where the lock file may not be written, so that it is opened
    // for reading: a hard link of a read-only file outside, as a plain user.
    fs::permissions(outside / "letter.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    putStranger(Stranger::HardLink, area / "VARNEL.LCK", outside / "letter.txt", outside / "sub");
    {
        const testsupport::WithoutFilePrivileges plainUser;
        ASSERT_TRUE(plainUser.dropped());
        sys::FolderLock lock;
        EXPECT_EQ(lock.take(area.string(), "VARNEL.LCK", "program"), sys::FolderLock::Result::Refused);
        EXPECT_NE(lock.refusal().find(" の VARNEL.LCK は"), std::string::npos) << lock.refusal();
        EXPECT_FALSE(lock.held());
    }
    fs::remove(area / "VARNEL.LCK");
    sys::FolderLock lock;
    ASSERT_EQ(lock.take(area.string(), "VARNEL.LCK", "program"), sys::FolderLock::Result::Taken);
    EXPECT_TRUE(vb::door::insideArea(lockFile));
    lock.release();
    EXPECT_FALSE(vb::door::insideArea(lockFile));
}

}  // namespace folder_lock_strangers_test
