// The area's lock whatever its lock file's mode or owner: a file this
// program may not write (a colleague's 0644, a read-only one, an immutable
// one) is locked all the same, and a second holder is refused, told the
// real holder rather than the name the file still holds. Where no lock can
// be had at all (the lock call fails as on a file system without locks; no
// lock file can be made; the file cannot even be read) the folder is held
// for reading only: the door still guards it, and every change in it is
// refused naming the lock file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sys/folder_lock.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "support/failing_locks.h"
#include "support/file_attributes.h"
#include "support/scratch.h"
#include "support/strangers.h"

namespace folder_lock_modes_test {

namespace fs = std::filesystem;
using R = sys::FolderLock::Result;
using testsupport::treeOf;

// Whether the kernel lists a lock on `path` (read here from /proc/locks, as
// any process of the machine can).
bool lockedOnThisMachine(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    std::ifstream in("/proc/locks");
    std::string line;
    char want[64];
    std::snprintf(want, sizeof want, "%02x:%02x:%llu ", ::major(st.st_dev), ::minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    while (std::getline(in, line))
        if (line.find(want) != std::string::npos && line.find("->") == std::string::npos) return true;
    return false;
}

std::string hostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

class FolderLockModes : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(area);
        std::ofstream(area / "nM-DATA.mas", std::ios::binary) << "ABCDEFGH";
    }
    void TearDown() override { testsupport::failLocks(0); }

    // What an earlier holder of this machine, long gone, left in the file.
    void leaveEarlierHolder() const {
        std::ofstream(lockFile, std::ios::binary) << "/srv/earlier\n" << hostName() << "\n1\n";
    }

    testsupport::ScratchDir root;
    fs::path area = root.path() / "area";
    fs::path lockFile = area / "X.LCK";
};

TEST_F(FolderLockModes, ALockFileThatMayNotBeWrittenIsLockedAllTheSame) {
    struct Condition {
        const char* name;
        // Makes the lock file so while the returned guard lives; empty when
        // this test may not.
        std::function<std::shared_ptr<void>()> make;
    };
    const Condition conditions[] = {
        {"mode 0444, as a plain user",
         [&]() -> std::shared_ptr<void> {
             fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             auto plain = std::make_shared<testsupport::WithoutFilePrivileges>();
             return plain->dropped() ? plain : nullptr;
         }},
        {"another login's, mode 0644, as a plain user",
         [&]() -> std::shared_ptr<void> {
             if (::chown(lockFile.c_str(), 60001, 60001) != 0) return nullptr;
             fs::permissions(lockFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                           fs::perms::others_read);
             auto plain = std::make_shared<testsupport::WithoutFilePrivileges>();
             return plain->dropped() ? plain : nullptr;
         }},
        {"immutable",
         [&]() -> std::shared_ptr<void> {
             auto kept = std::make_shared<testsupport::FileAttributes>(lockFile, FS_IMMUTABLE_FL);
             return kept->set() ? kept : nullptr;
         }},
    };
    for (const Condition& c : conditions) {
        SCOPED_TRACE(c.name);
        leaveEarlierHolder();
        const std::string before = treeOf(lockFile).at(".");
        {
            const std::shared_ptr<void> unwritable = c.make();
            if (!unwritable) {
                std::cout << "skipped (this process may not make it so): " << c.name << "\n";
                continue;
            }
            sys::FolderLock first;
            ASSERT_EQ(first.take(area.string(), "X.LCK", "/opt/prog1"), R::Taken);
            EXPECT_TRUE(first.held());
            EXPECT_FALSE(first.readOnly());
            EXPECT_TRUE(lockedOnThisMachine(lockFile));
            sys::FolderLock second;
            EXPECT_EQ(second.take(area.string(), "X.LCK", "/opt/prog2"), R::HeldByOther);
            // The file still names the earlier holder: the holder is the
            // process this machine knows, the program untold.
            EXPECT_EQ(second.holder().pid, static_cast<long>(::getpid()));
            EXPECT_EQ(second.holder().program, "");
            // The folder is the door's area, written through it.
            EXPECT_TRUE(vb::door::insideArea((area / "nM-DATA.mas").string()));
            vb::RecordFile((area / "nM-DATA.mas").string(), 4).put(1, "WXYZ");
            vb::closeOpenFiles();
        }
        EXPECT_EQ(treeOf(lockFile).at("."), before);
        EXPECT_FALSE(lockedOnThisMachine(lockFile));
        fs::permissions(lockFile, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_EQ(::chown(lockFile.c_str(), 0, 0), 0);
    }
}

TEST_F(FolderLockModes, WhereNoLockCanBeHadTheFolderIsHeldForReadingOnlyAndNothingInItChanges) {
    struct Condition {
        const char* name;
        const char* why;
        std::function<std::shared_ptr<void>()> make;
    };
    const Condition conditions[] = {
        {"the lock call fails as on a file system without locks", "このファイルシステムではロックが使えません",
         []() -> std::shared_ptr<void> {
             testsupport::failLocks(ENOLCK);
             return std::shared_ptr<void>(nullptr, [](void*) { testsupport::failLocks(0); });
         }},
        {"no lock file, the lock call failing (the file made for it goes again)",
         "このファイルシステムではロックが使えません",
         [&]() -> std::shared_ptr<void> {
             fs::remove(lockFile);
             testsupport::failLocks(ENOLCK);
             return std::shared_ptr<void>(nullptr, [](void*) { testsupport::failLocks(0); });
         }},
        {"no lock file, in a folder a plain user may not write", "作成できません",
         [&]() -> std::shared_ptr<void> {
             fs::remove(lockFile);
             fs::permissions(area, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
             auto plain = std::make_shared<testsupport::WithoutFilePrivileges>();
             if (!plain->dropped()) return nullptr;
             return std::shared_ptr<void>(plain.get(), [this, plain](void*) mutable {
                 plain.reset();
                 fs::permissions(area, fs::perms::owner_write, fs::perm_options::add);
             });
         }},
        {"a lock file a plain user may not even read", "開くことが許されていません",
         [&]() -> std::shared_ptr<void> {
             fs::permissions(lockFile, fs::perms::none);
             auto plain = std::make_shared<testsupport::WithoutFilePrivileges>();
             return plain->dropped() ? plain : nullptr;
         }},
    };
    for (const Condition& c : conditions) {
        SCOPED_TRACE(c.name);
        leaveEarlierHolder();
        fs::remove_all(area / "new");
        const std::string refusal = area.string() + "/ の X.LCK がロックできません（" + c.why + "）。";
        std::map<std::string, std::string> before;
        {
            const std::shared_ptr<void> unlockable = c.make();
            if (!unlockable && std::string(c.name).find("plain user") != std::string::npos) {
                std::cout << "skipped (this process may not make it so): " << c.name << "\n";
                continue;
            }
            before = treeOf(area);
            sys::FolderLock lock;
            ASSERT_EQ(lock.take(area.string(), "X.LCK", "/opt/prog1"), R::Unlockable);
            EXPECT_FALSE(lock.held());
            EXPECT_TRUE(lock.readOnly());
            EXPECT_EQ(lock.refusal(), refusal);
            // Never two writers: a second program is no more able to lock.
            sys::FolderLock second;
            EXPECT_EQ(second.take(area.string(), "X.LCK", "/opt/prog2"), R::Unlockable);
            // Read through the door, never written.
            EXPECT_TRUE(vb::door::insideArea((area / "nM-DATA.mas").string()));
            EXPECT_EQ(vb::RecordFile((area / "nM-DATA.mas").string(), 4).get(2), "EFGH");
            const std::pair<const char*, std::function<void()>> changes[] = {
                {"a record written", [&] { vb::RecordFile((area / "nM-DATA.mas").string(), 4).put(1, "WXYZ"); }},
                {"a file made", [&] { vb::BinaryFile::writeAll((area / "new.mas").string(), "x"); }},
                {"a folder made", [&] { vb::mkDir((area / "new").string()); }},
                {"a file removed", [&] { vb::kill((area / "nM-DATA.mas").string()); }},
            };
            for (const auto& [what, change] : changes) {
                SCOPED_TRACE(what);
                vb::closeOpenFiles();
                try {
                    change();
                    ADD_FAILURE() << "not refused";
                } catch (const vb::PlatformError& e) {
                    EXPECT_EQ(e.number(), vb::err::PathFileAccessError);
                    EXPECT_EQ(e.text(), refusal + "このデータ領域には書き込めません。");
                }
            }
            vb::closeOpenFiles();
            EXPECT_EQ(treeOf(area), before);
        }
    }
    // Let go, the folder is no area of the door's any more.
    testsupport::failLocks(ENOLCK);
    {
        sys::FolderLock lock;
        ASSERT_EQ(lock.take(area.string(), "X.LCK", "/opt/prog1"), R::Unlockable);
        lock.release();
    }
    EXPECT_FALSE(vb::door::insideArea((area / "nM-DATA.mas").string()));
}

}  // namespace folder_lock_modes_test
